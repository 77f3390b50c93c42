#pragma once
// CVraskStateInactive: the enemy is switched off. First version: the shared
// state behaviour only; its own properties and rules are still to come.

#include "ai/VraskState.h"

class CVraskStateInactive : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateInactive)
public:
  bool UsesVision() override { return false; }
};
