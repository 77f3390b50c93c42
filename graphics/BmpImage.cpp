/*
 * Converts between BMP file images and frames. Reading first checks the header against the data
 * with CheckBmpPixels, then expands run-length rows if there are any, and finally converts row by
 * row to the depth of the frame, turning the bottom-first order of the file around. Colours come
 * from the file's own table for 16-bit frames, while 8-bit frames take indices, remapped or
 * searched in a palette. Writing builds the whole file in memory before it goes to disk. The
 * functions share no state beyond the frame and palette passed in, apart from the inverse colour
 * table used when no palette is given.
 */
#include "graphics/BmpImage.h"

#include "core/ContentLog.h"
#include "graphics/BmpRunLength.h"
#include "graphics/ColorTables.h"
#include "graphics/Frame.h"
#include "graphics/ImageFileIo.h"
#include "graphics/PaletteValue.h"

#include <cstring>
#include <memory>

namespace
{

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr int kPaletteEntries = 256;

std::size_t PaddedRowSize(std::size_t bytes)
{
  // Adding 3 and clearing the low two bits rounds up to a multiple of 4: 5 becomes 8, and 8 stays
  // 8.
  return (bytes + 3) & ~static_cast<std::size_t>(3);
}

// Bytes one stored row takes, padding included; 0 marks a depth that isn't read, which
// CheckBmpPixels uses as its test. A row of 10 pixels takes 4 bytes at 1 bit, 8 at 4 bits, 12 at 8
// bits and 32 at 24 bits.
std::size_t SourceRowSize(int width, int bitsPerPixel)
{
  const auto w = static_cast<std::size_t>(width);
  switch (bitsPerPixel) {
  case 1:
    return PaddedRowSize((w + 7) / 8);
  case 4:
    return PaddedRowSize((w + 1) / 2);
  case 8:
    return PaddedRowSize(w);
  case 24:
    return PaddedRowSize(3 * w);
  default:
    return 0;
  }
}

// The colour table of a file as it lies in the data: where it starts and how
// many of its entries are real. Files with a longer information header than
// 40 bytes keep their table after that header.
struct SColorTable {
  const std::uint8_t* bytes;
  std::size_t size;
  std::size_t start;
  int count;

  SColorTable(const std::uint8_t* data, std::size_t dataSize, const SBmpHeader& header) : bytes(data), size(dataSize)
  {
    start = kBmpHeadersSize;
    // An information header of 108 bytes puts the table at 14 + 108 = 122. A start near or past
    // the end of the data does no harm, because Get checks each entry against the size.
    if (header.infoSize > kInfoHeaderSize && header.infoSize < dataSize) {
      start = kFileHeaderSize + header.infoSize;
    }
    // A count of 0 means a full table, and counts of 256 or more are held to 256, the most an
    // 8-bit index can reach.
    count = header.colorsUsed != 0 && header.colorsUsed < kPaletteEntries ? static_cast<int>(header.colorsUsed)
                                                                          : kPaletteEntries;
  }

  // Blue, green, red of an entry; black for entries the file does not hold.
  void Get(int index, std::uint8_t& blue, std::uint8_t& green, std::uint8_t& red) const
  {
    const std::size_t offset = start + 4 * static_cast<std::size_t>(index);
    // Entries are 4 bytes apart but only three are read, so a last entry that lacks its fourth
    // byte still counts.
    if (index >= count || offset + 3 > size) {
      blue = green = red = 0;
      return;
    }
    blue = bytes[offset];
    green = bytes[offset + 1];
    red = bytes[offset + 2];
  }
};

void Store16(std::uint8_t* out, int x, std::uint16_t value)
{
  // The low byte goes first whatever the byte order of the machine.
  out[2 * x] = static_cast<std::uint8_t>(value);
  out[2 * x + 1] = static_cast<std::uint8_t>(value >> 8);
}

void ConvertRowTo16(std::uint8_t* out, const std::uint8_t* source, int width, int bitsPerPixel,
                    const SColorTable& table)
{
  if (bitsPerPixel == 24) {
    for (int x = 0; x < width; ++x, source += 3) {
      // The file stores blue, green, red, so the bytes are handed over in reverse.
      Store16(out, x, PackRGB565(source[2], source[1], source[0]));
    }
  } else if (bitsPerPixel == 8) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t blue = 0, green = 0, red = 0;
      // Index 0 is written as black whatever colour the file's table gives it.
      if (source[x] != 0) {
        table.Get(source[x], blue, green, red);
      }
      Store16(out, x, PackRGB565(red, green, blue));
    }
  }
}

