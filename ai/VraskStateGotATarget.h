#pragma once
// CVraskStateGotATarget: the enemy decides what to do about what it noticed.
// First version: the shared state behaviour only; its own properties and rules
// are still to come.

#include "ai/VraskState.h"

class CVraskStateGotATarget : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateGotATarget)
public:
  bool UsesVision() override { return true; }
};
