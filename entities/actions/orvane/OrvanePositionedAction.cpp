/*
 * Gives weapon actions two shared steps: a noise for users in the current team and the lookup of
 * the weapon discharged last. Execute here does nothing but make the noise, so a derived action
 * with its own Execute calls MakeNoise itself if it wants one.
 */
#include "entities/actions/orvane/OrvanePositionedAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "items/Inventory.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "items/orvane/OrvaneWeaponInventoryItem.h"
#include "kernel/GameContext.h"
#include "kernel/LayerPart.h"
#include "kernel/live/LiveState.h"

#include <algorithm>
#include <vector>

IMPLEMENT_PERSISTENT_ABSTRACT(COrvanePositionedAction, 3.0f, CPositionedAction)

void COrvanePositionedAction::DeclareProperties(CPropertyBuilder<COrvanePositionedAction>& p)
{
  p.Float("Noise Radius", &COrvanePositionedAction::m_noiseRadius, 250.0f, 1, 0.0f, 100000.0f, 0.05f).Unit("Pixels");
  p.Float("Time", &COrvanePositionedAction::m_noiseTime, 1.0f, 1, 0.0f, 100000.0f, 0.05f).Unit("Seconds");
}

bool COrvanePositionedAction::Execute(CLayer* layer, CLayerPart*, CLayerPartAI*, CLayerPart* instigator)
{
  MakeNoise(layer, instigator);
  return true;
}

bool COrvanePositionedAction::IsInCurrentTeam(CGameContext* game, const CLayerPart* part)
{
  const auto* state = game != nullptr ? game->GetSaveData() : nullptr;
  if (state == nullptr || part == nullptr) {
    return false;
  }
  const std::vector<CLayerPart*> team = state->GetCurrentTeam();
  // Members are compared by pointer, so the part itself has to be in the team.
  return std::find(team.begin(), team.end(), part) != team.end();
}

void COrvanePositionedAction::MakeNoise(CLayer* layer, CLayerPart* user) const
{
  // A radius of 0 switches the noise off before any game is looked up.
  if (m_noiseRadius == 0.0f || dynamic_cast<CEntityCharacter*>(user) == nullptr) {
    return;
  }
  CGameContext* game = FindGameContext(layer, user);
  if (IsInCurrentTeam(game, user)) {
    // Neither the game nor its save data is null here, because IsInCurrentTeam returns false for
    // both cases.
    game->GetSaveData()->AddNoise(user, m_noiseRadius, m_noiseTime);
  }
}

COrvaneWeaponInventoryItem* COrvanePositionedAction::FindDischargedWeapon(CLayerPart* user)
{
  auto* character = dynamic_cast<CEntityCharacter*>(user);
  if (character == nullptr || character->GetLastDischargeDefinitionIndex() < 0) {
    return nullptr;
  }
  const auto* definition = dynamic_cast<COrvaneInventoryItemDefinition*>(character->GetLastDischargeItemDefinition());
  if (definition == nullptr) {
    return nullptr;
  }
  // The cast gives null both when no item is found and when the item found is not a weapon of this
  // class.
  return dynamic_cast<COrvaneWeaponInventoryItem*>(
      character->GetInventoryObject().FindItemByDefinitionObject(definition));
}
