#pragma once
// CSendInvestigateTargetMessageAction: asks the AIs of each target to
// investigate what the trigger part aims at: its current target's centre,
// else its targeting point.
// The answer is whether any of them handled it.

#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

class CSendInvestigateTargetMessageAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CSendInvestigateTargetMessageAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_targets;
};
