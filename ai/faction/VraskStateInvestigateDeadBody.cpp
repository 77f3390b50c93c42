/*
 * Sends the enemy to the targeting point through the sub-AI, but checks for a visible, valid
 * target before each step of that walk. Such a target ends the walk with a request for
 * StateGotATarget. A failed walk comes back as a message, which clears what the enemy remembered
 * and asks for the previous state.
 */
#include "ai/faction/VraskStateInvestigateDeadBody.h"

#include "ai/alert/ChaseInvestigateAI.h"
#include "ai/faction/VraskAI.h"
#include "core/PropertyBuilder.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"
#include "kernel/LayerPartAI.h"
#include "kernel/messages/FailedTargetMessage.h"

IMPLEMENT_PERSISTENT(CVraskStateInvestigateDeadBody, 2.0f, CVraskState)

void CVraskStateInvestigateDeadBody::DeclareProperties(CPropertyBuilder<CVraskStateInvestigateDeadBody>& p)
{
  using C = CVraskStateInvestigateDeadBody;
  p.Object("Investigate Dead Body AI", &C::m_subAI, CLayerPartAI::GetStaticClassInfo(),
           CChaseInvestigateAI::GetStaticClassInfo());
  p.Object("Start Action", &C::m_startAction, CAction::GetStaticClassInfo());
  p.Object("End Action", &C::m_endAction, CAction::GetStaticClassInfo());
}

void CVraskStateInvestigateDeadBody::Update(CLayerPart* owner, float step)
{
  CVraskAI* ai = GetFactionAI();
  if (ai != nullptr && owner != nullptr) {
    // The recheck may change the owner's current target, so the candidate is read after it and
    // before the target is cleared.
    ai->RecheckTarget(owner);
    CLayerPart* candidate = owner->GetCurrentTarget();
    // The walk to the body goes by the targeting point, not by a target.
    owner->SetCurrentTarget(nullptr);
    if (candidate != nullptr && ai->IsValidTarget(owner, candidate) && ai->CanSeeTarget(owner, candidate)) {
      SFloatPair centre;
      candidate->GetCenter(centre);
      owner->SetTargetingPoint(centre);
      ai->SetTarget(owner, candidate, CVraskAI::StateInvestigateDeadBody);
      ai->RequestState(CVraskAI::StateGotATarget, true);
      // Returning here skips the base update, so the sub-AI takes no further step towards the
      // body.
      return;
    }
  }
  CVraskState::Update(owner, step);
}

bool CVraskStateInvestigateDeadBody::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  if (CVraskState::HandleMessage(owner, message)) {
    return true;
  }
  CVraskAI* ai = GetFactionAI();
  if (ai == nullptr || message.GetType() != CFailedTargetMessage::TypeId()) {
    return false;
  }
  // Left set, this flag could make a later StateLostATarget choose to investigate again.
  ai->SetHadTarget(false);
  ai->SetSawDeadBody(false);
  if (owner != nullptr) {
    owner->SetCurrentTarget(nullptr);
  }
  ai->RequestState(GetLastState(), false);
  return true;
}
