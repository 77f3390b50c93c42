#include "scripting/actions/logic/OnlyOnceAction.h"

#include "core/PropertyBuilder.h"

IMPLEMENT_PERSISTENT(COnlyOnceAction, 2.0f, CAction)

void COnlyOnceAction::DeclareProperties(CPropertyBuilder<COnlyOnceAction>& p)
{
  p.LegacyName("CDoOnceAction");
  p.Object("Action", &COnlyOnceAction::m_action, CAction::GetStaticClassInfo());
}

bool COnlyOnceAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  CAction* action = m_action.Get();
  if (action == nullptr) {
    return false;
  }
  const bool result = Run(action, layer, triggerPart, triggerAI, instigator, this, &m_action);
  // The child may have been replaced while it ran; whatever is held now goes.
  m_action.Reset();
  return result;
}
