#pragma once
// CVraskStateAlert: the enemy has noticed something and waits before it reacts.
// First version: the shared state behaviour only; its own properties and rules
// are still to come.

#include "ai/VraskState.h"

class CVraskStateAlert : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateAlert)
public:
  bool UsesVision() override { return true; }
};
