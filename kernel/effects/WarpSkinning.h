#pragma once
// Skinning the 16-bit pixels of a frame's run blocks with a texture: every
// stored pixel is replaced by the texture pixel under it, or mixed toward it
// by the terrain's 16-bit mix with the lowest bit set. Each routine reads
// the frame's own block and writes the copy of it (the same size and row
// table), skip and count bytes copied as they are. Rows are walked within
// the block's size and the frame's width: a damaged row is left as copied
// from where it goes wrong, and nothing is read or written past a block.

#include "graphics/RunLengthRows.h"

#include <cstdint>

// A plain 16-bit texture whose width and height are powers of two, and where
// the frame's pixel (0, 0) falls on it.
struct SWarpTexture {
  const std::uint8_t* pixels = nullptr;
  const std::uint32_t* rowOffsets = nullptr; // in pixels
  std::uint32_t columnMask = 0;
  std::uint32_t rowMask = 0;
  // How many pixels may be read from pixels on (0 when unknown): registers
  // of eight texels are read past a row's end only within them.
  std::uint32_t texelCount = 0;
  int originX = 0;
  int originY = 0;

  std::uint16_t At(int x, int y) const;
};

// The skin of one pixel: the mix toward the texture at level255 (0..255),
// lowest bit set.
std::uint16_t BlendSkinPixel(std::uint16_t pixel, std::uint16_t texel, std::uint32_t level255);

// Byte-run blocks (skip, count, pixels, ...).
void SkinRunsBlend(const SRunStream& source, std::uint8_t* copy, int width, int height, const SWarpTexture& texture,
                   std::uint32_t level255);
void SkinRunsReplace(const SRunStream& source, std::uint8_t* copy, int width, int height, const SWarpTexture& texture);
// Packed-run blocks; a repeat run's one pixel takes the texture pixel at the
// run's first position.
void SkinPackedRunsBlend(const SRunStream& source, std::uint8_t* copy, int width, int height,
                         const SWarpTexture& texture, std::uint32_t level255);
void SkinPackedRunsReplace(const SRunStream& source, std::uint8_t* copy, int width, int height,
                           const SWarpTexture& texture);
// Plain rows of pitch pixels; a transparent pixel (0) stays 0.
void SkinPlainPixels(const std::uint8_t* source, std::uint8_t* copy, int width, int height, int pitch,
                     const SWarpTexture& texture, std::uint32_t level255, bool replace);
