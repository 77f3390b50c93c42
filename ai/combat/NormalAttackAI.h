#pragma once
// CNormalAttackAI: shoots like the stand-still attack and, with a "Move/Min
// Attack Distance", keeps that distance to its target: it backs away from a
// target that comes nearer and closes in on one that stays further off.
// Without a current target, or with one that is not an animated entity, it
// does not move.

#include "ai/combat/AttackAI.h"
#include "core/ObjectProperties.h"
#include "entities/EntityBehaviorMoveToPos.h"
#include "entities/PointWeaponAtTargetEntityBehavior.h"
#include "entities/ShootEntityBehavior.h"

class CNormalAttackAI : public CAttackAI
{
  DECLARE_PERSISTENT(CNormalAttackAI)
public:
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  CEntityBehaviorMoveToPos* GetMoveBehavior() const { return m_move.Get(); }
  float GetMinAttackDistance() const { return m_minAttackDistance; }
  void SetMinAttackDistance(float distance) { m_minAttackDistance = distance; }

private:
  bool KeepsDistance() const { return m_move.Get() != nullptr && m_minAttackDistance != 0.0f; }

  CShootEntityBehavior m_shoot;
  CPointWeaponAtTargetEntityBehavior m_turn;
  TObjectPtr<CEntityBehaviorMoveToPos> m_move;
  float m_minAttackDistance = 0.0f;
};
