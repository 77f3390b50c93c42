#pragma once
// CUseWeaponAction: hands a use over to the weapon item its instigator (a
// character) discharged last, aimed at the character's current target. The
// shooting behaviours run temporary ones when a model has no discharge
// sequence whose trigger would fire the weapon. The noise comes from the
// weapon's own discharge action, so this one makes none; without such an
// item, a plain energy shot stands in.

#include "entities/actions/orvane/OrvanePositionedAction.h"

class CUseWeaponAction : public COrvanePositionedAction
{
  DECLARE_PERSISTENT(CUseWeaponAction)
public:
  CUseWeaponAction() { ResetProperties(); }

  // True once an item took the use, whatever the item reports; otherwise
  // the stand-in energy shot's result.
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  // The class of the stand-in shot, which the game's weapon actions register.
  static constexpr const char* kStandInShotClass = "CShootEnergyWeaponAction";

private:
  // Hands the use to the held item; false when there is none to take it.
  bool HandOverToItem(CLayerPart* instigator);
  bool RunStandInShot(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator);
};
