#pragma once
// CRandomWaitAI: waits a time drawn anew at each Begin (a base time plus or
// minus a spread, from the game's generator), optionally running an entity
// behaviour meanwhile, then runs "Done Action", or reports "AI Done" to its
// owner itself when it has none.

#include "core/ObjectProperties.h"
#include "kernel/LayerPartAI.h"

class CAction;
class CEntityBehavior;

class CRandomWaitAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CRandomWaitAI)
public:
  // The wait of a draw at or below zero: it ends at the next update.
  static constexpr float kShortestWait = 0.0001f;

  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;

  void SetTimeToWait(float seconds) { m_timeToWait = seconds; }
  void SetPlusOrMinus(float seconds) { m_plusOrMinus = seconds; }
  float GetTimeLeft() const { return m_timeLeft; }
  void SetDoneAction(CAction* action);
  void SetBehavior(CEntityBehavior* behavior);

private:
  float m_timeToWait = 0.0f;
  float m_plusOrMinus = 0.0f;
  float m_timeLeft = 0.0f;
  TObjectPtr<CAction> m_doneAction;
  TObjectPtr<CEntityBehavior> m_behavior;
};
