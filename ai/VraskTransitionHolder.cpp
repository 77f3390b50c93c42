/*
 * Runs the actions attached to a faction AI's state changes and target events. Fire walks the
 * transitions in array order and marks the one-shot ones done; RearmPerTarget clears that mark for
 * the per-target ones. Add builds a transition in code instead of loading it.
 */
#include "ai/VraskTransitionHolder.h"

#include "ai/VraskAI.h"
#include "core/PropertyBuilder.h"
#include "scripting/Action.h"
#include "world/LayerPart.h"

namespace
{
// The name looked up must stay the one DeclareProperties uses below, since the result is
// dereferenced as it is.
CObjectArrayProperty& TransitionsDescriptor()
{
  static auto* descriptor =
      static_cast<CObjectArrayProperty*>(CVraskTransitionHolder::GetStaticClassInfo()->FindProperty("Transition"));
  return *descriptor;
}
} // namespace

IMPLEMENT_PERSISTENT(CVraskTransitionHolder, 1.0f, CPersistentObject)

void CVraskTransitionHolder::DeclareProperties(CPropertyBuilder<CVraskTransitionHolder>& p)
{
  p.ObjectArray("Transition", &CVraskTransitionHolder::m_transitions, true);
}

void CVraskTransitionHolder::Fire(CLayerPart* owner, std::int32_t from, std::int32_t to, CLayerPart* instigator,
                                  CVraskAI* factionAI)
{
  if (instigator == nullptr) {
    instigator = owner;
  }
  CLayer* layer = owner != nullptr ? owner->GetLayer() : nullptr;
  // The count is taken once: an action that appends transitions does not
  // make them fire in the same pass.
  const std::uint32_t count = m_transitions.GetCount();
  // The live count is tested too, as an action may shrink the array: with 5 at the start and 3
  // left, the pass ends at index 3.
  for (std::uint32_t i = 0; i < count && i < m_transitions.GetCount(); ++i) {
    CVraskTransition& transition = m_transitions[i];
    if (transition.IsDone() || !transition.Matches(from, to)) {
      continue;
    }
    // Marked before the action runs, so an action that causes the same change again does not run
    // this one twice. The mark is set even when there is no action.
    if (transition.GetTrigger() != CVraskTransition::TriggerEveryTime) {
      transition.SetDone(true);
    }
    if (CAction* action = transition.GetAction()) {
      // The transition is not touched after this call, which may have resized the array.
      CAction::RunIndexed(action, layer, owner, factionAI, instigator, this, static_cast<int>(i));
    }
  }
}

void CVraskTransitionHolder::RearmPerTarget()
{
  for (std::uint32_t i = 0; i < m_transitions.GetCount(); ++i) {
    // "First Time" transitions keep their mark and stay spent.
    if (m_transitions[i].GetTrigger() == CVraskTransition::TriggerOncePerNewTarget) {
      m_transitions[i].SetDone(false);
    }
  }
}

CVraskTransition& CVraskTransitionHolder::Add(CVraskTransition::ETrigger trigger, std::int32_t from, std::int32_t to,
                                              CAction* action)
{
  const std::uint32_t count = m_transitions.GetCount();
  // The old count is the new element's index: with 3 present, it is index 3.
  TransitionsDescriptor().Resize(PropertyTarget(this), count + 1);
  CVraskTransition& transition = m_transitions[count];
  transition.SetTrigger(trigger);
  transition.SetStates(from, to);
  transition.SetAction(action);
  return transition;
}
