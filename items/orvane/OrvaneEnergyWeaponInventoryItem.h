#pragma once
// COrvaneEnergyWeaponInventoryItem: a weapon that spends "Weapon/Energy Use"
// of its energy store (at most 100) on every shot and regains "Weapon/Energy
// Recharge" units a second; it is ready only with a shot's energy in store.
// An armed weapon is thrown by its use and spends nothing. Network state
// comes with the item state messages.

#include "items/orvane/OrvaneWeaponInventoryItem.h"

#include <cstdint>

class COrvaneEnergyWeaponInventoryItem : public COrvaneWeaponInventoryItem
{
  DECLARE_PERSISTENT(COrvaneEnergyWeaponInventoryItem)
public:
  // The store never recharges above this.
  static constexpr float kMaxEnergy = 100.0f;

  // --- CInventoryItem operations ---
  // The reuse delay, then the recharge.
  void Update(CLayerPart* owner, CInventory* inventory, float step) override;
  // The delay and the notice; then an armed weapon leaves, any other spends
  // a shot's energy (an emptier store than that drops to 0).
  void StartReuseDelay(CLayerPart* holder) override;

  // --- COrvaneWeaponInventoryItem operations ---
  // Also needs a shot's energy in store.
  bool IsReady(CLayerPart* holder) const override;
  // "Weapon/Weapon Damage" of the game definition, enhanced; 0 without one.
  float GetWeaponDamage() const override { return GetDefinitionDamage(); }
  int GetWeaponSetting() const override { return m_weaponSetting; }
  void SetWeaponSetting(int setting) override { m_weaponSetting = setting; }

  // "Debug/Current Energy".
  float GetCharge() const override { return m_currentEnergy; }
  void SetCharge(float energy) { m_currentEnergy = energy; }

private:
  std::int32_t m_weaponSetting = 1;
  float m_currentEnergy = kMaxEnergy;
};

// The game definition's "Weapon/Energy Use" and "Weapon/Energy Recharge"
// (units a second). A weapon without a game definition neither spends nor
// recharges: both answer 0.
float GetWeaponEnergyUse(const COrvaneEnergyWeaponInventoryItem* weapon);
float GetWeaponEnergyRecharge(const COrvaneEnergyWeaponInventoryItem* weapon);
