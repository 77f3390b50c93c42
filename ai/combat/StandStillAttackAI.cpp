/*
 * Runs two embedded behaviors side by side, one that shoots and one that turns the weapon. Begin,
 * Update and DrawDebug each cast the owner to an animated entity and hand it to both, shooting
 * first.
 */
#include "ai/combat/StandStillAttackAI.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityWalking.h"

IMPLEMENT_PERSISTENT(CStandStillAttackAI, 4.0f, CAttackAI)

void CStandStillAttackAI::DeclareProperties(CPropertyBuilder<CStandStillAttackAI>& p)
{
  p.Embedded("Shoot/Shoot Behavior", &CStandStillAttackAI::m_shoot);
  p.Embedded("Turn/Turn Behavior", &CStandStillAttackAI::m_turn);
}

void CStandStillAttackAI::SetRunningSpeed(CLayerPart* owner)
{
  if (auto* walker = dynamic_cast<CEntityWalking*>(owner)) {
    walker->SetMovementSpeed(CEntityWalking::MovementRun);
  }
}

bool CStandStillAttackAI::Begin(CLayerPart* owner)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  // An owner that is not an animated entity, null included, cannot fight this way, so neither
  // behavior is started and the refusal is reported.
  if (entity == nullptr) {
    return false;
  }
  SetRunningSpeed(entity);
  m_shoot.Begin(entity);
  m_turn.Begin(entity);
  return true;
}

void CStandStillAttackAI::Update(CLayerPart* owner, float step)
{
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    m_shoot.Update(step, entity);
    m_turn.Update(step, entity);
  }
}

void CStandStillAttackAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    m_shoot.DrawDebug(entity, frame);
    m_turn.DrawDebug(entity, frame);
  }
}
