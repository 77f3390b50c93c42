#pragma once
// CGroundTextureFrame: a terrain texture that also says what the ground is
// made of and whether it hurts whoever stands on it ("Damage" hit points per
// second of "Damage Type"; the first damage type means no damage). A first
// version with its properties; the ground-texture table loads its entries as
// plain frames until the layer game's resource tables make them this class.

#include "graphics/PersistentFrame.h"

#include <cstdint>

class CGroundTextureFrame : public CPersistentFrame
{
  DECLARE_PERSISTENT(CGroundTextureFrame)
public:
  float GetDamageRate() const { return m_damage; }
  int GetDamageType() const { return m_damageType; }
  int GetSurfaceType() const { return m_surfaceType; }

private:
  std::int32_t m_damageType = 0;
  float m_damage = 0.0f;
  std::int32_t m_surfaceType = 0;
};
