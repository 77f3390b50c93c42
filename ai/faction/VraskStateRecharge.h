#pragma once
// CVraskStateRecharge: the enemy stands at home recharging, blind, until its
// time runs out (a negative time never does) or a hit, a call to investigate
// or an order to go somewhere cuts it short. Set to end at once (time 0) it
// keeps its vision cone.

#include "ai/faction/VraskState.h"

class CVraskStateRecharge : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateRecharge)
public:
  void Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override { DrawSubAIDebug(owner, frame); }
  bool UsesVision() override { return m_timeToRecharge == 0.0f; }

  // Seconds to recharge; -1 until something ends the recharge.
  float GetTimeToRecharge() const { return m_timeToRecharge; }
  void SetTimeToRecharge(float seconds) { m_timeToRecharge = seconds; }
  float GetCurrentRechargeTime() const { return m_currentRechargeTime; }

private:
  float m_timeToRecharge = -1.0f;
  float m_currentRechargeTime = 0.0f;
};
