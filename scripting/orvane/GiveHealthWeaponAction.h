#pragma once
// CGiveHealthWeaponAction: the discharge of a healing item: its "Health
// action" heals (by default the user), and the item's use sound plays at
// the user. The use itself is quiet to enemies.

#include "entities/actions/orvane/OrvanePositionedAction.h"
#include "scripting/actions/parts/GiveHealthAction.h"

class CGiveHealthWeaponAction : public COrvanePositionedAction
{
  DECLARE_PERSISTENT(CGiveHealthWeaponAction)
public:
  CGiveHealthWeaponAction() { ResetProperties(); }

  // False when the healing fails; otherwise the use sound of the user's
  // current game item, and true.
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  CGiveHealthAction& GetHealthAction() { return m_healthAction; }

private:
  CGiveHealthAction m_healthAction;
};
