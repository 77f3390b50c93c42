#pragma once
// CRechargeHealthAI: heals its entity at a steady rate while the faction AI
// lets it recharge; it never ends by itself.

#include "ai/combat/RechargeStateAI.h"

class CRechargeHealthAI : public CRechargeStateAI
{
  DECLARE_PERSISTENT(CRechargeHealthAI)
public:
  void Update(CLayerPart* owner, float step) override;

  void SetHitPointsPerSecond(float rate) { m_hitPoints = rate; }

private:
  float m_hitPoints = 0.0f;
};
