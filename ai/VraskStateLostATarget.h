#pragma once
// CVraskStateLostATarget: the enemy decides what to do when its target is gone.
// First version: the shared state behaviour only; its own properties and rules
// are still to come.

#include "ai/VraskState.h"

class CVraskStateLostATarget : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateLostATarget)
public:
  bool UsesVision() override { return true; }
};
