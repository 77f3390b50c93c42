#pragma once
// CVraskStatePaused: runs instead of the current state while the actor is
// paused. First version: the shared state behaviour only; its own properties
// and rules are still to come.

#include "ai/VraskState.h"

class CVraskStatePaused : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStatePaused)
public:
  bool UsesVision() override { return true; }
};
