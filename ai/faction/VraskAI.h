#pragma once
// CVraskAI: the state machine of the enemy faction. Each state is an object
// of its own (CVraskState) that the AI owns; a state change is only ever
// requested and takes place at the start of the next update, where the old
// state ends, the designer's transitions fire and the new state begins. The
// AI itself reacts to the messages every state shares (pause, stun, damage,
// deactivation, set and force state, friendly fire), re-checks its target a
// few times a second and remembers the dead bodies it has already seen.

#include "ai/alert/DeadBodyInfo.h"
#include "ai/faction/VraskSetClosestTarget.h"
#include "ai/skeleton/SkeletonBaseAI.h"
#include "core/ObjectProperties.h"
#include "kernel/LayerPart.h"

#include <cstdint>
#include <vector>

class CAction;
class CDamagedMessage;
class CLayerPartAI;
class CNamedList;
class CVraskState;
class CVraskTransitionHolder;

class CVraskAI : public CSkeletonBaseAI
{
  DECLARE_PERSISTENT(CVraskAI)
public:
  enum EState : std::int32_t {
    StateAny = 0,
    StateRecharge = 1,
    StateEndRecharge = 2,
    StatePatrol = 3,
    StateGotATarget = 4,
    StateLostATarget = 5,
    StateAlert = 6,
    StateAttack = 7,
    StatePursue = 8,
    StateDoSomething = 9,
    StateInvestigate = 10,
    StateInvestigateDeadBody = 11,
    StateRetreat = 12,
    StateRunAway = 13,
    StateStun = 14,
    StateInactive = 15,
    StateDead = 16,
    StatePaused = 17,
    // The target events: to-states of transitions only.
    EventTargetAcquired = 18,
    EventTargetLost = 19,
  };
  static constexpr int kStateObjectCount = 20;
  // Values of the move-mode list.
  static constexpr std::int32_t kMoveModeWalk = 0;
  static constexpr std::int32_t kMoveModeRun = 1;
  static constexpr float kRecheckInterval = 0.3f;
  static constexpr float kBlindTime = 2.5f;
  static constexpr std::uint32_t kNoWeaponSetting = 0xFFFFFFFFu;

  static CNamedList* GetStateList();
  static CNamedList* GetToStateList();
  static CNamedList* GetMoveModeList();
  static CNamedList* GetInactiveSubStateList();

  CVraskAI();
  // Leaves the listener lists of the remembered bodies.
  ~CVraskAI() override;

  void Notify(CPersistentObject* sender, const char* text) override;
  // Once a file's references are resolved: listens again to the remembered
  // bodies, so that a body deleted after loading is forgotten at once.
  void AfterLoad() override;
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float passThrough) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;
  void GetVisionCone(CLayerPart* owner, float& distance, float& angle) override;

  // Asks for a state change at the next update; answers the state asked for,
  // or Dead when the request is refused (Dead is current or requested).
  std::int32_t RequestState(std::int32_t state, bool rememberLast);
  // Changes the owner's target and fires the target events.
  void SetTarget(CLayerPart* owner, CLayerPart* part, std::int32_t fromState);
  void RecheckTarget(CLayerPart* owner);
  bool IsValidTarget(CLayerPart* owner, CLayerPart* part);
  bool IsInVisionCone(CLayerPart* owner, CLayerPart* part);
  bool CanSeeTarget(CLayerPart* owner, CLayerPart* part);
  void UpdateWeaponDistance(CLayerPart* owner);
  // Makes the first primary item current and gives a weapon back the setting
  // it had when this AI first began.
  void MakePrimaryItemCurrent(CLayerPart* owner);
  // A state's answer to a hit: aims at and targets a live foe that attacked
  // (when "Target If Hit" is set); false when the hit is ignored.
  bool ReactToDamage(CLayerPart* owner, const CDamagedMessage& message, std::int32_t fromState);
  // A state's answer to being sent to a point: aims at it and remembers that
  // there was something to look at.
  void ReactToPoint(CLayerPart* owner, const SFloatPair& point);
  // Whether the part is someone else than the owner, not showing "Dead" and
  // not an ally (sharing no category bit with the owner).
  bool IsLiveNonAlly(CLayerPart* owner, CLayerPart* part) const;
  // The noise the owner hears now, its maker and point; false when it hears
  // none or this AI does not investigate sounds.
  bool HearNoise(CLayerPart* owner, CLayerPart*& source, SFloatPair& point) const;
  // A shot is heard as the one who fired it.
  static CLayerPart* HeardAs(CLayerPart* source);
  void SetValidTargets(std::uint32_t bits);
  // Gives the state a new sub-AI (taken over; none allowed); with keepOld the
  // current one waits on the state's stack until the state ends.
  void ReplaceStateAI(std::int32_t state, CLayerPartAI* ai, bool keepOld);

  // The object of a state (0 to 19); none for a value outside or a property
  // emptied by a file.
  CVraskState* GetStateObject(std::int32_t state) const;
  std::int32_t GetCurrentState() const { return m_currentState; }
  // Sets the current state without ending, beginning or firing anything.
  void SetCurrentState(std::int32_t state) { m_currentState = state; }
  bool IsStateChangePending() const { return m_needToChangeState != 0; }
  std::int32_t GetRequestedState() const { return m_stateToChangeTo; }
  bool IsPaused() const { return m_aiPaused != 0; }
  CVraskTransitionHolder* GetTransitions() const;
  CVraskSetClosestTarget& GetTargeting() { return m_targeting; }
  CAction* GetDamageAction() const;
  // Takes ownership.
  void SetDamageAction(CAction* action);
  void SetStunState(std::int32_t state) { m_stunState = state; }
  void SetRetreatAtPercent(std::int32_t percent) { m_retreatAtPercent = percent; }
  std::int32_t GetRetreatAtPercent() const { return m_retreatAtPercent; }
  void SetTargetIfHit(bool on) { m_targetIfHit = on ? 1 : 0; }
  bool TargetsIfHit() const { return m_targetIfHit != 0; }
  bool InvestigatesSounds() const { return m_investigateSounds != 0; }
  bool RunsAwayIfTooClose() const { return m_runAwayIfTooClose != 0; }
  bool HadTarget() const { return m_hadTarget != 0; }
  void SetHadTarget(bool had) { m_hadTarget = had ? 1 : 0; }
  bool SawDeadBody() const { return m_deadBodyFlag != 0; }
  void SetSawDeadBody(bool saw) { m_deadBodyFlag = saw ? 1 : 0; }
  float GetWeaponDist() const { return m_weaponDist; }
  float GetWeaponDistSqrd() const { return m_weaponDistSqrd; }
  std::uint32_t GetOriginalWeaponSetting() const { return m_originalWeaponSetting; }
  const SFloatPair& GetStartPosition() const { return m_startPosition; }
  float GetBlindTime() const { return m_blindTime; }
  float GetRetreatTime() const { return m_retreatTime; }
  void SetRetreatTime(float seconds) { m_retreatTime = seconds; }
  float GetStandGroundTime() const { return m_standGroundTime; }
  void SetStandGroundTime(float seconds) { m_standGroundTime = seconds; }
  float GetRecheckCountdown() const { return m_checkNewTargetDelay; }
  void SetRecheckCountdown(float seconds) { m_checkNewTargetDelay = seconds; }

  // The memory of seen bodies: a body is kept (and this AI listens to it)
  // for 30 seconds.
  void RememberDeadBody(CLayerPart* body);
  bool RemembersDeadBody(const CLayerPart* body) const;
  std::uint32_t GetDeadBodyCount() const { return m_deadBodies.GetCount(); }
  CDeadBodyInfo& GetDeadBody(std::uint32_t index) const { return m_deadBodies[index]; }

