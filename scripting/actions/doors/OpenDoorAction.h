#pragma once
// COpenDoorAction: opens the doors its "Door Name" names (see CXDoorAction).

#include "scripting/actions/doors/XDoorAction.h"

class COpenDoorAction : public CXDoorAction
{
  DECLARE_PERSISTENT(COpenDoorAction)
public:
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
};
