#pragma once
// COnlyOnceAction: runs its child the first time and never again. The child
// is deleted after its run, so a saved game keeps the action spent; a copy
// queued before the first run is still armed.

#include "core/ObjectProperties.h"
#include "kernel/Action.h"

class COnlyOnceAction : public CAction
{
  DECLARE_PERSISTENT(COnlyOnceAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  void SetAction(CAction* action) { m_action.Reset(action); }
  bool IsSpent() const { return !m_action; }

private:
  TObjectPtr<CAction> m_action;
};
