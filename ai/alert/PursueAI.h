#pragma once
// CPursueAI: the role by which the state machines hold the AI that chases
// their character's current target. It adds nothing; data can require it.

#include "kernel/LayerPartAI.h"

class CPursueAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CPursueAI)
};
