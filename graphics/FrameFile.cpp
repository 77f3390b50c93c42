// Frame files: one CFrame record, plain or run-length encoded, already at its
// display depth. The same record is embedded frame after frame in sequence
// and model cache files.
//
// Record layout, little-endian:
//   0  u8   magic '.'
//   1  u8   bits per pixel (written, not read back)
//   2  i16  hot spot x (minus the offset x)
//   4  i16  hot spot y
//   6  u16  width
//   8  u16  height
//   10 u16  reserved, 0
//   12 u32  format word
//   16 u32  size A of the main block (0: no pixels)
//   20 u32  size B of the alpha block (0: none)
//   24 u32  size C of the translucent block (0: none)
//   28      main block, then height u32 row offsets (when A != 0); then the
//           alpha block and its table; then the translucent block and its table.
//
// Files come from outside: every size, row table and run is checked before
// the frame is used, and nothing is read past what the file holds.

#include "graphics/FrameFile.h"

#include "core/ContentLog.h"
#include "core/FastMath.h"
#include "core/FileHandle.h"
#include "core/FileSearch.h"
#include "core/LittleEndian.h"
#include "core/PersistentObject.h"
#include "core/RefString.h"
#include "graphics/Frame.h"
#include "graphics/FrameLoadSteps.h"
#include "graphics/PaletteValue.h"
#include "graphics/ScreenDepth.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

static_assert(std::endian::native == std::endian::little, "frame records are read in place as little-endian");

namespace
{

constexpr std::uint32_t kHeaderSize = 28;
constexpr std::uint8_t kFrameMagic = '.';

bool IsAligned(const void* pointer)
{
  return reinterpret_cast<std::uintptr_t>(pointer) % 4 == 0;
}

bool IsRunLengthEncoding(std::uint32_t encoding)
{
  return encoding == FrameEncodingBandedRuns || encoding == FrameEncodingByteRuns ||
         encoding == FrameEncodingPackedRuns;
}

int BytesPerPixelOf(std::uint32_t format)
{
  switch (format & FrameDepthMask) {
  case FrameDepth8:
    return 1;
  case FrameDepth16:
    return 2;
  case FrameDepth24:
    return 3;
  case FrameDepth32:
    return 4;
  default:
    return 0;
  }
}

// The row offsets of a block, little-endian, in one write.
bool WriteRowTable(CFileHandle& file, const std::uint32_t* table, std::uint32_t height)
{
  std::vector<std::uint8_t> bytes(std::size_t(height) * 4);
  for (std::uint32_t y = 0; y < height; ++y) {
    WriteLittle32(bytes.data() + std::size_t(y) * 4, table[y]);
  }
  const auto size = static_cast<std::uint32_t>(bytes.size());
  return file.Write(bytes.data(), size) == size;
}

// A block larger than any frame can have is damage: the record is refused
// with one line in the log, and whoever loads it goes on without it. A
// sequence or model names the file it reads from memory.
void ReportCorruptBlock(const CFileHandle& file)
{
  LogContentProblem(CurrentSourceName.IsEmpty() ? file.GetName() : CurrentSourceName.GetText(),
                    "The sequence or model file is corrupt (a block larger than 4 MB)");
}

// The blocks and row tables of one record as they are taken from the file:
// pointers into the file's memory image (in-place reading), or heap copies
// that whoever ends up holding them must free.
class CTakenParts
{
public:
  explicit CTakenParts(CFileHandle& file) : m_file(file) {}

  // A block of n bytes; in place unless alignedOnly and the pointer is not
  // 4-byte aligned (plain pixels are read as 16- and 32-bit values). Null when
  // the file has fewer than n bytes left.
  std::uint8_t* TakeBlock(std::uint32_t n, bool alignedOnly)
  {
    if (m_file.IsInPlaceReading()) {
      std::uint8_t* inPlace = m_file.ReadPointer(n);
      if (inPlace == nullptr || !alignedOnly || IsAligned(inPlace)) {
        return inPlace;
      }
      return RememberBlock(CopyOf(inPlace, n));
    }
    auto* copy = new std::uint8_t[n];
    if (m_file.Read(copy, n) != n) {
      delete[] copy;
      return nullptr;
    }
    return RememberBlock(copy);
  }

  // A table of height row offsets. In memory a table is read as u32s and has
  // at least two entries (entry 1 is the pitch), so it is used in place only
  // when aligned and that long; otherwise it is copied.
  std::uint32_t* TakeRowTable(std::uint32_t height)
  {
    const std::uint32_t bytes = 4 * height;
    const std::uint8_t* source = nullptr;
    if (m_file.IsInPlaceReading()) {
      std::uint8_t* inPlace = m_file.ReadPointer(bytes);
      if (inPlace == nullptr) {
        return nullptr;
      }
      if (height >= 2 && IsAligned(inPlace)) {
        return reinterpret_cast<std::uint32_t*>(inPlace);
      }
      source = inPlace;
    }
    auto* table = new std::uint32_t[std::max<std::uint32_t>(height, 2)]();
    if (source != nullptr) {
      std::memcpy(table, source, bytes);
    } else if (m_file.Read(table, bytes) != bytes) {
      delete[] table;
      return nullptr;
    }
    m_ownedTables.push_back(table);
    return table;
  }

