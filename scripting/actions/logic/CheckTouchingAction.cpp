/*
 * Tests one target against a single named polygon part, which is looked up anew for each target,
 * and passes both to the shape overlap test.
 */
#include "scripting/actions/logic/CheckTouchingAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"
#include "kernel/TargetNames.h"
#include "scripting/triggers/TouchingPolygonTriggerAI.h"

IMPLEMENT_PERSISTENT(CCheckTouchingAction, 1.0f, COrvaneTargetedAction)

void CCheckTouchingAction::DeclareProperties(CPropertyBuilder<CCheckTouchingAction>& p)
{
  TargetNameProperty(p, "Target Polygon", &CCheckTouchingAction::m_polygonName, "");
}

bool CCheckTouchingAction::ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                                         CLayerPart* target)
{
  if (target == nullptr) {
    return false;
  }
  CLayerPart* polygon = FindSingleTarget(target->GetLayer(), m_polygonName.Get(), triggerPart, instigator, triggerAI,
                                         this, true, nullptr);
  // The null test comes first so that PartShapesOverlap gets two real parts; no polygon found
  // means not touching.
  return polygon != nullptr && PartShapesOverlap(polygon, target);
}
