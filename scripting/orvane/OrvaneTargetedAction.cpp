#include "scripting/orvane/OrvaneTargetedAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT_ABSTRACT(COrvaneTargetedAction, 1.0f, COrvaneAction)

void COrvaneTargetedAction::DeclareProperties(CPropertyBuilder<COrvaneTargetedAction>& p)
{
  TargetNameProperty(p, "Target", &COrvaneTargetedAction::m_target, "$Trigger");
}

bool COrvaneTargetedAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                    CLayerPart* instigator)
{
  // The field itself, not the property named "Target": a derived class may
  // show it under a name of its own.
  return ApplyToTargets(this, layer, m_target.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}
