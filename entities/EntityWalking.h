#pragma once
// CEntityWalking: a character that walks, runs or crouches. The move and
// firing behaviours set and read its movement speed and its two firing
// flags. Damaging ground hurts it even while it is not Active.

#include "entities/EntityCharacter.h"

#include <cstdint>

class CEntityWalking : public CEntityCharacter
{
  DECLARE_PERSISTENT(CEntityWalking)
public:
  enum EMovementSpeed : std::int32_t { MovementWalk = 0, MovementRun = 1, MovementCrouch = 2 };

  void Update(float step) override { UpdateOnGround(step); }

  EMovementSpeed GetMovementSpeed() const { return static_cast<EMovementSpeed>(m_movementSpeed); }
  void SetMovementSpeed(EMovementSpeed speed) { m_movementSpeed = speed; }
  bool IsWaitingForDischarge() const { return m_waitingForDischarge != 0; }
  void SetWaitingForDischarge(bool waiting) { m_waitingForDischarge = waiting ? 1 : 0; }
  bool IsStillShooting() const { return m_stillShooting != 0; }
  void SetStillShooting(bool shooting) { m_stillShooting = shooting ? 1 : 0; }

  // "Walk", "Run", "Crouch".
  static CNamedList* GetMovementSpeedList();

private:
  std::uint8_t m_waitingForDischarge = 0;
  std::uint8_t m_stillShooting = 0;
  std::int32_t m_movementSpeed = MovementWalk;
};
