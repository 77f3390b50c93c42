#pragma once
// The run-length rows of 8-bit bitmap files (compression 1), as image
// programs write palette pictures by default. The stream is a list of
// two-byte codes, rows bottom first:
//
//   n, v      (n 1..255) n pixels of index v
//   0, 0      end of the row: the next row starts at its left edge
//   0, 1      end of the picture
//   0, 2, dx, dy   the position moves dx pixels right and dy rows up
//   0, n      (n 3..255) n literal indices follow, padded to an even count
//
// Pixels no code reaches keep index 0. Runs may reach into a row's padding
// to a multiple of 4 (writers encode whole padded rows); those pixels are
// dropped. A stream is sound when every code stays inside the padded picture
// and the stream ends with the end of the picture (or after the last row's
// end); anything else is damaged and is not drawn.

#include <cstddef>
#include <cstdint>
#include <vector>

class CBmpRunLength
{
public:
  CBmpRunLength(const std::uint8_t* runs, std::size_t size, int width, int height);

  // Whether the stream is sound and, by its length, can describe a picture
  // of this size: each byte of a sound stream stands for at most 128 pixels
  // of it, so a lying header is refused before a frame is sized for it.
  bool IsSound() const;

  // The picture as uncompressed rows of rowSize bytes (at least the width),
  // bottom row first; false, the rows untouched, for a damaged stream.
  bool Decode(std::vector<std::uint8_t>& rows, std::size_t rowSize) const;

  // More pixels than this per byte of stream is taken as a lying header.
  static constexpr std::size_t kMostPixelsPerByte = 128;

private:
  // Walks the codes, writing into out (rows of rowSize bytes) when given.
  bool Walk(std::uint8_t* out, std::size_t rowSize) const;

  const std::uint8_t* m_runs;
  std::size_t m_size;
  int m_width;
  int m_height;
};
