#pragma once
// CSameAsParentAI: for an entity that rides on another (a child part), plays
// the parent's sequence at the parent's frame and facing, so that the two
// animate as one. A child whose model lacks the parent's sequence hides
// until the parent plays one it has.

#include "kernel/LayerPartAI.h"

class CSameAsParentAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CSameAsParentAI)
public:
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
};