void ConvertRowTo8(std::uint8_t* out, const std::uint8_t* source, int width, int bitsPerPixel,
                   const std::uint8_t* remap, CPaletteValue* palette)
{
  switch (bitsPerPixel) {
  case 1:
    for (int x = 0; x < width; ++x) {
      // The leftmost pixel sits in the highest bit: pixel 10 is in byte 1, shifted down by 7 - 2 =
      // 5.
      out[x] = (source[x / 8] >> (7 - x % 8)) & 1;
    }
    break;
  case 4:
    for (int x = 0; x < width; ++x) {
      const std::uint8_t byte = source[x / 2];
      // Two pixels share a byte, the left one in the high half: 0x3A gives index 3, then 10.
      out[x] = (x % 2 == 0) ? static_cast<std::uint8_t>(byte >> 4) : static_cast<std::uint8_t>(byte & 0x0F);
    }
    break;
  case 8:
    for (int x = 0; x < width; ++x) {
      out[x] = remap != nullptr ? remap[source[x]] : source[x];
    }
    break;
  case 24:
    for (int x = 0; x < width; ++x, source += 3) {
      const int blue = source[0], green = source[1], red = source[2];
      // Black becomes index 0 without a search. So does every pixel when there is no palette, but
      // ReadFrameBmp puts in the inverse colour table before it gets here with 24-bit rows.
      out[x] = (red | green | blue) == 0 || palette == nullptr
                   ? 0
                   : static_cast<std::uint8_t>(palette->FindNearest(red, green, blue, 1, 256));
    }
    break;
  default:
    break;
  }
}

// Index i of the frame's palette to the nearest entry of the given palette
// (0 stays 0); false when no remap is needed.
bool BuildRemapTable(CFrame& frame, CPaletteValue* palette, std::uint8_t table[256])
{
  if (palette == nullptr || !frame.HasPalette() || palette->GetKind() != PaletteKindPalette || !palette->HasData()) {
    return false;
  }
  const CPaletteValue& own = frame.GetPalette();
  // The mapping starts from the frame's palette, not from the colour table in the file, so that
  // palette has to describe the file's indices already. Equal palettes (768 bytes, 256 entries of
  // 3) are left alone, which keeps indices exact even where two entries hold the same colour.
  if (own.GetKind() != PaletteKindPalette || !own.HasData() ||
      std::memcmp(own.GetData(), palette->GetData(), 768) == 0) {
    return false;
  }
  table[0] = 0;
  for (int i = 1; i < 256; ++i) {
    std::uint8_t red, green, blue;
    own.GetEntry(i, red, green, blue);
    table[i] = static_cast<std::uint8_t>(palette->FindNearest(red, green, blue, 0, 256));
  }
  return true;
}

} // namespace

