#pragma once
// CCloseDoorAction: closes the doors its "Door Name" names (see CXDoorAction).

#include "scripting/actions/doors/XDoorAction.h"

class CCloseDoorAction : public CXDoorAction
{
  DECLARE_PERSISTENT(CCloseDoorAction)
public:
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
};
