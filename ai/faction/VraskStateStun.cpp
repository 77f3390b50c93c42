/*
 * Passes a stun's length and effect setting to the stun AI, records where the stun came from and
 * moves on to the chosen next state when the stun AI is done. The shared state handling sees each
 * message first, and one that it takes does not reach the branches below it.
 */
#include "ai/faction/VraskStateStun.h"

#include "ai/combat/StunAI.h"
#include "ai/combat/StunBaseAI.h"
#include "ai/faction/VraskAI.h"
#include "core/PropertyBuilder.h"
#include "kernel/Action.h"
#include "kernel/CategoryList.h"
#include "kernel/LayerPart.h"
#include "kernel/LayerPartAI.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/InvestigateMessage.h"
#include "kernel/messages/StunMessage.h"

IMPLEMENT_PERSISTENT(CVraskStateStun, 1.0f, CVraskState)

void CVraskStateStun::DeclareProperties(CPropertyBuilder<CVraskStateStun>& p)
{
  using C = CVraskStateStun;
  p.Object("Stun AI", &C::m_subAI, CLayerPartAI::GetStaticClassInfo(), CStunAI::GetStaticClassInfo(), 0);
  p.Object("Start Action", &C::m_startAction, CAction::GetStaticClassInfo());
  p.Object("End Action", &C::m_endAction, CAction::GetStaticClassInfo());
  p.Enum("Next State", &C::m_nextState, &CVraskAI::GetStateList, "Investigate", 1);
  p.Flags("Debug/Old Flags", &C::m_oldFlags, &GetCategoryList(), nullptr, 3);
}

bool CVraskStateStun::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  // What the stun AI takes is still seen by the faction AI's own reactions.
  if (CVraskState::HandleMessage(owner, message)) {
    return false;
  }
  const std::uint32_t type = message.GetType();
  if (type == CStunMessage::TypeId()) {
    auto& stun = static_cast<CStunMessage&>(message);
    // With a sub-AI of another class the message still counts as handled, but there is nothing to
    // give the duration to.
    if (auto* stunAI = dynamic_cast<CStunBaseAI*>(GetSubAI())) {
      stunAI->SetTimeToStun(stun.GetDuration());
      stunAI->SetShowEffect(stun.ShowsEffect());
    }
    CLayerPart* stunner = stun.GetStunner();
    CVraskAI* ai = GetFactionAI();
    if (stunner != nullptr && owner != nullptr && ai != nullptr) {
      SFloatPair centre;
      // The stunner's centre becomes the targeting point while the target itself is passed as
      // null, so the owner is left with a place to turn to rather than a part to follow.
      stunner->GetCenter(centre);
      owner->SetTargetingPoint(centre);
      ai->SetTarget(owner, nullptr, CVraskAI::StateStun);
      ai->SetHadTarget(true);
      ai->SetSawDeadBody(false);
    }
    return true;
  }
  if (type == CInvestigateMessage::TypeId()) {
    // Returning true is what drops the call, since false would leave it to the faction AI's own
    // reactions.
    return true;
  }
  if (type == CLayerPart::GetAIDoneType()) {
    if (CVraskAI* ai = GetFactionAI()) {
      // The next state is read only now, so a SetNextState made during the stun still counts.
      ai->RequestState(m_nextState, false);
    }
    return true;
  }
  return false;
}