bool ReadBmpHeader(const std::uint8_t* bytes, std::size_t size, SBmpHeader& header)
{
  // The furthest field read below ends at byte 50, so 54 bytes cover them all.
  if (bytes == nullptr || size < kBmpHeadersSize) {
    return false;
  }
  header.fileSize = ReadLittle32(bytes + 2);
  header.pixelOffset = ReadLittle32(bytes + 10);
  header.infoSize = ReadLittle32(bytes + 14);
  header.width = static_cast<std::int32_t>(ReadLittle32(bytes + 18));
  // Files with rows stored top first have a negative height; the signed value lets CheckBmpPixels
  // refuse them.
  header.height = static_cast<std::int32_t>(ReadLittle32(bytes + 22));
  header.planes = static_cast<std::uint16_t>(ReadLittle16(bytes + 26));
  header.bitsPerPixel = static_cast<std::uint16_t>(ReadLittle16(bytes + 28));
  header.compression = ReadLittle32(bytes + 30);
  header.colorsUsed = ReadLittle32(bytes + 46);
  return true;
}

bool ReadBmpPalette(CFrame& frame, const std::uint8_t* bytes, std::size_t size)
{
  SBmpHeader header;
  if (!ReadBmpHeader(bytes, size, header) || header.bitsPerPixel != 8) {
    return false;
  }
  // The palette is made only after the header has passed, so a refused file leaves the frame as it
  // was.
  if (!frame.HasPalette() || frame.GetPalette().GetKind() != PaletteKindPalette) {
    frame.CreateDefaultPalette();
  }
  const SColorTable table(bytes, size, header);
  CPaletteValue& palette = frame.GetPalette();
  // All 256 entries are set, so no colour of an earlier palette remains behind a short table.
  for (int i = 0; i < kPaletteEntries; ++i) {
    std::uint8_t blue, green, red;
    table.Get(i, blue, green, red);
    palette.SetEntry(i, red, green, blue);
  }
  return true;
}

EBmpProblem CheckBmpPixels(const std::uint8_t* bytes, std::size_t size, SBmpHeader& header)
{
  // The order matters: ReadBmpHeader has to confirm the length before the signature bytes are
  // looked at.
  if (!ReadBmpHeader(bytes, size, header) || bytes[0] != 'B' || bytes[1] != 'M') {
    return EBmpProblem::NotBmp;
  }
  // The upper limit also keeps the row size small: 65535 pixels at 24 bits take 196608 bytes.
  if (header.width <= 0 || header.height <= 0 || header.width > 0xFFFF || header.height > 0xFFFF) {
    return EBmpProblem::Size;
  }
  const std::size_t rowSize = SourceRowSize(header.width, header.bitsPerPixel);
  if (rowSize == 0) {
    return EBmpProblem::BitCount;
  }
  if (header.compression == kBmpRunLength8 && header.bitsPerPixel == 8) {
    // This must come before the subtraction below, which would wrap around for an offset past the
    // end.
    if (header.pixelOffset > size) {
      return EBmpProblem::Truncated;
    }
    const CBmpRunLength runs(bytes + header.pixelOffset, size - header.pixelOffset, header.width, header.height);
    return runs.IsSound() ? EBmpProblem::None : EBmpProblem::DamagedRuns;
  }
  // Other encoded rows would be taken for raw ones and give garbage, even
  // when the file happens to be long enough for raw rows.
  if (header.compression != kBmpNoCompression) {
    return EBmpProblem::Compression;
  }
  // Dividing the bytes left by the row size avoids a product that could overflow. With rows of 12
  // bytes and a height of 5, 59 bytes hold only 4 whole rows and are refused, while 60 pass; the
  // last row needs its padding too.
  if (header.pixelOffset > size || (size - header.pixelOffset) / rowSize < static_cast<std::size_t>(header.height)) {
    return EBmpProblem::Truncated;
  }
  return EBmpProblem::None;
}

const char* DescribeBmpProblem(EBmpProblem problem)
{
  switch (problem) {
  case EBmpProblem::None:
    return "readable";
  case EBmpProblem::NotBmp:
    return "not a BMP file";
  case EBmpProblem::Size:
    return "width or height not between 1 and 65535";
  case EBmpProblem::BitCount:
    return "bits per pixel other than 1, 4, 8 or 24";
  case EBmpProblem::Compression:
    return "compressed pixel rows (only uncompressed rows and 8-bit run-length rows are read)";
  case EBmpProblem::Truncated:
    return "pixel rows past the end of the file";
  case EBmpProblem::DamagedRuns:
    return "run-length rows that leave the picture, stop short or are too few for its size";
  }
  return "unknown problem";
}

