#pragma once
// CVraskStateRunAway: the enemy runs off for a moment (its target came too
// close, or its weapon is recharging) and then fights again.

#include "ai/faction/VraskState.h"

class CVraskStateRunAway : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateRunAway)
public:
  void Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;
  bool UsesVision() override { return true; }
};
