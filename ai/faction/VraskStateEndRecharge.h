#pragma once
// CVraskStateEndRecharge: the enemy steps out of its recharge place after a
// short random pause (so that neighbours do not move as one), and goes on to
// wherever the last call during the walk pointed it; without a call, to the
// target decision.

#include "ai/faction/VraskState.h"

#include <cstdint>

class CVraskStateEndRecharge : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateEndRecharge)
public:
  void Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override { DrawSubAIDebug(owner, frame); }
  bool UsesVision() override { return true; }

  std::int32_t GetNextState() const { return m_nextState; }
  float GetStartDelay() const { return m_startDelay; }

private:
  std::int32_t m_nextState = 4;
  float m_startDelay = 0.0f;
};
