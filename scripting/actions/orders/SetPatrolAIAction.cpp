#include "scripting/actions/orders/SetPatrolAIAction.h"

#include "ai/skeleton/SkeletonAI.h"
#include "kernel/TargetNameProperty.h"
#include "scripting/actions/parts/SkeletonSubAICopy.h"

IMPLEMENT_PERSISTENT(CSetPatrolAIAction, 1.0f, CAction)

void CSetPatrolAIAction::DeclareProperties(CPropertyBuilder<CSetPatrolAIAction>& p)
{
  // The expected kind is CPatrolBaseAI; any part AI is accepted.
  p.Object("Patrol AI", &CSetPatrolAIAction::m_ai, CLayerPartAI::GetStaticClassInfo());
  TargetNameProperty(p, "Target", &CSetPatrolAIAction::m_target, "$Trigger");
}

bool CSetPatrolAIAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                 CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_target.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CSetPatrolAIAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  return GiveSkeletonSubAICopy(m_ai.Get(), target, &CSkeletonAI::SetPatrolAI);
}
