/*
 * Tests whether the whole current team overlaps the target's shape; the first present member
 * outside it ends the test with false.
 */
#include "missions/actions/CheckTeamTouchingAction.h"

#include "core/Property.h"
#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "missions/actions/CurrentTeam.h"
#include "scripting/triggers/TouchingPolygonTriggerAI.h"

IMPLEMENT_PERSISTENT(CCheckTeamTouchingAction, 1.0f, COrvaneTargetedAction)

void CCheckTeamTouchingAction::DeclareProperties(CPropertyBuilder<CCheckTeamTouchingAction>& p)
{
  // Renames the inherited property instead of adding one.
  if (CProperty* target = p.Find("Target")) {
    target->SetName("Touching Poly");
  }
}

bool CCheckTeamTouchingAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  if (target == nullptr) {
    return false;
  }
  for (CLayerPart* member : GetCurrentTeamOf(target->GetLayer(), target)) {
    // A slot whose member was deleted holds nobody to test.
    if (member != nullptr && !PartShapesOverlap(target, member)) {
      return false;
    }
  }
  // Also reached when the team has no present member, so an empty team counts as touching.
  return true;
}
