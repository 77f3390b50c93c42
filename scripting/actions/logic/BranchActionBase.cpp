/*
 * Runs a test and then one of two branches: true needs the test to pass and the success branch, if
 * there is one, to succeed.
 */
#include "scripting/actions/logic/BranchActionBase.h"

bool CBranchActionBase::Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator)
{
  // With no test, neither branch runs.
  if (!m_test) {
    return false;
  }
  if (Run(m_test.Get(), layer, triggerPart, triggerAI, instigator, this, &m_test)) {
    return !m_onSuccess || Run(m_onSuccess.Get(), layer, triggerPart, triggerAI, instigator, this, &m_onSuccess);
  }
  // Both arms run the same action and differ only in whether this action and its field are passed
  // along; its answer is dropped, so a failed test gives false.
  if (m_failureNamesOwner) {
    Run(m_onFailure.Get(), layer, triggerPart, triggerAI, instigator, this, &m_onFailure);
  } else {
    Run(m_onFailure.Get(), layer, triggerPart, triggerAI, instigator, nullptr, nullptr);
  }
  return false;
}
