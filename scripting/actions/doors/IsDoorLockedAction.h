#pragma once
// CIsDoorLockedAction: a query: true when any door its "Door Name" names has
// a door AI that is locked; a door without a door AI is never locked.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CIsDoorLockedAction : public CAction
{
  DECLARE_PERSISTENT(CIsDoorLockedAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_doorName;
};
