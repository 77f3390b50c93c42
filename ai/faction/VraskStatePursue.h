#pragma once
// CVraskStatePursue: the target is beyond weapon reach; the enemy chases it
// until it can fight again or loses it.

#include "ai/faction/VraskState.h"

class CVraskStatePursue : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStatePursue)
public:
  void Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;
  bool UsesVision() override { return true; }
};
