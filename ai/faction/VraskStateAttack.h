#pragma once
// CVraskStateAttack: the enemy fights its target while it sees it within
// weapon reach; it pursues a target that got away and runs off from one that
// came too close, or while its weapon recharges.

#include "ai/faction/VraskState.h"

class CVraskStateAttack : public CVraskState
{
  DECLARE_PERSISTENT(CVraskStateAttack)
public:
  void Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;
  bool UsesVision() override { return true; }
};

// Seconds until the owner's current energy weapon has the energy for its
// next shot; 0 when it has, when it never recharges, or for any other item.
float GetShotRechargeTime(CLayerPart* owner);
