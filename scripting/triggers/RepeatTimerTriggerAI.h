#pragma once
// CRepeatTimerTriggerAI: runs its action at a fixed period, each period
// varied by a random spread, for as long as its part is active (a step that
// spans several periods runs it once for each). A period below one update
// step at 60 per second means: once in every update. The countdown is a
// property, so a saved game resumes it.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

class CAction;

class CRepeatTimerTriggerAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CRepeatTimerTriggerAI)
public:
  // The shortest period; shorter delays run the action once per update.
  static constexpr float kShortestPeriod = 0.016666668f;

  CRepeatTimerTriggerAI() = default;
  // For code: takes the action over; the countdown starts at 0.
  CRepeatTimerTriggerAI(CAction* action, float delayBetweenActions, float plusOrMinus);

  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;

  float GetSecondsTillNextExecute() const { return m_secondsTillNextExecute; }
  void SetAction(CAction* action);

private:
  TObjectPtr<CAction> m_action;
  float m_delayBetweenActions = 1.0f;
  float m_plusOrMinus = 0.0f;
  float m_secondsTillNextExecute = 0.0f;
};
