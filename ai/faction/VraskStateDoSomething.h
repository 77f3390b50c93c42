#pragma once
// CVraskStateDoSomething: the enemy goes where it was sent and does what its
// sub-AI does there. A target in sight or any noise not made by an ally
// takes it away from that; without a sub-AI, or when the place cannot be
// reached, it goes back to what it did before.

#include "ai/faction/VraskState.h"

class CVraskStateDoSomething : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateDoSomething)
public:
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;
  bool UsesVision() override { return true; }

private:
  // Any noise whose maker is none or a live stranger: its point is looked
  // at; true when a state was requested.
  bool Listen(CLayerPart* owner);
};
