#pragma once
// CShootEntityBehavior: the shooting of the attack AIs, which embed one and
// poll it every step: it fires the focused primary weapon whenever the
// weapon is ready and the target lies within its shoot angle, by playing the
// weapon's discharge sequence once (whose triggers fire the shot) or, for a
// model without it, by discharging at once.

#include "core/ObjectProperties.h"
#include "entities/EntityBehavior.h"

class CEntityBehaviorPlaySequenceOnce;

class CShootEntityBehavior : public CEntityBehavior
{
  DECLARE_PERSISTENT(CShootEntityBehavior)
public:
  CShootEntityBehavior();
  ~CShootEntityBehavior() override;

  bool Begin(CEntityAnimated*) override { return true; }
  // True while a shoot sequence plays; false once it ended, and after every
  // try to fire.
  bool Update(float step, CEntityAnimated* entity) override;
  void DrawDebug(CEntityAnimated* entity, CFrameInterface* frame) override;

  // --- New virtual operation ---
  virtual void Shoot(CEntityAnimated* entity, const char* sequenceName);

  bool HoldsSequence() const;

  // The focused primary weapon's shoot angle around the facing, as an arc.
  static void DrawShootAngle(CEntityAnimated* entity, CFrameInterface* frame);

private:
  // Fires when the weapon is ready and the target within its angle.
  void TryToFire(CEntityAnimated* entity);
  void DischargeAtOnce(CEntityAnimated* entity);

  TObjectPtr<CEntityBehaviorPlaySequenceOnce> m_playSequence;
};
