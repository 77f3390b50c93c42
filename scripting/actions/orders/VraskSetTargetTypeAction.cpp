/*
 * Reuses the properties and the Execute of CSetTargetTypeAction and replaces only the step for one
 * part, which looks for a CVraskAI instead of a skeleton AI.
 */
#include "scripting/actions/orders/VraskSetTargetTypeAction.h"

#include "ai/faction/VraskAI.h"
#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"

IMPLEMENT_PERSISTENT(CVraskSetTargetTypeAction, 1.0f, CSetTargetTypeAction)

void CVraskSetTargetTypeAction::DeclareProperties(CPropertyBuilder<CVraskSetTargetTypeAction>&) {}

bool CVraskSetTargetTypeAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  if (target == nullptr) {
    return false;
  }
  auto* faction = dynamic_cast<CVraskAI*>(target->FindAI(CVraskAI::GetStaticClassInfo(), true));
  if (faction == nullptr) {
    return false;
  }
  // Unlike the skeleton's setter this one is not given the part, only the inherited category
  // flags.
  faction->SetValidTargets(GetValidTargets());
  return true;
}
