/*
 * Carries out an errand through the sub-AI while watching for reasons to drop it. An update looks
 * for a missing sub-AI, then a visible target, then a noise; the first that applies requests a
 * state and skips the sub-AI's step. Messages go to the sub-AI first, and damage or a failed
 * target is handled here when it declines them.
 */
#include "ai/faction/VraskStateDoSomething.h"

#include "ai/faction/VraskAI.h"
#include "core/PropertyBuilder.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"
#include "kernel/LayerPartAI.h"
#include "kernel/messages/DamagedMessage.h"
#include "kernel/messages/FailedTargetMessage.h"

IMPLEMENT_PERSISTENT(CVraskStateDoSomething, 1.0f, CVraskState)

void CVraskStateDoSomething::DeclareProperties(CPropertyBuilder<CVraskStateDoSomething>& p)
{
  using C = CVraskStateDoSomething;
  p.Object("DoSomething AI", &C::m_subAI, CLayerPartAI::GetStaticClassInfo());
  p.Object("Start Action", &C::m_startAction, CAction::GetStaticClassInfo());
  p.Object("End Action", &C::m_endAction, CAction::GetStaticClassInfo());
}

bool CVraskStateDoSomething::Listen(CLayerPart* owner)
{
  CVraskAI* ai = GetFactionAI();
  CLayerPart* source = nullptr;
  SFloatPair point{0.0f, 0.0f};
  // Sent somewhere, the enemy turns to whatever it hears, whether or not it
  // would take the maker for a target.
  if (!ai->HearNoise(owner, source, point) || (source != nullptr && !ai->IsLiveNonAlly(owner, source))) {
    return false;
  }
  owner->SetTargetingPoint(point);
  // Update has already cleared the owner's target, so these two flags are what lead the Got a
  // Target state to its "Had a Target" choice and not to the dead body one.
  ai->SetHadTarget(true);
  ai->SetSawDeadBody(false);
  ai->RequestState(CVraskAI::StateGotATarget, true);
  return true;
}

void CVraskStateDoSomething::Update(CLayerPart* owner, float step)
{
  CVraskAI* ai = GetFactionAI();
  if (ai == nullptr || owner == nullptr) {
    CVraskState::Update(owner, step);
    return;
  }
  // With nothing to do here, the enemy returns to the remembered state.
  if (GetSubAI() == nullptr) {
    ai->RequestState(GetLastState(), true);
    return;
  }
  ai->RecheckTarget(owner);
  // The re-check leaves its find as the owner's current target, so it must be read before that
  // target is cleared.
  CLayerPart* candidate = owner->GetCurrentTarget();
  // The sub-AI goes by the targeting point, not by a target.
  owner->SetCurrentTarget(nullptr);
  if (candidate != nullptr && ai->IsValidTarget(owner, candidate) && ai->CanSeeTarget(owner, candidate)) {
    SFloatPair centre;
    candidate->GetCenter(centre);
    owner->SetTargetingPoint(centre);
    // The owner's target was cleared above, so the candidate is handed over explicitly before the
    // change of state.
    ai->SetTarget(owner, candidate, CVraskAI::StateDoSomething);
    ai->RequestState(CVraskAI::StateGotATarget, true);
    return;
  }
  if (Listen(owner)) {
    return;
  }
  CVraskState::Update(owner, step);
}

bool CVraskStateDoSomething::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  if (CVraskState::HandleMessage(owner, message)) {
    return true;
  }
  CVraskAI* ai = GetFactionAI();
  if (ai == nullptr || owner == nullptr) {
    return false;
  }
  // The type id is compared before the cast, as the static_cast itself checks nothing.
  if (message.GetType() == CDamagedMessage::TypeId()) {
    // Damage that the AI does not react to is reported as unhandled and the errand goes on.
    if (!ai->ReactToDamage(owner, static_cast<CDamagedMessage&>(message), CVraskAI::StateDoSomething)) {
      return false;
    }
    ai->RequestState(CVraskAI::StateInvestigate, true);
    return true;
  }
  if (message.GetType() == CFailedTargetMessage::TypeId()) {
    // With the flags and the target all cleared, a later target decision does not mistake the
    // failed errand for a lost target.
    ai->SetHadTarget(false);
    ai->SetSawDeadBody(false);
    owner->SetCurrentTarget(nullptr);
    ai->RequestState(GetLastState(), true);
    return true;
  }
  return false;
}

void CVraskStateDoSomething::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  DrawSubAIDebug(owner, frame);
}
