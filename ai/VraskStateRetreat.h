#pragma once
// CVraskStateRetreat: the enemy withdraws when its health runs low. First
// version: the shared state behaviour only; its own properties and rules are
// still to come.

#include "ai/VraskState.h"

class CVraskStateRetreat : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateRetreat)
public:
  bool UsesVision() override { return true; }
};
