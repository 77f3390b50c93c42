#pragma once
// CAimWeaponAtTargetBehavior: the turn of the shooting cycle: it turns the
// weapon toward the current target and, after each turn, aims at the
// target's centre.

#include "entities/EntityBehavior.h"

class CAimWeaponAtTargetBehavior : public CEntityBehavior
{
  DECLARE_PERSISTENT(CAimWeaponAtTargetBehavior)
public:
  // True after a turn; false without target, for an entity that cannot
  // move, or when the weapon already points at the target.
  bool Update(float step, CEntityAnimated* entity) override;
};
