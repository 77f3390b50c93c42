#include "world/GameTuning.h"

CGameContext::SWayPointTuning CGameTuning::GetWayPointTuning() const
{
  constexpr float spacing = CGameContext::kWayPointSpacing;
  constexpr float connectDistance = 1.99f * spacing;
  return {spacing, spacing, connectDistance, 2.0f * connectDistance, 0.25f * spacing};
}
