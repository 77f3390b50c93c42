#pragma once
// CVraskStateStun: the enemy is stunned. First version: the shared state
// behaviour only; its own properties and rules are still to come.

#include "ai/VraskState.h"

class CVraskStateStun : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateStun)
public:
  bool UsesVision() override { return false; }
};
