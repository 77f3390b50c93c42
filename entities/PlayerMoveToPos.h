#pragma once
// CPlayerMoveToPos: carries out a player's move order for one team member. It
// walks the member to the clicked point with an embedded move behaviour,
// plans the route again every half second so that it follows doors that open
// and characters that move, and stops short when another character already
// stands on the point.

#include "core/ObjectProperties.h"
#include "core/ScalarProperties.h"
#include "entities/EntityBehaviorIdle.h"
#include "entities/EntityBehaviorMoveToPos.h"

class CPlayerMoveToPos : public CEntityBehavior
{
  DECLARE_PERSISTENT(CPlayerMoveToPos)
public:
  // Seconds between two plans of the route.
  static constexpr float kReplanInterval = 0.5f;

  bool Begin(CEntityAnimated* entity) override;
  bool CanInterrupt(int argument) override { return m_move.CanInterrupt(argument); }
  bool Update(float step, CEntityAnimated* entity) override;
  // The move's End: its saved Stationary bits come back.
  void End(CEntityAnimated* entity) override { m_move.End(entity); }
  void DrawDebug(CEntityAnimated* entity, CFrameInterface* frame) override { m_move.DrawDebug(entity, frame); }

  CEntityBehaviorMoveToPos& GetMove() { return m_move; }
  CEntityBehaviorIdle* GetIdle() const { return m_idle.Get(); }
  void SetIdle(CEntityBehavior* idle) { m_idle.Reset(idle); }
  const SFloatPair& GetFinalPos() const { return m_finalPos; }
  void SetFinalPos(const SFloatPair& point) { m_finalPos = point; }
  float GetTimeToCheckMove() const { return m_timeToCheckMove; }
  // How many times the route was planned again (tests watch the rhythm).
  int GetReplanCount() const { return m_replanCount; }

private:
  void Replan(CEntityAnimated* entity);
  // A character stands on the destination and the entity is near it.
  bool StopsShortOfCharacter(CEntityAnimated* entity) const;

  CEntityBehaviorMoveToPos m_move;
  float m_timeToCheckMove = 0.0f;
  TObjectPtr<CEntityBehaviorIdle> m_idle;
  SFloatPair m_moveToPos{0.0f, 0.0f};
  SFloatPair m_finalPos{0.0f, 0.0f};
  int m_replanCount = 0;
};

// The behaviour for a move order; none when the destination is refused or
// cannot be reached.
CPlayerMoveToPos* CreatePlayerMoveToPos(CEntityAnimated* entity, const SFloatPair& destination, float playRatio,
                                        bool smooth, bool noPathFinding);
