#pragma once
// CVraskStateRecharge: the enemy stands at home recharging. It shows no vision
// cone unless it is set to end at once (time 0). First version: the shared
// state behaviour only; its own properties and rules are still to come.

#include "ai/VraskState.h"

class CVraskStateRecharge : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateRecharge)
public:
  bool UsesVision() override { return m_timeToRecharge == 0.0f; }
  // Seconds to recharge; -1 until something ends the recharge.
  float GetTimeToRecharge() const { return m_timeToRecharge; }
  void SetTimeToRecharge(float seconds) { m_timeToRecharge = seconds; }

private:
  float m_timeToRecharge = -1.0f;
};
