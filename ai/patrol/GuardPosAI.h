#pragma once
// CGuardPosAI: keeps a character at its home: one more than 5 pixels away
// walks back first, then it idles there. While it idles a turn test restarts
// its turn timer at a rate that grows with the time since the last restart;
// the guard makes no visible turn.

#include "ai/patrol/PatrolBaseAI.h"
#include "entities/EntityBehaviorIdle.h"
#include "entities/EntityBehaviorMoveToPos.h"

#include <cstdint>

class CGuardPosAI : public CPatrolBaseAI
{
  DECLARE_PERSISTENT(CGuardPosAI)
public:
  // Farther than this from home (squared pixels) the guard walks back.
  static constexpr float kHomeDistanceSquared = 25.0f;

  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;

  // The turn test's rate per second after the seconds since the last turn,
  // for the average time between turns and the curve's steepness: negative
  // early on, half-way up at the average, and levelling off later.
  static float TurnRate(float averageTime, float invariance, float secondsSinceTurn);

  bool IsGoingHome() const { return m_goingHome != 0; }
  bool IsTurning() const { return m_turning != 0; }
  float GetTimeSinceLastTurn() const { return m_timeSinceLastTurn; }
  void SetTimeSinceLastTurn(float seconds) { m_timeSinceLastTurn = seconds; }
  void SetNextTryToMove(float seconds) { m_nextTryToMove = seconds; }
  float GetAvgTimeBetweenTurns() const { return m_avgTimeBetweenTurns; }
  float GetTurnInvariance() const { return m_turnInvariance; }
  CEntityBehaviorMoveToPos& GetMoveBehavior() { return m_moveTo; }
  CEntityBehaviorIdle& GetIdleBehavior() { return m_idle; }

private:
  void StartIdling(CLayerPart* owner);

  float m_avgTimeBetweenTurns = 12.0f;
  float m_turnInvariance = 0.25f;
  CEntityBehaviorIdle m_idle;
  CEntityBehaviorMoveToPos m_moveTo;
  std::uint8_t m_goingHome = 0;
  float m_nextTryToMove = 0.0f;
  float m_timeSinceLastTurn = 0.0f;
  std::uint8_t m_turning = 0;
};
