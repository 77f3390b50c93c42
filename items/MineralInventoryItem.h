#pragma once
// CMineralInventoryItem: a counted item whose "Rounds" are kilograms of a
// mineral. Older files name the class "CMineralItem".

#include "items/CountInventoryItem.h"

class CMineralInventoryItem : public CCountInventoryItem
{
  DECLARE_PERSISTENT(CMineralInventoryItem)
};
