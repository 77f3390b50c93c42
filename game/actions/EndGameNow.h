#pragma once
// CEndGameNow: asks the game to quit to the main menu at its next step.

#include "scripting/orvane/OrvaneAction.h"

class CEndGameNow : public COrvaneAction
{
  DECLARE_PERSISTENT(CEndGameNow)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
};
