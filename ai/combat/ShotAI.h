#pragma once
// CShotAI: tags its part as a shot. Obstacles that shots fly over
// (CShootOverAI) and the trigger AIs' projectile test recognise shots by it;
// the game attaches one to every beam. It keeps no per-part state.
// One instance may serve every part of a model's activity list.

#include "kernel/LayerPartAI.h"

class CShotAI : public CFlyweightLayerPartAI
{
  DECLARE_PERSISTENT(CShotAI)
public:
  // Whether the part carries a shot AI (or one derived from it).
  static bool IsShot(CLayerPart* part);
};
