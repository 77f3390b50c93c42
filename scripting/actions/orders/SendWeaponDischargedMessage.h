#pragma once
// CSendWeaponDischargedMessage: tells the trigger part itself (its AIs and
// visible children) that it fired at its current target, as if its weapon
// had gone off; nobody else hears of it. Without a trigger part it fails.

#include "kernel/Action.h"

class CSendWeaponDischargedMessage : public CAction
{
  DECLARE_PERSISTENT(CSendWeaponDischargedMessage)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
};
