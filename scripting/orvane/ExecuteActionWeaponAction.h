#pragma once
// CExecuteActionWeaponAction: the discharge of an item that does whatever
// its "Action" does (open a door, start a screenplay). It makes no noise of
// its own.

#include "core/ObjectProperties.h"
#include "entities/actions/orvane/OrvanePositionedAction.h"

class CExecuteActionWeaponAction : public COrvanePositionedAction
{
  DECLARE_PERSISTENT(CExecuteActionWeaponAction)
public:
  CExecuteActionWeaponAction();
  ~CExecuteActionWeaponAction() override;

  // The action's result; false without one.
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  CAction* GetAction() const { return m_action.Get(); }
  // Takes the action over.
  void SetAction(CAction* action) { m_action.Reset(action); }

private:
  TObjectPtr<CAction> m_action;
};
