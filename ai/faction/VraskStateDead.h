#pragma once
// CVraskStateDead: the enemy is dead; nothing but a forced state leaves it.
// First version: the shared state behaviour only; its own properties and rules
// are still to come.

#include "ai/faction/VraskState.h"

class CVraskStateDead : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateDead)
public:
  bool UsesVision() override { return false; }
};
