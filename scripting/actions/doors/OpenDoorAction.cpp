/*
 * Narrows the shared door action to opening, leaving target lookup, delay and fallback to the base
 * class.
 */
#include "scripting/actions/doors/OpenDoorAction.h"

#include "core/PropertyBuilder.h"
#include "entities/EntityAnimated.h"

IMPLEMENT_PERSISTENT(COpenDoorAction, 1.0f, CXDoorAction)

void COpenDoorAction::DeclareProperties(CPropertyBuilder<COpenDoorAction>&) {}

bool COpenDoorAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  // The cast must come first: it also turns away null, which OpenDoor would dereference.
  return dynamic_cast<CEntityAnimated*>(target) != nullptr && OpenDoor(target);
}
