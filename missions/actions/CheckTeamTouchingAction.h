#pragma once
// CCheckTeamTouchingAction: a question for conditions: does every member of
// the current team touch the target's shape? True for an empty team. Its
// files name the target "Touching Poly".

#include "scripting/orvane/OrvaneTargetedAction.h"

class CCheckTeamTouchingAction : public COrvaneTargetedAction
{
  DECLARE_PERSISTENT(CCheckTeamTouchingAction)
public:
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
};
