#pragma once
// CChargerInventoryItem: while held, fills the holder's battery by its
// definition's "Energy" every second, up to the battery's own "Energy".

#include "items/InventoryItem.h"

class CChargerInventoryItem : public CInventoryItem
{
  DECLARE_PERSISTENT(CChargerInventoryItem)
public:
  void Update(CLayerPart* owner, CInventory* inventory, float step) override;
};
