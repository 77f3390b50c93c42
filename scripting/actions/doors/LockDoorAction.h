#pragma once
// CLockDoorAction: sends "Lock Door" to every part its "Door Name" names; a
// success when a door AI of any of them took it (a door AI refuses to
// lock a door that is locked already).

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CLockDoorAction : public CAction
{
  DECLARE_PERSISTENT(CLockDoorAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_doorName;
};
