#pragma once
// CFlipSwitchAction: flips every switch its "Switch Name" names, the same
// flip the triggers do; a switch that is moving or no switch fails.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CFlipSwitchAction : public CAction
{
  DECLARE_PERSISTENT(CFlipSwitchAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_switchName;
};
