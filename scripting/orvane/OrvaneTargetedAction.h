#pragma once
// COrvaneTargetedAction: the game's targeted action: "Target" names the parts
// it applies itself to (default the trigger part); the answer is true when
// any of them succeeded. Abstract: each derived action supplies
// ApplyToTarget (the inherited one fails).

#include "core/ScalarProperties.h"
#include "scripting/orvane/OrvaneAction.h"

class COrvaneTargetedAction : public COrvaneAction
{
  DECLARE_PERSISTENT(COrvaneTargetedAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  void SetTarget(const char* text) { m_target.Set(text); }

private:
  COwnedText m_target;
};
