/*
 * Drops the item at the instigator's targeting point by handing that point to the inherited
 * Deploy.
 */
#include "ai/actions/DropItemAtTargetAction.h"

#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CDropItemAtTargetAction, 1.0f, CDropItemAction)

void CDropItemAtTargetAction::DeclareProperties(CPropertyBuilder<CDropItemAtTargetAction>& p)
{
  // Execute below does not read the offset, so the inherited property is withdrawn.
  p.Retire("Offset In Front Of");
}

bool CDropItemAtTargetAction::Execute(CLayer* layer, CLayerPart*, CLayerPartAI*, CLayerPart* instigator)
{
  if (instigator == nullptr) {
    return false;
  }
  const SFloatPair* target = instigator->GetTargetingPoint();
  SFloatPair point{0.0f, 0.0f};
  if (target != nullptr) {
    point = *target;
  }
  // The result is not passed on: the action succeeds even when no part was made.
  Deploy(layer, instigator, point, TriesToFindSpot());
  return true;
}