  // Frees the heap copies (after a failed read; the frame holds none of them).
  void FreeCopies()
  {
    for (std::uint8_t* block : m_ownedBlocks) {
      delete[] block;
    }
    for (std::uint32_t* table : m_ownedTables) {
      delete[] table;
    }
    m_ownedBlocks.clear();
    m_ownedTables.clear();
  }

private:
  static std::uint8_t* CopyOf(const std::uint8_t* source, std::uint32_t n)
  {
    auto* copy = new std::uint8_t[n];
    std::memcpy(copy, source, n);
    return copy;
  }
  std::uint8_t* RememberBlock(std::uint8_t* block)
  {
    m_ownedBlocks.push_back(block);
    return block;
  }

  CFileHandle& m_file;
  std::vector<std::uint8_t*> m_ownedBlocks;
  std::vector<std::uint32_t*> m_ownedTables;
};

bool LiesInside(const void* pointer, const std::uint8_t* begin, std::size_t size)
{
  const auto address = reinterpret_cast<std::uintptr_t>(pointer);
  const auto start = reinterpret_cast<std::uintptr_t>(begin);
  return pointer != nullptr && address >= start && address - start < size;
}

} // namespace

const char* GetFrameExtensionForDepth(int depth)
{
  switch (depth) {
  case 8:
    return "frm";
  case 16:
    return "frm16";
  case 24:
    return "frm24";
  case 32:
    return "frm32";
  default:
    return nullptr;
  }
}

const char* GetFrameExtension()
{
  return GetFrameExtensionForDepth(GetScreenBitDepth());
}

bool BuildFrameFilePath(CRefString& out, const char* folder, const char* name, const CFrameLoadSteps* steps, bool cache)
{
  const int depth = steps != nullptr ? steps->GetDepth() : GetScreenBitDepth();
  const char* extension = GetFrameExtensionForDepth(depth);
  if (extension == nullptr) {
    return false;
  }
  CRefString folderPath(folder);
  if (cache) {
    folderPath.SetPath(GetCacheFolderName(), folder);
  }
  out.SetPath(folderPath.GetText(), name);
  out += ".";
  out += extension;
  return true;
}

bool CFrame::LoadFrameFile(const char* folder, const char* name, const CFrameLoadSteps* steps, bool cache,
                           std::uint32_t openFlags)
{
  FreePixels();
  if (m_palette != nullptr) {
    delete m_palette;
    m_palette = nullptr;
  }
  m_format &= ~FramePaletteFlag;
  CRefString path;
  if (!BuildFrameFilePath(path, folder, name, steps, cache)) {
    return false;
  }
  CFileHandle file;
  if (!file.Open(path.GetText(), openFlags | kOpenRead)) {
    return false;
  }
  return ReadFrameFile(file);
}

bool CFrame::ReadFrameFile(CFileHandle& file)
{
  FreePixels();
  std::uint8_t header[kHeaderSize];
  if (file.Read(header, kHeaderSize) != kHeaderSize || header[0] != kFrameMagic) {
    return false;
  }
  const std::uint32_t sizes[3] = {ReadLittle32(header + 16), ReadLittle32(header + 20), ReadLittle32(header + 24)};
  for (std::uint32_t size : sizes) {
    if (size > kMaxFrameBlockSize) {
      // A cache is built again without a word; other files are named.
      if (!CRebuildableCacheScope::IsActive()) {
        ReportCorruptBlock(file);
      }
      return false;
    }
  }
  const std::uint16_t newWidth = ReadLittle16(header + 6);
  const std::uint16_t newHeight = ReadLittle16(header + 8);
  const std::uint32_t newFormat = ReadLittle32(header + 12);
  const std::uint32_t encoding = newFormat & FrameEncodingMask;
  const int pixelBytes = BytesPerPixelOf(newFormat);

  // What the header claims must hold together before anything is taken.
  const bool hasPixels = sizes[0] != 0;
  if (!hasPixels) {
    // A frame without pixels has no area: one of its sides is 0.
    if (sizes[1] != 0 || sizes[2] != 0 || (newWidth != 0 && newHeight != 0)) {
      return false;
    }
  } else if (pixelBytes == 0 || newWidth == 0 || newHeight == 0 ||
             (encoding == FrameEncodingPlain && (sizes[1] != 0 || sizes[2] != 0)) ||
             (encoding != FrameEncodingPlain && !IsRunLengthEncoding(encoding))) {
    return false;
  }

  CTakenParts parts(file);
  std::uint8_t* blocks[3] = {};
  std::uint32_t* tables[3] = {};
  for (int i = 0; i < 3; ++i) {
    if (sizes[i] == 0) {
      continue;
    }
    blocks[i] = parts.TakeBlock(sizes[i], encoding == FrameEncodingPlain);
    tables[i] = blocks[i] != nullptr ? parts.TakeRowTable(newHeight) : nullptr;
    const bool blockSizeMatches = encoding == FrameEncodingPlain ||
                                  (sizes[i] >= 4 && blocks[i] != nullptr && ReadBlockSize(blocks[i]) == sizes[i]);
    if (tables[i] == nullptr || !blockSizeMatches) {
      parts.FreeCopies();
      return false;
    }
  }

  m_width = newWidth;
  m_height = newHeight;
  m_format = newFormat;
  m_widthBits = static_cast<std::uint8_t>(std::max(FloorLog2(m_width), 0));
  m_heightBits = static_cast<std::uint8_t>(std::max(FloorLog2(m_height), 0));
  SetOffsets(-static_cast<std::int16_t>(ReadLittle16(header + 2)),
             -static_cast<std::int16_t>(ReadLittle16(header + 4)));
  if (!hasPixels) {
    return true;
  }

  bool sound;
  if (encoding == FrameEncodingPlain) {
    delete[] m_rowOffsets;
    m_pixelData = blocks[0];
    m_rowOffsets = tables[0];
    sound = PlainRowsHoldTogether(sizes[0]);
  } else {
    const EFrameStream streams[3] = {EFrameStream::Main, EFrameStream::Alpha, EFrameStream::Translucent};
    for (int i = 0; i < 3; ++i) {
      if (blocks[i] != nullptr) {
        SetStream(streams[i], blocks[i], sizes[i], tables[i]);
      }
    }
    sound = ValidateRunLengthStreams();
  }
  if (!sound) {
    parts.FreeCopies();
    DetachPixels();
    FreePixels();
    return false;
  }
  DeriveDrawingRuns();
  return true;
}

