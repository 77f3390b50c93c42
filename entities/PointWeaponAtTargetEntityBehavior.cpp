/*
 * Turns a movable entity toward its current target by a bounded amount per step. Update drops the
 * result of the static turn step and keeps reporting that it runs, whether or not there is a
 * target.
 */
#include "entities/PointWeaponAtTargetEntityBehavior.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityMovable.h"
#include "graphics/Model.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_PERSISTENT(CPointWeaponAtTargetEntityBehavior, 2.0f, CEntityBehavior)

void CPointWeaponAtTargetEntityBehavior::DeclareProperties(CPropertyBuilder<CPointWeaponAtTargetEntityBehavior>& p)
{
  p.LegacyName("CTurnToTargetEntityBehavior");
}

bool CPointWeaponAtTargetEntityBehavior::Update(float step, CEntityAnimated* entity)
{
  TurnTowardTarget(step, entity);
  return true;
}

bool CPointWeaponAtTargetEntityBehavior::TurnTowardTarget(float step, CEntityAnimated* entity)
{
  auto* movable = dynamic_cast<CEntityMovable*>(entity);
  CLayerPart* target = entity != nullptr ? entity->GetCurrentTarget() : nullptr;
  if (movable == nullptr || target == nullptr) {
    return false;
  }
  const float bearing = movable->GetRelativeBearingToPart(target, movable->GetWeaponOffset(), 1.0f);
  // Written negated so that a bearing that is not a number also makes no turn.
  if (!(std::fabs(bearing) > kSmallestTurn)) {
    return false;
  }
  const CModel* model = movable->GetModel();
  const float most = model != nullptr ? model->GetTurnSpeedRadians() * step : 0.0f;
  // With a limit of 0.1, a bearing of -0.5 turns by -0.1 and the rest is left to later steps.
  movable->SetFacingAngle(movable->GetFacing() + std::clamp(bearing, -most, most));
  return true;
}
