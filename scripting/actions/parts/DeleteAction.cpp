#include "scripting/actions/parts/DeleteAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CDeleteAction, 1.0f, CAction)

void CDeleteAction::DeclareProperties(CPropertyBuilder<CDeleteAction>& p)
{
  TargetNameProperty(p, "Target Name", &CDeleteAction::m_targetName, "");
}

bool CDeleteAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targetName.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CDeleteAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  if (target == nullptr) {
    return false;
  }
  // The plain part's death (through the base, so an entity's death behaviour,
  // explosion and sound do not run): deleting is no kill.
  target->Die();
  return true;
}
