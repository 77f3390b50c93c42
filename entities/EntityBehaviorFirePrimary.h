#pragma once
// CEntityBehaviorFirePrimary: fires the character's primary weapon by
// playing its discharge sequence once (the sequence's triggers fire the
// shot). It takes itself off the stack before it fires, so the play-once
// behaviour it leaves there starts in the same step; a model without the
// sequence discharges the weapon at once instead.

#include "entities/EntityBehaviorFireWeapon.h"

class CEntityBehaviorFirePrimary : public CEntityBehaviorFireWeapon
{
  DECLARE_PERSISTENT(CEntityBehaviorFirePrimary)
public:
  // Pops the stack (this behaviour is on top while it is begun), then fires
  // under the priority the behaviour ran at.
  bool Begin(CEntityAnimated* entity) override;
  // Fires from the entity's root character; nothing for any other root.
  void Fire(CEntityAnimated* entity, int priority);

private:
  // The play-once behaviour goes on the stack: pushed under the priority
  // when the stack is idle, else on top of what runs. False when there is
  // no such sequence.
  static bool PushDischargeSequence(CEntityAnimated* entity, const char* sequence, int priority);
  void DischargeAtOnce(CEntityAnimated* entity, CEntityCharacter* character);
};

// A fire-primary behaviour that carries the angle.
CEntityBehavior* CreateFirePrimaryBehavior(float angle);
