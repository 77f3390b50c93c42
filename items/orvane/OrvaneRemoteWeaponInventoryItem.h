#pragma once
// COrvaneRemoteWeaponInventoryItem: the projectile weapon that sets off what
// it placed from afar; it differs only in its network message, which comes
// with the item state messages.

#include "items/orvane/OrvaneProjectileWeaponInventoryItem.h"

class COrvaneRemoteWeaponInventoryItem : public COrvaneProjectileWeaponInventoryItem
{
  DECLARE_PERSISTENT(COrvaneRemoteWeaponInventoryItem)
};
