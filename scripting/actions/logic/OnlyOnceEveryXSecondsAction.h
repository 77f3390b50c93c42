#pragma once
// COnlyOnceEveryXSecondsAction: a rate limit. Its child runs at most once in
// every "Min Time" seconds of game time; a call inside the window runs the
// "Fail Action" instead and fails. The next allowed time is saved with the
// action (0 means it has never run).

#include "core/ObjectProperties.h"
#include "kernel/Action.h"

class COnlyOnceEveryXSecondsAction : public CAction
{
  DECLARE_PERSISTENT(COnlyOnceEveryXSecondsAction)
public:
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  void SetAction(CAction* action) { m_action.Reset(action); }
  void SetFailAction(CAction* action) { m_failAction.Reset(action); }
  void SetMinTime(float seconds) { m_minTime = seconds; }
  float GetNextAllowableTime() const { return m_nextAllowableTime; }

private:
  TObjectPtr<CAction> m_action;
  float m_minTime = 5.0f;
  float m_nextAllowableTime = 0.0f;
  TObjectPtr<CAction> m_failAction;
};
