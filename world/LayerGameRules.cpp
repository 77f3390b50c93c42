// The fields of the rules object ("Rules.txt") that the layer game reads.
// Before the preload read the rules (tools, tests of the bare game) these
// answer as without a "Rules.txt": no first map, no default player model,
// and the rules' default camera box of 142 x 106 pixels.

#include "world/LayerGame.h"

namespace
{
constexpr float kDefaultCameraBoundWidth = 142.0f;
constexpr float kDefaultCameraBoundHeight = 106.0f;
} // namespace

std::string CLayerGame::GetRulesFirstMapName() const
{
  return m_rules != nullptr ? m_rules->GetFirstMapName() : "";
}

std::string CLayerGame::GetRulesFirstMapSpawnPoint() const
{
  return m_rules != nullptr ? m_rules->GetFirstMapSpawnPoint() : "";
}

int CLayerGame::GetRulesDefaultPlayerModel() const
{
  return m_rules != nullptr ? m_rules->GetDefaultPlayerModel() : -1;
}

float CLayerGame::GetRulesCameraBoundWidth() const
{
  return m_rules != nullptr ? m_rules->GetCameraBoundWidth() : kDefaultCameraBoundWidth;
}

float CLayerGame::GetRulesCameraBoundHeight() const
{
  return m_rules != nullptr ? m_rules->GetCameraBoundHeight() : kDefaultCameraBoundHeight;
}
