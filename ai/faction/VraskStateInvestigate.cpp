#include "ai/faction/VraskStateInvestigate.h"

#include "ai/alert/ChaseInvestigateAI.h"
#include "ai/faction/VraskAI.h"
#include "core/PropertyBuilder.h"
#include "kernel/Action.h"
#include "kernel/GameContext.h"
#include "kernel/LayerPart.h"
#include "kernel/LayerPartAI.h"
#include "kernel/messages/DoneInvestigatingMessage.h"
#include "kernel/messages/FailedTargetMessage.h"
#include "kernel/messages/InvestigateMessage.h"

IMPLEMENT_PERSISTENT(CVraskStateInvestigate, 2.0f, CVraskState)

namespace
{
// The part of its distance from the enemy that an unreachable point keeps.
constexpr float kPullFactor = 0.33333334f;
// The difficulty of a game that has none.
constexpr int kNormalDifficulty = 2;

void AimAt(CLayerPart* owner, CLayerPart* part)
{
  SFloatPair centre;
  part->GetCenter(centre);
  owner->SetTargetingPoint(centre);
}
} // namespace

void CVraskStateInvestigate::DeclareProperties(CPropertyBuilder<CVraskStateInvestigate>& p)
{
  using C = CVraskStateInvestigate;
  p.Object("Investigate AI", &C::m_subAI, CLayerPartAI::GetStaticClassInfo(),
           CChaseInvestigateAI::GetStaticClassInfo());
  p.Object("Start Action", &C::m_startAction, CAction::GetStaticClassInfo());
  p.Object("End Action", &C::m_endAction, CAction::GetStaticClassInfo());
  p.Float("Time to track target", &C::m_timeToTrackTarget, 0.0f, 0);
  p.Unsigned("Num Failed", &C::m_numFailed, 0, 0);
}

void CVraskStateInvestigate::Begin(CLayerPart* owner)
{
  CVraskState::Begin(owner);
  m_numFailed = 0;
  CGameContext* game = owner->GetGameContext();
  m_timeToTrackTarget = static_cast<float>(game != nullptr ? game->GetDifficulty() : kNormalDifficulty);
}

bool CVraskStateInvestigate::Listen(CLayerPart* owner, CLayerPart* candidate)
{
  CVraskAI* ai = GetFactionAI();
  CLayerPart* source = nullptr;
  SFloatPair point{0.0f, 0.0f};
  if (!ai->HearNoise(owner, source, point) || source == nullptr || source == candidate ||
      !ai->IsValidTarget(owner, source)) {
    return false;
  }
  source = CVraskAI::HeardAs(source);
  AimAt(owner, source);
  ai->SetHadTarget(true);
  ai->SetSawDeadBody(false);
  ai->SetTarget(owner, source, CVraskAI::StateInvestigate);
  ai->RequestState(CVraskAI::StateGotATarget, true);
  return true;
}

void CVraskStateInvestigate::Update(CLayerPart* owner, float step)
{
  CVraskAI* ai = GetFactionAI();
  if (ai == nullptr || owner == nullptr) {
    CVraskState::Update(owner, step);
    return;
  }
  CLayerPart* previous = owner->GetCurrentTarget();
  ai->RecheckTarget(owner);
  CLayerPart* candidate = owner->GetCurrentTarget();
  // The sub-AI walks to the targeting point; the target is put back after.
  owner->SetCurrentTarget(nullptr);
  if (candidate != nullptr && ai->IsValidTarget(owner, candidate) && ai->CanSeeTarget(owner, candidate)) {
    AimAt(owner, candidate);
    ai->SetTarget(owner, candidate, CVraskAI::StateInvestigate);
    ai->RequestState(CVraskAI::StateGotATarget, false);
    return;
  }
  if (Listen(owner, candidate)) {
    return;
  }
  if (m_timeToTrackTarget > 0.0f) {
    m_timeToTrackTarget -= step;
    // While tracking, the search follows where the lost target really is.
    if (m_numFailed == 0 && ai->IsLiveNonAlly(owner, previous)) {
      AimAt(owner, previous);
    }
  }
  CVraskState::Update(owner, step);
  owner->SetCurrentTarget(previous);
}

bool CVraskStateInvestigate::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  if (CVraskState::HandleMessage(owner, message)) {
    return true;
  }
  CVraskAI* ai = GetFactionAI();
  if (ai == nullptr || owner == nullptr) {
    return false;
  }
  const std::uint32_t type = message.GetType();
  if (type == CFailedTargetMessage::TypeId()) {
    ++m_numFailed;
    if (m_numFailed >= kMaxFailures) {
      // The chasing AI takes the owner's answer as its cue to try again, so
      // giving up has to answer no as well as clear the flag.
      message.SetHandled(false);
      return false;
    }
    // Try again nearer: two thirds of the way from the enemy to the point.
    SFloatPair centre;
    owner->GetCenter(centre);
    const SFloatPair point = *owner->GetTargetingPoint();
    owner->SetTargetingPoint(
        {centre.x + (point.x - centre.x) * 2.0f * kPullFactor, centre.y + (point.y - centre.y) * 2.0f * kPullFactor});
    message.SetHandled(true);
    return true;
  }
  if (type == CInvestigateMessage::TypeId()) {
    ai->ReactToPoint(owner, static_cast<CInvestigateMessage&>(message).GetPoint());
    Begin(owner);
    return true;
  }
  if (type == CDoneInvestigatingMessage::TypeId()) {
    ai->SetHadTarget(false);
    ai->SetSawDeadBody(false);
    ai->SetTarget(owner, nullptr, CVraskAI::StateInvestigate);
    ai->RequestState(CVraskAI::StatePatrol, false);
    return true;
  }
  return false;
}

void CVraskStateInvestigate::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  DrawSubAIDebug(owner, frame);
}
