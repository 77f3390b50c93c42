/*
 * Asks the named targets whether they hold an item: ApplyToTargets resolves the name, and
 * ApplyToTarget looks the definition up in a target's inventory. Nothing is changed or taken, so
 * the question can be repeated freely.
 */
#include "scripting/actions/items/CheckForItemAction.h"

#include "entities/EntityCharacter.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "scripting/actions/logic/GameEnumProperty.h"

IMPLEMENT_PERSISTENT(CCheckForItemAction, 1.0f, COrvaneAction)

void CCheckForItemAction::DeclareProperties(CPropertyBuilder<CCheckForItemAction>& p)
{
  TargetNameProperty(p, "Who To Check", &CCheckForItemAction::m_targets, "$Instigator");
  GameEnumProperty(p, "Inventory Definition", &CCheckForItemAction::m_definition, &GetInventoryDefinitionList);
}

bool CCheckForItemAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                  CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targets.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CCheckForItemAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  auto* character = dynamic_cast<CEntityCharacter*>(target);
  CInventory* inventory = character != nullptr ? character->GetInventory() : nullptr;
  // Covers three cases at once: a null target, a part that is no character, and a character
  // without an inventory.
  if (inventory == nullptr) {
    return false;
  }
  // Presence is enough and quantity plays no part. The test is against -1 because index 0 is a
  // valid find.
  return inventory->FindIndexByDefinition(m_definition) != -1;
}
