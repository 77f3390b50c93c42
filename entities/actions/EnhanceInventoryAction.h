#pragma once
// CEnhanceInventoryAction: enhances every game item that the characters its
// "Target" names carry for "Time To Enhance" seconds (a quarter more reach
// and damage meanwhile). A first version of the game's action: its place
// among the game's other actions comes with them.

#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CEnhanceInventoryAction : public CAction
{
  DECLARE_PERSISTENT(CEnhanceInventoryAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
  // False for a part that is not a character.
  bool ApplyToTarget(CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator,
                     CLayerPart* target) override;

private:
  COwnedText m_target;
  float m_timeToEnhance = 0.0f;
};
