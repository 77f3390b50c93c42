#pragma once
// CStrafeAttackAI: an attack role without behaviour, kept so that data can
// name it as the base an AI must have.

#include "ai/combat/AttackAI.h"

class CStrafeAttackAI : public CAttackAI
{
  DECLARE_PERSISTENT(CStrafeAttackAI)
};
