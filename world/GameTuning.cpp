/*
 * Derives the default way-point tuning from the spacing alone: a spacing of 100 would give 100,
 * 100, 199, 398 and 25.
 */
#include "world/GameTuning.h"

CGameContext::SWayPointTuning CGameTuning::GetWayPointTuning() const
{
  constexpr float kSpacing = CGameContext::kWayPointSpacing;
  constexpr float kConnectDistance = 1.99f * kSpacing;
  return {kSpacing, kSpacing, kConnectDistance, 2.0f * kConnectDistance, 0.25f * kSpacing};
}
