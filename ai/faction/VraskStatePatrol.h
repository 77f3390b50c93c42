#pragma once
// CVraskStatePatrol: the enemy walks its sub-AI's patrol and looks out for
// targets, dead bodies and noises; after its patrol time it walks home, turns
// to its old facing and goes to recharge.

#include "ai/faction/VraskState.h"
#include "entities/EntityBehaviorMoveToPos.h"
#include "entities/EntityBehaviorTurnToAngle.h"

class CVraskStatePatrol : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStatePatrol)
public:
  enum EStep : std::uint32_t {
    StepPatrolling = 0,
    StepToTurnPoint = 1,
    StepBackToStart = 2,
    StepTurning = 3,
  };

  void Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;
  bool UsesVision() override { return true; }

  std::uint32_t GetStep() const { return m_step; }
  float GetCountdown() const { return m_countdown; }
  void SetTimeToPatrol(float seconds) { m_timeToPatrol = seconds; }
  CEntityBehaviorMoveToPos& GetMoveBehavior() { return m_move; }

private:
  // Looks for a target, a dead body or a noise; true when a state was
  // requested.
  bool LookOut(CLayerPart* owner);
  bool Listen(CLayerPart* owner);
  void UpdateSteps(CLayerPart* owner, float step);
  bool StartWalk(CEntityAnimated* owner, const SFloatPair& destination);
  SFloatPair TurnPoint(CLayerPart* owner) const;

  float m_timeToPatrol = -1.0f;
  float m_countdown = 1.0f;
  std::uint32_t m_step = StepPatrolling;
  CEntityBehaviorMoveToPos m_move;
  CEntityBehaviorTurnToAngle m_turn;
};
