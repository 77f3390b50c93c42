#pragma once
// CVraskStatePatrol: the enemy walks its patrol and looks for targets. First
// version: the shared state behaviour only; its own properties and rules are
// still to come.

#include "ai/VraskState.h"

class CVraskStatePatrol : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStatePatrol)
public:
  bool UsesVision() override { return true; }
};
