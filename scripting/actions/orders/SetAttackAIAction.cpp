/*
 * Binds the shared sub-AI action to the skeleton's SetAttackAI. The constructor picks the setter
 * and the properties fill the base class's fields; resolving targets and copying happen in the
 * base.
 */
#include "scripting/actions/orders/SetAttackAIAction.h"

#include "ai/skeleton/SkeletonAI.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CSetAttackAIAction, 1.0f, CAction)

void CSetAttackAIAction::DeclareProperties(CPropertyBuilder<CSetAttackAIAction>& p)
{
  // The expected kind is CAttackAI; any part AI is accepted.
  p.Object("Attack AI", &CSetAttackAIAction::m_ai, CLayerPartAI::GetStaticClassInfo());
  TargetNameProperty(p, "Target", &CSetAttackAIAction::m_target, "$Trigger");
}

CSetAttackAIAction::CSetAttackAIAction() : CSkeletonSubAIActionBase(&CSkeletonAI::SetAttackAI) {}
