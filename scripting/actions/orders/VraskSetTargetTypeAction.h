#pragma once
// CVraskSetTargetTypeAction: the faction AI's variant of CSetTargetTypeAction:
// the faction AI of every part "Entity Name" names selects its targets among
// the "Valid Targets" categories from its next selection on. Its current
// target and state stay as they are.

#include "scripting/actions/orders/SetTargetTypeAction.h"

class CVraskSetTargetTypeAction : public CSetTargetTypeAction
{
  DECLARE_PERSISTENT(CVraskSetTargetTypeAction)
public:
  CVraskSetTargetTypeAction() { ResetProperties(); }
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
};
