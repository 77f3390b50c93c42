#pragma once
// CDischargeWeaponThisFrameAction: fires, once, the weapon focused in the
// trigger character's primary (or secondary) inventory type. The characters'
// own fire behaviours build transient ones in code; map scripts and item
// definitions may hold one. A first version: the shooter and weapon checks,
// the payment of ammunition or battery energy and the reuse delay; the
// strike, the projectiles with their muzzle flash, the shot sound and the
// discharge message come with the weapon actions, and the three offsets move
// to the positioned-action base when the scripting subsystem brings it.

#include "scripting/Action.h"

#include <cstdint>

class CEntityCharacter;
class CInventoryItem;
class CInventoryItemDefinition;

class CDischargeWeaponThisFrameAction : public CAction
{
  DECLARE_PERSISTENT(CDischargeWeaponThisFrameAction)
public:
  // The trigger part's root must be a character with an inventory.
  bool Execute(CLayer* layer, CLayerPart* triggerPart, CLayerPartAI* triggerAI, CLayerPart* instigator) override;

  // Offsets in pixels; the angle in radians.
  void SetParameters(float forward, float lateral, float height, bool usePrimary, float fireUpAngle);

  float GetForwardPosition() const { return m_forward; }
  float GetLateralPosition() const { return m_lateral; }
  float GetHeight() const { return m_height; }
  bool UsesPrimary() const { return m_usePrimary != 0; }
  float GetFireUpAngle() const { return m_fireUpAngle; }

private:
  // Ammunition first; else a battery pays a negative "Energy". Only the
  // player's characters pay, and a failed payment does not stop the shot.
  static void Pay(CEntityCharacter* shooter, CLayerPart* triggerPart, const CInventoryItemDefinition& definition);

  float m_forward = 0.0f;
  float m_lateral = 0.0f;
  float m_height = 0.0f;
  std::uint8_t m_usePrimary = 1;
  float m_fireUpAngle = 0.0f;
  std::uint8_t m_useThisPosToAim = 1;
};
