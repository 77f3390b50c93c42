#include "scripting/actions/orders/SetAttackAIAction.h"

#include "ai/skeleton/SkeletonAI.h"
#include "kernel/TargetNameProperty.h"
#include "scripting/actions/parts/SkeletonSubAICopy.h"

IMPLEMENT_PERSISTENT(CSetAttackAIAction, 1.0f, CAction)

void CSetAttackAIAction::DeclareProperties(CPropertyBuilder<CSetAttackAIAction>& p)
{
  // The expected kind is CAttackAI; any part AI is accepted.
  p.Object("Attack AI", &CSetAttackAIAction::m_ai, CLayerPartAI::GetStaticClassInfo());
  TargetNameProperty(p, "Target", &CSetAttackAIAction::m_target, "$Trigger");
}

bool CSetAttackAIAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                 CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_target.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CSetAttackAIAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  return GiveSkeletonSubAICopy(m_ai.Get(), target, &CSkeletonAI::SetAttackAI);
}
