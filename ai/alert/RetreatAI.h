#pragma once
// CRetreatAI: the role by which the retreat states of the state machines
// hold the AI that takes their character away from its target. It adds
// nothing; the concrete retreat AIs derive from it.

#include "kernel/LayerPartAI.h"

class CRetreatAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CRetreatAI)
};
