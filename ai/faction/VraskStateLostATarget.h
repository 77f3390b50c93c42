#pragma once
// CVraskStateLostATarget: the target is gone; at its first update the enemy
// either looks where it last was or goes back to patrolling.
#include "ai/faction/VraskState.h"

class CVraskStateLostATarget : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateLostATarget)
public:
  void Update(CLayerPart* owner, float step) override;

  bool UsesVision() override { return true; }

private:
  std::int32_t m_hadATarget = 10;
  std::int32_t m_default = 3;
};
