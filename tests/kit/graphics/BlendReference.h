/*
 * Splits 5-6-5 pixels into channels, mixes each by the low byte of level and packs them again;
 * Plain rounds down, Mmx to the nearest.
 */
#pragma once
// The two 16-bit blend rules written out per channel, independent of the
// renderer's own code, for comparing the routines against.

#include <cstdint>

namespace BlendReference
{

inline int Red(std::uint32_t p)
{
  return static_cast<int>(p >> 11) & 31;
}
inline int Green(std::uint32_t p)
{
  return static_cast<int>(p >> 5) & 63;
}
inline int Blue(std::uint32_t p)
{
  return static_cast<int>(p) & 31;
}
inline std::uint16_t Pack(int r, int g, int b)
{
  return static_cast<std::uint16_t>(r << 11 | g << 5 | b);
}

// Rounds toward minus infinity, where plain division cuts toward zero: -5 over 32 gives -1, not 0.
// b must be positive.
inline int FloorDiv(int a, int b)
{
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

inline std::uint16_t Plain(std::uint32_t d, std::uint32_t s, int level)
{
  // Level 255 weighs 31 of 32, so red 31 over 0 gives only 30.
  const int l6 = (level & 0xFF) >> 2, l5 = (level & 0xFF) >> 3;
  return Pack(Red(d) + FloorDiv((Red(s) - Red(d)) * l5, 32), Green(d) + FloorDiv((Green(s) - Green(d)) * l6, 64),
              Blue(d) + FloorDiv((Blue(s) - Blue(d)) * l5, 32));
}

inline std::uint16_t Mmx(std::uint32_t d, std::uint32_t s, int level)
{
  const int l6 = (level & 0xFF) >> 2, l5 = (level & 0xFF) >> 3;
  auto mean5 = [&](int cs, int cd) {
    // Here the weights sum to 31, so level 255 yields the source: 31 over 0 makes y 977, and 1007
    // >> 5 is 31.
    const int y = cs * l5 + cd * (31 - l5) + 16;
    return (y + (y >> 5)) >> 5;
  };
  const int x = 16 * (Green(s) * l6 + Green(d) * (63 - l6) + 32);
  return Pack(mean5(Red(s), Red(d)), (x + (x >> 6)) >> 10, mean5(Blue(s), Blue(d)));
}

} // namespace BlendReference
