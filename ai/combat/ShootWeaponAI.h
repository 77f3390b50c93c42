#pragma once
// CShootWeaponAI: the AI behind a squad member's weapon order. It turns the
// member towards the target, plays the weapon's discharge sequence (whose
// animation trigger fires the shot), waits the shot duration, recovers, and
// either fires again ("Fire Until Dead" against a living target with a weapon
// set to kill) or ends the order through "Done action". The target and the
// weapon item are weak references: a deleted or dead one is forgotten, also
// when the reference was read from a saved game.

#include "core/ObjectProperties.h"
#include "core/RefString.h"
#include "core/WeakRef.h"
#include "entities/EntityBehaviorIdle.h"
#include "entities/EntityBehaviorTurnToAngle.h"
#include "kernel/LayerPartAI.h"

#include <cstdint>

class CAction;
class CEntityAnimated;
class CEntityBehaviorPlaySequenceOnce;
class CEntityBehaviorWait;
class COrvaneWeaponInventoryItem;

class CShootWeaponAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CShootWeaponAI)
public:
  enum EState : std::uint32_t {
    StateFinished = 0,
    StateTurning = 1,
    StateWaitingForWeapon = 2,
    StateDischarging = 3,
    StateFireDelay = 4,
    StateRecovering = 5,
    StateDone = 6,
  };

  CShootWeaponAI();
  ~CShootWeaponAI() override;

  void Notify(CPersistentObject* sender, const char* text) override;
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;

  // Takes the weapon item of "Weapon Index" from the owner's inventory.
  void FindWeapon(CLayerPart* owner);
  // Points the facing behaviour at the target (or the targeting point), at
  // most every 0.2 seconds.
  void UpdateAim(CLayerPart* owner);

  std::uint32_t GetState() const { return m_state; }
  void SetState(std::uint32_t state) { m_state = state; }
  CLayerPart* GetTarget() const { return m_target.Get(); }
  COrvaneWeaponInventoryItem* GetWeapon() const;
  int GetWeaponIndex() const { return m_weaponIndex; }
  float GetFireDelay() const { return m_fireDelay; }
  bool GetShouldRecover() const { return m_shouldRecover != 0; }
  const char* GetShootSequenceName() const { return m_shootSequenceName.GetText(); }
  bool GetFireUntilDead() const { return m_fireUntilDead != 0; }
  void SetFireUntilDead(bool fire) { m_fireUntilDead = fire ? 1 : 0; }
  // Takes the action over (none: the order ends with "AI Done").
  void SetDoneAction(CAction* action);
  CAction* GetDoneAction() const;
  CEntityBehaviorTurnToAngle& GetFacingBehavior() { return m_facing; }
  CEntityBehaviorPlaySequenceOnce* GetPlaySequence() const;
  CEntityBehaviorWait* GetWaitBehavior() const;
  float GetAimHeightOffset() const { return m_aimHeightOffset; }

private:
  void UpdateFinished(CLayerPart* owner);
  void UpdateTurning(CEntityAnimated* owner, float step);
  void UpdateWaitingForWeapon(CEntityAnimated* owner, float step);
  void UpdateDischarging(CEntityAnimated* owner, float step);
  void UpdateFireDelay(CEntityAnimated* owner, float step);
  void UpdateRecovering(CEntityAnimated* owner, float step);
  // Another shot is wanted: the target still lives and the weapon kills.
  bool WantsAnotherShot() const;
  // Whether the way from the owner's centre to its muzzle is blocked.
  bool IsMuzzleBlocked(CLayerPart* owner) const;
  // Without a target the shot goes to a point at the height and place of the
  // discharge sequence's positioned trigger.
  void AimAtDischargePoint(CLayerPart* owner);
  void StartPlaySequence(CEntityAnimated* owner, float speed, const char* doneSequence, float doneFrame);
  void EndPlaySequence(CEntityAnimated* owner);
  void SendAIDone(CLayerPart* owner);

  std::uint32_t m_state = StateFinished;
  TObjectPtr<CAction> m_doneAction;
  float m_playRatio = 0.0f;
  float m_fireDelay = 0.0f;
  CRefString m_turnSequenceName;
  CEntityBehaviorTurnToAngle m_facing;
  CEntityBehaviorIdle m_idle;
  TObjectPtr<CEntityBehaviorPlaySequenceOnce> m_playSequence;
  TObjectPtr<CEntityBehaviorWait> m_waitBehavior;
  std::int32_t m_weaponIndex = -1;
  std::uint8_t m_shouldRecover = 0;
  CRefString m_shootSequenceName;
  TWeakRef<CLayerPart> m_target{this};
  TWeakRef<CPersistentObject> m_weapon{this};
  std::uint8_t m_fireUntilDead = 0;
  // Not saved: the aim is renewed at the first update after a load.
  float m_aimTimer = 0.0f;
  float m_aimHeightOffset = 0.0f;
};
