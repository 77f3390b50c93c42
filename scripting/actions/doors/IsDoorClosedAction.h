#pragma once
// CIsDoorClosedAction: a query: true when any door its "Door Name" names
// shows its "Closed" sequence (see CIsDoorOpenAction).

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CIsDoorClosedAction : public CAction
{
  DECLARE_PERSISTENT(CIsDoorClosedAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_doorName;
};
