#pragma once
// CVraskStateTargetLost: stands for the target event in transitions; never
// current. First version: the shared state behaviour only; its own properties
// and rules are still to come.

#include "ai/faction/VraskState.h"

class CVraskStateTargetLost : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateTargetLost)
public:
  bool UsesVision() override { return true; }
};
