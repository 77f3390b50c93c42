#pragma once
// CVraskStateTargetLost: stands for the target event in transitions; never
// current, so the shared state behaviour is all it has.

#include "ai/faction/VraskState.h"

class CVraskStateTargetLost : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateTargetLost)
public:
  bool UsesVision() override { return true; }
};
