#pragma once
// A hash of a frame's visible pixels (FNV-1a over its rows, padding left
// out): two screens compare equal by their hashes without keeping pictures.

#include "graphics/Frame.h"

#include <cstdint>

namespace GraphicsTest
{

inline std::uint64_t HashFramePixels(const CFrame& frame)
{
  std::uint64_t hash = 14695981039346656037ull;
  const int rowBytes = frame.GetWidth() * frame.GetBytesPerPixel();
  for (int y = 0; y < frame.GetHeight(); ++y) {
    const std::uint8_t* row = frame.GetPixelAddress(0, y);
    for (int x = 0; x < rowBytes; ++x) {
      hash = (hash ^ row[x]) * 1099511628211ull;
    }
  }
  return hash;
}

} // namespace GraphicsTest
