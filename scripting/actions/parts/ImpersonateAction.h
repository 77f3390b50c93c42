#pragma once
// CImpersonateAction: runs its child as if another part had triggered it:
// "Trigger" and "Instigator" name the single parts the child sees as trigger
// part and instigator (by default the same ones this action was given).

#include "core/ObjectProperties.h"
#include "core/ScalarProperties.h"
#include "kernel/Action.h"

class CImpersonateAction : public CAction
{
  DECLARE_PERSISTENT(CImpersonateAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  void SetAction(CAction* action) { m_action.Reset(action); }
  void SetTriggerName(const char* name) { m_trigger.Set(name); }
  void SetInstigatorName(const char* name) { m_instigator.Set(name); }

private:
  TObjectPtr<CAction> m_action;
  COwnedText m_trigger;
  COwnedText m_instigator;
};
