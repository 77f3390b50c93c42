/*
 * Gives parts a new home by calling OnPlaced on each one, which leaves it to the part what it
 * records.
 */
#include "scripting/actions/orders/SetHomeAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CSetHomeAction, 1.0f, CAction)

void CSetHomeAction::DeclareProperties(CPropertyBuilder<CSetHomeAction>& p)
{
  TargetNameProperty(p, "Target", &CSetHomeAction::m_target, "");
}

bool CSetHomeAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  return ExecuteOnTargets(layer, triggerPart, triggerAI, instigator);
}

bool CSetHomeAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  if (target == nullptr) {
    return false;
  }
  target->OnPlaced();
  // OnPlaced reports nothing back, so any target that is not null counts as a success, even one
  // that ignores the call.
  return true;
}
