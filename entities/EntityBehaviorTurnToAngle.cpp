/*
 * Turns an entity toward a fixed angle by repeating the base's TurnStep until the facing is close
 * enough. Begin and End come from the base and take care of the stationary bit. The factory
 * function makes such a behaviour in code, or none when there is nothing to turn.
 */
#include "entities/EntityBehaviorTurnToAngle.h"

#include "core/PropertyBuilder.h"
#include "core/ScalarProperties.h"
#include "entities/EntityAnimated.h"
#include "graphics/Model.h"
#include "kernel/AIBase.h"

#include <cmath>

namespace
{
constexpr float kTwoPi = 6.2831855f;
} // namespace

IMPLEMENT_PERSISTENT(CEntityBehaviorTurnToAngle, 2.0f, CEntityBehaviorTurnToAngleBase)

void CEntityBehaviorTurnToAngle::DeclareProperties(CPropertyBuilder<CEntityBehaviorTurnToAngle>& p)
{
  p.Float("Angle To Turn To", &CEntityBehaviorTurnToAngle::m_angleToTurnTo, 0.0f, 1, 0.0f, kTwoPi)
      .Unit("Degrees", DegreesUnitConverter());
}

bool CEntityBehaviorTurnToAngle::Update(float step, CEntityAnimated* entity)
{
  if (entity == nullptr || entity->GetFacing() == m_angleToTurnTo) {
    return false;
  }
  if (entity->GetModel() == nullptr) {
    // Without a model there is no turn speed: the turn ends unturned rather
    // than never.
    return false;
  }
  // The goal is wrapped because the property admits a full turn, which TurnStep expects as 0.
  const float facing = TurnStep(entity, WrapOnceIntoTurn(m_angleToTurnTo), step);
  // The difference is wrapped so that angles on both sides of 0 count as near: facing 6.25 and
  // goal 0.02 differ by 6.23, which wraps to about -0.05 and ends the turn.
  if (std::fabs(WrapOnceIntoHalfTurns(facing - m_angleToTurnTo)) <= kCloseEnough) {
    // End sets the same bits again later, which changes nothing more.
    RestoreStationary(entity);
    return false;
  }
  return true;
}

void CEntityBehaviorTurnToAngle::DrawDebug(CEntityAnimated* entity, CFrameInterface* frame)
{
  SFloatPair centre;
  entity->GetCenter(centre);
  // The arrow shows the goal, not the present facing.
  CAIBase::DrawArrow(frame, centre, m_angleToTurnTo, CLayerPart::kInverseVerticalFactor, 200, 205, 25);
}

CEntityBehavior* CreateTurnToAngleBehavior(CEntityAnimated* entity, float angle)
{
  // One wrap is enough only while the angle is within about a turn of the facing, so pass an angle
  // already in the range of a turn.
  const float difference = CEntityBehaviorTurnToAngleBase::WrapOnceIntoHalfTurns(entity->GetFacing() - angle);
  if (std::fabs(difference) <= CEntityBehaviorTurnToAngleBase::kCloseEnough) {
    return nullptr;
  }
  auto* behavior = new CEntityBehaviorTurnToAngle();
  behavior->ResetProperties();
  behavior->SetStateFlags(CEntityBehavior::BehaviorMadeInCode);
  // Set after ResetProperties, which puts properties back to their defaults.
  behavior->SetAngleToTurnTo(angle);
  return behavior;
}
