#pragma once
// CVraskStateAttack: the enemy fights its target. First version: the shared
// state behaviour only; its own properties and rules are still to come.

#include "ai/VraskState.h"

class CVraskStateAttack : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateAttack)
public:
  bool UsesVision() override { return true; }
};
