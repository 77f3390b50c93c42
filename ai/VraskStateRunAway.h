#pragma once
// CVraskStateRunAway: the enemy backs away from a target that came too close.
// First version: the shared state behaviour only; its own properties and rules
// are still to come.

#include "ai/VraskState.h"

class CVraskStateRunAway : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateRunAway)
public:
  bool UsesVision() override { return true; }
};
