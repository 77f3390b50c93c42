// The game's side of noise perception: how loud a squad member's footsteps
// are in each move state and how far they carry on each surface.

#include "game/Orvane.h"

#include "kernel/Layer.h"
#include "missions/OrvaneSaveData.h"
#include "rules/orvane/OrvaneSurfaceType.h"

namespace
{
// The game's custom rules' defaults of "Crouch Noise Modifier", "Walk Noise
// Modifier" and "Run Noise Modifier".
constexpr float kCrouchNoiseModifier = 0.5f;
constexpr float kWalkNoiseModifier = 1.0f;
constexpr float kRunNoiseModifier = 2.0f;
} // namespace

float COrvane::GetMoveNoiseModifier(int moveState) const
{
  if (GetRules() == nullptr) {
    return 0.0f;
  }
  switch (moveState) {
  case 0:
    return kCrouchNoiseModifier;
  case 1:
    return kWalkNoiseModifier;
  case 2:
  case 3:
    return kRunNoiseModifier;
  default:
    return 0.0f;
  }
}

float COrvane::GetSurfaceMaxDistance(int surfaceType) const
{
  return GetSurfaceTypeMaxDistance(surfaceType);
}

void COrvane::ForwardNoisesToPlayer(int player)
{
  if (IsInPlay()) {
    RunAsCurrentGame([&] { m_saveData->ForwardToNoiseManager(GetPacketToPlayer(player)); });
  }
}
