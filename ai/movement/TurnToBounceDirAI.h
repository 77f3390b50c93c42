#pragma once
// CTurnToBounceDirAI: a bouncing shot (a laser bolt) that passes through its
// shooter and, after each bounce, faces the way it now flies, with a
// ricochet sound.

#include "ai/combat/ShotAI.h"

class CTurnToBounceDirAI : public CShotAI
{
  DECLARE_PERSISTENT(CTurnToBounceDirAI)
public:
  // False for the shot's creator, true for everything else.
  bool AllowCollision(CLayerPart* owner, CLayerPart* mover, CSegment2D* collision) override;
  // Only for a shot an entity fired: "Laser Bounce.wav" at the shot, then it
  // turns to its velocity.
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float firstContact) override;
};
