/*
 * Chooses the request from the door's current sequence, compared without regard to case, and
 * leaves sending it and the fallback to the base class's OpenDoor and CloseDoor.
 */
#include "scripting/actions/doors/ToggleDoorAction.h"

#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/EntityAnimated.h"

IMPLEMENT_PERSISTENT(CToggleDoorAction, 1.0f, CXDoorAction)

void CToggleDoorAction::DeclareProperties(CPropertyBuilder<CToggleDoorAction>&) {}

bool CToggleDoorAction::ApplyToTarget(CLayerPart*, CLayerPartAI*, CLayerPart*, CLayerPart* target)
{
  auto* door = dynamic_cast<CEntityAnimated*>(target);
  if (door == nullptr) {
    return false;
  }
  const char* sequence = door->GetCurrentSequenceName();
  if (sequence == nullptr) {
    return false;
  }
  if (CompareNoCase(sequence, "Closed") == 0) {
    return OpenDoor(door);
  }
  if (CompareNoCase(sequence, "Open") == 0) {
    return CloseDoor(door);
  }
  // Any other sequence, such as "Opening" or "Closing", fails without a message being sent.
  return false;
}
