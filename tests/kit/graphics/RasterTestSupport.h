#pragma once
// Small helpers of the proxy, blitter, rasteriser and span-frame tests.

#include "graphics/Frame.h"

#include <cstdint>
#include <cstring>
#include <random>

namespace RasterTest
{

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
      Set16(frame, x, y, static_cast<std::uint16_t>(x + 100 * y));
    }
  }
}

inline bool SamePixels(const CFrame& a, const CFrame& b)
{
  if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetBitDepth() != b.GetBitDepth()) {
    return false;
  }
  const auto bytes = static_cast<std::size_t>(a.GetWidth()) * a.GetBytesPerPixel();
  for (int y = 0; y < a.GetHeight(); ++y) {
    if (std::memcmp(a.GetPixelAddress(0, y), b.GetPixelAddress(0, y), bytes) != 0) {
      return false;
    }
  }
  return true;
}

} // namespace RasterTest

#include "graphics/ColorTables.h"
#include "graphics/PaletteValue.h"

namespace RasterTest
{

// Loads a game palette of a 6 x 7 x 6 colour cube for one test and takes it
// away afterwards, so that other tests see the state before any palette.
struct SCubePaletteScope {
  SCubePaletteScope()
  {
    CPaletteValue palette;
    palette.SetKind(PaletteKindPalette);
    int index = 0;
    for (int r = 0; r < 6; ++r) {
      for (int g = 0; g < 7; ++g) {
        for (int b = 0; b < 6; ++b) {
          palette.SetEntry(index++, static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 42),
                           static_cast<std::uint8_t>(b * 51));
        }
      }
    }
    BuildInverseColorTable(palette, 1, nullptr);
  }
  ~SCubePaletteScope()
  {
    ClearChannelPackingTables();
    GetGamePalette().SetKind(PaletteKindEmpty);
    GetInverseColorTable().SetKind(PaletteKindEmpty);
  }
};

} // namespace RasterTest
