/*
 * Turns an entity towards what alerted it while its idle behaviour runs alongside. Begin chooses
 * the angle from the current target or else the targeting point, and Update follows the target as
 * either side moves. Both angles pass through WrapIntoTurn, so m_turn gets them in one common
 * range.
 */
#include "ai/alert/TurnToTargetAlertAI.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "kernel/LayerPart.h"

namespace
{
constexpr float kTwoPi = 6.2831855f;
// Bearings on the map seen at an angle count vertical differences 1.4029851
// times: the y scale is its inverse.
constexpr float kBearingYScale = 0.71276593f;

float WrapIntoTurn(float angle)
{
  // Corrects by one turn at most: -1.5 becomes about 4.78. The second test also catches a tiny
  // negative angle that rounds to a full turn when kTwoPi is added.
  if (angle < 0.0f) {
    angle += kTwoPi;
  }
  if (angle >= kTwoPi) {
    angle -= kTwoPi;
  }
  return angle;
}
} // namespace

IMPLEMENT_PERSISTENT(CTurnToTargetAlertAI, 1.0f, COrvaneAlertAI)

void CTurnToTargetAlertAI::DeclareProperties(CPropertyBuilder<CTurnToTargetAlertAI>& p)
{
  p.Embedded("Turn/Turn behavior", &CTurnToTargetAlertAI::m_turn);
  p.Embedded("Idle/Idle behavior", &CTurnToTargetAlertAI::m_idle);
}

float CTurnToTargetAlertAI::BearingToPart(const CLayerPart* owner, const CLayerPart* target)
{
  return WrapIntoTurn(owner->GetBearingToPart(target, nullptr, kBearingYScale));
}

bool CTurnToTargetAlertAI::Begin(CLayerPart* owner)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return false;
  }
  float angle = 0.0f;
  if (CLayerPart* target = entity->GetCurrentTarget()) {
    angle = BearingToPart(entity, target);
  } else {
    angle = WrapIntoTurn(entity->GetBearingTo(*entity->GetTargetingPoint(), nullptr, kBearingYScale));
  }
  m_turn.SetAngleToTurnTo(angle);
  m_turn.Begin(entity);
  // The idle behaviour alone decides whether Begin succeeds.
  return m_idle.Begin(entity);
}

void CTurnToTargetAlertAI::Update(CLayerPart* owner, float step)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return;
  }
  // When the target is lost the last angle stays, so the entity finishes its turn towards where
  // the target was.
  if (CLayerPart* target = entity->GetCurrentTarget()) {
    m_turn.SetAngleToTurnTo(BearingToPart(entity, target));
  }
  m_turn.Update(step, entity);
  if (m_idle.Update(step, entity)) {
    m_idle.Begin(entity);
  }
}
