/*
 * Runs one action on behalf of other parts: ApplyToTargets takes the target names, and
 * ApplyToTarget starts the action for one part.
 */
#include "scripting/actions/logic/ExecuteActionOnTarget.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CExecuteActionOnTarget, 1.0f, COrvaneAction)

void CExecuteActionOnTarget::DeclareProperties(CPropertyBuilder<CExecuteActionOnTarget>& p)
{
  TargetNameProperty(p, "Target", &CExecuteActionOnTarget::m_targets, "$Trigger");
  p.Object("Action", &CExecuteActionOnTarget::m_action, CAction::GetStaticClassInfo());
}

bool CExecuteActionOnTarget::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                     CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targets.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CExecuteActionOnTarget::ApplyToTarget(CLayerPart*, CLayerPartAI* triggerAI, CLayerPart* instigator,
                                           CLayerPart* target)
{
  CAction* action = m_action.Get();
  if (target == nullptr || action == nullptr) {
    return false;
  }
  // The target replaces the trigger part and its own layer replaces the caller's, while the
  // trigger AI and instigator are passed on unchanged, so the child may see an AI that is not the
  // target's.
  return RunForObject(action, target->GetLayer(), target, triggerAI, instigator, this);
}
