/*
 * Each update delegates the turn to CPointWeaponAtTargetEntityBehavior::TurnTowardTarget and, only
 * when that reports a turn, moves the entity's targeting point to the centre of its current
 * target.
 */
#include "entities/AimWeaponAtTargetBehavior.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "entities/PointWeaponAtTargetEntityBehavior.h"

IMPLEMENT_PERSISTENT(CAimWeaponAtTargetBehavior, 1.0f, CEntityBehavior)

void CAimWeaponAtTargetBehavior::DeclareProperties(CPropertyBuilder<CAimWeaponAtTargetBehavior>&) {}

bool CAimWeaponAtTargetBehavior::Update(float step, CEntityAnimated* entity)
{
  if (!CPointWeaponAtTargetEntityBehavior::TurnTowardTarget(step, entity)) {
    return false;
  }
  // The target is used without a null test, relying on TurnTowardTarget returning false when there
  // is none.
  SFloatPair centre;
  entity->GetCurrentTarget()->GetCenter(centre);
  entity->SetTargetingPoint(centre);
  return true;
}
