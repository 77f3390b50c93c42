#pragma once
// CBounceAI: an activity of movable entities (one instance serves every
// entity of a model): an entity that has sunk below the ground is put back
// above it, and its fall turns into a rise damped by "Bounce Dampen".

#include "kernel/LayerPartAI.h"

class CBounceAI : public CFlyweightLayerPartAI
{
  DECLARE_PERSISTENT(CBounceAI)
public:
  void Update(CLayerPart* owner, float step) override;

  void SetBounceDampen(float share) { m_bounceDampen = share; }

private:
  float m_bounceDampen = 0.5f;
};
