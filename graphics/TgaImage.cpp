/*
 * Reads true-colour TGA images into frames and writes frames as run-length TGA data. On the way
 * in, ReadTgaFile loads the file, ReadTgaIntoFrame checks the header and the data size, prepares
 * the frame, and passes each row through UnpackTgaRleRow if it is packed and then through
 * ConvertRow to the frame's depth. On the way out, WriteRleTga has EncodeRleTga build the whole
 * image in memory, row by row through EncodeRow, before the file is touched. The reading functions
 * report success as the image's bit depth and refusal as 0.
 */
#include "graphics/TgaImage.h"

#include "core/ContentLog.h"
#include "core/FileHandle.h"
#include "graphics/ColorTables.h"
#include "graphics/Frame.h"
#include "graphics/ImageFileIo.h"
#include "graphics/PaletteValue.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace
{

constexpr int kMaxRawPacket = 128;

// PackRGB565 for a whole row: the form current when the row starts.
struct SPacker565 {
  // Chosen once per row, so the pixel loop does not ask again whether the tables are ready.
  const SChannelPackingTables* tables = AreChannelPackingTablesReady() ? &GetChannelPackingTables() : nullptr;

  std::uint16_t operator()(int red, int green, int blue) const
  {
    if (tables != nullptr) {
      return static_cast<std::uint16_t>(tables->red565[red] + tables->green565[green] + tables->blue5[blue]);
    }
    return PackRGB565(red, green, blue);
  }
};

// Converts width source pixels (3 or 4 bytes) into a frame row.
void ConvertRow(std::uint8_t* out, const std::uint8_t* source, int width, int sourceBytes, int frameDepth,
                CPaletteValue* palette)
{
  switch (frameDepth) {
  case 8:
    for (int x = 0; x < width; ++x, source += sourceBytes) {
      // TGA stores the bytes of a pixel as blue, green, red.
      const int blue = source[0], green = source[1], red = source[2];
      // Black becomes index 0 without a search, and so does every pixel when there is no palette.
      out[x] = (red | green | blue) == 0 || palette == nullptr
                   ? 0
                   : static_cast<std::uint8_t>(palette->FindNearest(red, green, blue, 1, 256));
    }
    break;
  case 16: {
    const SPacker565 pack;
    for (int x = 0; x < width; ++x, source += sourceBytes) {
      const std::uint16_t value = pack(source[2], source[1], source[0]);
      // Low byte first, written bytewise so that out needs no alignment. A fourth source byte is
      // dropped.
      out[2 * x] = static_cast<std::uint8_t>(value);
      out[2 * x + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    break;
  }
  case 24:
    if (sourceBytes == 3) {
      // The frame keeps the file's byte order, so equal pixel sizes need no conversion.
      std::memcpy(out, source, static_cast<std::size_t>(width) * 3);
    } else {
      for (int x = 0; x < width; ++x, source += 4, out += 3) {
        out[0] = source[0];
        out[1] = source[1];
        out[2] = source[2];
      }
    }
    break;
  case 32:
    if (sourceBytes == 4) {
      std::memcpy(out, source, static_cast<std::size_t>(width) * 4);
    } else {
      for (int x = 0; x < width; ++x, source += 3, out += 4) {
        out[0] = source[0];
        out[1] = source[1];
        out[2] = source[2];
        // A 24-bit source has no alpha, so one is made up: 0 for pure black and 255 for any other
        // colour. A 32-bit source keeps its own alpha byte.
        out[3] = (source[0] | source[1] | source[2]) == 0 ? 0 : 255;
      }
    }
    break;
  default:
    break;
  }
}

bool IsRunLengthType(std::uint8_t imageType)
{
  // Type 9 with a true-colour depth is decoded like 10: both are the
  // run-length image types, and reading packets as pixels would be nonsense.
  return imageType == 9 || imageType == 10;
}

// The fewest bytes a run-length row of width pixels can take (one run packet
// per 128 pixels); guards the allocation against a header that lies.
std::size_t MinimumRleRowBytes(int width, int pixelBytes)
{
  // Rounds the packet count up: 300 pixels need (300 + 127) / 128 = 3 packets, which is 12 bytes
  // at 3 bytes per pixel.
  return static_cast<std::size_t>((width + kMaxRawPacket - 1) / kMaxRawPacket) * (1 + pixelBytes);
}

bool PixelsEqual(const std::uint8_t* a, const std::uint8_t* b, int bytes)
{
  return std::memcmp(a, b, static_cast<std::size_t>(bytes)) == 0;
}

// Appends one row in the packet rules of the writer.
void EncodeRow(const std::uint8_t* row, int width, int bytes, std::vector<std::uint8_t>& out)
{
  const bool indexed = bytes == 1;
  int x = 0;
  while (x < width) {
    // How many pixels may follow the current one in this packet. The cap of 127 keeps a run within
    // 128 pixels, the most the 7-bit count can express, and the other limit keeps packets from
    // crossing the row's end.
    const int m = std::min(127, width - x - 1);
    const std::uint8_t* pixel = row + static_cast<std::size_t>(x) * bytes;
    int run = 1;
    while (run <= m && PixelsEqual(pixel, pixel + static_cast<std::size_t>(run) * bytes, bytes)) {
      ++run;
    }
    // A run packet needs three equal pixels in indexed rows but only two in true-colour rows,
    // where a repeated pixel costs several bytes.
    const bool makeRun = indexed ? (m >= 2 && run >= 3) : (m >= 1 && run >= 2);
    if (makeRun) {
      const int k = std::min(m, run - 1);
      // The top bit marks a run and the low bits hold its length less one, so three equal pixels
      // give 0x82 followed by the pixel once.
      out.push_back(static_cast<std::uint8_t>(0x80 + k));
      out.insert(out.end(), pixel, pixel + bytes);
      x += k + 1;
      continue;
    }
    int length = m;
    if (!indexed) {
      // Stop the raw packet where the next run begins.
      for (int t = 1; t <= m - 1; ++t) {
        if (PixelsEqual(pixel + static_cast<std::size_t>(t) * bytes, pixel + static_cast<std::size_t>(t + 1) * bytes,
                        bytes)) {
          length = t;
          break;
        }
      }
    }
    // On the last pixel of a row m is 0; without this the packet would be empty and x would never
    // advance.
    length = std::max(1, length);
    out.push_back(static_cast<std::uint8_t>(length - 1));
    out.insert(out.end(), pixel, pixel + static_cast<std::size_t>(length) * bytes);
    x += length;
  }
}

// Reads just the start of the file. The number of bytes actually read is handed on, so a file
// shorter than a header is refused.
bool ReadProbeHeader(const char* path, STgaHeader& header)
{
  CFileHandle handle;
  std::uint8_t bytes[20] = {};
  if (path == nullptr || !handle.Open(path, kOpenRead)) {
    return false;
  }
  const std::uint32_t got = handle.Read(bytes, sizeof(bytes));
  handle.Close();
  return ReadTgaHeader(bytes, got, header);
}

} // namespace

// Returns whether the image can be decoded here, not just whether the header could be read. The
// fields are already filled when an unsupported type is turned down; with null or too little data
// the header is left untouched.
bool ReadTgaHeader(const std::uint8_t* bytes, std::size_t size, STgaHeader& header)
{
  if (bytes == nullptr || size < kTgaHeaderSize) {
    return false;
  }
  header.idLength = bytes[0];
  header.colorMapType = bytes[1];
  header.imageType = bytes[2];
  header.colorMapFirst = static_cast<std::uint16_t>(ReadLittle16(bytes + 3));
  header.colorMapLength = static_cast<std::uint16_t>(ReadLittle16(bytes + 5));
  header.colorMapEntrySize = bytes[7];
  header.originX = static_cast<std::uint16_t>(ReadLittle16(bytes + 8));
  header.originY = static_cast<std::uint16_t>(ReadLittle16(bytes + 10));
  header.width = static_cast<std::uint16_t>(ReadLittle16(bytes + 12));
  header.height = static_cast<std::uint16_t>(ReadLittle16(bytes + 14));
  header.pixelDepth = bytes[16];
  header.descriptor = bytes[17];
  // Accepts types 2, 9 and 10 at 24 or 32 bits without a colour map. The 8-bit images EncodeRleTga
  // writes carry a colour map, so they do not pass.
  return header.colorMapType == 0 && (header.imageType == 2 || header.imageType == 9 || header.imageType == 10) &&
         (header.pixelDepth == 24 || header.pixelDepth == 32);
}

// Decodes one row and returns where the next one starts in source, or null when the data ends
// early or a packet would run past the row. The caller's row must hold width pixels.
const std::uint8_t* UnpackTgaRleRow(std::uint8_t* row, const std::uint8_t* source, const std::uint8_t* end, int width,
                                    int depth, const char* name, int rowNumber)
{
  const int bytes = depth / 8;
  int count = 0;
  while (count < width) {
    if (source >= end) {
      return nullptr;
    }
    const std::uint8_t packet = *source++;
    // 0x82 is a run of three pixels and 0x02 is three raw ones. The count is never 0, so the loop
    // always advances.
    const int n = (packet & 0x7F) + 1;
    // Checked before anything is written, which keeps the packet inside the row buffer. It also
    // means that a packet reaching into the next row is refused.
    if (count + n > width) {
      // A damaged image is refused, not the end of the game: the caller
      // goes on without it.
      LogContentProblemF(name != nullptr ? name : "", "The TGA you loaded is corrupt (line %d).", rowNumber);
      return nullptr;
    }
    std::uint8_t* out = row + static_cast<std::size_t>(count) * bytes;
    if ((packet & 0x80) != 0) {
      // Compares what is left rather than adding to source, so no pointer past end is ever formed.
      if (end - source < bytes) {
        return nullptr;
      }
      for (int i = 0; i < n; ++i) {
        std::memcpy(out + static_cast<std::size_t>(i) * bytes, source, static_cast<std::size_t>(bytes));
      }
      source += bytes;
    } else {
      const std::size_t length = static_cast<std::size_t>(n) * bytes;
      if (static_cast<std::size_t>(end - source) < length) {
        return nullptr;
      }
      std::memcpy(out, source, length);
      source += length;
    }
    count += n;
  }
  return source;
}

// Returns the image's depth of 24 or 32, not the frame's, or 0 on refusal. The header and size
// checks run before the frame is changed, but a bad packet found later leaves the frame with the
// rows decoded so far.
int ReadTgaIntoFrame(CFrame& frame, const std::uint8_t* bytes, std::size_t size, const char* name,
                     CPaletteValue* palette, int newDepth)
{
  STgaHeader header;
  if (!ReadTgaHeader(bytes, size, header) || header.width == 0 || header.height == 0) {
    return 0;
  }
  const int width = header.width;
  const int height = header.height;
  const int sourceBytes = header.pixelDepth / 8;
  const std::size_t rowSize = static_cast<std::size_t>(width) * sourceBytes;
  // The optional ID field sits between header and pixels. No colour map has to be skipped, because
  // ReadTgaHeader refuses images with one.
  const std::size_t dataStart = kTgaHeaderSize + header.idLength;
  const bool runLength = IsRunLengthType(header.imageType);
  // Refuse data that cannot hold the image before anything is allocated.
  const std::size_t needed = runLength ? MinimumRleRowBytes(width, sourceBytes) * height : rowSize * height;
  // The first test must come first: size - dataStart is unsigned and would wrap to a huge value.
  // For raw images this one check covers every row read below.
  if (size < dataStart || size - dataStart < needed) {
    return 0;
  }
  // A plain frame of the right size is drawn into as it is and keeps its own depth; newDepth
  // counts only when the pixels are allocated anew.
  const bool samePixels = frame.GetWidth() == width && frame.GetHeight() == height && frame.GetPixelData() != nullptr &&
                          (frame.GetFormat() & FrameEncodingMask) == FrameEncodingPlain;
  if (!samePixels) {
    frame.FreePixels();
    frame.Allocate(width, height, newDepth);
  }
  const int frameDepth = frame.GetBitDepth();
  if (frameDepth != 8 && frameDepth != 16 && frameDepth != 24 && frameDepth != 32) {
    return 0;
  }
  frame.BuildRowOffsets(width, true);
  if (palette == nullptr) {
    palette = &GetInverseColorTable();
  }
  // Only packed rows need a buffer; raw rows are converted straight from the input.
  std::unique_ptr<std::uint8_t[]> scratch(runLength ? new std::uint8_t[2 * rowSize] : nullptr);
  const std::uint8_t* source = bytes + dataStart;
  const std::uint8_t* const end = bytes + size;
  const bool topFirst = (header.descriptor & kTgaTopRowFirst) != 0;
  for (int i = 0; i < height; ++i) {
    // Without the top-first flag the file starts with the bottom row, so in an image four rows
    // high the first row read goes to frame row 3.
    const int frameRow = topFirst ? i : height - 1 - i;
    const std::uint8_t* pixels = source;
    if (runLength) {
      source = UnpackTgaRleRow(scratch.get(), source, end, width, header.pixelDepth, name, frameRow);
      if (source == nullptr) {
        return 0;
      }
      pixels = scratch.get();
    } else {
      source += rowSize;
    }
    ConvertRow(frame.GetPixelAddress(0, frameRow), pixels, width, sourceBytes, frameDepth, palette);
  }
  return header.pixelDepth;
}

// Returns false for depths other than 8, 24 and 32 and for frames without pixels. out is cleared
// first, so after a refusal it is empty.
bool EncodeRleTga(CFrame& source, std::vector<std::uint8_t>& out)
{
  out.clear();
  const int depth = source.GetBitDepth();
  if (depth != 8 && depth != 24 && depth != 32) {
    return false;
  }
  // Must live as long as frame is used, since the plain frame may be one that it owns.
  std::unique_ptr<CFrame> holder;
  CFrame* frame = PlainFrameOf(source, holder);
  if (frame == nullptr || frame->GetPixelData() == nullptr || frame->GetWidth() == 0 || frame->GetHeight() == 0) {
    return false;
  }
  const int width = frame->GetWidth();
  const int height = frame->GetHeight();
  const bool indexed = depth == 8;
  // These calls write the header fields in the order ReadTgaHeader reads them, 18 bytes in all, so
  // neither their order nor their widths may change.
  PutU8(out, 0);
  PutU8(out, indexed ? 1 : 0);
  PutU8(out, indexed ? 9 : 10);
  PutU16(out, 0);
  PutU16(out, indexed ? 256 : 0);
  PutU8(out, indexed ? 24 : 0);
  PutU16(out, 0);
  PutU16(out, 0);
  PutU16(out, static_cast<std::uint32_t>(width));
  PutU16(out, static_cast<std::uint32_t>(height));
  PutU8(out, static_cast<std::uint32_t>(depth));
  // With a descriptor of 0 the top-first flag is clear, which is why the rows are written from the
  // bottom up below.
  PutU8(out, 0);
  if (indexed) {
    const CPaletteValue* palette = frame->HasPalette() ? &frame->GetPalette() : nullptr;
    for (int i = 0; i < 256; ++i) {
      // Without usable palette data the map becomes a grey ramp. It always has 256 entries, as the
      // header has already promised.
      if (palette != nullptr && palette->GetKind() == PaletteKindPalette && palette->HasData()) {
        const std::uint8_t* entry = palette->GetData() + 3 * i;
        out.insert(out.end(), entry, entry + 3);
      } else {
        out.insert(out.end(),
                   {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)});
      }
    }
  }
  const int bytes = depth / 8;
  // Half the raw size is only a guess to save reallocations; the vector still grows if the image
  // packs badly.
  out.reserve(out.size() + static_cast<std::size_t>(width) * height * bytes / 2);
  for (int y = height - 1; y >= 0; --y) {
    EncodeRow(frame->GetPixelAddress(0, y), width, bytes, out);
  }
  return true;
}

bool WriteRleTga(CFrame& frame, const char* path, std::uint32_t flags)
{
  std::vector<std::uint8_t> image;
  // Encoding comes first, so a frame that cannot be written leaves an existing file as it was.
  if (!EncodeRleTga(frame, image)) {
    return false;
  }
  return ReplaceFileContent(path, flags, image);
}

bool IsRleTga(const char* path)
{
  STgaHeader header;
  // Asks for type 10 alone, although the reader also unpacks type 9. A file that cannot be opened
  // or decoded gives false.
  return ReadProbeHeader(path, header) && header.imageType == 10;
}

void LogRefusedTga(const char* path, const std::uint8_t* bytes, std::size_t size)
{
  STgaHeader header;
  // Reads the header again to choose the message. Any refusal that happened after a valid header
  // gets the second one.
  if (!ReadTgaHeader(bytes, size, header)) {
    LogContentProblem(path, "image refused: not a 24- or 32-bit true-colour TGA");
    return;
  }
  LogContentProblemF(path, "image refused: the data does not hold the %u x %u image its header claims",
                     static_cast<unsigned>(header.width), static_cast<unsigned>(header.height));
}

int GetTgaBitDepth(const char* path)
{
  STgaHeader header;
  return ReadProbeHeader(path, header) ? header.pixelDepth : 0;
}

int ReadTgaFile(CFrame& frame, const char* path, std::uint32_t flags, CPaletteValue* palette, int newDepth)
{
  std::vector<std::uint8_t> bytes;
  // A failed read returns 0 without a message from here; only data that was read and then refused
  // is logged.
  if (!ReadWholeFile(path, flags, bytes)) {
    return 0;
  }
  const int depth = ReadTgaIntoFrame(frame, bytes.data(), bytes.size(), path, palette, newDepth);
  if (depth == 0) {
    LogRefusedTga(path, bytes.data(), bytes.size());
  }
  return depth;
}
