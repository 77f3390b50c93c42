#pragma once
// CShootOverAI: on an obstacle that shots fly over (a low crate): it stops
// everything but the parts that carry a CShotAI. It keeps no per-part state.
// One instance may serve every part of a model's activity list.

#include "kernel/LayerPartAI.h"

class CShootOverAI : public CFlyweightLayerPartAI
{
  DECLARE_PERSISTENT(CShootOverAI)
public:
  // False only for a shot; true without another part.
  bool AllowCollision(CLayerPart* owner, CLayerPart* mover, CSegment2D* collision) override;
};
