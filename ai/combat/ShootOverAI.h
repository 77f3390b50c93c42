#pragma once
// CShootOverAI: on an obstacle that shots fly over (a low crate): it stops
// everything but the parts that carry a CShotAI. It keeps no per-part state.
// A first version over CLayerPartAI: its base becomes CFlyweightLayerPartAI
// once that class is an AI.

#include "kernel/LayerPartAI.h"

class CShootOverAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CShootOverAI)
public:
  // False only for a shot; true without another part.
  bool AllowCollision(CLayerPart* owner, CLayerPart* mover, CSegment2D* collision) override;
};
