/*
 * Keeps the targeting point on the current target and lets the sub-AI chase it while it is valid,
 * visible and out of weapon reach. Within reach the state asks to attack; without such a target it
 * asks for StateLostATarget. A failed chase arrives as a message, which drops the target and sends
 * the enemy back to patrol.
 */
#include "ai/faction/VraskStatePursue.h"

#include "ai/alert/ChasePursueAI.h"
#include "ai/faction/VraskAI.h"
#include "core/PropertyBuilder.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"
#include "kernel/LayerPartAI.h"
#include "kernel/messages/FailedTargetMessage.h"

IMPLEMENT_PERSISTENT(CVraskStatePursue, 1.0f, CVraskState)

void CVraskStatePursue::DeclareProperties(CPropertyBuilder<CVraskStatePursue>& p)
{
  using C = CVraskStatePursue;
  p.Object("Pursue AI", &C::m_subAI, CLayerPartAI::GetStaticClassInfo(), CChasePursueAI::GetStaticClassInfo());
  p.Object("Start Action", &C::m_startAction, CAction::GetStaticClassInfo());
  p.Object("End Action", &C::m_endAction, CAction::GetStaticClassInfo());
}

void CVraskStatePursue::Begin(CLayerPart* owner)
{
  CVraskState::Begin(owner);
  if (CVraskAI* ai = GetFactionAI()) {
    // Update compares against this distance to choose between chasing and attacking, so it is
    // refreshed before the chase starts.
    ai->UpdateWeaponDistance(owner);
  }
}

void CVraskStatePursue::Update(CLayerPart* owner, float step)
{
  CVraskAI* ai = GetFactionAI();
  if (ai == nullptr) {
    return;
  }
  if (CLayerPart* target = owner->GetCurrentTarget()) {
    SFloatPair centre;
    target->GetCenter(centre);
    // Set before the validity and sight tests, so an update that gives the target up still leaves
    // its latest centre as the point to aim at.
    owner->SetTargetingPoint(centre);
    if (ai->IsValidTarget(owner, target) && ai->CanSeeTarget(owner, target)) {
      // Both sides are squared, so a reach of 100 is tested as 10000. A target exactly at reach is
      // attacked.
      if (ScaledDistanceSquared(owner, centre) > ai->GetWeaponDistSqrd()) {
        CVraskState::Update(owner, step);
      } else {
        ai->RequestState(CVraskAI::StateAttack, true);
      }
      return;
    }
  }
  ai->RequestState(CVraskAI::StateLostATarget, true);
}

bool CVraskStatePursue::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  // What the chasing AI handled still reaches the faction AI's own reactions.
  if (CVraskState::HandleMessage(owner, message)) {
    return false;
  }
  if (message.GetType() == CFailedTargetMessage::TypeId()) {
    if (CVraskAI* ai = GetFactionAI()) {
      ai->SetTarget(owner, nullptr, CVraskAI::StatePursue);
      ai->RequestState(CVraskAI::StatePatrol, true);
    }
    return true;
  }
  return false;
}

void CVraskStatePursue::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  DrawSubAIDebug(owner, frame);
}
