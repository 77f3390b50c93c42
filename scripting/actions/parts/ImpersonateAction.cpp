/*
 * Resolves two names to single parts and runs the child action with them in place of the real
 * trigger part and instigator. The layer and the trigger AI are passed on unchanged.
 */
#include "scripting/actions/parts/ImpersonateAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/TargetNames.h"

IMPLEMENT_PERSISTENT(CImpersonateAction, 1.0f, CAction)

void CImpersonateAction::DeclareProperties(CPropertyBuilder<CImpersonateAction>& p)
{
  p.Object("Action", &CImpersonateAction::m_action, CAction::GetStaticClassInfo());
  TargetNameProperty(p, "Trigger", &CImpersonateAction::m_trigger, "$Trigger");
  TargetNameProperty(p, "Instigator", &CImpersonateAction::m_instigator, "$Instigator");
}

bool CImpersonateAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                 CLayerPart* instigator)
{
  CAction* action = m_action.Get();
  // Having no child counts as success.
  if (action == nullptr) {
    return true;
  }
  CLayerPart* newTrigger =
      FindSingleTarget(layer, m_trigger.Get(), triggerPart, instigator, triggerAI, this, true, nullptr);
  // This lookup also starts from the original parts, not from newTrigger, so "$Instigator" as
  // trigger and "$Trigger" as instigator swap the two.
  CLayerPart* newInstigator =
      FindSingleTarget(layer, m_instigator.Get(), triggerPart, instigator, triggerAI, this, true, nullptr);
  return Run(action, layer, newTrigger, triggerAI, newInstigator, this, &m_action);
}
