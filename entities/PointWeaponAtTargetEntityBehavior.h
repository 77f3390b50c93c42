#pragma once
// CPointWeaponAtTargetEntityBehavior: keeps turning its entity so that the
// weapon points at the current target, at most at the model's turn speed.
// The attack AIs embed one and poll it every step; it never finishes.

#include "entities/EntityBehavior.h"

class CPointWeaponAtTargetEntityBehavior : public CEntityBehavior
{
  DECLARE_PERSISTENT(CPointWeaponAtTargetEntityBehavior)
public:
  // Turns closer than this (radians, a tenth of a degree) are not made.
  static constexpr float kSmallestTurn = 0.0017453294f;

  bool Update(float step, CEntityAnimated* entity) override;

  // One turn step toward the current target from the weapon offset; false
  // when no turn was made (no target, not movable, already pointing).
  static bool TurnTowardTarget(float step, CEntityAnimated* entity);
};
