#pragma once
// COrvaneStandGroundAttackAI: the game's attack from where the character
// stands, through the weapon behaviour (raise the arm, fire, recover). It is
// idle only between shots.

#include "ai/orvane/OrvaneAttackAI.h"
#include "entities/ShootWeaponBehavior.h"

class COrvaneStandGroundAttackAI : public COrvaneAttackAI
{
  DECLARE_PERSISTENT(COrvaneStandGroundAttackAI)
public:
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;
  bool IsIdle(CLayerPart* owner) override;

  CShootWeaponBehavior& GetBehavior() { return m_behavior; }

private:
  CShootWeaponBehavior m_behavior;
};
