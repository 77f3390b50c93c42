#pragma once
// CEndRechargeStateAI: the kind of AI the faction AI runs when recharging
// ends; it exists so that the slot can name it.

#include "kernel/LayerPartAI.h"

class CEndRechargeStateAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CEndRechargeStateAI)
};
