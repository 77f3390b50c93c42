/*
 * Keeps a walk aimed at a moving target by planning it anew at intervals. Begin and Update both go
 * through ChaseStep, which counts m_nextTryToMove down and hands m_move a fresh destination when
 * it runs out; Update then advances the walk and reports a failed path to the owner.
 */
#include "ai/alert/ChasePursueAI.h"

#include "ai/combat/StandStillAttackAI.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"
#include "kernel/ExcludedWhile.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/FailedTargetMessage.h"

namespace
{
constexpr float kReplanInterval = 1.0f;
// The wait after a failed way; Begin keeps exactly this value so that a
// restarted chase does not hammer the path search.
constexpr float kFailedWait = 2.0f;
} // namespace

IMPLEMENT_PERSISTENT(CChasePursueAI, 2.0f, CPursueAI)

void CChasePursueAI::DeclareProperties(CPropertyBuilder<CChasePursueAI>& p)
{
  p.Embedded("AFloat", &CChasePursueAI::m_move);
  p.Float("Play Ratio", &CChasePursueAI::m_playRatio, 0.0f, 0);
  p.Float("Next Try To Move", &CChasePursueAI::m_nextTryToMove, 0.0f, 0);
}

void CChasePursueAI::ChaseStep(CLayerPart* owner, float step)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return;
  }
  m_nextTryToMove -= step;
  if (m_nextTryToMove > 0.0f) {
    return;
  }
  CLayerPart* target = entity->GetCurrentTarget();
  SFloatPair destination;
  if (target != nullptr) {
    target->GetRoot()->GetCenter(destination);
  } else {
    // Without a target the destination is the centre of the owner's own root, so the chase leads
    // nowhere new.
    entity->GetRoot()->GetCenter(destination);
  }
  m_nextTryToMove = kReplanInterval;
  // The target stands at the end of the way: it must not block the search.
  const CExcludedWhile targetOut(target);
  if (m_move.GetPlayRatio() > 0.0f) {
    m_playRatio = m_move.GetPlayRatio();
  }
  if (!m_move.SetDestination(entity, destination, m_playRatio, true)) {
    m_move.SetDestination(entity, destination, 0.0f, false);
  }
}

bool CChasePursueAI::Begin(CLayerPart* owner)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return false;
  }
  CStandStillAttackAI::SetRunningSpeed(entity);
  // A kept wait of 2.0 makes the ChaseStep below return without a search; with 0 it plans at once.
  if (m_nextTryToMove != kFailedWait) {
    m_nextTryToMove = 0.0f;
  }
  m_move.Begin(entity);
  ChaseStep(entity, 0.0f);
  return true;
}

void CChasePursueAI::Update(CLayerPart* owner, float step)
{
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (entity == nullptr) {
    return;
  }
  ChaseStep(entity, step);
  // A walk that ends without a failed path is no failure: the owner has caught up and waits for
  // the next plan.
  if (!m_move.Update(step, entity) && m_move.HasFailedLastPath()) {
    // The wait is set before the message goes out, so a handler that calls Begin finds exactly
    // kFailedWait and keeps it.
    m_nextTryToMove = kFailedWait;
    CFailedTargetMessage failed(entity->GetCurrentTarget());
    entity->HandleMessage(failed);
  }
}

void CChasePursueAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    m_move.DrawDebug(entity, frame);
  }
}
