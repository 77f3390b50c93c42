#pragma once
// CIgnoreParentAI: keeps a projectile from hitting the part that fired it,
// which it starts inside of. Every shot action gives one to its projectile.

#include "kernel/LayerPartAI.h"

class CIgnoreParentAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CIgnoreParentAI)
public:
  // The collision pass asks every AI of the moving part.
  bool AllowCollision(CLayerPart* owner, CLayerPart* other, CSegment2D* collision) override;

  // --- New virtual operation ---
  // False exactly for the part that created the owner; a projectile of no
  // creator refuses nothing.
  virtual bool AllowsContactWith(CLayerPart* owner, CLayerPart* other);
};