bool IsReadableFrameBmp(const std::uint8_t* bytes, std::size_t size)
{
  SBmpHeader header;
  return CheckBmpPixels(bytes, size, header) == EBmpProblem::None;
}

bool ReadFrameBmp(CFrame& frame, const std::uint8_t* bytes, std::size_t size, CPaletteValue* palette)
{
  SBmpHeader header;
  // Everything the header claims is checked against the file before the frame
  // is touched.
  if (CheckBmpPixels(bytes, size, header) != EBmpProblem::None) {
    return false;
  }
  const int width = header.width;
  const int height = header.height;
  const int bits = header.bitsPerPixel;
  const std::size_t rowSize = SourceRowSize(width, bits);
  const std::uint8_t* rows = bytes + header.pixelOffset;
  std::vector<std::uint8_t> decoded;
  // After the check, this value can only occur with 8-bit pixels.
  if (header.compression == kBmpRunLength8) {
    if (!CBmpRunLength(rows, size - header.pixelOffset, width, height).Decode(decoded, rowSize)) {
      return false;
    }
    // The decoded rows have the same size and order as raw ones, so the loop below serves both.
    // The vector must outlive that loop, since rows points into it.
    rows = decoded.data();
  }
  // Pixels are kept only for a plain 8- or 16-bit frame of exactly the file's size; otherwise they
  // are freed and allocated anew at 8 bits.
  const bool keepsPixels = frame.GetWidth() == width && frame.GetHeight() == height &&
                           frame.GetPixelData() != nullptr &&
                           (frame.GetFormat() & FrameEncodingMask) == FrameEncodingPlain &&
                           (frame.GetBitDepth() == 8 || frame.GetBitDepth() == 16);
  if (!keepsPixels) {
    frame.FreePixels();
    frame.Allocate(width, height, 8);
  }
  frame.BuildRowOffsets(width, true);
  const int frameDepth = frame.GetBitDepth();
  std::uint8_t remapTable[256];
  // A 16-bit frame takes its colours from the file's table, so only 8-bit files going into 8-bit
  // frames can need new indices.
  const bool remap = bits == 8 && frameDepth != 16 && BuildRemapTable(frame, palette, remapTable);
  if (bits == 24 && palette == nullptr) {
    palette = &GetInverseColorTable();
  }
  const SColorTable table(bytes, size, header);
  for (int i = 0; i < height; ++i) {
    const std::uint8_t* source = rows + static_cast<std::size_t>(i) * rowSize;
    // Row 0 of the file is the bottom of the picture: at a height of 5 it goes to y = 4.
    std::uint8_t* out = frame.GetPixelAddress(0, height - 1 - i);
    if (frameDepth == 16) {
      ConvertRowTo16(out, source, width, bits, table);
    } else {
      ConvertRowTo8(out, source, width, bits, remap ? remapTable : nullptr, palette);
    }
  }
  return true;
}

