#pragma once
// CAddProcessAIAction: gives each target character a copy of "Process AI" as
// its next order; false for a target without a player AI.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"
#include "scripting/orvane/OrvaneTargetedAction.h"

class CAddProcessAIAction : public COrvaneTargetedAction
{
  DECLARE_PERSISTENT(CAddProcessAIAction)
public:
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
  void SetProcessAI(CLayerPartAI* ai) { m_processAI.Reset(ai); }

private:
  TObjectPtr<CLayerPartAI> m_processAI;
};
