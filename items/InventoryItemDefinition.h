#pragma once
// CInventoryItemDefinition: what every item of one kind shares, loaded from
// the item-definition table. A first version: the projectile model, the
// ammunition, the rounds and energy a use needs and the reuse delay, which is
// what characters ask before they use an item; the names, types, weapon and
// action settings come with the items subsystem.

#include "core/PersistentObject.h"

#include <cstdint>

class CInventoryItemDefinition : public CPersistentObject
{
  DECLARE_PERSISTENT(CInventoryItemDefinition)
public:
  // 0 names no projectile model.
  int GetProjectileModel() const { return m_projectileModel; }
  void SetProjectileModel(int model) { m_projectileModel = model; }
  // The entry of the item-definition table of the ammunition; -1 for none.
  int GetAmmunition() const { return m_ammunition; }
  bool UsesAmmunition() const { return m_ammunition >= 0; }
  int GetRoundsNeeded() const { return m_roundsNeeded; }
  float GetEnergy() const { return m_energy; }
  float GetReuseDelay() const { return m_reuseDelay; }

private:
  std::int32_t m_projectileModel = 0;
  std::int32_t m_ammunition = -1;
  std::int32_t m_roundsNeeded = 1;
  float m_energy = 0.0f;
  float m_reuseDelay = 0.0f;
};
