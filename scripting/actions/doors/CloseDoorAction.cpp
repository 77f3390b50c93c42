/*
 * Supplies the step for one target: anything but a CEntityAnimated, null included, answers false
 * and never reaches CloseDoor.
 */
#include "scripting/actions/doors/CloseDoorAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"

IMPLEMENT_PERSISTENT(CCloseDoorAction, 1.0f, CXDoorAction)

void CCloseDoorAction::DeclareProperties(CPropertyBuilder<CCloseDoorAction>&) {}

bool CCloseDoorAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  return dynamic_cast<CEntityAnimated*>(target) != nullptr && CloseDoor(target);
}
