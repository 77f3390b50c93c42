#pragma once
// Integer rectangle of the renderer: right and bottom are exclusive.

#include <cstdint>

struct CRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  constexpr CRect() = default;
  constexpr CRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) : left(l), top(t), right(r), bottom(b)
  {
  }

  // 64-bit so that rectangles near the limits of int32 never overflow.
  constexpr std::int64_t Width() const { return static_cast<std::int64_t>(right) - left; }
  constexpr std::int64_t Height() const { return static_cast<std::int64_t>(bottom) - top; }
  constexpr bool IsEmpty() const { return left >= right || top >= bottom; }
  constexpr bool operator==(const CRect&) const = default;
};
