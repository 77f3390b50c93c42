/*
 * Turns the child's answer round: a child that fails makes this action succeed.
 */
#include "scripting/actions/logic/NotAction.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CNotAction, 1.0f, CAction)

void CNotAction::DeclareProperties(CPropertyBuilder<CNotAction>& p)
{
  p.Object("Action", &CNotAction::m_action, CAction::GetStaticClassInfo());
}

bool CNotAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  // The early return makes an empty action count like a child that failed.
  if (!m_action) {
    return true;
  }
  return !Run(m_action.Get(), layer, triggerPart, triggerAI, instigator, this, &m_action);
}
