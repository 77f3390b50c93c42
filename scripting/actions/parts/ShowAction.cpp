/*
 * Shows hidden parts: Execute has the named targets visited, and ApplyToTarget sets the visible
 * flag only where it is missing.
 */
#include "scripting/actions/parts/ShowAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CShowAction, 1.0f, CAction)

void CShowAction::DeclareProperties(CPropertyBuilder<CShowAction>& p)
{
  TargetNameProperty(p, "Target Name", &CShowAction::m_targetName, "");
}

bool CShowAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targetName.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CShowAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  // The flag is tested before it is set, since afterwards a newly shown part would look the same
  // as one already visible.
  if (target == nullptr || (target->GetFlags() & LayerPartVisible) != 0) {
    return false;
  }
  target->SetFlags(LayerPartVisible);
  return true;
}
