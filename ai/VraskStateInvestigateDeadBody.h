#pragma once
// CVraskStateInvestigateDeadBody: the enemy goes to look at a dead body. First
// version: the shared state behaviour only; its own properties and rules are
// still to come.

#include "ai/VraskState.h"

class CVraskStateInvestigateDeadBody : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateInvestigateDeadBody)
public:
  bool UsesVision() override { return true; }
};
