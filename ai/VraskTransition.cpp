/*
 * Holds one from/to rule with its action and answers whether a change fits the rule. It neither
 * runs the action nor sets its own done flag: the holder that walks the transitions does both.
 */
#include "ai/VraskTransition.h"

#include "ai/VraskAI.h"
#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "scripting/Action.h"

IMPLEMENT_PERSISTENT(CVraskTransition, 1.0f, CPersistentObject)

CNamedList* CVraskTransition::GetTriggerList()
{
  static const SNamedRecord records[] = {{TriggerFirstTime, "First Time", nullptr},
                                         {TriggerEveryTime, "Every Time", nullptr},
                                         {TriggerOncePerNewTarget, "Once Per New Target", nullptr},
                                         {0, nullptr, nullptr}};
  // Static, because the returned address must outlive the call.
  static CRecordTableList list(records);
  return &list;
}

void CVraskTransition::DeclareProperties(CPropertyBuilder<CVraskTransition>& p)
{
  using C = CVraskTransition;
  p.Enum("Trigger", &C::m_trigger, &C::GetTriggerList, "Every Time");
  p.Enum("From State", &C::m_fromState, &CVraskAI::GetStateList, "Any");
  p.Enum("To State", &C::m_toState, &CVraskAI::GetToStateList, "Any");
  p.Object("Action", &C::m_action, CAction::GetStaticClassInfo());
  p.Byte("IsDone", &C::m_isDone, 0, 0);
}

bool CVraskTransition::Matches(std::int32_t from, std::int32_t to) const
{
  // Ids from EventTargetAcquired up are events, not states. The two sides are tested apart: with
  // From on "Any" and To naming an event, that event matches when it comes from any real state.
  const auto isRealState = [](std::int32_t state) { return state < CVraskAI::EventTargetAcquired; };
  return (m_fromState == from || (m_fromState == CVraskAI::StateAny && isRealState(from))) &&
         (m_toState == to || (m_toState == CVraskAI::StateAny && isRealState(to)));
}

CAction* CVraskTransition::GetAction() const
{
  return m_action.Get();
}

void CVraskTransition::SetAction(CAction* action)
{
  m_action.Reset(action);
}
