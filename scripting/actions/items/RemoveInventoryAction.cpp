/*
 * Empties whole inventories: ApplyToTargets resolves the target name, and ApplyToTarget clears
 * what a character carries, whatever the definition.
 */
#include "scripting/actions/items/RemoveInventoryAction.h"

#include "entities/EntityCharacter.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "scripting/actions/logic/GameEnumProperty.h"

IMPLEMENT_PERSISTENT(CRemoveInventoryAction, 1.0f, COrvaneAction)

void CRemoveInventoryAction::DeclareProperties(CPropertyBuilder<CRemoveInventoryAction>& p)
{
  // By default the target is the instigator, so an action left as it is empties the inventory of
  // whoever set it off.
  TargetNameProperty(p, "Target", &CRemoveInventoryAction::m_targets, "$Instigator");
}

bool CRemoveInventoryAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                     CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targets.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CRemoveInventoryAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  auto* character = dynamic_cast<CEntityCharacter*>(target);
  CInventory* inventory = character != nullptr ? character->GetInventory() : nullptr;
  // A part that is no character, or a character without an inventory, counts as a failure.
  if (inventory == nullptr) {
    return false;
  }
  inventory->Clear();
  // An inventory that was empty already also counts as a success.
  return true;
}
