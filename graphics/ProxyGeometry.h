#pragma once
// Coordinate moves of the proxy frames, kept inside int32 so that moving
// huge rectangles or points never overflows.

#include "graphics/Rect.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ProxyGeometry
{

inline std::int32_t MovedValue(std::int32_t v, std::int64_t delta)
{
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(v) + delta,
                                                            std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

inline CRect MovedRect(const CRect& r, std::int64_t dx, std::int64_t dy)
{
  return CRect(MovedValue(r.left, dx), MovedValue(r.top, dy), MovedValue(r.right, dx), MovedValue(r.bottom, dy));
}

} // namespace ProxyGeometry
