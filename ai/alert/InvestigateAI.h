#pragma once
// CInvestigateAI: the role by which the state machines hold the AI that
// takes their character to look at a point. It adds nothing; data can require it.

#include "kernel/LayerPartAI.h"

class CInvestigateAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CInvestigateAI)
};
