#pragma once
// CVraskStateAlert: the enemy has noticed something and waits before it
// reacts; a target that comes close cuts the wait short, one that is there but
// unseen ends it at once.

#include "ai/faction/VraskState.h"

class CVraskStateAlert : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateAlert)
public:
  void Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;
  bool UsesVision() override { return true; }

  float GetCountdown() const { return m_countdown; }

private:
  float m_alertTime = 1.0f;
  std::int32_t m_nextState = 4;
  // Run time only.
  float m_countdown = 0.0f;
};
