#pragma once
// CUnlockDoorAction: sends "Unlock Door" to every part its "Door Name" names; a
// success when a door AI of any of them took it (a door AI refuses to
// unlock a door that is unlocked already).

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CUnlockDoorAction : public CAction
{
  DECLARE_PERSISTENT(CUnlockDoorAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_doorName;
};
