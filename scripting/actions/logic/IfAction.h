#pragma once
// CIfAction: runs "If" and then, by its answer, "Then" or "Else". It answers as
// the conditional action does; "Else" runs without an owner, so a trace names
// its owner "Unknown object".

#include "core/ObjectProperties.h"
#include "kernel/Action.h"

class CIfAction : public CAction
{
  DECLARE_PERSISTENT(CIfAction)
public:
  // False without a test; else the follow-up's answer on success (true when
  // there is none), false on failure whatever the failure branch answers.
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  void SetActions(CAction* test, CAction* onSuccess, CAction* onFailure)
  {
    m_test.Reset(test);
    m_onSuccess.Reset(onSuccess);
    m_onFailure.Reset(onFailure);
  }

private:
  TObjectPtr<CAction> m_test;
  TObjectPtr<CAction> m_onSuccess;
  TObjectPtr<CAction> m_onFailure;
};
