#pragma once
// CNotAction: the opposite of its child's answer; without a child it succeeds.

#include "core/ObjectProperties.h"
#include "kernel/Action.h"

class CNotAction : public CAction
{
  DECLARE_PERSISTENT(CNotAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  void SetAction(CAction* action) { m_action.Reset(action); }

private:
  TObjectPtr<CAction> m_action;
};
