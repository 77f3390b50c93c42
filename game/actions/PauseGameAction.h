#pragma once
// CPauseGameAction: pauses the game as the user would, unless it is paused
// already or a game script runs. True either way.

#include "scripting/orvane/OrvaneAction.h"

class CPauseGameAction : public COrvaneAction
{
  DECLARE_PERSISTENT(CPauseGameAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
};
