#pragma once
// CChasePursueAI: walks after the owner's current target, planning the way
// again at most once a second, and tells the owner's AIs with
// "CFailedTargetMessage" when no way leads there; the next attempt then
// waits two seconds. It keeps chasing until its state machine switches.

#include "ai/alert/PursueAI.h"
#include "entities/EntityBehaviorMoveToPos.h"

class CChasePursueAI : public CPursueAI
{
  DECLARE_PERSISTENT(CChasePursueAI)
public:
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  // Plans the way to the target again once "Next Try To Move" has run out.
  void ChaseStep(CLayerPart* owner, float step);

  CEntityBehaviorMoveToPos& GetMoveBehavior() { return m_move; }
  float GetNextTryToMove() const { return m_nextTryToMove; }
  float GetPlayRatio() const { return m_playRatio; }

private:
  CEntityBehaviorMoveToPos m_move;
  float m_playRatio = 0.0f;
  float m_nextTryToMove = 0.0f;
};
