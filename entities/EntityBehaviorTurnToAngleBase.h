#pragma once
// CEntityBehaviorTurnToAngleBase: what every turning and moving behaviour
// shares. A turning entity is not Stationary: the bit is taken away while the
// behaviour runs and given back, as it was at Begin, when it ends.

#include "entities/EntityBehavior.h"

#include <cstdint>

class CEntityBehaviorTurnToAngleBase : public CEntityBehavior
{
  DECLARE_PERSISTENT(CEntityBehaviorTurnToAngleBase)
public:
  // Turns closer than this (radians) are done.
  static constexpr float kCloseEnough = 0.1f;

  bool Begin(CEntityAnimated* entity) override;
  // Sets the saved bits again; the behaviour stays alive (a stack deletes
  // what it took, a holder keeps what it holds).
  void End(CEntityAnimated* entity) override;

  // Angles wrapped once into [0, 2 pi) and [-pi, pi].
  static float WrapOnceIntoTurn(float radians);
  static float WrapOnceIntoHalfTurns(float radians);

  std::uint32_t GetOldStationaryFlag() const { return m_oldStationaryFlag; }

protected:
  // One step of at most the model's turn speed from the facing toward the
  // goal (already wrapped into a turn); answers the new facing, or the old one
  // for an entity whose model cannot be loaded.
  static float TurnStep(CEntityAnimated* entity, float goal, float step);
  void RestoreStationary(CEntityAnimated* entity);

  std::uint32_t m_oldStationaryFlag = 0;
};
