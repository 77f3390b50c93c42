#pragma once
// CExplodeOnImpact: a shot that passes through its shooter and the
// shooter's other projectiles and blows up at the first thing it hits,
// through its normal death path.

#include "ai/combat/ShotAI.h"

class CExplodeOnImpact : public CShotAI
{
  DECLARE_PERSISTENT(CExplodeOnImpact)
public:
  // True without a creator; false for the creator and for projectiles of
  // the same creator.
  bool AllowCollision(CLayerPart* owner, CLayerPart* mover, CSegment2D* collision) override;
  // A shot that has a creator moves to the contact point and takes its full
  // hit points of unavoidable damage (or dies at once without hit points).
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float firstContact) override;
};
