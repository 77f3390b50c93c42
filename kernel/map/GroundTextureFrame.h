#pragma once
// CGroundTextureFrame: a terrain texture that also says what the ground is
// made of ("Surface Type", for footsteps and the layer's surface lookup) and
// whether it hurts whoever stands on it ("Damage" per second of a "Damage
// Type"; the first damage type means no damage). The ground-texture table
// makes its entries of this class.

#include "graphics/PersistentFrame.h"

#include <cstdint>

class CGroundTextureFrame : public CPersistentFrame
{
  DECLARE_PERSISTENT(CGroundTextureFrame)
public:
  int GetDamageType() const { return m_damageType; }
  float GetDamage() const { return m_damage; }
  // The same damage, named as the entities read it: hit points per second.
  float GetDamageRate() const { return m_damage; }
  int GetSurfaceType() const { return m_surfaceType; }
  // Whether standing on it hurts: a positive damage of a type other than the first.
  bool IsHazard() const { return m_damage > 0.0f && m_damageType != 0; }

private:
  std::int32_t m_damageType = 0;
  float m_damage = 0.0f;
  std::int32_t m_surfaceType = 0;
};
