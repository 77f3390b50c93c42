#pragma once
// CBranchActionBase: what the conditional action and the if action share. A
// test action runs first, then by its answer the success or the failure
// branch. Not registered itself: each of the two is a class of its own in
// the files and names the three actions there.

#include "core/ObjectProperties.h"
#include "kernel/Action.h"

class CBranchActionBase : public CAction
{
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

protected:
  // Whether the failure branch runs with this action as its owner, so that a
  // trace names it; without, the trace names its owner "Unknown object".
  explicit CBranchActionBase(bool failureNamesOwner) : m_failureNamesOwner(failureNamesOwner) {}

  TObjectPtr<CAction> m_test;
  TObjectPtr<CAction> m_onSuccess;
  TObjectPtr<CAction> m_onFailure;

private:
  bool m_failureNamesOwner;
};
