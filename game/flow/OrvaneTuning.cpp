// The game's settings for its parts: the way-point tuning, the footstep
// noise of each move state and surface, and the difficulty.

#include "game/flow/OrvaneTuning.h"

#include "game/Orvane.h"

#include "rules/orvane/OrvaneCustomRules.h"
#include "rules/orvane/OrvaneSurfaceType.h"

COrvaneTuning::COrvaneTuning(COrvane& game) : m_game(game)
{
  m_game.SetTuning(this);
}

// The layer game outlives the game's members: it answers with its own
// settings again.
COrvaneTuning::~COrvaneTuning()
{
  m_game.SetTuning(nullptr);
}

CGameContext::SWayPointTuning COrvaneTuning::GetWayPointTuning() const
{
  return {.firstOffset = 10.0f, .spacing = 15.0f, .connectDistance = 29.85f, .offsetRange = 79.6f, .offsetStep = 5.0f};
}

float COrvaneTuning::GetMoveNoiseModifier(int moveState) const
{
  if (m_game.GetRules() == nullptr) {
    return 0.0f;
  }
  if (const COrvaneCustomRules* custom = GetOrvaneCustomRules(m_game.GetRules())) {
    return custom->GetMoveNoiseModifier(moveState);
  }
  // Rules without the game's custom rules: their defaults.
  static COrvaneCustomRules defaults;
  return defaults.GetMoveNoiseModifier(moveState);
}

float COrvaneTuning::GetSurfaceMaxDistance(int surfaceType) const
{
  return GetSurfaceTypeMaxDistance(surfaceType);
}

int COrvaneTuning::GetDifficulty() const
{
  return m_game.GetRoles().GetOptions().GetDifficulty();
}
