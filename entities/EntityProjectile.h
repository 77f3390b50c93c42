#pragma once
// CEntityProjectile: the movable entity of shots, thrown objects and
// particles. It lives for its shot duration; when that runs out it is
// destroyed through the damage path (so that its death behaviour and
// explosion happen), or, without hit points, simply dies. Its sweeps meet
// only Full Height parts.

#include "entities/EntityMovable.h"

class CEntityProjectile : public CEntityMovable
{
  DECLARE_PERSISTENT(CEntityProjectile)
public:
  CEntityProjectile();
  ~CEntityProjectile() override;

  // Every property to its default; the remaining life becomes the duration.
  void ResetProperties() override;
  // Only while Active. A life that runs out ends the step; a life of 0 or
  // below at the start never runs out.
  void Update(float step) override;
  bool GetMotion(CSegment2D& motion) override;

  float GetShotDuration() const { return m_shotDuration; }
  void SetShotDuration(float seconds) { m_shotDuration = seconds; }
  float GetRemainingLife() const { return m_remainingLife; }
  void SetRemainingLife(float seconds) { m_remainingLife = seconds; }
  float GetMaxAcceleration() const { return m_maxAcceleration; }
  void SetMaxAcceleration(float acceleration) { m_maxAcceleration = acceleration; }

private:
  void Expire();

  float m_maxAcceleration = 0.0f;
  float m_shotDuration = 0.0f;
  float m_remainingLife = 0.0f;
};
