/*
 * Sets up persistence for a class that adds no properties to its projectile weapon base.
 */
#include "items/orvane/OrvaneRemoteWeaponInventoryItem.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(COrvaneRemoteWeaponInventoryItem, 1.0f, COrvaneProjectileWeaponInventoryItem)

void COrvaneRemoteWeaponInventoryItem::DeclareProperties(CPropertyBuilder<COrvaneRemoteWeaponInventoryItem>&) {}
