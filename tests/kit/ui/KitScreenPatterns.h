#pragma once
// Fixed pictures for the tests of the interface's dirty-rect tracking on a
// 16-bit screen: the backdrop the game repaints under the interface, the
// map's view scrolling (other pixels every frame), and a rectangle's pixels
// read back for comparison.

#include "graphics/Frame.h"
#include "graphics/Rect.h"

#include <cstdint>
#include <vector>

namespace KitScreenPatterns
{
inline void PaintBackdrop(CFrame& screen, const CRect& rect)
{
  for (int y = rect.top; y < rect.bottom; ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(screen.GetPixelAddress(0, y));
    for (int x = rect.left; x < rect.right; ++x) {
      row[x] = static_cast<std::uint16_t>(0x2945 + x * 3 + y * 5);
    }
  }
}

inline void PaintScrollingView(CFrame& screen, const CRect& view, int frame)
{
  for (int y = view.top; y < view.bottom; ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(screen.GetPixelAddress(0, y));
    for (int x = view.left; x < view.right; ++x) {
      row[x] = static_cast<std::uint16_t>((x + 3 * frame) * 37 + (y + frame) * 1021);
    }
  }
}

inline std::vector<std::uint16_t> PixelsIn(const CFrame& screen, const CRect& rect)
{
  std::vector<std::uint16_t> pixels;
  for (int y = rect.top; y < rect.bottom; ++y) {
    const auto* row = reinterpret_cast<const std::uint16_t*>(screen.GetPixelAddress(0, y));
    pixels.insert(pixels.end(), row + rect.left, row + rect.right);
  }
  return pixels;
}
} // namespace KitScreenPatterns
