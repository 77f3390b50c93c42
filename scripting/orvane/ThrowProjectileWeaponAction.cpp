/*
 * Throws a weapon's projectile in an arc towards the user's targeting point. Spawning takes a
 * fresh bearing from user to target, lets the base class create the projectile, sends it the stun
 * settings and then launches it. The launch speed is worked out from the gravity in the action's
 * own flight AI, and a copy of that AI goes with the projectile, so speed and flight start from
 * the same gravity.
 */
#include "scripting/orvane/ThrowProjectileWeaponAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityProjectile.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "items/orvane/OrvaneWeaponInventoryItem.h"
#include "kernel/GameContext.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/SetStunMessage.h"

#include <cmath>
#include <memory>

IMPLEMENT_PERSISTENT(CThrowProjectileWeaponAction, 2.0f, CShootProjectileWeaponAction)

namespace
{
// The cosine and sine of the 45-degree launch.
constexpr float kLaunchSlope = 0.70710678f;
} // namespace

void CThrowProjectileWeaponAction::DeclareProperties(CPropertyBuilder<CThrowProjectileWeaponAction>& p)
{
  p.Embedded("Gravity AI", &CThrowProjectileWeaponAction::m_gravityAI);
  p.Float("Velocity Factor", &CThrowProjectileWeaponAction::m_velocityFactor, 0.0f, 1, 0.0f, 200.0f, 0.05f);
}

float CThrowProjectileWeaponAction::ThrowSpeed(float gravity, float distance, float velocityFactor)
{
  // Range of a 45-degree throw: v^2 / g (the sine of twice the angle is 1).
  const float squared = gravity * CGravityParticleAI::kGravityScale * distance;
  // Written as a negation so that NaN is turned away along with zero and negative products, before
  // the square root.
  if (!(squared > 0.0f)) {
    return 0.0f;
  }
  // A product of 400 gives 20, and a factor of 0.5 makes that 10; a factor of 0 leaves no launch
  // speed.
  return std::sqrt(squared) * velocityFactor;
}

CLayerPart* CThrowProjectileWeaponAction::SpawnProjectile(CLayer* layer, CLayerPart* user,
                                                          COrvaneWeaponInventoryItem* item, float)
{
  if (user == nullptr) {
    return nullptr;
  }
  // A throw always lands on the targeting point, whatever it was aimed at.
  const float bearing = user->GetBearingTo(*user->GetTargetingPoint(), nullptr, 1.0f);
  CLayerPart* thrown = CShootProjectileWeaponAction::SpawnProjectile(layer, user, item, bearing);
  if (thrown == nullptr) {
    return nullptr;
  }
  SendStunSettings(thrown, user, item);
  LaunchOnArc(thrown, user, bearing);
  return thrown;
}

void CThrowProjectileWeaponAction::SendStunSettings(CLayerPart* thrown, CLayerPart* user,
                                                    COrvaneWeaponInventoryItem* item) const
{
  float seconds = kDefaultStunSeconds;
  bool showEffect = true;
  if (const COrvaneInventoryItemDefinition* definition = GetOrvaneItemDefinition(item)) {
    seconds = definition->GetStunDuration(FindGameContext(thrown->GetLayer(), user));
    showEffect = definition->ShowsStunEffect();
  }
  // Only setting 0 stuns; with other settings the message still goes out, carrying false.
  const bool stuns = item->GetWeaponSetting() == 0;
  CSetStunMessage settings(showEffect, stuns, seconds, user);
  thrown->HandleMessage(settings);
}

void CThrowProjectileWeaponAction::LaunchOnArc(CLayerPart* thrown, CLayerPart* user, float bearing)
{
  auto* projectile = dynamic_cast<CEntityProjectile*>(thrown);
  if (projectile == nullptr) {
    return;
  }
  projectile->SetRemainingLife(projectile->GetShotDuration());
  SFloatPair centre;
  user->GetCenter(centre);
  const SFloatPair& point = *user->GetTargetingPoint();
  const float distance = std::hypot(point.x - centre.x, point.y - centre.y);
  const float speed = ThrowSpeed(m_gravityAI.GetGravity(), distance, m_velocityFactor);
  // The bearing splits the horizontal share, and the upward share equals that share's length:
  // speed 10 at bearing 0 gives about (7.07, 0, 7.07).
  projectile->SetVelocity(SMotionVector{kLaunchSlope * std::cos(bearing) * speed,
                                        kLaunchSlope * std::sin(bearing) * speed, kLaunchSlope * speed});
  projectile->SetCurrentFrame(0.0f);
  // The smart pointer deletes the clone if the cast fails. It must let go before the projectile
  // gets the AI, or the clone would be deleted on return while still in use.
  std::unique_ptr<CPersistentObject> copy(m_gravityAI.Clone());
  auto* flight = dynamic_cast<CThrowGravityAI*>(copy.get());
  if (flight == nullptr) {
    return;
  }
  copy.release();
  flight->SetAnimation(true, false);
  projectile->AddAI(flight);
}
