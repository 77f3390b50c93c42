#pragma once
// CStartingInventoryDefinition: a character definition that carries a
// starting inventory (races and fields): item templates, owned and kept as
// read. Nothing hands them to new characters yet.

#include "core/ObjectProperties.h"
#include "rules/ListDefinitionItem.h"

class CStartingInventoryDefinition : public CListDefinitionItem
{
  DECLARE_PERSISTENT(CStartingInventoryDefinition)
public:
  std::uint32_t GetStartingItemCount() const { return m_startingInventory.GetCount(); }
  CPersistentObject* GetStartingItem(std::uint32_t index) const;

private:
  TArray<TObjectPtr<CPersistentObject>> m_startingInventory;
};
