#pragma once
// CShootEnergyWeaponAction: the discharge of an energy weapon: a beam from
// the muzzle of the weapon the user has just discharged toward the user's
// current target (or, without one, the targeting point). The game builds the
// beam (COrvane::FireWeaponShot) and registers that at start-up. An energy
// shot tells no one around of itself: its noise and its hits do.

#include "entities/actions/orvane/OrvanePositionedAction.h"
#include "graphics/Color.h"

class COrvaneWeaponInventoryItem;
struct SFloatPair;

class CShootEnergyWeaponAction : public COrvanePositionedAction
{
  DECLARE_PERSISTENT(CShootEnergyWeaponAction)
public:
  CShootEnergyWeaponAction() { ResetProperties(); }

  // The noise, then the beam once the weapon is found; true from then on,
  // whether or not a beam came into being.
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  const CColor& GetOutsideColor() const { return m_outsideColor; }
  const CColor& GetMiddleColor() const { return m_middleColor; }

private:
  CColor m_outsideColor;
  CColor m_middleColor;
};

// Fires the beam of the user's weapon at the target point for the action
// (COrvane::FireWeaponShot); what it answers is not looked at.
using WeaponShotFunction = int (*)(CLayerPart* user, COrvaneWeaponInventoryItem* weapon, const SFloatPair& target,
                                   CPositionedAction* action);
void SetWeaponShotFunction(WeaponShotFunction fire);
WeaponShotFunction GetWeaponShotFunction();
