#pragma once
// Truevision TGA images: 24- and 32-bit true colour, uncompressed (type 2) or
// run-length encoded (types 9 and 10), read into frames of 8, 16, 24 or 32
// bits; frames of 8, 24 or 32 bits written run-length encoded.
//
// Header (18 bytes, little-endian):
//   0 u8  image ID length (the ID bytes follow the header)
//   1 u8  colour-map type (read: must be 0; written: 1 for 8-bit frames)
//   2 u8  image type (read: 2, 9 or 10; written: 9 for 8 bits, else 10)
//   3 u16 first colour-map entry, 5 u16 colour-map length, 7 u8 entry size
//   8 u16 x origin, 10 u16 y origin, 12 u16 width, 14 u16 height
//  16 u8  pixel depth (read: 24 or 32)
//  17 u8  descriptor: bit 5 set = top row first (written: 0, bottom row first)
// Pixels are blue, green, red (and alpha). A run-length packet is a header
// byte h with count (h & 0x7F) + 1: bit 7 set, one pixel repeated; clear,
// that many pixels as they are. Packets never continue into the next row.

#include <cstddef>
#include <cstdint>
#include <vector>

class CFrame;
class CPaletteValue;

struct STgaHeader {
  std::uint8_t idLength = 0;
  std::uint8_t colorMapType = 0;
  std::uint8_t imageType = 0;
  std::uint16_t colorMapFirst = 0;
  std::uint16_t colorMapLength = 0;
  std::uint8_t colorMapEntrySize = 0;
  std::uint16_t originX = 0;
  std::uint16_t originY = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint8_t pixelDepth = 0;
  std::uint8_t descriptor = 0;
};

constexpr std::size_t kTgaHeaderSize = 18;
constexpr std::uint8_t kTgaTopRowFirst = 0x20;

// Copies the header fields; true when the colour-map type is 0, the image
// type 2, 9 or 10 and the depth 24 or 32. False for fewer than 18 bytes.
bool ReadTgaHeader(const std::uint8_t* bytes, std::size_t size, STgaHeader& header);

// A file that is there but cannot be read is damage the log must name: one
// line saying whether the header or the image data is at fault.
void LogRefusedTga(const char* path, const std::uint8_t* bytes, std::size_t size);

// Reads the image into the frame, reallocating it at newDepth when its size
// differs (or it has no plain pixels). 8-bit frames take the nearest index of
// the palette (the game palette's inverse colour table when null; black is
// index 0). Returns the file's depth (24 or 32), or 0 for an unaccepted
// header, an unsupported frame depth, an empty image, data that ends early or
// a run-length packet that runs past its row (logged as "The TGA you loaded is
// corrupt (line %d).").
int ReadTgaIntoFrame(CFrame& frame, const std::uint8_t* bytes, std::size_t size, const char* name,
                     CPaletteValue* palette, int newDepth);

// Decodes one run-length row of width pixels (3 or 4 bytes each, as in the
// file) into row. Returns the position after the row's last packet, or null
// when the data ends before the row is complete or a packet runs past it.
const std::uint8_t* UnpackTgaRleRow(std::uint8_t* row, const std::uint8_t* source, const std::uint8_t* end, int width,
                                    int depth, const char* name, int rowNumber);

// Encodes a frame of 8, 24 or 32 bits as a run-length TGA file image
// (banded-run frames are drawn into a plain frame first). False for an empty
// frame or another depth.
bool EncodeRleTga(CFrame& frame, std::vector<std::uint8_t>& out);
// EncodeRleTga, written to the path (the flags plus create and write) through
// a temporary file and a rename. Nothing is created for a frame that cannot be
// written; false when writing fails, the old file then unchanged.
bool WriteRleTga(CFrame& frame, const char* path, std::uint32_t flags);

// Probes of the first bytes of a file: whether it is an accepted run-length
// (type 10) TGA, and its depth when the header is accepted (else 0).
bool IsRleTga(const char* path);
int GetTgaBitDepth(const char* path);

// Reads a TGA file (flags plus read) into the frame; the file's depth or 0.
int ReadTgaFile(CFrame& frame, const char* path, std::uint32_t flags, CPaletteValue* palette, int newDepth);
