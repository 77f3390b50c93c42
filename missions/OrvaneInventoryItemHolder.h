#pragma once
// COrvaneInventoryItemHolder: one item a roster character starts with: an
// entry of the item-definition table and the quantity that goes with it (-1
// when none is given).

#include "core/PersistentObject.h"

#include <cstdint>

class COrvaneInventoryItemHolder : public CPersistentObject
{
  DECLARE_PERSISTENT(COrvaneInventoryItemHolder)
public:
  int GetInventoryDefinition() const { return m_inventoryDefinition; }
  int GetCount() const { return m_count; }

private:
  std::int32_t m_inventoryDefinition = 0;
  std::int32_t m_count = -1;
};
