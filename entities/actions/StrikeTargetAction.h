#pragma once
// CStrikeTargetAction: its instigator (a character) strikes its current
// target with the weapon that is its current item, when the target lies
// within the weapon's strike radius of the strike point. The striking AI runs
// a temporary one when the character's model has no strike sequence. A
// strike that lands plays the weapon's shot sound and tells the parts around
// that a weapon was used. Like every weapon action, a squad member's strike
// is heard, even one that misses.

#include "entities/actions/orvane/OrvanePositionedAction.h"

class CStrikeTargetAction : public COrvanePositionedAction
{
  DECLARE_PERSISTENT(CStrikeTargetAction)
public:
  CStrikeTargetAction() { ResetProperties(); }
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
};
