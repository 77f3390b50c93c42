/*
 * Lets movers through its owner and runs an action on accepted contacts.
 */
#include "scripting/triggers/PassThroughTriggerAI.h"

#include "core/PropertyBuilder.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CPassThroughTriggerAI, 1.0f, CTriggerAI)

void CPassThroughTriggerAI::DeclareProperties(CPropertyBuilder<CPassThroughTriggerAI>& p)
{
  p.Object("Action", &CPassThroughTriggerAI::m_action, CAction::GetStaticClassInfo());
}

void CPassThroughTriggerAI::SetAction(CAction* action)
{
  m_action.Reset(action);
}

// Leaves the pass-through value unread, so contacts count whether or not the part goes through.
void CPassThroughTriggerAI::OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair&, const SFloatPair&, float)
{
  if (owner != nullptr && AcceptsInstigator(owner, other)) {
    Fire(owner->GetLayer(), m_action, owner, other);
  }
}

// Holds for every mover, including those AcceptsInstigator would refuse; the filter decides only
// about the action.
bool CPassThroughTriggerAI::LetPassThrough(CLayerPart*, CLayerPart*, CSegment2D*)
{
  return true;
}
