#pragma once
// COrvaneWeaponInventoryItem: the base of the game's weapons: the hit a
// weapon deals (damage, or a stun for the stun setting), its readiness, the
// shot values the firing behaviours and actions read, and the overload: an
// armed weapon counts down, beeping faster and faster, takes every shot value
// from its definition's overload properties (it is typically thrown), and
// when the countdown ends while it is still held it releases an invisible
// projectile at its holder and leaves the inventory. Network state comes
// with the item state messages.

#include "items/orvane/OrvaneInventoryItem.h"

#include <cstdint>

class CLayerPart;
class CNamedList;
class CSoundSample;

class COrvaneWeaponInventoryItem : public COrvaneInventoryItem
{
  DECLARE_PERSISTENT(COrvaneWeaponInventoryItem)
public:
  // The countdown's beep, found in the game sound bank.
  static constexpr const char* kOverloadSoundName = "Weapons/Overload.wav";
  // Told to the player when a projectile model makes no projectile.
  static constexpr const char* kNoProjectileEntity =
      "Could not fire weapon because the projectile model does not have a projectile entity type";
  // What the released projectile lives: it ends at its first update.
  static constexpr float kOverloadShotLife = 1.0f / 30.0f;

  COrvaneWeaponInventoryItem() = default;
  // Stops the countdown's beep.
  ~COrvaneWeaponInventoryItem() override;

  // --- Game item operations ---
  // The enhancement and the reuse delay, then the overload countdown.
  void Update(CLayerPart* owner, CInventory* inventory, float step) override;
  // Not while the reuse delay runs or the weapon is in use.
  bool IsReady(CLayerPart* holder) const override;
  // The delay and the notice; an armed weapon was thrown and leaves.
  void StartReuseDelay(CLayerPart* owner) override;
  // "Overload/Overload Discharge Action" while armed.
  CAction* GetDischargeAction() const override;

  // --- New virtual operations ---
  // "Weapon/Weapon Damage", a quarter more while enhanced.
  virtual float GetWeaponDamage() const = 0;
  // "Weapon/Damage Type" of the game definition; 0 without one.
  virtual int GetDamageType() const;
  // Damage to the target from the attacker, or for the stun setting (0) a
  // stun message handed to the target. Nothing for no target.
  virtual void ApplyHit(CLayerPart* target, CLayerPart* attacker);
  // 1 kills, 0 stuns.
  virtual int GetWeaponSetting() const { return 1; }
  virtual void SetWeaponSetting(int) {}
  // Arms (or disarms) the weapon to go off after the seconds.
  virtual void SetOverload(bool armed, float seconds);
  // The shot values, from the overload properties while armed; false, 0 and
  // none without a game definition.
  virtual bool GetRecoverFlag() const;
  virtual float GetShotDuration() const;
  virtual int GetShotSound() const;
  virtual int GetProjectileModel() const;
  virtual int GetShotFlash() const;
  virtual const char* GetDischargeSequence(CLayerPart* owner) const;

  // The game definition's "Display/Has Multiple Settings" and
  // "Display/Is Overloadable"; false without one.
  bool HasMultipleSettings() const;
  bool IsOverloadable() const;

  // The weapon settings: 0 "Stun", 1 "Kill".
  static CNamedList* GetWeaponSettingList();

  bool IsCurrentlyUsing() const { return m_currentlyUsing != 0; }
  void SetCurrentlyUsing(bool using_) { m_currentlyUsing = using_ ? 1 : 0; }
  bool IsOnOverload() const { return m_isOnOverload != 0; }
  float GetOverloadTime() const { return m_overloadTime; }
  float GetMaxOverloadTime() const { return m_maxOverloadTime; }

protected:
  // "Weapon/Weapon Damage" of the game definition, enhanced; 0 without one.
  float GetDefinitionDamage() const;
  // The armed weapon's spending: removal from the holder; true when the
  // weapon was armed (and so is gone from the inventory).
  bool LeaveWhenThrown(CLayerPart* owner);

private:
  // The countdown's steps; true when the weapon went off and left.
  bool CountDownOverload(CLayerPart* owner, float step);
  // The invisible projectile at the holder's centre; false when the model
  // makes no projectile.
  bool ReleaseOverloadProjectile(CLayerPart* owner);
  void Beep(CLayerPart* owner, float step);

  std::uint8_t m_currentlyUsing = 0;
  std::uint8_t m_isOnOverload = 0;
  float m_overloadTime = 0.0f;
  float m_maxOverloadTime = 0.0f;
  // Seconds to the next beep, and the beep last played; a link of the
  // running game, neither saved nor copied.
  float m_soundTimer = 0.0f;
  CSoundSample* m_overloadSound = nullptr;
};