bool CFrame::PlainRowsHoldTogether(std::uint32_t blockSize)
{
  const std::uint32_t rowBytes = static_cast<std::uint32_t>(GetBytesPerPixel()) * m_height;
  if (rowBytes == 0 || blockSize % rowBytes != 0) {
    return false;
  }
  const std::uint32_t pitch = blockSize / rowBytes;
  if (pitch < m_width) {
    return false;
  }
  if (m_height < 2) {
    // The table was copied to two entries; entry 1 carries the pitch.
    m_rowOffsets[1] = pitch;
  }
  for (std::uint32_t y = 0; y < m_height; ++y) {
    if (m_rowOffsets[y] != y * pitch) {
      return false;
    }
  }
  return true;
}

bool CFrame::WriteFrameFile(CFileHandle& file) const
{
  const std::uint32_t encoding = m_format & FrameEncodingMask;
  const bool plain = encoding == FrameEncodingPlain;
  std::uint32_t sizes[3] = {};
  const std::uint8_t* blocks[3] = {m_pixelData, m_alphaData, m_translucentData};
  const std::uint32_t* tables[3] = {m_rowOffsets, m_alphaRowOffsets, m_translucentRowOffsets};
  if (m_pixelData != nullptr) {
    if (plain) {
      sizes[0] = static_cast<std::uint32_t>(GetPitch()) * static_cast<std::uint32_t>(GetBytesPerPixel()) * m_height;
    } else {
      for (int i = 0; i < 3; ++i) {
        sizes[i] = blocks[i] != nullptr && tables[i] != nullptr ? ReadBlockSize(blocks[i]) : 0;
      }
    }
  }
  std::uint8_t header[kHeaderSize] = {};
  header[0] = kFrameMagic;
  header[1] = static_cast<std::uint8_t>(GetBitDepth());
  WriteLittle16(header + 2, static_cast<std::uint16_t>(-m_offsetX));
  WriteLittle16(header + 4, static_cast<std::uint16_t>(-m_offsetY));
  WriteLittle16(header + 6, m_width);
  WriteLittle16(header + 8, m_height);
  WriteLittle32(header + 12, m_format);
  for (int i = 0; i < 3; ++i) {
    WriteLittle32(header + 16 + 4 * i, sizes[i]);
  }
  if (file.Write(header, kHeaderSize) != kHeaderSize) {
    return false;
  }
  for (int i = 0; i < 3; ++i) {
    if (sizes[i] == 0) {
      continue;
    }
    if (file.Write(blocks[i], sizes[i]) != sizes[i] || !WriteRowTable(file, tables[i], m_height)) {
      return false;
    }
  }
  return true;
}

bool CFrame::SaveFrameFile(const char* path, std::uint32_t openFlags) const
{
  CFileHandle file;
  if (!file.Open(path, openFlags | kOpenCreate | kOpenWrite | kOpenMakeFolders)) {
    return false;
  }
  if (!WriteFrameFile(file)) {
    file.Discard();
    return false;
  }
  return file.Close();
}

void CFrame::DetachFromBuffer(const std::uint8_t* begin, std::size_t size)
{
  // Copies made while reading are owned like any heap data; the rest lies in
  // the image and is only forgotten.
  for (std::uint8_t* block : {m_pixelData, m_alphaData, m_translucentData}) {
    if (block != nullptr && !LiesInside(block, begin, size)) {
      delete[] block;
    }
  }
  for (std::uint32_t* table : {m_rowOffsets, m_alphaRowOffsets, m_translucentRowOffsets}) {
    if (table != nullptr && !LiesInside(table, begin, size)) {
      delete[] table;
    }
  }
  DetachPixels();
}
