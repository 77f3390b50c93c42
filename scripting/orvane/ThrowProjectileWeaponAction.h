#pragma once
// CThrowProjectileWeaponAction: a throw: the weapon's projectile leaves on a
// 45-degree arc that lands it on the user's targeting point, whatever angle
// the shot was aimed at, and carries a copy of "Gravity AI" for its flight.
// The weapon's stun setting goes with it, for a grenade's explosion.

#include "ai/orvane/ThrowGravityAI.h"
#include "scripting/orvane/ShootProjectileWeaponAction.h"

class CThrowProjectileWeaponAction : public CShootProjectileWeaponAction
{
  DECLARE_PERSISTENT(CThrowProjectileWeaponAction)
public:
  // How long a throw stuns without a game definition to say.
  static constexpr float kDefaultStunSeconds = 30.0f;

  CThrowProjectileWeaponAction() { ResetProperties(); }

  CLayerPart* SpawnProjectile(CLayer* layer, CLayerPart* user, COrvaneWeaponInventoryItem* item, float angle) override;

  // The launch speed of a 45-degree throw over the distance under the
  // gravity (in "Gravity" units), times the factor; 0 when gravity and
  // distance give no upward throw (a negative "Gravity" included).
  static float ThrowSpeed(float gravity, float distance, float velocityFactor);

  CThrowGravityAI& GetGravityAI() { return m_gravityAI; }
  float GetVelocityFactor() const { return m_velocityFactor; }

private:
  void SendStunSettings(CLayerPart* thrown, CLayerPart* user, COrvaneWeaponInventoryItem* item) const;
  void LaunchOnArc(CLayerPart* thrown, CLayerPart* user, float bearing);

  CThrowGravityAI m_gravityAI;
  float m_velocityFactor = 0.0f;
};
