/*
 * Declares the list of item objects that a definition starts with and hands them out by index.
 */
#include "rules/StartingInventoryDefinition.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CStartingInventoryDefinition, 2.0f, CListDefinitionItem)

void CStartingInventoryDefinition::DeclareProperties(CPropertyBuilder<CStartingInventoryDefinition>& p)
{
  // The item classes live above the rules: named, found once registered.
  auto* element = static_cast<CObjectProperty*>(ObjectElementOfClass("Starting Inventory", "CInventoryItem"));
  element->SetDefaultClassName("COrvaneInventoryItem");
  // The one element descriptor set up above describes every item of the array.
  p.Array("Starting Inventory/Starting Inventory", &CStartingInventoryDefinition::m_startingInventory, element);
}

CPersistentObject* CStartingInventoryDefinition::GetStartingItem(std::uint32_t index) const
{
  // The index is unsigned, so one test covers both ends; the array still owns the item returned.
  return index < m_startingInventory.GetCount() ? m_startingInventory[index].Get() : nullptr;
}
