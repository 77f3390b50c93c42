#pragma once
// CEntityFlying: a character that flies, with the largest acceleration its
// movers may give it. It keeps the character's update: the ground never
// hurts it.

#include "entities/EntityCharacter.h"

class CEntityFlying : public CEntityCharacter
{
  DECLARE_PERSISTENT(CEntityFlying)
public:
  float GetMaxAcceleration() const { return m_maxAcceleration; }
  void SetMaxAcceleration(float acceleration) { m_maxAcceleration = acceleration; }

private:
  float m_maxAcceleration = 0.0f;
};
