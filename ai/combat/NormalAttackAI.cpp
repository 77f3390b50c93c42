/*
 * Fights by running a shoot and a turn behaviour side by side, with an optional move behaviour
 * that holds a set distance to the target. Begin starts the parts, and Update advances shooting
 * and turning first, then steers the move. m_move may be null, so it is used only behind
 * KeepsDistance or a null check.
 */
#include "ai/combat/NormalAttackAI.h"

#include "ai/combat/StandStillAttackAI.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "graphics/Color.h"
#include "kernel/LayerPart.h"

#include <cmath>

namespace
{
constexpr float kTwoPi = 6.2831855f;
} // namespace

IMPLEMENT_PERSISTENT(CNormalAttackAI, 2.0f, CAttackAI)

void CNormalAttackAI::DeclareProperties(CPropertyBuilder<CNormalAttackAI>& p)
{
  p.LegacyName("CStandGroundAttackAI");
  p.Embedded("Shoot/Shoot Behavior", &CNormalAttackAI::m_shoot);
  p.Embedded("Turn/Turn Behavior", &CNormalAttackAI::m_turn);
  p.Object("Move/MoveBehavior", &CNormalAttackAI::m_move, CEntityBehaviorMoveToPos::GetStaticClassInfo(),
           CEntityBehaviorMoveToPos::GetStaticClassInfo());
  p.Float("Move/Min Attack Distance", &CNormalAttackAI::m_minAttackDistance, 0.0f);
}

bool CNormalAttackAI::Begin(CLayerPart* owner)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return false;
  }
  CStandStillAttackAI::SetRunningSpeed(entity);
  m_shoot.Begin(entity);
  m_turn.Begin(entity);
  if (KeepsDistance()) {
    m_move->Begin(entity);
  }
  return true;
}

void CNormalAttackAI::Update(CLayerPart* owner, float step)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return;
  }
  m_shoot.Update(step, entity);
  m_turn.Update(step, entity);
  if (!KeepsDistance()) {
    return;
  }
  // Only an animated target is kept at a distance; with another kind or none the owner still
  // shoots and turns but is not moved here.
  const auto* target = dynamic_cast<const CEntityAnimated*>(entity->GetCurrentTarget());
  if (target == nullptr) {
    return;
  }
  SFloatPair position;
  SFloatPair targetPosition;
  entity->GetPosition(position);
  target->GetPosition(targetPosition);
  const float dx = targetPosition.x - position.x;
  const float dy = targetPosition.y - position.y;
  // Negative when the target is nearer than the distance to keep: the point
  // then lies behind the owner, away from the target.
  const float distance = std::sqrt(dx * dx + dy * dy) - m_minAttackDistance;
  // The factor 1.0 leaves the vertical difference unscaled, to match the plain distance above and
  // the plain cosine and sine below.
  float bearing = entity->GetBearingToPart(target, nullptr, 1.0f);
  if (bearing < 0.0f) {
    bearing += kTwoPi;
  }
  if (bearing >= kTwoPi) {
    bearing -= kTwoPi;
  }
  // From (0, 0) with the target at (300, 400) the gap is 500. Keeping 350 gives 150 and the point
  // (90, 120), which is 350 from the target; keeping 600 gives -100 and the point (-60, -80),
  // behind the owner.
  const SFloatPair destination{position.x + distance * std::cos(bearing), position.y + distance * std::sin(bearing)};
  m_move->SetDestination(entity, destination, 1.0f, true);
  // The destination is new in each update, so a finish noted for an earlier one must not count for
  // it; the flag is cleared before the move is advanced.
  m_move->ClearMoveFlags(CEntityBehaviorMoveToPos::MoveFinished);
  m_move->Update(step, entity);
}

void CNormalAttackAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return;
  }
  m_shoot.DrawDebug(entity, frame);
  m_turn.DrawDebug(entity, frame);
  if (m_move.Get() != nullptr) {
    m_move->DrawDebug(entity, frame);
  }
  // The outline marks the distance to keep; with 0 there is none to show.
  if (m_minAttackDistance != 0.0f) {
    SFloatPair position;
    entity->GetPosition(position);
    DrawEllipse(frame, position, m_minAttackDistance, 1.0f, CColor(25, 25, 125, 255));
  }
}
