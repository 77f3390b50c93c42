#pragma once
// CSkeletonBaseAI: the base of the enemies' state-machine AIs (the skeleton,
// the faction AI, the security camera). Other code recognises an enemy with a
// vision cone by finding this AI on its part and asks it how far and how wide
// it sees.

#include "kernel/LayerPartAI.h"

class CLayerPart;

class CSkeletonBaseAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CSkeletonBaseAI)
public:
  // The distance (pixels) up to which the owner sees and the full opening
  // angle of its cone (radians).
  virtual void GetVisionCone(CLayerPart* owner, float& distance, float& angle) = 0;
};
