#pragma once
// A counted item for the tests that arm a character: of the definition and
// quantity given, its properties reset. Only an ammunition item's rounds
// count as ammunition, so the suite's ammunition definition makes one.

#include "items/AmmunitionInventoryItem.h"
#include "items/CountInventoryItem.h"

namespace Kit
{
inline CCountInventoryItem* NewCountedItem(int definition, int quantity, int ammunitionDefinition)
{
  CCountInventoryItem* item =
      definition == ammunitionDefinition ? new CAmmunitionInventoryItem() : new CCountInventoryItem();
  item->ResetProperties();
  item->SetDefinitionIndex(definition);
  item->SetQuantity(quantity);
  return item;
}
} // namespace Kit
