#include "scripting/actions/logic/ConditionalAction.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CConditionalAction, 1.0f, CAction)

void CConditionalAction::DeclareProperties(CPropertyBuilder<CConditionalAction>& p)
{
  p.Object("Try Action", &CConditionalAction::m_test, CAction::GetStaticClassInfo());
  p.Object("Succeed Action", &CConditionalAction::m_onSuccess, CAction::GetStaticClassInfo());
  p.Object("Fail Action", &CConditionalAction::m_onFailure, CAction::GetStaticClassInfo());
}

bool CConditionalAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                 CLayerPart* instigator)
{
  if (!m_test) {
    return false;
  }
  if (Run(m_test.Get(), layer, triggerPart, triggerAI, instigator, this, &m_test)) {
    return !m_onSuccess || Run(m_onSuccess.Get(), layer, triggerPart, triggerAI, instigator, this, &m_onSuccess);
  }
  Run(m_onFailure.Get(), layer, triggerPart, triggerAI, instigator, this, &m_onFailure);
  return false;
}
