#pragma once
// CStrikeTargetAction: its instigator (a character) strikes its current
// target with the weapon that is its current item, when the target lies
// within the weapon's strike radius of the strike point. The striking AI runs
// a temporary one when the character's model has no strike sequence. A
// strike that lands plays the weapon's shot sound and tells the parts around
// that a weapon was used. A first version: the noise a strike makes for the
// squad comes with the game's weapon actions.

#include "entities/actions/PositionedAction.h"

class CStrikeTargetAction : public CPositionedAction
{
  DECLARE_PERSISTENT(CStrikeTargetAction)
public:
  CStrikeTargetAction() { ResetProperties(); }
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;
};
