#pragma once
// CProjectileInfo: one projectile of a weapon's shot: where it starts,
// relative to the muzzle, and its angle from the shot direction.

#include "core/PersistentObject.h"

class CProjectileInfo : public CPersistentObject
{
  DECLARE_PERSISTENT(CProjectileInfo)
public:
  float GetXOffset() const { return m_xOffset; }
  float GetYOffset() const { return m_yOffset; }
  // Degrees.
  float GetShotAngle() const { return m_shotAngle; }

private:
  float m_xOffset = 0.0f;
  float m_yOffset = 0.0f;
  float m_shotAngle = 0.0f;
};
