#pragma once
// CIsDoorOpenAction: a query: true when any door its "Door Name" names shows
// its "Open" sequence. It reads the sequence, not the door AI, so it also
// works on doors without one; a moving door is neither open nor closed.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CIsDoorOpenAction : public CAction
{
  DECLARE_PERSISTENT(CIsDoorOpenAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_doorName;
};
