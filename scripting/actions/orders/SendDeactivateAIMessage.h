#pragma once
// CSendDeactivateAIMessage: puts the AIs of each target to rest; it needs a
// trigger part as the other message actions do.
// The answer is whether any of them handled it.

#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

class CSendDeactivateAIMessage : public COrvaneAction
{
  DECLARE_PERSISTENT(CSendDeactivateAIMessage)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_targets;
};
