#pragma once
// CVraskStateInvestigateDeadBody: the enemy goes to look at a dead body it
// saw. A living target in sight takes over at once; when the body cannot be
// reached the enemy returns to what it did before.

#include "ai/faction/VraskState.h"

class CVraskStateInvestigateDeadBody : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateInvestigateDeadBody)
public:
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override { DrawSubAIDebug(owner, frame); }
  bool UsesVision() override { return true; }
};
