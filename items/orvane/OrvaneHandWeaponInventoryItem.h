#pragma once
// COrvaneHandWeaponInventoryItem: a weapon held in the hand; "Weapon Kills"
// chooses between damage and a stun. Its reach does not grow with an
// enhancement, its damage does. Network state comes with the item state
// messages.

#include "items/orvane/OrvaneWeaponInventoryItem.h"

#include <cstdint>

class COrvaneHandWeaponInventoryItem : public COrvaneWeaponInventoryItem
{
  DECLARE_PERSISTENT(COrvaneHandWeaponInventoryItem)
public:
  // "Weapon/Strike Damage Radius", not enhanced; 0 without a game definition.
  float GetStrikeRadius() const override;
  // "Weapon/Weapon Damage" of the game definition, enhanced; 0 without one.
  float GetWeaponDamage() const override { return GetDefinitionDamage(); }
  int GetWeaponSetting() const override { return m_weaponKills; }
  void SetWeaponKills(bool kills) { m_weaponKills = kills ? 1 : 0; }

private:
  std::uint8_t m_weaponKills = 1;
};
