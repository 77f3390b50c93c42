#include "scripting/actions/logic/IfAction.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(CIfAction, 1.0f, CAction)

void CIfAction::DeclareProperties(CPropertyBuilder<CIfAction>& p)
{
  p.Object("If", &CIfAction::m_test, CAction::GetStaticClassInfo());
  p.Object("Then", &CIfAction::m_onSuccess, CAction::GetStaticClassInfo());
  p.Object("Else", &CIfAction::m_onFailure, CAction::GetStaticClassInfo());
}

bool CIfAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  if (!m_test) {
    return false;
  }
  if (Run(m_test.Get(), layer, triggerPart, triggerAI, instigator, this, &m_test)) {
    return !m_onSuccess || Run(m_onSuccess.Get(), layer, triggerPart, triggerAI, instigator, this, &m_onSuccess);
  }
  Run(m_onFailure.Get(), layer, triggerPart, triggerAI, instigator, nullptr, nullptr);
  return false;
}
