#pragma once
// CEntityBehaviorFireWeapon: the base of the behaviours that make a
// character use the item in focus of one of its inventory types. On its own
// it does nothing and finishes at its first update. It also holds the dry
// fire both firing behaviours share: an item that cannot be used moves the
// focus on when it is out of ammunition, and the player's lead character
// hears "Dryfire.wav".

#include "entities/EntityBehavior.h"

class CEntityCharacter;

class CEntityBehaviorFireWeapon : public CEntityBehavior
{
  DECLARE_PERSISTENT(CEntityBehaviorFireWeapon)
public:
  static constexpr const char* kDryFireSound = "Dryfire.wav";
  // The wait before the focus moves on from an empty weapon.
  static constexpr float kFocusCycleDelay = 0.33f;

  // Saved with the behaviour; the firing does not aim at it.
  float GetAngleToFire() const { return m_angleToFire; }
  void SetAngleToFire(float angle) { m_angleToFire = angle; }

protected:
  // The item of the inventory type could not be used.
  static void DryFire(CEntityCharacter* character, int inventoryType);

private:
  static void PlayDryFireSoundFor(CEntityCharacter* character);

  float m_angleToFire = -1.0f;
};
