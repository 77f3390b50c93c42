#pragma once
// CRechargeStateAI: the kind of AI the faction AI's recharge state runs while
// its entity recovers; it exists so that the slot can name it.

#include "kernel/LayerPartAI.h"

class CRechargeStateAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CRechargeStateAI)
};
