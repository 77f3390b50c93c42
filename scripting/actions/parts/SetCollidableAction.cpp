/*
 * Switches the collision flag of parts: Execute hands the target name to ApplyToTargets, and
 * ApplyToTarget sets or clears the flag on one part.
 */
#include "scripting/actions/parts/SetCollidableAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"

IMPLEMENT_PERSISTENT(CSetCollidableAction, 1.0f, CAction)

void CSetCollidableAction::DeclareProperties(CPropertyBuilder<CSetCollidableAction>& p)
{
  TargetNameProperty(p, "Target Name", &CSetCollidableAction::m_targetName, "");
  p.Byte("Collidable", &CSetCollidableAction::m_collidable, 1);
}

bool CSetCollidableAction::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI,
                                   CLayerPart* instigator)
{
  return ApplyToTargets(this, layer, m_targetName.Get(), triggerPart, triggerAI, instigator, 0.0f, nullptr);
}

bool CSetCollidableAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  // The only failure in this method; the part's earlier state is not examined.
  if (target == nullptr) {
    return false;
  }
  // Any nonzero byte counts as on: 1 and 255 both set the flag, 0 clears it.
  if (m_collidable != 0) {
    target->SetFlags(LayerPartCollideable);
  } else {
    target->ClearFlags(LayerPartCollideable);
  }
  return true;
}
