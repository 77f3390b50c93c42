/*
 * Runs the alert sub-AI while a countdown passes, then asks the faction AI for the next state.
 * Every update judges the current target afresh, and the judgement of the update in which the
 * countdown ends decides between the configured state and Lost a Target. Setting the countdown to
 * zero is how a branch ends the wait early.
 */
#include "ai/faction/VraskStateAlert.h"

#include "ai/alert/TurnToTargetAlertAI.h"
#include "ai/faction/VraskAI.h"
#include "core/PropertyBuilder.h"
#include "kernel/Action.h"
#include "kernel/GameContext.h"
#include "kernel/LayerPart.h"
#include "kernel/LayerPartAI.h"

IMPLEMENT_PERSISTENT(CVraskStateAlert, 1.0f, CVraskState)

namespace
{
// Vertical differences count less than horizontal ones in the near test.
constexpr float kNearYFactor = 0.71276593f;

// Goes by the part's category flags; without a game context nothing counts as a body.
bool IsDeadBody(const CLayerPart* part)
{
  const CGameContext* game = part->GetGameContext();
  return game != nullptr && (part->GetFlags() & game->GetDeadBodiesCategoryMask()) != 0;
}
} // namespace

void CVraskStateAlert::DeclareProperties(CPropertyBuilder<CVraskStateAlert>& p)
{
  using C = CVraskStateAlert;
  p.Object("Alert AI", &C::m_subAI, CLayerPartAI::GetStaticClassInfo(), CTurnToTargetAlertAI::GetStaticClassInfo());
  p.Float("Alert Time", &C::m_alertTime, 1.0f);
  p.Object("Start Action", &C::m_startAction, CAction::GetStaticClassInfo());
  p.Object("End Action", &C::m_endAction, CAction::GetStaticClassInfo());
  p.Enum("Next State", &C::m_nextState, &CVraskAI::GetStateList, "Got a Target", 1);
}

void CVraskStateAlert::Begin(CLayerPart* owner)
{
  CVraskState::Begin(owner);
  m_countdown = m_alertTime;
}

void CVraskStateAlert::Update(CLayerPart* owner, float step)
{
  CVraskState::Update(owner, step);
  CVraskAI* ai = GetFactionAI();
  if (ai == nullptr) {
    return;
  }
  CLayerPart* target = owner->GetCurrentTarget();
  // Stays false while there is no target, so a wait that runs out in this update leads to Lost a
  // Target even if the re-check has just found something.
  bool seen = false;
  if (target == nullptr) {
    // What the re-check finds is looked at in a later update.
    ai->RecheckTarget(owner);
  } else if (ai->IsValidTarget(owner, target) && ai->CanSeeTarget(owner, target)) {
    seen = true;
    SFloatPair centre;
    target->GetCenter(centre);
    owner->SetTargetingPoint(centre);
    float range = 0.0f;
    float angle = 0.0f;
    ai->GetVisionCone(owner, range, angle);
    // The factor 0.0625 is a quarter squared: with a range of 400 the limit is 10000, which is a
    // distance of 100.
    if (owner->DistanceSquaredTo(centre, kNearYFactor) < range * range * 0.0625f) {
      m_countdown = 0.0f;
    }
  } else if (IsDeadBody(target)) {
    seen = true;
  } else {
    // The target is there but unseen or no longer valid. Its position is kept as the targeting
    // point, and the flags record a lost target rather than a body.
    m_countdown = 0.0f;
    SFloatPair centre;
    target->GetCenter(centre);
    owner->SetTargetingPoint(centre);
    ai->SetHadTarget(true);
    ai->SetSawDeadBody(false);
  }
  // Subtracted after the branches, so a countdown set to zero above triggers the request in this
  // same update.
  m_countdown -= step;
  if (m_countdown <= 0.0f) {
    ai->RequestState(seen ? m_nextState : CVraskAI::StateLostATarget, true);
  }
}

void CVraskStateAlert::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  DrawSubAIDebug(owner, frame);
}
