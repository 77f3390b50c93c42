#pragma once
// CCallForReinforcementsAction: makes the part whose script runs it (the
// trigger part) call for help against its current target, once for every
// part "Requester Name" names; the parts of the same category within "Max
// Distance" answer. The named parts only count the calls: content written
// for the default "$Trigger" names the caller itself.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CCallForReinforcementsAction : public CAction
{
  DECLARE_PERSISTENT(CCallForReinforcementsAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_requesterName;
  float m_maxDistance = 500.0f;
};
