#pragma once
// CDelayAction: runs its child later. A copy of the child goes into the
// layer's delayed-action queue, so the child that runs is independent of this
// one; with "Forget Trigger" the copy runs without the trigger part and AI
// (the instigator is always kept).

#include "core/ObjectProperties.h"
#include "kernel/Action.h"

#include <cstdint>

class CDelayAction : public CAction
{
  DECLARE_PERSISTENT(CDelayAction)
public:
  // True whenever there is nothing to queue or the child was queued: the
  // child has not run yet, so its result cannot count.
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  void SetNextAction(CAction* action) { m_nextAction.Reset(action); }
  void SetDelay(float seconds) { m_delay = seconds; }
  void SetForgetTrigger(bool forget) { m_forgetTrigger = forget ? 1 : 0; }

private:
  TObjectPtr<CAction> m_nextAction;
  float m_delay = 1.0f;
  std::uint8_t m_forgetTrigger = 0;
};
