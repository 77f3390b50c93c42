/*
 * Binds the shared sub-AI action to the skeleton's SetPatrolAI. Only the setter and the property
 * names are chosen here; Execute and ApplyToTarget come from the base class.
 */
#include "scripting/actions/orders/SetPatrolAIAction.h"

#include "ai/skeleton/SkeletonAI.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CSetPatrolAIAction, 1.0f, CAction)

void CSetPatrolAIAction::DeclareProperties(CPropertyBuilder<CSetPatrolAIAction>& p)
{
  // The expected kind is CPatrolBaseAI; any part AI is accepted.
  p.Object("Patrol AI", &CSetPatrolAIAction::m_ai, CLayerPartAI::GetStaticClassInfo());
  TargetNameProperty(p, "Target", &CSetPatrolAIAction::m_target, "$Trigger");
}

CSetPatrolAIAction::CSetPatrolAIAction() : CSkeletonSubAIActionBase(&CSkeletonAI::SetPatrolAI) {}
