#pragma once
// COrvaneChargeInventoryItem: a game item that is switched on and off and
// spends energy while on: "Weapon/Energy Use" units a second from a store of
// at most 100, which regains "Weapon/Energy Recharge" units a second while
// off. Running dry switches it off. The info bar's on/off button switches it,
// and so does a use with at least one second's worth of energy. Without a
// game definition it neither spends nor recharges.

#include "items/orvane/OrvaneInventoryItem.h"

#include <cstdint>

class COrvaneChargeInventoryItem : public COrvaneInventoryItem
{
  DECLARE_PERSISTENT(COrvaneChargeInventoryItem)
public:
  static constexpr float kMaxEnergy = 100.0f;

  // --- Game item operations ---
  // The enhancement and the reuse delay, then the energy: spent while on
  // (the item goes off at 0 or below, and the store may stay below 0),
  // regained while off.
  void Update(CLayerPart* owner, CInventory* inventory, float step) override;
  // No reuse delay running and a second's worth of energy in store.
  bool IsReady(CLayerPart* holder) const override;
  // The delay and the notice; then on, when a second's worth is in store.
  void StartReuseDelay(CLayerPart* holder) override;
  // "Debug/Current Energy" and "Debug/Is Active".
  float GetCharge() const override { return m_currentEnergy; }
  bool IsActive() const override { return m_isActive != 0; }

  // --- New virtual operations ---
  // On, with the definition's "Use Sound" played at the holder.
  virtual void Activate(CLayerPart* holder);
  virtual void Deactivate(CLayerPart* holder);

  void SetCharge(float energy) { m_currentEnergy = energy; }
  // The definition's "Weapon/Energy Use" and "Weapon/Energy Recharge"; 0
  // without a game definition.
  float GetEnergyUse() const;
  float GetEnergyRecharge() const;

protected:
  // The energy part of the update alone.
  void UpdateCharge(CLayerPart* holder, float step);
  bool HasEnergyForUse() const { return GetEnergyUse() <= m_currentEnergy; }
  void SetActiveFlag(bool active) { m_isActive = active ? 1 : 0; }

private:
  float m_currentEnergy = kMaxEnergy;
  std::uint8_t m_isActive = 0;
};
