#pragma once
// CSendGotoHereMessageAction: sends the AIs of each target to the trigger
// part's centre.
// The answer is whether any of them handled it.

#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

class CSendGotoHereMessageAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CSendGotoHereMessageAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_targets;
};
