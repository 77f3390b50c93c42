#pragma once
// CVraskStateRetreat: the badly hurt enemy falls back (through its sub-AI, when
// it has one) until its health has recovered above the retreat threshold.

#include "ai/faction/VraskState.h"

class CVraskStateRetreat : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateRetreat)
public:
  void Update(CLayerPart* owner, float step) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;
  bool UsesVision() override { return true; }
};
