/*
 * Keeps an owned list of child actions and runs them in order. The array is private, so derived
 * classes work through GetAction, RunAction and SwapActions. An element may be empty, so code that
 * walks the list checks GetAction before it runs a child.
 */
#include "scripting/actions/logic/MultipleActionsAction.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CMultipleActionsAction, 3.0f, CAction)

void CMultipleActionsAction::DeclareProperties(CPropertyBuilder<CMultipleActionsAction>& p)
{
  p.Array("Action", &CMultipleActionsAction::m_actions, ObjectElement("Action", CAction::GetStaticClassInfo()));
}

namespace
{
CArrayProperty& ActionArrayDescriptor()
{
  // Looked up once and kept; the name must match the one in DeclareProperties, or the lookup does
  // not find the array.
  static auto* descriptor =
      static_cast<CArrayProperty*>(CMultipleActionsAction::GetStaticClassInfo()->FindProperty("Action"));
  return *descriptor;
}
} // namespace

CAction* CMultipleActionsAction::GetAction(std::uint32_t index) const
{
  return index < m_actions.GetCount() ? m_actions[index].Get() : nullptr;
}

void CMultipleActionsAction::AppendAction(CAction* action)
{
  auto* slot = static_cast<TObjectPtr<CAction>*>(ActionArrayDescriptor().AppendElement(PropertyTarget(this)));
  slot->Reset(action);
}

bool CMultipleActionsAction::RunAction(std::uint32_t index, CLayer* layer, CLayerPart* triggerPart,
                                       CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  return RunIndexed(GetAction(index), layer, triggerPart, triggerAI, instigator, this, static_cast<int>(index));
}

void CMultipleActionsAction::SwapActions(std::uint32_t first, std::uint32_t second)
{
  if (first == second || first >= m_actions.GetCount() || second >= m_actions.GetCount()) {
    return;
  }
  // Releasing the first child empties its slot, so the Reset that follows has nothing to delete
  // there and each child keeps one owner.
  CPersistentObject* held = m_actions[first].Release();
  m_actions[first].Reset(m_actions[second].Release());
  m_actions[second].Reset(held);
}

bool CMultipleActionsAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                     CLayerPart* instigator)
{
  bool result = false;
  // The count is read on every round: a child may change the list.
  for (std::uint32_t i = 0; i < GetActionCount(); ++i) {
    // Children still run after an earlier one succeeded: with answers false, true, false all three
    // run and the result is true.
    if (GetAction(i) != nullptr && RunAction(i, layer, triggerPart, triggerAI, instigator)) {
      result = true;
    }
  }
  return result;
}
