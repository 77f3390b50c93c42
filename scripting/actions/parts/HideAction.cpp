/*
 * Switches off the visible flag on the parts found under a name; Execute starts the search and
 * ApplyToTarget changes one part at a time.
 */
#include "scripting/actions/parts/HideAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CHideAction, 1.0f, CAction)

void CHideAction::DeclareProperties(CPropertyBuilder<CHideAction>& p)
{
  TargetNameProperty(p, "Target Name", &CHideAction::m_targetName, "");
}

bool CHideAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targetName.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CHideAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  // Only a part whose visible flag is still set counts as a success, so a second run on it reports
  // false.
  if (target == nullptr || (target->GetFlags() & LayerPartVisible) == 0) {
    return false;
  }
  target->ClearFlags(LayerPartVisible);
  return true;
}
