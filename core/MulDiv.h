#pragma once
// Integer scaling with a 64-bit intermediate, rounded half away from zero.

#include <cstdint>

// number * numerator / denominator, rounded half away from zero; -1 when the
// denominator is 0 or the result does not fit in 32 bits.
inline std::int32_t MulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator)
{
  if (denominator == 0) {
    return -1;
  }
  const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
  const std::int64_t magnitude = (product < 0 ? -product : product);
  const std::int64_t divisor = denominator < 0 ? -static_cast<std::int64_t>(denominator) : denominator;
  std::int64_t quotient = (magnitude + divisor / 2) / divisor;
  if ((product < 0) != (denominator < 0)) {
    quotient = -quotient;
  }
  if (quotient > INT32_MAX || quotient < INT32_MIN) {
    return -1;
  }
  return static_cast<std::int32_t>(quotient);
}

// number * 2^shift / denominator (the shift is taken modulo 32).
inline std::int32_t MulDivPow2(std::int32_t number, std::int32_t denominator, int shift)
{
  return MulDiv(number, static_cast<std::int32_t>(1u << (shift & 31)), denominator);
}

inline std::int32_t MulDivInt(std::int32_t number, std::int32_t numerator, std::int32_t denominator)
{
  return MulDiv(number, numerator, denominator);
}
