/*
 * Sine, cosine, arc tangent and square root come from tables that InitMathTables fills, once from
 * a static initialiser and again whenever it is called. SineTableIndex brings an angle into one
 * turn and makes it an index; FastAtan2 folds its vector into a ratio of at most 1; FastSqrt works
 * on the bits of the float. Rounding, the segment intersection and the angle clamp use no table.
 */
#include "core/FastMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
float g_sine[kSineTableSize];
float g_cosine[kSineTableSize];
float g_arcTangent[kArcTangentTableSize];
uint8_t g_sqrtMantissa[kSqrtTableSize];

constexpr float kSineStep = 0.0015707964f;
constexpr float kIndexScale = 636.61975f;
constexpr float kInverseTwoPi = 0.15915494f;

// Copied with memcpy because reading a float through an integer pointer breaks the aliasing rules.
uint32_t FloatBits(float value)
{
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float BitsToFloat(uint32_t bits)
{
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

uint8_t SqrtMantissaOf(uint32_t floatBits)
{
  const float root = std::sqrt(BitsToFloat(floatBits));
  return static_cast<uint8_t>((FloatBits(root) >> 16) & 0x7F);
}

float ArcTangentEntry(float ratio)
{
  // The ratio lies in (0, 1]; NaN (from infinite inputs) reads entry 0.
  const float scaled = ratio * 1000.0f;
  if (!(scaled >= 0.0f))
    return g_arcTangent[0];
  if (scaled >= 1000.0f)
    return g_arcTangent[1000];
  return g_arcTangent[std::lrint(scaled)];
}
} // namespace

void InitMathTables()
{
  for (int k = 0; k < kSineTableSize; ++k) {
    const long double angle = static_cast<long double>(k) * static_cast<long double>(kSineStep);
    g_sine[k] = static_cast<float>(std::sin(angle));
    g_cosine[k] = static_cast<float>(std::cos(angle));
  }
  // Entry k holds atan(k / 1000). Entry 0 is set apart because the formula in the loop would
  // divide by zero.
  g_arcTangent[0] = 0.0f;
  for (int k = 1; k < kArcTangentTableSize; ++k)
    g_arcTangent[k] = static_cast<float>(std::atan2(10.0, 10000.0 / k));
  // The first half covers arguments in [1, 2), the second [2, 4). Both give roots in [1, 2), so
  // the exponent is known and 7 mantissa bits are enough to store.
  for (uint32_t k = 0; k < 128; ++k) {
    g_sqrtMantissa[k] = SqrtMantissaOf(0x3F800000u | (k << 16));
    g_sqrtMantissa[128 + k] = SqrtMantissaOf(0x40000000u | (k << 16));
  }
}

namespace
{
// The tables are filled at start-up as well, so that code running before the
// application (tests, tools, debug drawing) never reads zeros.
const bool kMathTablesFilled = (InitMathTables(), true);
} // namespace

int SineTableIndex(float a)
{
  // Whole turns are added until the angle is positive: -1 becomes 5.2832, which scales to 3363.4
  // and gives index 3364.
  if (a < 0.0f) {
    const float n = std::floor(a * -kInverseTwoPi);
    a = a + (n + 1.0f) * kFastTwoPi;
    if (a < 0.0f)
      a += 0.01f;
  }
  if (a >= kFastTwoPi) {
    const float n = std::floor(a * kInverseTwoPi);
    a = a - n * kFastTwoPi;
    if (a >= kFastTwoPi)
      a -= 0.01f;
    if (a < 0.0f)
      a = 0.0f;
  }
  // One step ahead of the truncated position. An angle that wraps to exactly
  // 2 pi, one just below it that rounds up, NaN and infinities are clamped
  // into the table.
  const float scaled = a * kIndexScale;
  // Written as a negated comparison so that NaN, which fails every comparison, also ends here and
  // never reaches the conversion to int.
  if (!(scaled >= 0.0f))
    return 0;
  if (scaled >= static_cast<float>(kSineTableSize - 2))
    return kSineTableSize - 1;
  return static_cast<int>(std::floor(scaled)) + 1;
}

float FastSin(float angle)
{
  return g_sine[SineTableIndex(angle)];
}

float FastCos(float angle)
{
  return g_cosine[SineTableIndex(angle)];
}

void FastSinCos(float* outSine, float* outCosine, float angle)
{
  const int index = SineTableIndex(angle);
  *outSine = g_sine[index];
  *outCosine = g_cosine[index];
}

float FastAtan2(float y, float x)
{
  if (y == 0.0f)
    return x > 0.0f ? 0.0f : kFastPi;
  if (x == 0.0f)
    return y > 0.0f ? kFastHalfPi : -kFastHalfPi;
  // The smaller component is divided by the larger, then the octant is put back. For y = -2, x =
  // -1 the ratio is 0.5, its entry 0.4636, and the result -1.5708 - 0.4636 = -2.0344.
  const bool xDominates = std::fabs(x) > std::fabs(y);
  if (x > 0.0f && y > 0.0f)
    return xDominates ? ArcTangentEntry(y / x) : kFastHalfPi - ArcTangentEntry(x / y);
  if (x > 0.0f)
    return xDominates ? -ArcTangentEntry(-y / x) : ArcTangentEntry(x / -y) - kFastHalfPi;
  if (y > 0.0f)
    return xDominates ? kFastPi - ArcTangentEntry(y / -x) : kFastHalfPi + ArcTangentEntry(-x / y);
  return xDominates ? ArcTangentEntry(y / x) - kFastPi : -kFastHalfPi - ArcTangentEntry(x / y);
}

float FastSqrt(float x)
{
  // Clearing the sign bit makes a negative input give the root of its magnitude, and -0 give 0.
  const uint32_t bits = FloatBits(x) & 0x7FFFFFFFu;
  if (bits == 0)
    return 0.0f;
  const int exponent = static_cast<int>(bits >> 23) - 127;
  // An odd exponent lends one factor of 2 to the mantissa. For 9 = 1.125 * 2^3 the index is 16 +
  // 128 = 144, whose entry stands for sqrt(2.25) = 1.5; with half exponent 1 the result is 3.
  const uint32_t index = ((bits >> 16) & 0x7F) + ((exponent & 1) ? 128 : 0);
  const int halfExponent = exponent >> 1;
  const uint32_t result = (static_cast<uint32_t>(halfExponent + 127) << 23) | (uint32_t(g_sqrtMantissa[index]) << 16);
  return BitsToFloat(result);
}

int FloorToInt(float value)
{
  // lrint rounds to nearest, so a result above the value is one too high: 2.7 gives 3, then 2.
  const long rounded = std::lrint(value);
  return static_cast<int>(static_cast<float>(rounded) > value ? rounded - 1 : rounded);
}

float FloorFloat(float value)
{
  return static_cast<float>(FloorToInt(value));
}

int CeilToInt(float value)
{
  const long rounded = std::lrint(value);
  return static_cast<int>(static_cast<float>(rounded) < value ? rounded + 1 : rounded);
}

float CeilFloat(float value)
{
  return static_cast<float>(CeilToInt(value));
}

int FloorLog2(uint32_t value)
{
  int result = -1;
  while (value != 0) {
    value >>= 1;
    ++result;
  }
  return result;
}

int IntersectSegments(float* outX, float* outY, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                      float y4, bool segments)
{
  const float ax = x2 - x1;
  const float ay = y2 - y1;
  const float bx = x3 - x4;
  const float by = y3 - y4;
  if (segments) {
    const auto rangesOverlap = [](float a1, float a2, float b1, float b2) {
      return std::max(a1, a2) >= std::min(b1, b2) && std::max(b1, b2) >= std::min(a1, a2);
    };
    if (!rangesOverlap(x1, x2, x3, x4) || !rangesOverlap(y1, y2, y3, y4))
      return 0;
  }
  const float cx = x1 - x3;
  const float cy = y1 - y3;
  const float d = by * cx - bx * cy;
  const float f = ay * bx - ax * by;
  // The point lies at d / f along the first segment and e / f along the second. Comparing d and e
  // with 0 and f, by the sign of f, tests both fractions for 0 to 1 without dividing.
  if (segments) {
    const auto outside = [f](float value) {
      return f > 0.0f ? (value < 0.0f || value > f) : (value > 0.0f || value < f);
    };
    if (outside(d))
      return 0;
    const float e = ax * cy - ay * cx;
    if (outside(e))
      return 0;
  }
  // Tested after the segment checks, so parallel segments that lie apart answer 0, while
  // overlapping ones on one line answer 2. Only answer 1 writes the outputs.
  if (f > -0.01f && f < 0.01f)
    return 2;
  const float inverse = 1.0f / f;
  *outX = x1 + d * ax * inverse;
  *outY = y1 + d * ay * inverse;
  return 1;
}

float ClampAngle(float angle, float low, float high)
{
  // For the range 0 to 1, -6 becomes 0.2832 and is kept, while -1 becomes 5.2832 and falls back to
  // 0.
  if (angle < low) {
    angle += kFastTwoPi;
    if (!(angle >= low && angle < high))
      angle = low;
  }
  if (angle > high) {
    angle -= kFastTwoPi;
    if (!(angle >= low && angle < high))
      angle = high;
  }
  return angle;
}

float GetSineTableEntry(int index)
{
  return g_sine[std::clamp(index, 0, kSineTableSize - 1)];
}

float GetArcTangentTableEntry(int index)
{
  return g_arcTangent[std::clamp(index, 0, kArcTangentTableSize - 1)];
}

uint8_t GetSqrtTableEntry(int index)
{
  return g_sqrtMantissa[std::clamp(index, 0, kSqrtTableSize - 1)];
}
