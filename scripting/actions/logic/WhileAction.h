#pragma once
// CWhileAction: runs "Action To Repeat" while "Condition" succeeds. The
// condition is tested at most 100 times: content that never lets it fail
// must not hang the game, so the 100th success ends the action with a report
// and failure.

#include "core/ObjectProperties.h"
#include "kernel/Action.h"

class CWhileAction : public CAction
{
  DECLARE_PERSISTENT(CWhileAction)
public:
  static constexpr int kMaximumTests = 100;

  // True when the condition succeeded at least once and then failed.
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  void SetCondition(CAction* action) { m_condition.Reset(action); }
  void SetActionToRepeat(CAction* action) { m_actionToRepeat.Reset(action); }

private:
  TObjectPtr<CAction> m_condition;
  TObjectPtr<CAction> m_actionToRepeat;
};
