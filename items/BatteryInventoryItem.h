#pragma once
// CBatteryInventoryItem: the energy item that energy weapons draw from and
// chargers fill; a character's first battery is the one in use.

#include "items/EnergyItem.h"

class CBatteryInventoryItem : public CEnergyItem
{
  DECLARE_PERSISTENT(CBatteryInventoryItem)
};
