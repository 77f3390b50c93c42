#pragma once
// CSkeletonBaseAI: the base of the enemies' state-machine AIs. Other code
// recognises an enemy with a vision cone by finding this AI on its part and
// asks it how far and how wide it sees. First version: it answers the
// distance and angle it was given; the state machines that answer from
// their current state (skeleton, faction, camera) are still to come.

#include "ai/LayerPartAI.h"

class CLayerPart;

class CSkeletonBaseAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CSkeletonBaseAI)
public:
  // The distance (pixels) up to which the owner sees and the full opening
  // angle of its cone (radians); both 0 when it does not look.
  virtual void GetVisionCone(CLayerPart* owner, float& distance, float& angle);

  void SetViewCone(float distance, float angle)
  {
    m_viewDistance = distance;
    m_viewAngle = angle;
  }

private:
  float m_viewDistance = 0.0f;
  float m_viewAngle = 0.0f;
};
