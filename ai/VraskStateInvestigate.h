#pragma once
// CVraskStateInvestigate: the enemy goes to look at a point. First version: the
// shared state behaviour only; its own properties and rules are still to come.

#include "ai/VraskState.h"

class CVraskStateInvestigate : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateInvestigate)
public:
  bool UsesVision() override { return true; }
};
