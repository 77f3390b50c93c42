#pragma once
// COrvaneAction: the abstract base of the game's own scripted actions. It
// adds nothing to the action but an Execute that does nothing and fails, so
// that a game action which acts per target (ApplyToTarget) and runs through
// another Execute never succeeds by accident.

#include "kernel/Action.h"

class COrvaneAction : public CAction
{
  DECLARE_PERSISTENT(COrvaneAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
};
