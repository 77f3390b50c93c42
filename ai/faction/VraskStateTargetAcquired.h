#pragma once
// CVraskStateTargetAcquired: stands for the target event in transitions; never
// current. First version: the shared state behaviour only; its own properties
// and rules are still to come.

#include "ai/faction/VraskState.h"

class CVraskStateTargetAcquired : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateTargetAcquired)
public:
  bool UsesVision() override { return true; }
};
