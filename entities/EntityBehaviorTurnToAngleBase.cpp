/*
 * Supplies the shared parts of turning: the stationary bit is saved and cleared in Begin and given
 * back in End, and TurnStep moves the facing by a limited amount. The wrapping helpers keep angles
 * comparable across the point where a full turn meets 0.
 */
#include "entities/EntityBehaviorTurnToAngleBase.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "graphics/Model.h"

namespace
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
} // namespace

IMPLEMENT_PERSISTENT_ABSTRACT(CEntityBehaviorTurnToAngleBase, 2.0f, CEntityBehavior)

void CEntityBehaviorTurnToAngleBase::DeclareProperties(CPropertyBuilder<CEntityBehaviorTurnToAngleBase>& p)
{
  p.Unsigned("Old Stationary Flag", &CEntityBehaviorTurnToAngleBase::m_oldStationaryFlag, 0);
}

bool CEntityBehaviorTurnToAngleBase::Begin(CEntityAnimated* entity)
{
  // Holds either the stationary bit or 0, so giving it back does not make an entity stationary
  // that was not so before.
  m_oldStationaryFlag = entity->GetFlags() & LayerPartStationary;
  entity->ClearFlags(LayerPartStationary);
  return true;
}

void CEntityBehaviorTurnToAngleBase::End(CEntityAnimated* entity)
{
  RestoreStationary(entity);
}

void CEntityBehaviorTurnToAngleBase::RestoreStationary(CEntityAnimated* entity)
{
  entity->SetFlags(m_oldStationaryFlag);
}

float CEntityBehaviorTurnToAngleBase::WrapOnceIntoTurn(float radians)
{
  if (radians < 0.0f) {
    radians += kTwoPi;
  }
  // Not an else: a tiny negative angle plus a full turn can round to exactly a full turn, which
  // this test brings to 0. One correction each way means 13 would still come out as about 6.72.
  if (radians >= kTwoPi) {
    radians -= kTwoPi;
  }
  return radians;
}

float CEntityBehaviorTurnToAngleBase::WrapOnceIntoHalfTurns(float radians)
{
  // Picks the shorter way round: a difference of 6.0 becomes about -0.28. Two angles within a turn
  // differ by less than a turn, so one correction is enough for them.
  if (radians > kPi) {
    radians -= kTwoPi;
  }
  if (radians < -kPi) {
    radians += kTwoPi;
  }
  return radians;
}

float CEntityBehaviorTurnToAngleBase::TurnStep(CEntityAnimated* entity, float goal, float step)
{
  const float facing = entity->GetFacing();
  const CModel* model = entity->GetModel();
  if (model == nullptr) {
    return facing;
  }
  const float difference = WrapOnceIntoHalfTurns(goal - facing);
  // The limit applies both ways. With a limit of 0.1, facing 6.2 and goal 0.1, the wrapped
  // difference is about 0.18, the turn is cut to 0.1, and 6.3 wraps to about 0.017.
  const float most = model->GetTurnSpeedRadians() * step;
  float turn = difference;
  if (difference < -most) {
    turn = -most;
  } else if (difference > most) {
    turn = most;
  }
  entity->SetFacingAngle(WrapOnceIntoTurn(facing + turn));
  return entity->GetFacing();
}
