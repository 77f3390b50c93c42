#pragma once
// COrvaneProjectileWeaponInventoryItem: a weapon that fires rounds: each shot
// spends one of "Rounds"; with "Use Up When Empty" the last round takes the
// weapon out of its holder's inventory, without it the weapon stays empty
// and is not ready. A second weapon of the same kind picked up adds its
// rounds to the one held. Network state comes with the item state messages.

#include "items/orvane/OrvaneWeaponInventoryItem.h"

#include <cstdint>

class COrvaneProjectileWeaponInventoryItem : public COrvaneWeaponInventoryItem
{
  DECLARE_PERSISTENT(COrvaneProjectileWeaponInventoryItem)
public:
  // --- CInventoryItem operations ---
  // The quantity is "Rounds", without a limit.
  int GetQuantity() const override { return m_rounds; }
  void AddQuantity(int amount) override { SetQuantity(m_rounds + amount); }
  void SetQuantity(int amount) override { m_rounds = amount; }
  // Adds the rounds to a held projectile weapon of the same definition;
  // nothing when the held item of that definition is of another class.
  void AddTo(CLayerPart* source, CLayerPart* owner) const override;
  // Only with "Use Up When Empty".
  void RemoveFromOwner(CLayerPart* owner) override;

  // --- Weapon operations ---
  // Also needs a round.
  bool IsReady(CLayerPart* holder) const override;
  // The delay and the notice; an armed weapon leaves; else one round goes
  // and an emptied weapon leaves when it is used up.
  void StartReuseDelay(CLayerPart* owner) override;
  float GetWeaponDamage() const override { return GetDefinitionDamage(); }
  int GetWeaponSetting() const override { return m_weaponSetting; }
  void SetWeaponSetting(int setting) override { m_weaponSetting = setting; }

  bool UsesUpWhenEmpty() const { return m_useUpWhenEmpty != 0; }
  void SetUseUpWhenEmpty(bool useUp) { m_useUpWhenEmpty = useUp ? 1 : 0; }

private:
  std::int32_t m_rounds = 1;
  std::uint8_t m_useUpWhenEmpty = 0;
  std::int32_t m_weaponSetting = 1;
};
