#pragma once
// COrvaneAlertAI: the abstract base of the alert reactions that the faction
// AI's alert state runs on its entity.

#include "kernel/LayerPartAI.h"

class COrvaneAlertAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(COrvaneAlertAI)
};
