#pragma once
// CEntityBehaviorFireSecondary: throws the character's secondary item (a
// grenade): its projectile starts at the thrower's centre with the thrower's
// velocity. It takes itself off the stack before it throws.

#include "entities/EntityBehaviorFireWeapon.h"

class CInventoryItem;
class CInventoryItemDefinition;
class CLayerPart;

class CEntityBehaviorFireSecondary : public CEntityBehaviorFireWeapon
{
  DECLARE_PERSISTENT(CEntityBehaviorFireSecondary)
public:
  // False for an entity that is not a character.
  bool Begin(CEntityAnimated* entity) override;
  void Fire(CEntityCharacter* character);

private:
  // The projectile is made and placed before anything is paid, so an item
  // whose projectile cannot be made costs nothing.
  void Throw(CEntityCharacter* character, CInventoryItem& item, CInventoryItemDefinition& definition);
  // A projectile of the definition's model at the character's centre; none
  // when it cannot be made or placed.
  static CLayerPart* LaunchProjectile(CEntityCharacter* character, const CInventoryItemDefinition& definition);
  static void Pay(CEntityCharacter* character, const CInventoryItemDefinition& definition);
};
