#pragma once
// CVraskStateDead: the enemy is dead; nothing but a forced state leaves it.
// It has nothing of its own: the shared state behaviour, blind.

#include "ai/faction/VraskState.h"

class CVraskStateDead : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateDead)
public:
  bool UsesVision() override { return false; }
};
