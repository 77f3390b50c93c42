/*
 * Finds the game in two steps, and the state lookup builds on the same result, so both agree on
 * the game.
 */
#include "missions/actions/MissionGame.h"

#include "kernel/GameContext.h"
#include "missions/OrvaneSaveData.h"
#include "world/LayerGame.h"

CGameContext* FindMissionGame(CLayer* layer, CLayerPart* part)
{
  CGameContext* game = FindGameContext(layer, part);
  return game != nullptr ? game : GetLayerGame();
}

COrvaneSaveData* FindMissionState(CLayer* layer, CLayerPart* part)
{
  CGameContext* game = FindMissionGame(layer, part);
  return GameStateOf(game);
}
