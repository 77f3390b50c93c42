/*
 * Counts down a timer while the base state runs and asks for StateEndRecharge when it reaches 0.
 * Messages request no state here: HandleMessage lets the faction AI react and cuts the timer to 0,
 * which leaves the request to the next Update.
 */
#include "ai/faction/VraskStateRecharge.h"

#include "ai/faction/VraskAI.h"
#include "core/PropertyBuilder.h"
#include "kernel/Action.h"
#include "kernel/LayerPartAI.h"
#include "kernel/messages/DamagedMessage.h"
#include "kernel/messages/GotoHereMessage.h"
#include "kernel/messages/InvestigateMessage.h"

IMPLEMENT_PERSISTENT(CVraskStateRecharge, 1.0f, CVraskState)

void CVraskStateRecharge::DeclareProperties(CPropertyBuilder<CVraskStateRecharge>& p)
{
  using C = CVraskStateRecharge;
  p.Object("Recharge AI", &C::m_subAI, CLayerPartAI::GetStaticClassInfo());
  p.Float("Time To Recharge", &C::m_timeToRecharge, -1.0f).Unit("Seconds");
  p.Float("Debug/Current Recharge Time", &C::m_currentRechargeTime, 0.0f, 0).Unit("Seconds");
  p.Object("Start Action", &C::m_startAction, CAction::GetStaticClassInfo());
  p.Object("End Action", &C::m_endAction, CAction::GetStaticClassInfo());
}

void CVraskStateRecharge::Begin(CLayerPart* owner)
{
  CVraskState::Begin(owner);
  // The countdown works on a copy, so the configured time is still there for the next recharge.
  m_currentRechargeTime = m_timeToRecharge;
  if (CVraskAI* ai = GetFactionAI()) {
    ai->SetHadTarget(false);
    ai->SetSawDeadBody(false);
  }
}

void CVraskStateRecharge::Update(CLayerPart* owner, float step)
{
  CVraskState::Update(owner, step);
  // A negative time is left alone, so the base update above keeps running until a message sets the
  // timer to 0.
  if (m_currentRechargeTime < 0.0f) {
    return;
  }
  // Held at 0 because a negative rest would mean an endless recharge: 0.2 left and a step of 0.5
  // give 0, not -0.3.
  m_currentRechargeTime = step <= m_currentRechargeTime ? m_currentRechargeTime - step : 0.0f;
  // The timer stays at 0, so the request is repeated at each further update until the state
  // changes.
  if (m_currentRechargeTime == 0.0f) {
    if (CVraskAI* ai = GetFactionAI()) {
      ai->RequestState(CVraskAI::StateEndRecharge, true);
    }
  }
}

bool CVraskStateRecharge::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  if (CVraskState::HandleMessage(owner, message)) {
    return true;
  }
  CVraskAI* ai = GetFactionAI();
  if (ai == nullptr) {
    return false;
  }
  const std::uint32_t type = message.GetType();
  // Cutting the time to 0 ends the recharge at the next update, even one
  // that would never have run out.
  if (type == CDamagedMessage::TypeId()) {
    // A hit the faction AI does not react to leaves the timer running and the message unhandled.
    if (!ai->ReactToDamage(owner, static_cast<CDamagedMessage&>(message), CVraskAI::StateRecharge)) {
      return false;
    }
    m_currentRechargeTime = 0.0f;
    return true;
  }
  if (type == CInvestigateMessage::TypeId() || type == CGotoHereMessage::TypeId()) {
    // The two messages are separate classes, so the type picks the cast; from there on both are
    // treated alike.
    const SFloatPair& point = type == CInvestigateMessage::TypeId()
                                  ? static_cast<CInvestigateMessage&>(message).GetPoint()
                                  : static_cast<CGotoHereMessage&>(message).GetPoint();
    ai->ReactToPoint(owner, point);
    m_currentRechargeTime = 0.0f;
    return true;
  }
  return false;
}
