/*
 * Discards what Run returns, so a parent that reads the answer, such as a branch or a list, sees a
 * failure after the child's effects.
 */
#include "scripting/actions/logic/FailAction.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CFailAction, 1.0f, CAction)

void CFailAction::DeclareProperties(CPropertyBuilder<CFailAction>& p)
{
  p.Object("Action", &CFailAction::m_action, CAction::GetStaticClassInfo());
}

bool CFailAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  Run(m_action.Get(), layer, triggerPart, triggerAI, instigator, this, &m_action);
  return false;
}
