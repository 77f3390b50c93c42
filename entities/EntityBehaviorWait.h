#pragma once
// CEntityBehaviorWait: holds its entity's stack for "Num Seconds"; the base
// of the timed behaviours. The time is tested before it is added, so a wait
// of n seconds at a fixed step t runs the smallest k steps with k t >= n and
// finishes at step k + 1.

#include "entities/EntityBehavior.h"

class CEntityBehaviorWait : public CEntityBehavior
{
  DECLARE_PERSISTENT(CEntityBehaviorWait)
public:
  bool Update(float step, CEntityAnimated* entity) override;

  float GetNumSeconds() const { return m_numSeconds; }
  void SetNumSeconds(float seconds) { m_numSeconds = seconds; }
  float GetSecondsTransitioned() const { return m_secondsTransitioned; }
  void SetSecondsTransitioned(float seconds) { m_secondsTransitioned = seconds; }

protected:
  // The wait's own step: false once the time has run.
  bool Advance(float step);

  float m_numSeconds = 1.0f;
  float m_secondsTransitioned = 0.0f;
};

CEntityBehavior* CreateWaitBehavior(float seconds);
