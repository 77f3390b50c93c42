#pragma once
// CRepeatedSum: the float that adding one step to a start a number of times
// gives, each addition rounded in turn, as a pending focus change adds a step
// once per held item of its type. Whole runs of additions that provably round
// alike are taken in a few operations instead of a chain of dependent
// additions; every other run adds in turn. Either way the result is the
// sequential one to the bit.

#include <cstdint>

class CRepeatedSum
{
public:
  // start + step + step + ... (count additions, each rounded to float).
  static float Of(float start, float step, std::uint32_t count);

  // The sum in a few operations when every addition provably adds the same
  // amount (true); false, sum untouched, when that cannot be shown.
  static bool TryClosedForm(float start, float step, std::uint32_t count, float& sum);
};
