#pragma once
// COrvaneInventoryItemDefinition: the game's item definition, read from the
// item-definition folder like any CInventoryItemDefinition. A first version:
// the weapon values of a hit and a shot (hit flash, damage and its type, shot
// duration, stun, energy, discharge action, range); the briefing, process, cursor,
// overload, display and discovery values, the hidden base properties and the
// info renderer come with the items subsystem.

#include "core/ObjectProperties.h"
#include "items/InventoryItemDefinition.h"

#include <cstdint>

class CAction;
class CInventoryItem;

class COrvaneInventoryItemDefinition : public CInventoryItemDefinition
{
  DECLARE_PERSISTENT(COrvaneInventoryItemDefinition)
public:
  COrvaneInventoryItemDefinition();
  ~COrvaneInventoryItemDefinition() override;

  // Negative: no limit.
  float GetItemRange() const { return m_itemRange; }
  int GetHitFlash() const { return m_hitFlash; }
  float GetWeaponDamage() const { return static_cast<float>(m_weaponDamage); }
  float GetShotDuration() const { return m_shotDuration; }
  // "Weapon/Stun Duration" at the normal difficulty: the game's difficulty
  // setting, which scales it, comes with the game object.
  float GetStunDuration() const { return m_stunDuration; }
  bool ShowsStunEffect() const { return m_showStunEffect != 0; }
  int GetDamageType() const { return m_damageType; }
  // Per shot of an energy weapon.
  float GetEnergyUse() const { return m_energyUse; }
  // Units a second.
  float GetEnergyRecharge() const { return m_energyRecharge; }
  CAction* GetDischargeAction() const;
  // Whether a new game counts the item as discovered from the start.
  bool StartsDiscovered() const { return m_startsDiscovered != 0; }
  // Takes the action over.
  void SetDischargeAction(CAction* action);

private:
  float m_itemRange = -1.0f;
  std::int32_t m_hitFlash = 0;
  std::uint32_t m_weaponDamage = 0;
  float m_shotDuration = 1.0f;
  float m_stunDuration = 30.0f;
  std::uint8_t m_showStunEffect = 1;
  std::int32_t m_damageType = 0;
  float m_energyUse = 20.0f;
  float m_energyRecharge = 2.5f;
  TObjectPtr<CAction> m_dischargeAction;
  std::uint8_t m_startsDiscovered = 0;
};

// The item's definition when it is a game definition; none otherwise.
COrvaneInventoryItemDefinition* GetOrvaneItemDefinition(const CInventoryItem* item);
