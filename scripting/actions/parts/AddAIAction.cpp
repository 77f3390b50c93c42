/*
 * Clones the template AI once per target and attaches the clone. Execute resolves the names and
 * passes on the delay, and ApplyToTarget does the copying.
 */
#include "scripting/actions/parts/AddAIAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CAddAIAction, 2.0f, CAction)

void CAddAIAction::DeclareProperties(CPropertyBuilder<CAddAIAction>& p)
{
  TargetNameProperty(p, "Target Name", &CAddAIAction::m_targetName, "");
  p.Object("AI", &CAddAIAction::m_ai, CLayerPartAI::GetStaticClassInfo());
  p.Float("Delay Between Adds", &CAddAIAction::m_delayBetweenAdds, 0.0f, 1, 0.0f, 100000000.0f, 0.1f).Unit("Seconds");
}

bool CAddAIAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targetName.Get(), triggerPart, triggerAI, instigator, m_delayBetweenAdds,
                        nullptr);
}

bool CAddAIAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  if (target == nullptr || m_ai.Get() == nullptr) {
    return false;
  }
  // Each part needs a clone of its own, as attaching m_ai itself would tie the template to one
  // part.
  CPersistentObject* copy = m_ai->Clone();
  // Clone returns the general base type. A null result fails the cast too, and deleting null does
  // nothing.
  auto* ai = dynamic_cast<CLayerPartAI*>(copy);
  if (ai == nullptr) {
    // A class that cannot be copied attaches nothing.
    delete copy;
    return false;
  }
  // The part takes the copy over; it is not deleted here.
  target->AddAI(ai);
  return true;
}
