#pragma once
// CSucceedAction: runs its child for what it does and succeeds whatever the child answers.

#include "core/ObjectProperties.h"
#include "kernel/Action.h"

class CSucceedAction : public CAction
{
  DECLARE_PERSISTENT(CSucceedAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  void SetAction(CAction* action) { m_action.Reset(action); }

private:
  TObjectPtr<CAction> m_action;
};