bool EncodeFrameBmp(CFrame& source, std::vector<std::uint8_t>& out)
{
  // Cleared before the depth is tested, so a refusal leaves the output empty.
  out.clear();
  const int depth = source.GetBitDepth();
  if (depth != 8 && depth != 24) {
    return false;
  }
  // The holder has to live to the end of the function, as frame may point to a plain copy that it
  // owns.
  std::unique_ptr<CFrame> holder;
  CFrame* frame = PlainFrameOf(source, holder);
  if (frame == nullptr) {
    return false;
  }
  const int width = frame->GetWidth();
  const int height = frame->GetHeight();
  const std::size_t rowBytes = static_cast<std::size_t>(width) * (depth / 8);
  const std::size_t rowSize = PaddedRowSize(rowBytes);
  PutU8(out, 'B');
  PutU8(out, 'M');
  // A 10 x 5 frame at 8 bits has rows of 12 bytes, so the file size is 60 + 1078 = 1138.
  PutU32(out, static_cast<std::uint32_t>(rowSize * height + kBmpWrittenPixelOffset));
  PutU32(out, 0);
  PutU32(out, kBmpWrittenPixelOffset);
  PutU32(out, kInfoHeaderSize);
  PutU32(out, static_cast<std::uint32_t>(width));
  PutU32(out, static_cast<std::uint32_t>(height));
  PutU16(out, 1);
  PutU16(out, static_cast<std::uint32_t>(depth));
  for (int field = 0; field < 6; ++field) {
    PutU32(out, 0); // compression, image size, resolutions, colours used and important
  }
  const CPaletteValue* palette = frame->HasPalette() ? &frame->GetPalette() : nullptr;
  const bool hasPalette = palette != nullptr && palette->GetKind() == PaletteKindPalette && palette->HasData();
  // The table is written for 24-bit frames as well, because the pixel offset is fixed at 14 + 40 +
  // 4 x 256 = 1078. Without a usable palette it becomes a grey ramp, index 100 giving 100, 100,
  // 100.
  for (int i = 0; i < kPaletteEntries; ++i) {
    if (hasPalette) {
      const std::uint8_t* entry = palette->GetData() + 3 * i;
      out.insert(out.end(), {entry[0], entry[1], entry[2], 0});
    } else {
      const auto grey = static_cast<std::uint8_t>(i);
      out.insert(out.end(), {grey, grey, grey, 0});
    }
  }
  if (frame->GetPixelData() != nullptr) {
    out.reserve(out.size() + rowSize * height);
    for (int y = height - 1; y >= 0; --y) {
      const std::uint8_t* row = frame->GetPixelAddress(0, y);
      out.insert(out.end(), row, row + rowBytes);
      // A 24-bit row of 10 pixels has 30 bytes and gets 2 zero bytes here.
      out.insert(out.end(), rowSize - rowBytes, 0);
    }
  }
  return true;
}

bool WriteFrameBmp(CFrame& frame, const char* path, std::uint32_t flags)
{
  std::vector<std::uint8_t> image;
  // Encoding finishes before the path is touched, so a frame that can't be encoded leaves an
  // existing file alone.
  if (!EncodeFrameBmp(frame, image)) {
    return false;
  }
  return ReplaceFileContent(path, flags, image);
}

bool ReadBmpPaletteFile(CFrame& frame, const char* path, std::uint32_t flags)
{
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, flags, bytes) || !ReadBmpPalette(frame, bytes.data(), bytes.size())) {
    return false;
  }
  // Colours the file lacks are taken as black: a repair the log must name.
  SBmpHeader header;
  // The result needs no test, since ReadBmpPalette has just accepted the same bytes.
  ReadBmpHeader(bytes.data(), bytes.size(), header);
  const SColorTable table(bytes.data(), bytes.size(), header);
  // Counts the whole entries between the table's start and the end of the file: with the table at
  // 54, a file of 454 bytes holds 100.
  const std::size_t held = bytes.size() > table.start ? (bytes.size() - table.start) / 4 : 0;
  if (held < static_cast<std::size_t>(table.count)) {
    LogContentProblemF(path, "palette cut short: %zu of %d colours in the file, the rest taken as black", held,
                       table.count);
  }
  return true;
}

bool ReadFrameBmpFile(CFrame& frame, const char* path, CPaletteValue* palette, std::uint32_t flags)
{
  std::vector<std::uint8_t> bytes;
  return ReadWholeFile(path, flags, bytes) && ReadFrameBmp(frame, bytes.data(), bytes.size(), palette);
}
