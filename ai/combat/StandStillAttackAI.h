#pragma once
// CStandStillAttackAI: fights from where the character stands: it keeps the
// weapon pointed at the current target and shoots.

#include "ai/combat/AttackAI.h"
#include "entities/PointWeaponAtTargetEntityBehavior.h"
#include "entities/ShootEntityBehavior.h"

class CStandStillAttackAI : public CAttackAI
{
  DECLARE_PERSISTENT(CStandStillAttackAI)
public:
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  // A walking owner runs while it fights.
  static void SetRunningSpeed(CLayerPart* owner);

  CShootEntityBehavior& GetShootBehavior() { return m_shoot; }
  CPointWeaponAtTargetEntityBehavior& GetTurnBehavior() { return m_turn; }

private:
  CShootEntityBehavior m_shoot;
  CPointWeaponAtTargetEntityBehavior m_turn;
};
