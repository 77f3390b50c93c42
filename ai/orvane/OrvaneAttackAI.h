#pragma once
// COrvaneAttackAI: the role of the game's own attack AIs. The faction AI's
// attack state asks IsIdle before it reconsiders its target, so that it never
// switches targets in the middle of a shot.

#include "ai/combat/AttackAI.h"

class COrvaneAttackAI : public CAttackAI
{
  DECLARE_PERSISTENT(COrvaneAttackAI)
public:
  // --- New virtual operation ---
  // True when the AI is between shots; true by default.
  virtual bool IsIdle(CLayerPart* owner);
};
