/*
 * Decides whether a transition fits a state change and fires it. FireTransitions asks the AI's
 * Matches, which ends in MatchesStates, and then calls Run, which sets the done flag and runs the
 * owned action.
 */
#include "ai/skeleton/StateTransition.h"

#include "core/NamedList.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"

CNamedList* CStateTransition::GetTriggerList()
{
  static const SNamedRecord records[] = {{TriggerFirstTime, "First Time", nullptr},
                                         {TriggerEveryTime, "Every Time", nullptr},
                                         {TriggerOncePerNewTarget, "Once Per New Target", nullptr},
                                         {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

CClassInfo* CStateTransition::ActionClassInfo()
{
  // Kept out of the header, where CAction is only forward declared.
  return CAction::GetStaticClassInfo();
}

bool CStateTransition::MatchesStates(std::int32_t from, std::int32_t to, std::int32_t anyState,
                                     std::int32_t lastAnyTakes) const
{
  const auto takes = [&](std::int32_t mine, std::int32_t state) {
    // With lastAnyTakes 5, Any takes state 5 but not 6; a transition set to 6 itself still matches
    // 6.
    return mine == state || (mine == anyState && state <= lastAnyTakes);
  };
  return takes(m_fromState, from) && takes(m_toState, to);
}

CAction* CStateTransition::GetAction() const
{
  return m_action.Get();
}

void CStateTransition::SetAction(CAction* action)
{
  m_action.Reset(action);
}

void CStateTransition::Run(CLayer* layer, CLayerPart* owner, CLayerPartAI* ai, CLayerPart* instigator,
                           CPersistentObject* listOwner, std::uint32_t index)
{
  // The flag is set before the action runs, so an action that changes the state again cannot fire
  // this transition a second time. It is set even when there is no action.
  if (GetTrigger() != TriggerEveryTime) {
    SetDone(true);
  }
  if (CAction* action = GetAction()) {
    CAction::RunIndexed(action, layer, owner, ai, instigator, listOwner, static_cast<int>(index));
  }
}

CLayer* CStateTransition::LayerOf(CLayerPart* owner)
{
  return owner != nullptr ? owner->GetLayer() : nullptr;
}

std::vector<SNamedRecord> StateRecordsBefore(CNamedList* toStateList, std::int32_t firstEvent)
{
  // The cast is unchecked: the list passed in must be a CRecordTableList.
  const auto& table = *static_cast<CRecordTableList*>(toStateList);
  std::vector<SNamedRecord> records;
  // If no record has the value firstEvent, the whole table is copied.
  for (int i = 0; i < table.GetCount() && table.GetRecord(i).value != firstEvent; ++i) {
    records.push_back(table.GetRecord(i));
  }
  records.push_back({0, nullptr, nullptr});
  return records;
}
