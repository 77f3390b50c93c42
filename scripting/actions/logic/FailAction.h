#pragma once
// CFailAction: runs its child for what it does and fails whatever the child answers.

#include "core/ObjectProperties.h"
#include "kernel/Action.h"

class CFailAction : public CAction
{
  DECLARE_PERSISTENT(CFailAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  void SetAction(CAction* action) { m_action.Reset(action); }

private:
  TObjectPtr<CAction> m_action;
};
