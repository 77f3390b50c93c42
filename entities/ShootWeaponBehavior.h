#pragma once
// CShootWeaponBehavior: a character's whole firing cycle with its own aiming
// and idling: it idles and turns toward its target until the weapon is usable
// and points at the targeting point, raises the arm (the weapon's discharge
// sequence, whose triggers fire the shot), holds the beam for the weapon's
// shot duration, lowers the arm (the sequence backwards) and starts over. It
// never ends by itself; the AI that owns one asks whether it is idle.

#include "core/ObjectProperties.h"
#include "entities/AimWeaponAtTargetBehavior.h"
#include "entities/EntityBehaviorIdle.h"

#include <cstdint>

class CEntityBehaviorPlaySequenceOnce;
class CEntityBehaviorWait;
class CEntityCharacter;
class CNamedList;
class COrvaneWeaponInventoryItem;

enum EShootWeaponState : std::int32_t {
  ShootWeaponFinished = 0,
  ShootWeaponRaisingArm = 1,
  ShootWeaponHoldingBeam = 2,
  ShootWeaponRecovering = 3,
  ShootWeaponIdle = 4,
};

CNamedList* ShootWeaponStateList();

class CShootWeaponBehavior : public CEntityBehavior
{
  DECLARE_PERSISTENT(CShootWeaponBehavior)
public:
  CShootWeaponBehavior();
  ~CShootWeaponBehavior() override;

  // Idle, with the turn and idle behaviours begun.
  bool Begin(CEntityAnimated* entity) override;
  // One step of the cycle; always true. Nothing for an entity that is not a
  // character.
  bool Update(float step, CEntityAnimated* entity) override;
  void DrawDebug(CEntityAnimated* entity, CFrameInterface* frame) override;

  // Idle or Finished: no shot under way.
  bool IsIdle() const;
  int GetState() const { return m_state; }
  int GetWeaponDefinition() const { return m_weaponDefinition; }
  CEntityBehaviorPlaySequenceOnce* GetHeldSequence() const;
  CEntityBehaviorWait* GetWaitBehavior() const;

protected:
  // The focused primary item when it is a game weapon the character can use.
  static COrvaneWeaponInventoryItem* FindUsableWeapon(CEntityCharacter* character);
  // The shot begins: the weapon is remembered as the character's last
  // discharge and the arm goes up.
  void RaiseArm(CEntityCharacter* character, COrvaneWeaponInventoryItem& weapon);
  // Ends and forgets a held sequence, then holds (and begins) a new one of
  // the name; none when the model lacks it.
  void HoldSequence(CEntityCharacter* character, const char* name, float speed, const char* doneSequence,
                    float doneFrame);
  void EndHeldSequence(CEntityCharacter* character);

  std::int32_t m_state = ShootWeaponFinished;

private:
  void UpdateIdle(float step, CEntityCharacter* character);
  void UpdateRaisingArm(float step, CEntityCharacter* character);
  void UpdateHoldingBeam(float step, CEntityCharacter* character);
  void UpdateRecovering(float step, CEntityCharacter* character);
  // The hold is over: the arm comes down, or with "Weapon/Recover From
  // Discharge" clear the cycle finishes at once.
  void Recover(CEntityCharacter* character);
  // Whether the weapon points at the targeting point within its shoot angle.
  static bool IsAimed(CEntityCharacter* character, const COrvaneWeaponInventoryItem& weapon);
  float ShotDuration() const;

  TObjectPtr<CEntityBehaviorPlaySequenceOnce> m_playSequence;
  CAimWeaponAtTargetBehavior m_turnBehavior;
  CEntityBehaviorIdle m_idleBehavior;
  std::int32_t m_weaponDefinition = 0;
  TObjectPtr<CEntityBehaviorWait> m_waitBehavior;
};
