#pragma once
// CInactiveAI: the role of the AI a faction character runs while it is
// inactive. It adds nothing; data can require it.

#include "kernel/LayerPartAI.h"

class CInactiveAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CInactiveAI)
};
