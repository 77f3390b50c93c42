#pragma once
// CGoHomeAI: walks its owner back to its home and turns it to the facing it
// started with, then reports "AI Done". An owner already within 5 pixels of
// home only turns.

#include "ai/patrol/PatrolBaseAI.h"
#include "entities/EntityBehaviorMoveToPos.h"
#include "entities/EntityBehaviorTurnToAngle.h"

#include <cstdint>

class CNamedList;

class CGoHomeAI : public CPatrolBaseAI
{
  DECLARE_PERSISTENT(CGoHomeAI)
public:
  enum EState : std::int32_t {
    StateGoingHome = 0,
    StateTurning = 1,
    StateDone = 2,
    StateEnd = 3,
  };

  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;

  static CNamedList* GetStateList();

  EState GetState() const { return static_cast<EState>(m_state); }
  CEntityBehaviorMoveToPos& GetMoveBehavior() { return m_move; }
  CEntityBehaviorTurnToAngle& GetTurnBehavior() { return m_turn; }

private:
  void StartTurn(CEntityAnimated* entity);

  CEntityBehaviorTurnToAngle m_turn;
  CEntityBehaviorMoveToPos m_move;
  std::int32_t m_state = StateGoingHome;
};
