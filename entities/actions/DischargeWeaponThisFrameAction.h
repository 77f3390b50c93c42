#pragma once
// CDischargeWeaponThisFrameAction: fires, once, the weapon focused in the
// trigger character's primary (or secondary) inventory type: it pays the
// ammunition or battery energy (player characters only), then strikes at the
// point its offsets name in front of the character (weapons with a strike
// damage) or launches one projectile per projectile description from the
// muzzle, with a flash, the shot sound, the reuse delay and a discharge
// notice to the active parts around. The characters' own fire behaviours
// build transient ones in code; map scripts and item definitions may hold
// one. The inventory's count of primary shots, which nothing reads, is not
// kept.

#include "entities/actions/PositionedAction.h"

#include <cstdint>

class CEntityCharacter;
class CInventoryItem;
class CInventoryItemDefinition;

class CDischargeWeaponThisFrameAction : public CPositionedAction
{
  DECLARE_PERSISTENT(CDischargeWeaponThisFrameAction)
public:
  // The trigger part's root must be a character with an inventory whose
  // chosen type has a focused item with a definition; otherwise nothing is
  // fired and the answer is false.
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  // Offsets in pixels; the angle in radians.
  void SetParameters(float forward, float lateral, float height, bool usePrimary, float fireUpAngle);

  bool UsesPrimary() const { return m_usePrimary != 0; }
  float GetFireUpAngle() const { return m_fireUpAngle; }

private:
  // Ammunition first; else a battery pays a negative "Energy". Only the
  // player's characters pay, and a failed payment does not stop the shot.
  static void Pay(CEntityCharacter* shooter, CLayerPart* triggerPart, const CInventoryItemDefinition& definition);
  // The facing of the rotation the shooter's current sequence shows for the
  // facing, so the muzzle follows the drawn image; the plain facing without one.
  static float QuantisedFacing(CEntityCharacter* shooter, float facing);
  // The offset turned by the angle, its vertical part foreshortened.
  static SFloatPair Turn(float forward, float lateral, float angle);
  bool Strike(CLayer* layer, CEntityCharacter* shooter, const CInventoryItemDefinition& definition, float facing);
  bool FireProjectile(CLayer* layer, CEntityCharacter* shooter, const CInventoryItemDefinition& definition,
                      float facing, float shotAngle, float dx, float dy);

  std::uint8_t m_usePrimary = 1;
  float m_fireUpAngle = 0.0f;
  std::uint8_t m_useThisPosToAim = 1;
};
