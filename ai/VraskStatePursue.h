#pragma once
// CVraskStatePursue: the enemy follows a target beyond its weapon's reach.
// First version: the shared state behaviour only; its own properties and rules
// are still to come.

#include "ai/VraskState.h"

class CVraskStatePursue : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStatePursue)
public:
  bool UsesVision() override { return true; }
};
