#pragma once
// CChaseInvestigateAI: takes a character to its point of interest (its
// targeting point, which the state machine sets), turns it towards the point
// and runs the "Investigate AI" there for "Time To Investigate" seconds; then
// it reports "CDoneInvestigatingMessage" at every update until the state
// machine switches. On arrival it first offers "CFailedTargetMessage", so
// that a state machine that knows better can take over.

#include "ai/alert/InvestigateAI.h"
#include "core/ObjectProperties.h"
#include "entities/EntityBehaviorMoveToPos.h"
#include "entities/EntityBehaviorTurnToAngle.h"

#include <cstdint>

class CNamedList;

class CChaseInvestigateAI : public CInvestigateAI
{
  DECLARE_PERSISTENT(CChaseInvestigateAI)
public:
  enum EState : std::int32_t {
    StateChasing = 0,
    StateTurningToInvestigate = 1,
    StateInvestigating = 2,
    StateGoingHome = 3,
    StateTurning = 4,
    StateDone = 5,
    StateIdle = 6,
  };

  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  // Plans the way to the point of interest again once "Next Try To Move" has
  // run out.
  void ChaseStep(CLayerPart* owner, float step);

  static CNamedList* GetStateList();

  EState GetState() const { return static_cast<EState>(m_state); }
  void SetState(EState state) { m_state = state; }
  CEntityBehaviorMoveToPos& GetMoveBehavior() { return m_move; }
  CEntityBehaviorTurnToAngle& GetTurnBehavior() { return m_turn; }
  CLayerPartAI* GetInvestigateAI() const { return m_investigateAI.Get(); }
  void SetInvestigateAI(CLayerPartAI* ai) { m_investigateAI.Reset(ai); }
  float GetNextTryToMove() const { return m_nextTryToMove; }
  float GetCountToInvestigate() const { return m_countToInvestigate; }
  void SetTimeToInvestigate(float seconds) { m_timeToInvestigate = seconds; }
  void SetRadiusToInvestigatePoint(float radius) { m_radiusToInvestigatePoint = radius; }
  const SFloatPair& GetPointOfInterest() const { return m_point; }

private:
  void TakePointOfInterest(CLayerPart* owner);
  // Still walking and not yet within the radius of the point.
  bool IsOnTheWay(CLayerPart* owner, bool walking) const;
  void Chase(CLayerPart* owner, float step);
  void UpdateGoingHome(CLayerPart* owner, float step);
  void UpdateTurning(CLayerPart* owner, float step);

  CEntityBehaviorMoveToPos m_move;
  CEntityBehaviorTurnToAngle m_turn;
  float m_playRatio = 0.0f;
  float m_nextTryToMove = 0.0f;
  float m_timeToInvestigate = 5.0f;
  float m_countToInvestigate = 0.0f;
  float m_radiusToInvestigatePoint = 0.0f;
  std::uint8_t m_runToInvestigate = 1;
  std::int32_t m_state = StateChasing;
  TObjectPtr<CLayerPartAI> m_investigateAI;
  // Not saved: taken from the targeting point again at every chase.
  SFloatPair m_point{0.0f, 0.0f};
};