private:
  // Stores this AI in the state before a call into it; none when the state
  // has no object.
  CVraskState* Prepare(std::int32_t state);
  void RemoveDeadBody(std::uint32_t index);
  void ForgetAllDeadBodies();

  TObjectPtr<CVraskState> m_stateAny;
  TObjectPtr<CVraskState> m_stateRecharge;
  TObjectPtr<CVraskState> m_stateEndRecharge;
  TObjectPtr<CVraskState> m_statePatrol;
  TObjectPtr<CVraskState> m_stateAlert;
  TObjectPtr<CVraskState> m_stateAttack;
  TObjectPtr<CVraskState> m_statePursue;
  TObjectPtr<CVraskState> m_stateDoSomething;
  TObjectPtr<CVraskState> m_stateInactive;
  TObjectPtr<CVraskState> m_stateStun;
  TObjectPtr<CVraskState> m_stateDead;
  TObjectPtr<CVraskState> m_stateRetreat;
  TObjectPtr<CVraskState> m_stateInvestigate;
  TObjectPtr<CVraskState> m_stateInvestigateDeadBody;
  TObjectPtr<CVraskState> m_stateGotATarget;
  TObjectPtr<CVraskState> m_stateLostATarget;
  TObjectPtr<CVraskState> m_stateTargetAcquired;
  TObjectPtr<CVraskState> m_stateTargetLost;
  TObjectPtr<CVraskState> m_statePaused;
  TObjectPtr<CVraskState> m_stateRunAway;
  std::uint8_t m_targetIfHit = 1;
  std::uint8_t m_investigateSounds = 1;
  TObjectPtr<CAction> m_damageAction;
  std::int32_t m_stunState = StateStun;
  std::uint8_t m_runAwayIfTooClose = 1;
  CVraskSetClosestTarget m_targeting;
  std::int32_t m_currentState = StatePatrol;
  std::int32_t m_retreatAtPercent = 20;
  std::uint8_t m_hadTarget = 0;
  float m_weaponDist = 0.0f;
  float m_weaponDistSqrd = 0.0f;
  TObjectPtr<CVraskTransitionHolder> m_transitions;
  std::uint8_t m_debug = 0;
  TObjectArray<CDeadBodyInfo> m_deadBodies;
  std::int32_t m_stateToChangeTo = StateAny;
  std::uint8_t m_needToChangeState = 0;
  std::uint8_t m_aiPaused = 0;
  SFloatPair m_startPosition{0.0f, 0.0f};
  std::uint32_t m_originalWeaponSetting = kNoWeaponSetting;
  float m_blindTime = 0.0f;
  float m_retreatTime = 0.0f;
  float m_standGroundTime = 0.0f;
  float m_checkNewTargetDelay = 0.0f;

  // Run time only.
  // Calls into states under way, and the sub-AIs replaced meanwhile: a
  // sub-AI may be replaced from inside its own call, so it is deleted only
  // once the outermost call has returned.
  int m_stateCallDepth = 0;
  std::vector<CPersistentObject*> m_retiredAIs;
  friend class CStateCallGuard;
  std::uint8_t m_rememberLast = 0;
  std::uint8_t m_deadBodyFlag = 0;
};

// Whether a character has a clear shot at the part from where its weapon
// fires.
bool HasClearShot(CLayerPart* character, CLayerPart* part);
// The squared distance from the part's centre to the point, vertical
// differences counted 1.4029851 times.
float ScaledDistanceSquared(CLayerPart* part, const SFloatPair& point);
