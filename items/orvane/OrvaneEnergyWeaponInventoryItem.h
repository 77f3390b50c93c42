#pragma once
// COrvaneEnergyWeaponInventoryItem: a weapon that spends "Weapon/Energy Use"
// of its energy store (at most 100) on every shot and regains "Weapon/Energy
// Recharge" units a second; it is ready only with a shot's energy in store. A
// first version: the store, its spending and recharge, readiness and the
// setting; the overload (an armed weapon thrown by its use), the use notice
// to the definition, the enhancement factor of the damage and network state
// come with the items subsystem.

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
  // Spends a shot's energy; an emptier store than that drops to 0.
  void StartReuseDelay(CLayerPart* holder) override;

  // --- COrvaneWeaponInventoryItem operations ---
  // Also needs a shot's energy in store.
  bool IsReady(CLayerPart* holder) const override;
  // "Weapon/Weapon Damage" of the game definition; 0 without one.
  float GetWeaponDamage() const override;
  int GetWeaponSetting() const override { return m_weaponSetting; }
  void SetWeaponSetting(int setting) override { m_weaponSetting = setting; }

  // "Debug/Current Energy".
  float GetCharge() const { return m_currentEnergy; }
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
