#pragma once
// CVraskStateAny: the restart state: it hands over to Patrol at its first
// update.

#include "ai/faction/VraskState.h"

class CVraskStateAny : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateAny)
public:
  bool UsesVision() override { return true; }
  void Update(CLayerPart* owner, float step) override;
};
