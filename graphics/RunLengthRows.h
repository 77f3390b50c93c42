#pragma once
// Bounds-checked readers of run-length rows (byte runs and packed runs).
// The drawing routines walk validated streams without checks; everything
// else that reads a stream (validation, pixel queries, outlines) goes
// through these, so a damaged stream can never be read past its block.

#include <cstdint>
#include <cstring>

// A stream block: its bytes (starting with the u32 size) and how many of
// them may be read.
struct SRunStream {
  const std::uint8_t* block = nullptr;
  std::uint32_t size = 0;
  const std::uint32_t* rowOffsets = nullptr;

  bool Exists() const { return block != nullptr && rowOffsets != nullptr; }
};

inline std::uint32_t ReadBlockSize(const std::uint8_t* block)
{
  std::uint32_t size;
  std::memcpy(&size, block, 4);
  return size;
}

// One run of a row: pixels [start, start + count); pixels points at the
// first stored pixel; a repeat run stores one pixel for all of them.
struct SRunInfo {
  int start;
  int count;
  const std::uint8_t* pixels;
  bool repeat;
};

// Walks one byte-run row (skip, then count/pixels/skip until the width is
// covered). visit(SRunInfo) is called for every run of count > 0. Returns the
// offset just past the row, or 0 when the row is damaged (leaves its block,
// or its skips and counts do not cover exactly the width).
template <class Visit>
std::uint32_t WalkByteRunRow(const SRunStream& stream, std::uint32_t offset, int width, int pixelBytes, Visit&& visit)
{
  const std::uint32_t end = stream.size;
  if (offset < 4 || offset >= end) {
    return 0;
  }
  int x = stream.block[offset++];
  while (x < width) {
    if (offset >= end) {
      return 0;
    }
    const int count = stream.block[offset++];
    if (x + count > width) {
      return 0;
    }
    const std::uint64_t bytes = static_cast<std::uint64_t>(count) * pixelBytes;
    if (offset + bytes + 1 > end) {
      return 0;
    }
    if (count > 0) {
      visit(SRunInfo{x, count, stream.block + offset, false});
    }
    offset += static_cast<std::uint32_t>(bytes);
    x += count + stream.block[offset++];
  }
  return x == width ? offset : 0;
}

// Walks one packed-run row (control bytes until the width is covered).
template <class Visit>
std::uint32_t WalkPackedRunRow(const SRunStream& stream, std::uint32_t offset, int width, int pixelBytes, Visit&& visit)
{
  const std::uint32_t end = stream.size;
  if (offset < 4 || offset > end) {
    return 0;
  }
  int x = 0;
  while (x < width) {
    if (offset >= end) {
      return 0;
    }
    const std::uint8_t control = stream.block[offset++];
    const int count = control & ((control & 0x80) != 0 ? 0x7F : 0x3F);
    if (count == 0 || x + count > width) {
      return 0;
    }
    if ((control & 0x80) == 0) {
      const bool repeat = (control & 0x40) == 0;
      const std::uint32_t bytes = static_cast<std::uint32_t>(repeat ? 1 : count) * pixelBytes;
      if (offset + bytes > end) {
        return 0;
      }
      visit(SRunInfo{x, count, stream.block + offset, repeat});
      offset += bytes;
    }
    x += count;
  }
  return offset;
}
