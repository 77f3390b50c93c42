#pragma once
// CEnhanceInventoryAction: every game item of the target's inventory works
// with a larger range and strike radius for "Time To Enhance" seconds; true
// when at least one item was the game's.

#include "scripting/orvane/OrvaneTargetedAction.h"

class CEnhanceInventoryAction : public COrvaneTargetedAction
{
  DECLARE_PERSISTENT(CEnhanceInventoryAction)
public:
  CEnhanceInventoryAction() { ResetProperties(); }
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  float m_timeToEnhance = 0.0f;
};
