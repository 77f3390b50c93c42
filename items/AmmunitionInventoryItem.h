#pragma once
// CAmmunitionInventoryItem: rounds for the weapons whose definition names
// this item's definition as their "Ammunition"; only items of this class
// count as ammunition.

#include "items/CountInventoryItem.h"

class CAmmunitionInventoryItem : public CCountInventoryItem
{
  DECLARE_PERSISTENT(CAmmunitionInventoryItem)
};
