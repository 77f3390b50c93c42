#pragma once
// CPauseActorAction and CUnpauseActorAction: pause and resume the actors
// their "Target" names (around cut scenes) with "CPauseActorMessage". Whether
// an AI reacted does not matter: they fail only without a target.

#include "scripting/orvane/OrvaneTargetedAction.h"

class CPauseActorAction : public COrvaneTargetedAction
{
  DECLARE_PERSISTENT(CPauseActorAction)
public:
  CPauseActorAction() { ResetProperties(); }
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
};

class CUnpauseActorAction : public COrvaneTargetedAction
{
  DECLARE_PERSISTENT(CUnpauseActorAction)
public:
  CUnpauseActorAction() { ResetProperties(); }
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;
};
