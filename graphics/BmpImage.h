#pragma once
// Windows bitmap files: read into frames (1, 4, 8 and 24 bits per pixel, rows
// bottom first), their colour table read as a frame's palette (the game
// palette is kept as an 8-bit BMP), and frames of 8 or 24 bits written.
//
// Layout (little-endian): 14-byte file header ("BM", u32 file size, u32
// reserved, u32 offset of the pixel rows), 40-byte information header (u32
// size 40, i32 width, i32 height > 0, u16 planes 1, u16 bits per pixel, u32
// compression 0 (none; 8-bit files may also have 1, run-length rows, see
// graphics/BmpRunLength.h), five u32 fields 0), the colour table of 256
// entries blue, green, red, 0 (written for both depths), then the rows, each
// padded with zero bytes to a multiple of 4. Written files put the rows at
// 1078 and are never compressed.

#include <cstddef>
#include <cstdint>
#include <vector>

class CFrame;
class CPaletteValue;

struct SBmpHeader {
  std::uint32_t fileSize = 0;
  std::uint32_t pixelOffset = 0;
  std::uint32_t infoSize = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t planes = 0;
  std::uint16_t bitsPerPixel = 0;
  std::uint32_t compression = 0;
  std::uint32_t colorsUsed = 0;
};

constexpr std::uint32_t kBmpHeadersSize = 54;
constexpr std::uint32_t kBmpWrittenPixelOffset = 1078;
constexpr std::uint32_t kBmpNoCompression = 0;
constexpr std::uint32_t kBmpRunLength8 = 1;

// Copies the header fields; false only when fewer than 54 bytes are given.
bool ReadBmpHeader(const std::uint8_t* bytes, std::size_t size, SBmpHeader& header);

// Why ReadFrameBmp refuses a file.
enum class EBmpProblem { None, NotBmp, Size, BitCount, Compression, Truncated, DamagedRuns };
// Reads the header and checks it against the file, so that a caller can size
// a frame for the picture without trusting the header: the signature "BM", a
// width and height from 1 to 65535, 1, 4, 8 or 24 bits per pixel, no
// compression (or run-length rows of 8 bits, whose stream must be sound and
// long enough for the picture's size), and rows that lie inside the data.
EBmpProblem CheckBmpPixels(const std::uint8_t* bytes, std::size_t size, SBmpHeader& header);
const char* DescribeBmpProblem(EBmpProblem problem);

// Copies the colour table of an 8-bit file into the frame's palette (made
// when it has none). False, the palette untouched, for other files. Entries
// the file does not hold (beyond its colours-used count or its end) are black.
bool ReadBmpPalette(CFrame& frame, const std::uint8_t* bytes, std::size_t size);

// Whether ReadFrameBmp takes the file: CheckBmpPixels finds no problem.
bool IsReadableFrameBmp(const std::uint8_t* bytes, std::size_t size);

// Reads the pixels into the frame: a 16-bit frame of the file's size keeps
// its depth (8- and 24-bit files are packed to RGB565), anything else becomes
// an 8-bit frame of the file's size. 8-bit frames take 24-bit colours as the
// nearest index of the palette (the game palette's inverse colour table when
// null), and 8-bit files are remapped from the frame's palette to the given
// one when they differ; a 16-bit frame leaves 1- and 4-bit rows unwritten. The row
// table is rebuilt. False, the frame untouched, for every file that
// CheckBmpPixels refuses.
bool ReadFrameBmp(CFrame& frame, const std::uint8_t* bytes, std::size_t size, CPaletteValue* palette);

// The file image of an 8- or 24-bit frame (encoded frames are drawn plain
// first); false for other depths.
bool EncodeFrameBmp(CFrame& frame, std::vector<std::uint8_t>& out);
// EncodeFrameBmp written to a path (through a temporary file and a rename);
// nothing is created for a depth that is not written.
bool WriteFrameBmp(CFrame& frame, const char* path, std::uint32_t flags = 0);

// The file-level forms: the file is looked up for reading with the flags.
bool ReadBmpPaletteFile(CFrame& frame, const char* path, std::uint32_t flags = 0);
bool ReadFrameBmpFile(CFrame& frame, const char* path, CPaletteValue* palette, std::uint32_t flags = 0);
