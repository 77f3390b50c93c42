#pragma once
// CShootWeaponOnceBehavior: one firing cycle straight ahead: the character
// forgets its target, aims 200 pixels ahead and fires its primary weapon
// once; the behaviour finishes when the arm is down again.

#include "entities/ShootWeaponBehavior.h"

class CShootWeaponOnceBehavior : public CShootWeaponBehavior
{
  DECLARE_PERSISTENT(CShootWeaponOnceBehavior)
public:
  static constexpr float kAimDistance = 200.0f;

  // False (and finished) without a usable game weapon in the primary
  // focus, and for an entity that is not a character.
  bool Begin(CEntityAnimated* entity) override;
  // False once the cycle finished.
  bool Update(float step, CEntityAnimated* entity) override;
};
