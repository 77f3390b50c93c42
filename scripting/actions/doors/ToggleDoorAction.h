#pragma once
// CToggleDoorAction: opens the closed doors its "Door Name" names and closes
// the open ones, as their current sequence says; a moving door fails. The
// door gets an open or a close request, never a toggle.

#include "scripting/actions/doors/XDoorAction.h"

class CToggleDoorAction : public CXDoorAction
{
  DECLARE_PERSISTENT(CToggleDoorAction)
public:
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
};
