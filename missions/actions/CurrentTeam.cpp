/*
 * Both lookups go from layer and part to a game context, then to its state. The team is returned
 * by value, so looping callers hold their own list.
 */
#include "missions/actions/CurrentTeam.h"

#include "kernel/GameContext.h"
#include "missions/OrvaneSaveData.h"

COrvaneSaveData* FindLiveState(const CLayer* layer, const CLayerPart* part)
{
  CGameContext* game = FindGameContext(layer, part);
  return GameStateOf(game);
}

std::vector<CLayerPart*> GetCurrentTeamOf(const CLayer* layer, const CLayerPart* part)
{
  const COrvaneSaveData* state = FindLiveState(layer, part);
  return state != nullptr ? state->GetCurrentTeam() : std::vector<CLayerPart*>{};
}
