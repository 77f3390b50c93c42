#pragma once
// CShootProjectileWeaponAction: the discharge of a projectile weapon: one
// projectile from the muzzle of the weapon the user has just discharged,
// flying at the current target (or the targeting point), the shot sound, and
// word to the parts around that a weapon was fired.

#include "entities/actions/orvane/OrvanePositionedAction.h"

class CEntityProjectile;
class CLayer;
class COrvaneWeaponInventoryItem;

class CShootProjectileWeaponAction : public COrvanePositionedAction
{
  DECLARE_PERSISTENT(CShootProjectileWeaponAction)
public:
  // The half width of the box around the shooter whose parts hear of a shot.
  static constexpr float kDischargeHearingHalfWidth = 500.0f;

  CShootProjectileWeaponAction() { ResetProperties(); }

  // The noise, then the shot once the weapon is found; true from then on,
  // also when no projectile came into being.
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  // --- New virtual operation ---
  // Creates the weapon's projectile, places it so that its first motion
  // step carries it from the user's centre to the muzzle, and launches it
  // along the angle (radians); none when the weapon has no game definition
  // or its model makes no projectile.
  virtual CLayerPart* SpawnProjectile(CLayer* layer, CLayerPart* user, COrvaneWeaponInventoryItem* item, float angle);

protected:
  // The bearing from the user to its current target, or to its targeting
  // point raised by "Position/Height", from the user's aim offset.
  float AimAngle(CLayerPart* user) const;

private:
  // The weapon's projectile model as a projectile; none (and the player
  // told) when the model makes another kind of entity.
  static CEntityProjectile* CreateProjectile(CLayerPart* user, COrvaneWeaponInventoryItem* item);
  // The model's speed along the angle, plus the user's own motion.
  static void Launch(CEntityProjectile* projectile, CLayerPart* user, float angle);
};
