/*
 * Binds the shared sub-AI action to the skeleton's SetPursueAI. The base class reads m_ai and
 * m_target, which the properties below fill, and calls the setter given in the constructor.
 */
#include "scripting/actions/orders/SetPursueAIAction.h"

#include "ai/skeleton/SkeletonAI.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CSetPursueAIAction, 1.0f, CAction)

void CSetPursueAIAction::DeclareProperties(CPropertyBuilder<CSetPursueAIAction>& p)
{
  // The expected kind is CPursueAI; any part AI is accepted.
  p.Object("Pursue AI", &CSetPursueAIAction::m_ai, CLayerPartAI::GetStaticClassInfo());
  TargetNameProperty(p, "Target", &CSetPursueAIAction::m_target, "$Trigger");
}

CSetPursueAIAction::CSetPursueAIAction() : CSkeletonSubAIActionBase(&CSkeletonAI::SetPursueAI) {}
