/*
 * Declares the two saved properties of a starting item, its definition, chosen by name from the
 * item-definition list, and its count.
 */
#include "missions/OrvaneInventoryItemHolder.h"

#include "core/PropertyBuilder.h"
#include "items/InventoryDefinitionTables.h"
#include "scripting/LenientEnumProperty.h"

IMPLEMENT_PERSISTENT(COrvaneInventoryItemHolder, 1.0f, CPersistentObject)

void COrvaneInventoryItemHolder::DeclareProperties(CPropertyBuilder<COrvaneInventoryItemHolder>& p)
{
  // Entry 0 until the item definitions are listed; written then as an empty name.
  p.AddDescriptor(new CLenientEnumProperty("Inventory Definition",
                                           CFieldAccess::Of(&COrvaneInventoryItemHolder::m_inventoryDefinition),
                                           &GetInventoryDefinitionList, nullptr, 0));
  // The default repeats the initial value of the member in the header; change both together.
  p.Int("Count", &COrvaneInventoryItemHolder::m_count, -1);
}
