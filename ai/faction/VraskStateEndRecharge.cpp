/*
 * Holds the enemy still for a random delay, then lets the sub-AI walk until a message says it is
 * done. Damage and calls that the sub-AI leaves unhandled do not break off the walk: they
 * overwrite m_nextState, so the latest one decides where the enemy goes afterwards.
 */
#include "ai/faction/VraskStateEndRecharge.h"

#include "ai/faction/VraskAI.h"
#include "ai/movement/GoForwardAI.h"
#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "kernel/LayerPart.h"
#include "kernel/LayerPartAI.h"
#include "kernel/messages/DamagedMessage.h"
#include "kernel/messages/GotoHereMessage.h"
#include "kernel/messages/InvestigateMessage.h"

namespace
{
constexpr float kLongestStartDelay = 0.5f;
} // namespace

IMPLEMENT_PERSISTENT(CVraskStateEndRecharge, 1.0f, CVraskState)

void CVraskStateEndRecharge::DeclareProperties(CPropertyBuilder<CVraskStateEndRecharge>& p)
{
  using C = CVraskStateEndRecharge;
  p.Object("End Recharge AI", &C::m_subAI, CLayerPartAI::GetStaticClassInfo(), CGoForwardAI::GetStaticClassInfo());
}

void CVraskStateEndRecharge::Begin(CLayerPart* owner)
{
  CVraskState::Begin(owner);
  // Reset on every entry, so a call from an earlier visit cannot steer this one.
  m_nextState = CVraskAI::StateGotATarget;
  m_startDelay = GetSharedRandom().RandomFloat(0.0f, kLongestStartDelay);
}

void CVraskStateEndRecharge::Update(CLayerPart* owner, float step)
{
  if (m_startDelay != 0.0f) {
    // Ends at exactly zero, which the test above relies on. A delay of 0.03 with steps of 0.02
    // goes to 0.01 and then 0; the sub-AI first moves in the update after that.
    m_startDelay = step <= m_startDelay ? m_startDelay - step : 0.0f;
    return;
  }
  CVraskState::Update(owner, step);
}

bool CVraskStateEndRecharge::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  if (CVraskState::HandleMessage(owner, message)) {
    return true;
  }
  CVraskAI* ai = GetFactionAI();
  if (ai == nullptr) {
    return false;
  }
  const std::uint32_t type = message.GetType();
  // The one place where this state asks to be left.
  if (type == CLayerPart::GetAIDoneType()) {
    ai->RequestState(m_nextState, true);
    return true;
  }
  if (type == CDamagedMessage::TypeId()) {
    // Ignored damage leaves the planned next state as it was.
    if (!ai->ReactToDamage(owner, static_cast<CDamagedMessage&>(message), CVraskAI::StateEndRecharge)) {
      return false;
    }
    m_nextState = CVraskAI::StateInvestigate;
    return true;
  }
  if (type == CInvestigateMessage::TypeId()) {
    // The point is passed on now, while the change of state waits for the end of the walk.
    ai->ReactToPoint(owner, static_cast<CInvestigateMessage&>(message).GetPoint());
    m_nextState = CVraskAI::StateInvestigate;
    return true;
  }
  if (type == CGotoHereMessage::TypeId()) {
    ai->ReactToPoint(owner, static_cast<CGotoHereMessage&>(message).GetPoint());
    m_nextState = CVraskAI::StateDoSomething;
    return true;
  }
  return false;
}
