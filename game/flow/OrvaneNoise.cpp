// The game's side of noise perception: how loud a squad member's footsteps
// are in each move state and how far they carry on each surface.

#include "game/Orvane.h"

#include "kernel/Layer.h"
#include "missions/OrvaneSaveData.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "rules/orvane/OrvaneSurfaceType.h"

float COrvane::GetMoveNoiseModifier(int moveState) const
{
  if (GetRules() == nullptr) {
    return 0.0f;
  }
  if (const COrvaneCustomRules* custom = GetOrvaneCustomRules(GetRules())) {
    return custom->GetMoveNoiseModifier(moveState);
  }
  // Rules without the game's custom rules: their defaults.
  static COrvaneCustomRules defaults;
  return defaults.GetMoveNoiseModifier(moveState);
}

float COrvane::GetSurfaceMaxDistance(int surfaceType) const
{
  return GetSurfaceTypeMaxDistance(surfaceType);
}

void COrvane::ForwardNoisesToPlayer(int player)
{
  if (IsInPlay()) {
    RunAsCurrentGame([&] { m_saveData->GetNoise().ForwardToNoiseManager(GetPacketToPlayer(player)); });
  }
}
