#pragma once
// CVraskStateEndRecharge: the enemy steps out of its recharge place. First
// version: the shared state behaviour only; its own properties and rules are
// still to come.

#include "ai/VraskState.h"

class CVraskStateEndRecharge : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateEndRecharge)
public:
  bool UsesVision() override { return true; }
};
