/*
 * Execute passes the target names to ApplyToTargets, and ApplyToTarget turns each part it is given
 * into one ApplyCategories call.
 */
#include "scripting/actions/logic/CategoryAction.h"

bool CCategoryAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targets.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CCategoryAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  return target != nullptr && ApplyCategories(*target);
}
