#pragma once
// CWeaponInventoryDetailRenderer: a weapon's detail view and line: its
// ammunition and how much of it the inventory holds, or for an energy weapon
// the energy per shot and how many shots the first battery (with the first
// charger's help) still gives, and the damage of its projectile model.

#include "items/InventoryDetailRenderer.h"

#include <cstdint>

class CInventoryItemDefinition;

class CWeaponInventoryDetailRenderer : public CInventoryDetailRenderer
{
  DECLARE_PERSISTENT(CWeaponInventoryDetailRenderer)
public:
  CWeaponInventoryDetailRenderer();

  void Render(const CInventoryItem* item, CFrameInterface* target, int x, int y, const CInventory* inventory) override;
  CStatsInventoryItem* GetDetailText(const CInventoryItem* item, const CInventory* inventory) override;

  int GetWarnThreshold() const { return m_warnThreshold; }
  void SetWarnThreshold(int uses) { m_warnThreshold = uses; }

  // The ammunition line and the damage text sit either side of the centre.
  static constexpr int kAmmoOffsetX = 139;
  static constexpr int kDamageOffsetX = 46;

private:
  // "Damage: %g" or "Damage: %g-%g" from the projectile model; empty without one.
  static std::string DamageText(const CInventoryItemDefinition& definition);
  // The shots left for an energy weapon of that energy per shot.
  int EnergyShotsLeft(float energyPerShot, const CInventory* inventory) const;
  int ColorForUses(int uses) const;

  std::int32_t m_warnThreshold = 5;
};
