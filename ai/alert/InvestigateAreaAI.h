#pragma once
// CInvestigateAreaAI: the role of an AI that searches the area around the
// point where its character stands. It adds nothing; data can require it.

#include "kernel/LayerPartAI.h"

class CInvestigateAreaAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CInvestigateAreaAI)
};
