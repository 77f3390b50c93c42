/*
 * Ends a walk early once the owner is close enough to the goal and, if asked, can see it. Update
 * tests this before handing the step to the base walk, then turns the owner or finishes. Finish
 * tests again, for a walk that ended by itself inside the radius. Derived classes steer this
 * through EnsureTarget, StartTurn and Finish.
 */
#include "ai/movement/GotoRadiusAI.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "entities/EntityMovable.h"
#include "graphics/Color.h"
#include "kernel/LayerPart.h"

#include <limits>

namespace
{
// The height class of the sight line: a half-height wall does not hide.
constexpr int kSightQuery = 2;
} // namespace

IMPLEMENT_PERSISTENT(CGotoRadiusAI, 1.0f, CGoToAI)

void CGotoRadiusAI::DeclareProperties(CPropertyBuilder<CGotoRadiusAI>& p)
{
  using C = CGotoRadiusAI;
  p.Float("Radius", &C::m_radius, 0.0f).Unit("Pixels");
  p.Float("Y to X Ratio", &C::m_yToXRatio, 0.71276593f, 1, 0.0f, 1000.0f, 0.05f);
  p.Byte("Check LOS", &C::m_checkLOS, 0);
  // The facing comes from the goal.
  p.Retire("Facing Angle");
}

bool CGotoRadiusAI::HasLineOfSight(CLayerPart* owner)
{
  if (m_checkLOS == 0) {
    return true;
  }
  auto* movable = dynamic_cast<CEntityMovable*>(owner);
  if (movable == nullptr) {
    return false;
  }
  // A current target goes before the targeting point, the same order as in GetGoal, so sight and
  // distance are judged against the same place.
  if (CLayerPart* target = movable->GetCurrentTarget()) {
    return movable->HasLineOfSightTo(target, nullptr, &m_offset, kSightQuery);
  }
  const SFloatPair* point = movable->GetTargetingPoint();
  if (point == nullptr) {
    return false;
  }
  return movable->IsLineClear(SFloatPair{point->x + m_offset.x, point->y + m_offset.y}, nullptr, kSightQuery);
}

bool CGotoRadiusAI::IsAtGoal(CLayerPart* owner)
{
  // A ratio of 0 makes every vertical distance endless (and none a NaN).
  const float yFactor = m_yToXRatio > 0.0f ? 1.0f / m_yToXRatio : std::numeric_limits<float>::max();
  // The comparison is strict, so a radius of 0 is never reached this way. The default ratio gives
  // a vertical factor of about 1.403: with a radius of 10, 9 pixels to the side of the goal is
  // inside, 9 pixels straight below it is not.
  if (!(owner->DistanceSquaredTo(GetGoal(owner), yFactor) < m_radius * m_radius)) {
    return false;
  }
  return HasLineOfSight(owner);
}

void CGotoRadiusAI::Update(CLayerPart* owner, float step)
{
  if (owner == nullptr) {
    return;
  }
  if (m_moveFinished == 0) {
    EnsureTarget(owner);
    if (IsAtGoal(owner)) {
      // Being within reach overrides an earlier refused path; with the mark left set, the ending
      // would be reported as a failure.
      m_failedPath = 0;
      if (m_setFacingAngle != 0) {
        StartTurn(owner);
      } else {
        Finish(owner);
      }
    }
  }
  CGoToAI::Update(owner, step);
}

void CGotoRadiusAI::Finish(CLayerPart* owner)
{
  // Must come before the base Finish, so that a walk that stopped short but within reach no longer
  // carries the failed mark there.
  if (IsAtGoal(owner)) {
    m_failedPath = 0;
  }
  CGoToAI::Finish(owner);
}

void CGotoRadiusAI::StartTurn(CLayerPart* owner)
{
  // The base call comes first so that the bearing to the target is the angle that stands. Wrapping
  // turns a bearing of -1.57 into about 4.71.
  CGoToAI::StartTurn(owner);
  CLayerPart* target = owner->GetCurrentTarget();
  if (m_setFacingAngle != 0 && target != nullptr) {
    m_turn.SetAngleToTurnTo(WrapIntoTurn(owner->GetBearingToPart(target, nullptr, 1.0f)));
  }
}

void CGotoRadiusAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (owner == nullptr || frame == nullptr) {
    return;
  }
  SFloatPair goal;
  if (dynamic_cast<CEntityCharacter*>(owner) != nullptr) {
    goal = GetGoal(owner);
  } else {
    // For an owner that is not a character the ellipses are centred on the owner itself, plus the
    // offset, not on the goal.
    owner->GetCenter(goal);
    goal = SFloatPair{goal.x + m_offset.x, goal.y + m_offset.y};
  }
  DrawEllipse(frame, goal, m_radius, m_yToXRatio, CColor(128, 128, 128, 255));
  DrawEllipse(frame, goal, 1.0f, m_yToXRatio, CColor(255, 255, 0, 255));
  if (m_finished == 0) {
    if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
      m_move.DrawDebug(entity, frame);
    }
  }
}
