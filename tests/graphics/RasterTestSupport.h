/*
 * Reads, writes, fills and compares pixels directly in a frame's memory, so that tests need not
 * rely on the drawing calls they check.
 */
#pragma once
// Small helpers of the proxy, blitter, rasteriser and span-frame tests.

#include "graphics/Frame.h"

#include <cstdint>
#include <cstring>
#include <random>

namespace RasterTest {

// Copying bytes avoids alignment and aliasing trouble. The frame must be 16 bits deep; nothing
// here checks it.
inline std::uint16_t Get16(const CFrame& frame, int x, int y)
{
  std::uint16_t v;
  std::memcpy(&v, frame.GetPixelAddress(x, y), 2);
  return v;
}

inline void Set16(CFrame& frame, int x, int y, std::uint16_t v)
{
  std::memcpy(frame.GetPixelAddress(x, y), &v, 2);
}

inline void Fill16(CFrame& frame, std::uint16_t v)
{
  for (int y = 0; y < frame.GetHeight(); ++y) {
    for (int x = 0; x < frame.GetWidth(); ++x) {
      Set16(frame, x, y, v);
    }
  }
}

// Pixel (x, y) = x + 100 y, so every pixel tells where it came from.
inline void FillCoordinates16(CFrame& frame)
{
  for (int y = 0; y < frame.GetHeight(); ++y) {
    for (int x = 0; x < frame.GetWidth(); ++x) {
      // Pixel (2, 3) holds 302. Values repeat once a frame is wider than 100.
      Set16(frame, x, y, static_cast<std::uint16_t>(x + 100 * y));
    }
  }
}

inline bool SamePixels(const CFrame& a, const CFrame& b)
{
  if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetBitDepth() != b.GetBitDepth()) {
    return false;
  }
  // Comparing row by row leaves out any padding between rows.
  const auto bytes = static_cast<std::size_t>(a.GetWidth()) * a.GetBytesPerPixel();
  for (int y = 0; y < a.GetHeight(); ++y) {
    if (std::memcmp(a.GetPixelAddress(0, y), b.GetPixelAddress(0, y), bytes) != 0) {
      return false;
    }
  }
  return true;
}

} // namespace RasterTest
