#pragma once
// CWaitAI: waits a fixed time, optionally running an entity behaviour in the
// meantime, then runs "Done Action" once and stays idle until it is removed
// or begun again.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

class CAction;
class CEntityBehavior;

class CWaitAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CWaitAI)
public:
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;

  float GetTimeToWait() const { return m_timeToWait; }
  void SetTimeToWait(float seconds) { m_timeToWait = seconds; }
  float GetTimeLeft() const { return m_timeLeft; }
  void SetDoneAction(CAction* action);
  void SetBehavior(CEntityBehavior* behavior);

private:
  float m_timeToWait = 1.0f;
  float m_timeLeft = 0.0f;
  TObjectPtr<CAction> m_doneAction;
  TObjectPtr<CEntityBehavior> m_behavior;
};
