/*
 * Holds the transition array and hands it to shared helpers that fire or re-arm its entries. Add
 * is the one method here that changes the array's length, and it does so through the property
 * descriptor.
 */
#include "ai/faction/VraskTransitionHolder.h"

#include "ai/faction/VraskAI.h"
#include "core/PropertyBuilder.h"

namespace
{
CObjectArrayProperty& TransitionsDescriptor()
{
  // Looked up on the first call and kept from then on. The text must stay equal to the name given
  // in DeclareProperties, or the lookup no longer finds the array.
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
  FireTransitions(m_transitions, from, to, owner, factionAI, instigator, this);
}

void CVraskTransitionHolder::RearmPerTarget()
{
  RearmPerTargetTransitions(m_transitions);
}

CVraskTransition& CVraskTransitionHolder::Add(CVraskTransition::ETrigger trigger, std::int32_t from, std::int32_t to,
                                              CAction* action)
{
  // The old count is read before the resize because it is also the new entry's index: 3 entries
  // grow to 4 and the new one is number 3.
  const std::uint32_t count = m_transitions.GetCount();
  TransitionsDescriptor().Resize(PropertyTarget(this), count + 1);
  CVraskTransition& transition = m_transitions[count];
  transition.SetTrigger(trigger);
  transition.SetStates(from, to);
  transition.SetAction(action);
  return transition;
}
