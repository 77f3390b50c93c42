#pragma once
// CVraskStateTargetAcquired: stands for the target event in transitions; never
// current, so the shared state behaviour is all it has.

#include "ai/faction/VraskState.h"

class CVraskStateTargetAcquired : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateTargetAcquired)
public:
  bool UsesVision() override { return true; }
};
