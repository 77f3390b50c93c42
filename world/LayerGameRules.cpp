// The fields of the rules object ("Rules.txt") that the layer game reads.
// The rules object and its loader come with the game's preload; until then
// these answer as without a "Rules.txt": no first map, no default player
// model, and the rules' default camera box of 142 x 106 pixels.

#include "world/LayerGame.h"

namespace
{
constexpr float kDefaultCameraBoundWidth = 142.0f;
constexpr float kDefaultCameraBoundHeight = 106.0f;
} // namespace

std::string CLayerGame::GetRulesFirstMapName() const
{
  return "";
}

std::string CLayerGame::GetRulesFirstMapSpawnPoint() const
{
  return "";
}

int CLayerGame::GetRulesDefaultPlayerModel() const
{
  return -1;
}

float CLayerGame::GetRulesCameraBoundWidth() const
{
  return kDefaultCameraBoundWidth;
}

float CLayerGame::GetRulesCameraBoundHeight() const
{
  return kDefaultCameraBoundHeight;
}
