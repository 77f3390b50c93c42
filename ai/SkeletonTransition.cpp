/*
 * Describes which state change a transition reacts to, how often, and the action it holds. Matches
 * compares the states alone, so the caller has to look at the trigger and the done flag itself.
 */
#include "ai/SkeletonTransition.h"

#include "ai/SkeletonAI.h"
#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "scripting/Action.h"

IMPLEMENT_PERSISTENT(CSkeletonTransition, 1.0f, CPersistentObject)

CNamedList* CSkeletonTransition::GetTriggerList()
{
  // The row with a null name ends the table. Both table and list are static, so the returned
  // pointer stays valid and is shared.
  static const SNamedRecord records[] = {{TriggerFirstTime, "First Time", nullptr},
                                         {TriggerEveryTime, "Every Time", nullptr},
                                         {TriggerOncePerNewTarget, "Once Per New Target", nullptr},
                                         {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

void CSkeletonTransition::DeclareProperties(CPropertyBuilder<CSkeletonTransition>& p)
{
  using C = CSkeletonTransition;
  p.Enum("Trigger", &C::m_trigger, &C::GetTriggerList, "Every Time");
  p.Enum("From State", &C::m_fromState, &CSkeletonAI::GetStateList, "Any");
  p.Enum("To State", &C::m_toState, &CSkeletonAI::GetToStateList, "Any");
  p.Object("Action", &C::m_action, CAction::GetStaticClassInfo());
  p.Byte("IsDone", &C::m_isDone, 0);
}

bool CSkeletonTransition::Matches(std::int32_t from, std::int32_t to) const
{
  // Only the stored side is a wildcard: stored Any to 2 matches 1 to 2 but not 2 to 3, and an Any
  // passed in matches only a stored Any.
  return (m_fromState == from || m_fromState == CSkeletonAI::StateAny) &&
         (m_toState == to || m_toState == CSkeletonAI::StateAny);
}

CAction* CSkeletonTransition::GetAction() const
{
  return m_action.Get();
}

void CSkeletonTransition::SetAction(CAction* action)
{
  m_action.Reset(action);
}
