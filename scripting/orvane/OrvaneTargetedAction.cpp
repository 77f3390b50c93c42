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
  return ExecuteOnTargets(layer, triggerPart, triggerAI, instigator);
}
