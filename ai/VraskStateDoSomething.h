#pragma once
// CVraskStateDoSomething: the enemy goes where it was sent. First version: the
// shared state behaviour only; its own properties and rules are still to come.

#include "ai/VraskState.h"

class CVraskStateDoSomething : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateDoSomething)
public:
  bool UsesVision() override { return true; }
};
