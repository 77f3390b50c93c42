/*
 * Runs two states, walking home and idling, and Begin picks one by the distance from home. Update
 * passes from the first to the second when the walk ends. A positive m_nextTryToMove overrides
 * both: the guard idles until it runs out, then Begin chooses again. Update does not measure the
 * distance itself, so a guard displaced while idling walks back only after another Begin.
 */
#include "ai/patrol/GuardPosAI.h"

#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "entities/EntityAnimated.h"
#include "kernel/LayerPart.h"

#include <cmath>

IMPLEMENT_PERSISTENT(CGuardPosAI, 1.0f, CPatrolBaseAI)

void CGuardPosAI::DeclareProperties(CPropertyBuilder<CGuardPosAI>& p)
{
  using C = CGuardPosAI;
  p.Float("Avg Time Between Turns", &C::m_avgTimeBetweenTurns, 12.0f);
  p.Float("Turn Invariance", &C::m_turnInvariance, 0.25f);
  p.Embedded("Idle Behavior", &C::m_idle);
  p.Embedded("Move To Behavior", &C::m_moveTo);
  p.Byte("Debug/Going Home", &C::m_goingHome, 0, 3);
  p.Float("Debug/Next Try To Move", &C::m_nextTryToMove, 0.0f, 3);
  p.Float("Debug/Time Since Last Turn", &C::m_timeSinceLastTurn, 0.0f, 3);
  p.Byte("Debug/Turning", &C::m_turning, 0, 3);
}

// An arctangent curve centred on the average. With 12 and 0.25, a0 is atan(3), about 1.249: the
// rate is about -0.28 at 0 seconds, crosses zero near 8.3, is 0.43 at 12 and approaches 1.33.
float CGuardPosAI::TurnRate(float averageTime, float invariance, float secondsSinceTurn)
{
  const float a0 = std::atan(averageTime * invariance);
  return (std::atan((secondsSinceTurn - averageTime) * invariance) + 2.0f - a0) / (3.0f - a0);
}

void CGuardPosAI::StartIdling(CLayerPart* owner)
{
  auto* entity = static_cast<CEntityAnimated*>(owner);
  entity->SetPlayRatio(1.0f);
  entity->SetSequence("Idle");
  m_idle.Begin(entity);
}

bool CGuardPosAI::Begin(CLayerPart* owner)
{
  m_turning = 0;
  m_goingHome = owner->GetPositionDelta() > kHomeDistanceSquared ? 1 : 0;
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return false;
  }
  if (m_goingHome != 0) {
    Patrol::SetWalkingSpeed(entity);
    m_moveTo.Begin(entity);
    m_nextTryToMove = 0.0f;
    SFloatPair home{0.0f, 0.0f};
    entity->GetHomePosition(home);
    m_moveTo.SetDestination(entity, home, m_moveTo.GetPlayRatio(), true);
  } else {
    StartIdling(entity);
    m_timeSinceLastTurn = 0.0f;
  }
  return true;
}

void CGuardPosAI::Update(CLayerPart* owner, float step)
{
  m_timeSinceLastTurn += step;
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return;
  }
  if (m_nextTryToMove > 0.0f) {
    m_nextTryToMove -= step;
    if (m_nextTryToMove <= 0.0f) {
      Begin(owner);
    } else {
      m_idle.Update(step, entity);
    }
    return;
  }
  if (m_goingHome != 0) {
    if (m_moveTo.Update(step, entity)) {
      return;
    }
    // Arrived, or no way home: guard where it stands.
    StartIdling(entity);
    m_goingHome = 0;
    // The timer also ran during the walk, so it restarts here to count idle time only.
    m_timeSinceLastTurn = 0.0f;
    return;
  }
  m_idle.Update(step, entity);
  const float rate = TurnRate(m_avgTimeBetweenTurns, m_turnInvariance, m_timeSinceLastTurn);
  const float draw = GetSharedRandom().RandomFloat(0.0f, 1.0f);
  // Multiplying by the step turns the rate into a chance for this update: 0.43 with a step of 0.1
  // gives about 4 percent. A negative rate can't pass, as the draw is not below zero.
  if (draw < rate * step) {
    m_timeSinceLastTurn = 0.0f;
  }
}
