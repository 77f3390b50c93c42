#pragma once
// CAttackAI: the role by which the state machines hold the AI that fights their
// character's current target. It adds nothing; data can require it of an AI.

#include "kernel/LayerPartAI.h"

class CAttackAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CAttackAI)
};
