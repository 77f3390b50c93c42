/*
 * Builds and tests 32-bit race masks without shifting by 32 or more.
 */
#include "rules/RaceMask.h"

namespace
{
constexpr int kMaskBits = 32;
} // namespace

std::uint32_t AllRacesMask(int raceCount)
{
  if (raceCount <= 0) {
    return 0;
  }
  if (raceCount >= kMaskBits) {
    return 0xFFFFFFFFu;
  }
  // For 3 races: 8 - 1 = 7, bits 0 to 2.
  return (1u << static_cast<unsigned>(raceCount)) - 1u;
}

bool MaskHoldsRace(std::uint32_t mask, int race)
{
  if (race < 0) {
    return false;
  }
  // Race 40 tests bit 31, just as race 31 does.
  const int bit = race < kMaskBits ? race : kMaskBits - 1;
  return (mask & (1u << static_cast<unsigned>(bit))) != 0;
}
