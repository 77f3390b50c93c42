#pragma once
// CScanAreaAI: sweeps its character's facing between two angles relative to
// the facing it started with, easing in and out of every leg, with a pause at
// each end. The end-of-pause action runs after every second leg (once per
// full swing) unless it is asked for after every one. A turning speed of 0
// makes every leg take no time: the facing stays and nothing divides by it.

#include "ai/patrol/PatrolBaseAI.h"
#include "core/ObjectProperties.h"

#include <cstdint>

class CAction;

class CScanAreaAI : public CPatrolBaseAI
{
  DECLARE_PERSISTENT(CScanAreaAI)
public:
  // The starting facing of an AI that has not taken one yet.
  static constexpr float kNoFacing = -999.0f;

  void OnAttach(CLayerPart* owner) override;
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  // Degrees, relative to the starting facing.
  void SetAngles(float startingAngle, float endingAngle, bool startOutWaiting, bool startCounterclockwise);
  // Deletes the action held before.
  void SetEndTurnAction(CAction* action, bool executeEachTurn);

  void SetTurningSpeed(float degreesPerSecond) { m_turningSpeed = degreesPerSecond; }
  void SetTimeBetweenTurning(float seconds) { m_timeBetweenTurning = seconds; }
  void SetResetEachBegin(bool reset) { m_resetEachBegin = reset ? 1 : 0; }
  bool IsWaiting() const { return m_waiting != 0; }
  bool GetTurningFlag() const { return m_turningFlag != 0; }
  float GetCurrentStartAngle() const { return m_currentStartAngle; }
  float GetCurrentEndAngle() const { return m_currentEndAngle; }
  float GetCompleteTurnTime() const { return m_completeTurnTime; }
  float GetCurrentTurnTime() const { return m_currentTurnTime; }
  float GetStartingFacingAngle() const { return m_startingFacingAngle; }
  CAction* GetEndTurnAction() const;

private:
  // The seconds a turn through the angle (degrees) takes; 0 at speed 0.
  float TurnTime(float degrees) const;
  void AdvanceFrame(CLayerPart* owner, float step);
  void EndLeg();

  float m_startingAngle = -45.0f;
  float m_endingAngle = 45.0f;
  float m_turningSpeed = 10.0f;
  float m_timeBetweenTurning = 0.0f;
  std::uint8_t m_startOutWaiting = 0;
  std::uint8_t m_startCounterclockwise = 0;
  CRefString m_turnSequenceName;
  TObjectPtr<CAction> m_endTurnAction;
  std::uint8_t m_executeEachTurn = 0;
  std::uint8_t m_resetEachBegin = 1;
  float m_currentTimeToWait = 0.0f;
  float m_currentStartAngle = 0.0f;
  float m_currentEndAngle = 0.0f;
  std::uint8_t m_waiting = 1;
  std::uint8_t m_turningFlag = 0;
  float m_startingFacingAngle = kNoFacing;
  float m_completeTurnTime = 0.0f;
  float m_currentTurnTime = 0.0f;
};
