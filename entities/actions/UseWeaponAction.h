#pragma once
// CUseWeaponAction: hands a use over to the weapon item its instigator (a
// character) discharged last, aimed at the character's current target. The
// shooting behaviours run temporary ones when a model has no discharge
// sequence whose trigger would fire the weapon. A first version: the hand-
// over to a game item; the energy shot that stands in when there is no such
// item comes with the weapon actions (until then the action fails). The three
// offsets are still its own properties rather than those of
// CPositionedAction, which would change its stored form.

#include "kernel/Action.h"

class CUseWeaponAction : public CAction
{
  DECLARE_PERSISTENT(CUseWeaponAction)
public:
  // True once an item took the use, whatever the item reports.
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  void SetOffsets(float forward, float lateral, float height);

private:
  float m_forward = 0.0f;
  float m_lateral = 0.0f;
  float m_height = 0.0f;
};
