#pragma once
// CInventoryItemHolder: the wrapper of one item in the "Inventory Holders"
// block of older inventory files. Read only: the inventory takes the item
// over and drops the holder.

#include "core/ObjectProperties.h"
#include "core/PersistentObject.h"

class CInventoryItem;

class CInventoryItemHolder : public CPersistentObject
{
  DECLARE_PERSISTENT(CInventoryItemHolder)
public:
  CInventoryItemHolder() = default;

  // Hands the item over; none when the block held none.
  CInventoryItem* ReleaseItem();

private:
  TObjectPtr<CInventoryItem> m_item;
};
