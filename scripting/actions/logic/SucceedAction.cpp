/*
 * Wraps a child so that its failure does not reach the caller: Execute waits for Run to return,
 * drops the answer and reports success.
 */
#include "scripting/actions/logic/SucceedAction.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CSucceedAction, 1.0f, CAction)

void CSucceedAction::DeclareProperties(CPropertyBuilder<CSucceedAction>& p)
{
  p.Object("Action", &CSucceedAction::m_action, CAction::GetStaticClassInfo());
}

bool CSucceedAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  Run(m_action.Get(), layer, triggerPart, triggerAI, instigator, this, &m_action);
  return true;
}
