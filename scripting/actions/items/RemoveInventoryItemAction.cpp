/*
 * Strips one definition from the named targets: ApplyToTargets resolves the name, and
 * ApplyToTarget removes matches from a character's inventory until a lookup finds none.
 */
#include "scripting/actions/items/RemoveInventoryItemAction.h"

#include "entities/EntityCharacter.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "scripting/actions/logic/GameEnumProperty.h"

IMPLEMENT_PERSISTENT(CRemoveInventoryItemAction, 1.0f, COrvaneAction)

void CRemoveInventoryItemAction::DeclareProperties(CPropertyBuilder<CRemoveInventoryItemAction>& p)
{
  TargetNameProperty(p, "Target", &CRemoveInventoryItemAction::m_targets, "$Instigator");
  GameEnumProperty(p, "Inventory Definition", &CRemoveInventoryItemAction::m_definition, &GetInventoryDefinitionList);
}

bool CRemoveInventoryItemAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                         CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targets.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CRemoveInventoryItemAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  auto* character = dynamic_cast<CEntityCharacter*>(target);
  CInventory* inventory = character != nullptr ? character->GetInventory() : nullptr;
  if (inventory == nullptr) {
    return false;
  }
  // The search starts afresh after each removal, because removing an entry can shift the ones
  // behind it. With matches at 1 and 2, removing 1 may move the second to 1, and the new lookup
  // finds it either way. The loop ends only at -1, so RemoveAt has to take the entry out.
  for (int index = inventory->FindIndexByDefinition(m_definition); index != -1;
       index = inventory->FindIndexByDefinition(m_definition)) {
    inventory->RemoveAt(index);
  }
  return true;
}
