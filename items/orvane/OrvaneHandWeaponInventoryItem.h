#pragma once
// COrvaneHandWeaponInventoryItem: a weapon held in the hand; "Weapon Kills"
// chooses between damage and a stun. A first version: the setting and the
// damage; its strike radius and network state come with the items subsystem.

#include "items/orvane/OrvaneWeaponInventoryItem.h"

#include <cstdint>

class COrvaneHandWeaponInventoryItem : public COrvaneWeaponInventoryItem
{
  DECLARE_PERSISTENT(COrvaneHandWeaponInventoryItem)
public:
  // "Weapon/Weapon Damage" of the game definition; 0 without one.
  float GetWeaponDamage() const override;
  int GetWeaponSetting() const override { return m_weaponKills; }
  void SetWeaponKills(bool kills) { m_weaponKills = kills ? 1 : 0; }

private:
  std::uint8_t m_weaponKills = 1;
};
