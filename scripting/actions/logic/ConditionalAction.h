#pragma once
// CConditionalAction: runs "Try Action" and then, by its answer, "Succeed Action" or
// "Fail Action".

#include "core/ObjectProperties.h"
#include "kernel/Action.h"

class CConditionalAction : public CAction
{
  DECLARE_PERSISTENT(CConditionalAction)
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
