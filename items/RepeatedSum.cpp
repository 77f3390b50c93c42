#include "items/RepeatedSum.h"

#include <bit>
#include <cmath>

namespace
{
// Counts up to this convert to float exactly.
constexpr std::uint32_t kExactCountLimit = 1u << 24;
// The biased exponents of starts whose unit in the last place is a normal
// float and whose binade ends below infinity.
constexpr std::uint32_t kLowestExponent = 24;
constexpr std::uint32_t kHighestExponent = 253;

float FloatWithExponent(std::uint32_t biasedExponent)
{
  return std::bit_cast<float>(biasedExponent << 23);
}
} // namespace

float CRepeatedSum::Of(float start, float step, std::uint32_t count)
{
  float sum = start;
  // Adding a step to 0 gives the step itself: the first addition of a
  // change, which starts at 0, needs no rounding argument.
  if (count > 0 && sum == 0.0f && step > 0.0f) {
    sum = step;
    --count;
  }
  if (TryClosedForm(sum, step, count, sum)) {
    return sum;
  }
  for (; count > 0; --count) {
    sum += step;
  }
  return sum;
}

// Why the closed form is exact. Let the start e lie in the binade
// [2^p, 2^(p+1)), whose floats are the multiples of u = ulp(e), and let every
// exact sum e_k + step stay below top = 2^(p+1). Then each rounded addition
// rounds e_k + step to the grid of u; e_k being on that grid, the result is
// e_k + D with D = step rounded to a multiple of u, the same D every time,
// unless step lies exactly halfway between two multiples (then the even
// neighbour wins, which depends on e_k). So, without such a tie, after n
// additions the sum is e + n * D.
// D is the first addition's e + step, less e: both lie in the binade, so the
// difference is a multiple of u below 2^p and exact. step - D is exact too
// (Sterbenz's lemma when step >= u/2, and D = 0 below), so the tie test
// |step - D| = u/2 is exact. n * D and e + n * D are exact while below top (a
// multiple of u with fewer than 24 significant bits) and round to top or
// above otherwise, so end < top decides exactly. And end < top keeps every
// exact sum below top: e + (n - 1) * D <= top - u - D, and step < D + u/2.
bool CRepeatedSum::TryClosedForm(float start, float step, std::uint32_t count, float& sum)
{
  if (count == 0) {
    sum = start;
    return true;
  }
  // A positive normal start, a positive finite step and a count that
  // converts exactly (which also turns away NaNs and infinities).
  const std::uint32_t exponent = std::bit_cast<std::uint32_t>(start) >> 23;
  if (!(start > 0.0f) || exponent < kLowestExponent || exponent > kHighestExponent || !(step > 0.0f) ||
      !(step < HUGE_VALF) || count >= kExactCountLimit) {
    return false;
  }
  const float unit = FloatWithExponent(exponent - 23);
  const float top = FloatWithExponent(exponent + 1);
  const float first = start + step;
  const float added = first - start;
  const float rest = step - added;
  const float end = start + static_cast<float>(count) * added;
  if (!(first < top) || std::fabs(rest) * 2.0f == unit || !(end < top)) {
    return false;
  }
  sum = end;
  return true;
}
