#include "scripting/actions/orders/SetPursueAIAction.h"

#include "ai/skeleton/SkeletonAI.h"
#include "kernel/TargetNameProperty.h"
#include "scripting/actions/parts/SkeletonSubAICopy.h"

IMPLEMENT_PERSISTENT(CSetPursueAIAction, 1.0f, CAction)

void CSetPursueAIAction::DeclareProperties(CPropertyBuilder<CSetPursueAIAction>& p)
{
  // The expected kind is CPursueAI; any part AI is accepted.
  p.Object("Pursue AI", &CSetPursueAIAction::m_ai, CLayerPartAI::GetStaticClassInfo());
  TargetNameProperty(p, "Target", &CSetPursueAIAction::m_target, "$Trigger");
}

bool CSetPursueAIAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                 CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_target.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CSetPursueAIAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  return GiveSkeletonSubAICopy(m_ai.Get(), target, &CSkeletonAI::SetPursueAI);
}
