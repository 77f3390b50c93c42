#pragma once
// Float to integer conversions for values that come from data or from the
// wire: out-of-range values clamp to the int range and NaN gives 0, where a
// plain cast would be undefined.

#include <cmath>
#include <limits>

// Toward zero, as a cast would.
inline int TruncateToInt(double value)
{
  if (!(value == value)) {
    return 0;
  }
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(value);
}

// To the nearest whole number, halves away from zero.
inline int RoundToInt(double value)
{
  return TruncateToInt(std::round(value));
}

// Into [0, 1]; NaN gives 0.
inline float ClampUnit(float value)
{
  return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}
