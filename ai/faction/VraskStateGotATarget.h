#pragma once
// CVraskStateGotATarget: the enemy decides, at its first update, what to do
// about what it noticed: fight a seen target, look where it was, look at a
// body, or go back to patrolling.
#include "ai/faction/VraskState.h"

class CVraskStateGotATarget : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateGotATarget)
public:
  void Update(CLayerPart* owner, float step) override;

  bool UsesVision() override { return true; }

private:
  std::int32_t m_acquiredATarget = 7;
  std::int32_t m_hadATarget = 10;
  std::int32_t m_deadBody = 11;
  std::int32_t m_default = 3;
};
