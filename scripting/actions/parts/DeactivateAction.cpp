/*
 * Switches off the active flag on the parts found under a name; Execute starts the search and
 * ApplyToTarget handles one part at a time.
 */
#include "scripting/actions/parts/DeactivateAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CDeactivateAction, 1.0f, CAction)

void CDeactivateAction::DeclareProperties(CPropertyBuilder<CDeactivateAction>& p)
{
  TargetNameProperty(p, "Target Name", &CDeactivateAction::m_targetName, "");
}

bool CDeactivateAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targetName.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CDeactivateAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  // The flag is tested first so that a part which needs no change reports false, as does a null
  // target.
  if (target == nullptr || (target->GetFlags() & LayerPartActive) == 0) {
    return false;
  }
  target->ClearFlags(LayerPartActive);
  return true;
}
