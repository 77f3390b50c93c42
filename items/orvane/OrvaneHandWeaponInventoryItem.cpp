/*
 * Declares the kill setting and answers the strike radius straight from the definition, so a
 * radius of 40 stays 40 during an enhancement, where the base item would give 50.
 */
#include "items/orvane/OrvaneHandWeaponInventoryItem.h"

#include "core/PropertyBuilder.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"

IMPLEMENT_PERSISTENT(COrvaneHandWeaponInventoryItem, 1.0f, COrvaneWeaponInventoryItem)

void COrvaneHandWeaponInventoryItem::DeclareProperties(CPropertyBuilder<COrvaneHandWeaponInventoryItem>& p)
{
  p.Byte("Weapon Kills", &COrvaneHandWeaponInventoryItem::m_weaponKills, 1);
}

float COrvaneHandWeaponInventoryItem::GetStrikeRadius() const
{
  const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(this);
  return definition != nullptr ? definition->GetStrikeDamageRadius() : 0.0f;
}
