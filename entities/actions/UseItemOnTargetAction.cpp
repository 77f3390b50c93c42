/*
 * Looks in the instigator's inventory for an item of the chosen definition and starts its reuse
 * delay, with the character as the user.
 */
#include "entities/actions/UseItemOnTargetAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "graphics/Model.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"

IMPLEMENT_PERSISTENT(CUseItemOnTargetAction, 2.0f, CAction)

void CUseItemOnTargetAction::DeclareProperties(CPropertyBuilder<CUseItemOnTargetAction>& p)
{
  // The field holds a position in the list that GetInventoryDefinitionList gives, the same index
  // that SetDefinition takes.
  p.AddDescriptor(new CIndexEnumProperty("Inventory Item Definition",
                                         CFieldAccess::Of(&CUseItemOnTargetAction::m_definition), 4,
                                         &GetInventoryDefinitionList, 1, false));
}

bool CUseItemOnTargetAction::Execute(CLayer*, CLayerPart*, CLayerPartAI*, CLayerPart* instigator)
{
  auto* character = dynamic_cast<CEntityCharacter*>(instigator);
  if (character == nullptr) {
    return false;
  }
  CInventory& inventory = character->GetInventoryObject();
  // The quantity decides first: with a total of 0 or less no item is looked up, even if one of the
  // definition is still there.
  if (inventory.CountQuantity(m_definition) <= 0) {
    return false;
  }
  CInventoryItem* item = inventory.FindItemByDefinition(m_definition);
  if (item == nullptr) {
    return false;
  }
  item->StartReuseDelay(character);
  return true;
}
