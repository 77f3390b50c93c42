#pragma once
// COrvaneWeaponInventoryItem: the base of the game's weapons: the hit a
// weapon deals (damage, or a stun for the stun setting), its readiness and
// the shot values the firing behaviours and actions read. A first version:
// the hit, the "in use" state and the shot values; the overload (armed
// weapons going off, the values taken from the overload properties while
// armed), the enhancement factor and network state come with the items
// subsystem.

#include "items/orvane/OrvaneInventoryItem.h"

#include <cstdint>

class CLayerPart;
class CNamedList;

class COrvaneWeaponInventoryItem : public COrvaneInventoryItem
{
  DECLARE_PERSISTENT(COrvaneWeaponInventoryItem)
public:
  // --- COrvaneInventoryItem operations ---
  // Not while the reuse delay runs or the weapon is in use.
  bool IsReady(CLayerPart* holder) const override;

  // --- New virtual operations ---
  virtual float GetWeaponDamage() const = 0;
  // "Weapon/Damage Type" of the game definition; 0 without one.
  virtual int GetDamageType() const;
  // Damage to the target from the attacker, or for the stun setting (0) a
  // stun message handed to the target. Nothing for no target.
  virtual void ApplyHit(CLayerPart* target, CLayerPart* attacker);
  // 1 kills, 0 stuns.
  virtual int GetWeaponSetting() const { return 1; }
  virtual void SetWeaponSetting(int) {}
  // Arms the overload for the seconds, or disarms it. A first version: a
  // weapon without an overload ignores it.
  virtual void SetOverload(bool /*on*/, float /*seconds*/) {}
  // The shot values; false, 0 and none without a game definition.
  virtual bool GetRecoverFlag() const;
  virtual float GetShotDuration() const;
  virtual int GetProjectileModel() const;
  virtual int GetShotFlash() const;
  virtual const char* GetDischargeSequence(CLayerPart* owner) const;

  // The weapon settings: 0 "Stun", 1 "Kill".
  static CNamedList* GetWeaponSettingList();

  bool IsCurrentlyUsing() const { return m_currentlyUsing != 0; }
  void SetCurrentlyUsing(bool using_) { m_currentlyUsing = using_ ? 1 : 0; }

private:
  std::uint8_t m_currentlyUsing = 0;
};
