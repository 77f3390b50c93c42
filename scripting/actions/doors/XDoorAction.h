#pragma once
// CXDoorAction: the base of the actions that open, close or toggle the doors
// their "Door Name" names, one after another "Delay Between Doors" apart.
// Requests go to the door AI as messages; a door without one is moved by the
// action itself, with a warning: it plays its animation, and a door whose
// model hurts on closing gets a timer that hurts what it closes on until the
// door opens again.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CXDoorAction : public CAction
{
  DECLARE_PERSISTENT(CXDoorAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  // The door AI's answer to the request; without a door AI, false unless the
  // door rests in "Closed" (to open) or "Open" (to close).
  bool OpenDoor(CLayerPart* door);
  bool CloseDoor(CLayerPart* door);

private:
  COwnedText m_doorName;
  float m_delayBetweenDoors = 0.0f;
};
