#pragma once
// CSendActivateAIMessage: wakes the AIs of each target. Like the other
// message actions it needs a trigger part, although its message carries
// nothing of it.
// The answer is whether any of them handled it.

#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

class CSendActivateAIMessage : public COrvaneAction
{
  DECLARE_PERSISTENT(CSendActivateAIMessage)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_targets;
};
