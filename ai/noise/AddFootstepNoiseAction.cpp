/*
 * Works out how far a footstep carries from the walker and the surface. Both overrides are reached
 * through the inherited Execute, which still does the adding.
 */
#include "ai/noise/AddFootstepNoiseAction.h"

#include "core/PropertyBuilder.h"
#include "entities/TeamMemberState.h"
#include "kernel/GameContext.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CAddFootstepNoiseAction, 1.0f, CAddAttributeNoiseAction)

void CAddFootstepNoiseAction::DeclareProperties(CPropertyBuilder<CAddFootstepNoiseAction>& p)
{
  p.Retire("Attribute");
  p.Retire("Radius");
}

float CAddFootstepNoiseAction::GetNoiseFactor(CLayerPart* part)
{
  const auto* member = dynamic_cast<const CTeamMemberState*>(part);
  if (member == nullptr) {
    return 1.0f;
  }
  float factor = 1.0f;
  if (!member->GetAttributeFactor(GetAttribute(), 0.5f, true, factor)) {
    factor = 1.0f;
  }
  // The successful cast above proves that part is not null here.
  const CGameContext* game = part->GetGameContext();
  return factor * (game != nullptr ? game->GetMoveNoiseModifier(member->GetMoveState()) : 1.0f);
}

float CAddFootstepNoiseAction::GetNoiseRadius(CLayerPart* part)
{
  if (m_surfaceType != -1) {
    const CGameContext* game = part != nullptr ? part->GetGameContext() : nullptr;
    // Without a game the surface's reach is taken as 100, so a factor of 0.5 gives a radius of 50.
    // A null part is allowed and ends up here with a factor of 1.
    return GetNoiseFactor(part) * (game != nullptr ? game->GetSurfaceMaxDistance(m_surfaceType) : 100.0f);
  }
  return GetNoiseFactor(part) * GetRadius();
}
