#pragma once
// CSkeletonAI: the state machine that drives an enemy. Five working states
// (Patrol, Pursue, Attack, Retreat, Investigate) and Any, the restart state;
// four of them hand the movement to an owned sub-AI and the machine only
// decides when to switch, running each state's start and end actions and the
// designer's transitions at every switch. Targets are chosen by an embedded
// closest-target behaviour (distance, cone, categories) that leaves out the
// parts a sub-AI recently failed to reach.
//
// The failed parts are listed without being owned; the AI joins each listed
// part's listener list so that a deleted part always leaves the list, and it
// follows its owner's target the same way to hear when that leaves or dies.

#include "ai/skeleton/SkeletonBaseAI.h"
#include "ai/skeleton/SkeletonTransition.h"
#include "core/ObjectPointerList.h"
#include "core/ObjectProperties.h"
#include "core/WeakRef.h"
#include "entities/EntityBehaviorStateSetClosestTarget.h"

#include <cstdint>

class CAction;
class CNamedList;

class CSkeletonAI : public CSkeletonBaseAI
{
  DECLARE_PERSISTENT(CSkeletonAI)
public:
  enum EState : std::int32_t {
    StatePatrol = 0,
    StatePursue = 1,
    StateAttack = 2,
    StateRetreat = 3,
    StateInvestigate = 4,
    StateAny = 5,
    // Events of the to-state list only.
    EventTargetAcquired = 6,
    EventTargetLost = 7,
  };
  // Update gives up on a chain of state changes after this many passes.
  static constexpr int kMostPassesPerUpdate = 99;
  // A failed target is forgotten this long after the one before it.
  static constexpr float kForgetInterval = 1.5f;

  CSkeletonAI();
  // Leaves the listener lists of the failed targets.
  ~CSkeletonAI() override;

  static CNamedList* GetStateList();
  static CNamedList* GetToStateList();

  void Notify(CPersistentObject* sender, const char* text) override;
  bool Begin(CLayerPart* owner) override;
  void Update(CLayerPart* owner, float step) override;
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override;
  void OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint, const SFloatPair& contactNormal,
                 float passThrough) override;
  void DrawDebug(CLayerPart* owner, CFrameInterface* frame) override;
  void GetVisionCone(CLayerPart* owner, float& distance, float& angle) override;
  // The sighting test: true when the candidate became the target and the
  // machine went on to Pursue or Attack.
  virtual bool ConsiderTarget(CLayerPart* owner, CLayerPart* candidate);

  // Takes the part as target without any test and engages it.
  void SetTarget(CLayerPart* owner, CLayerPart* part);
  // Replace the sub-AI of a state (taking ownership; none is allowed) and
  // restart when the machine is in that state.
  void SetPatrolAI(CLayerPart* owner, CLayerPartAI* ai);
  void SetPursueAI(CLayerPart* owner, CLayerPartAI* ai);
  void SetAttackAI(CLayerPart* owner, CLayerPartAI* ai);
  void SetInvestigateAI(CLayerPart* owner, CLayerPartAI* ai);
  // Stores the categories the machine may target and restarts it.
  void SetValidTargets(CLayerPart* owner, std::uint32_t categories);
  // The only way the state changes.
  void SetState(CLayerPart* owner, std::int32_t state);
  bool IsTooFarFromHome(CLayerPart* owner, CLayerPart* target) const;

  EState GetState() const { return static_cast<EState>(m_state); }
  CLayerPartAI* GetPatrolAI() const { return m_patrolAI.Get(); }
  CLayerPartAI* GetPursueAI() const { return m_pursueAI.Get(); }
  CLayerPartAI* GetAttackAI() const { return m_attackAI.Get(); }
  CLayerPartAI* GetInvestigateAI() const { return m_investigateAI.Get(); }
  CEntityBehaviorStateSetClosestTarget& GetTargetType() { return m_targetType; }
  float GetAttackMaxDist() const { return m_attackMaxDist; }
  void SetAttackMaxDist(float pixels) { m_attackMaxDist = pixels; }
  void SetMaxDistFromHome(float pixels) { m_maxDistFromHome = pixels; }
  void SetRetreatWhen(float percent) { m_retreatWhen = percent; }
  bool HasSeenTarget() const { return m_hasSeenTarget != 0; }
  bool HasStartedRetreat() const { return m_hasStartedRetreat != 0; }
  // The state actions by state: the start and the end action of Patrol,
  // Pursue, Attack and Investigate, and the retreat action (start only).
  void SetStartAction(std::int32_t state, CAction* action);
  void SetEndAction(std::int32_t state, CAction* action);

  // Appends a transition (the AI owns it and its action); the reference
  // holds until the next append.
  CSkeletonTransition& AddTransition(std::int32_t trigger, std::int32_t from, std::int32_t to, CAction* action);
  std::uint32_t GetTransitionCount() const { return m_transitions.GetCount(); }
  CSkeletonTransition& GetTransition(std::uint32_t index) const { return m_transitions[index]; }

  const CObjectPointerList& GetFailedTargets() const { return m_failedTargets; }
  float GetForgetTimer() const { return m_forgetTimer; }

protected:
  void RunTransitions(CLayerPart* owner, std::int32_t from, std::int32_t to, CLayerPart* instigator);
  void RunStateAction(CLayerPart* owner, const CObjectPtrBase& field) { RunOwnAction(owner, field); }
  // Resolves "Attack/Max Dist" for the game's subclass, which works it out.
  float& AttackMaxDist() { return m_attackMaxDist; }
  CAction* GetRetreatAction() const;

private:
  // The fields that belong to a state (null members where it has none): the
  // sub-AI and the start and end actions.
  struct SStateFields {
    std::int32_t state;
    TObjectPtr<CLayerPartAI> CSkeletonAI::*subAI;
    TObjectPtr<CAction> CSkeletonAI::*start;
    TObjectPtr<CAction> CSkeletonAI::*end;
  };
  // Null for Any and for values that are no state.
  static const SStateFields* FieldsOf(std::int32_t state);
  // The sub-AI of a working state; none for Retreat and Any.
  CLayerPartAI* SubAIOf(std::int32_t state) const;
  // Stores the action in the state's start or end field; deletes it where the
  // state has no such field.
  void ReplaceStateAction(std::int32_t state, TObjectPtr<CAction> CSkeletonAI::*SStateFields::*which, CAction* action);
  void ReplaceSubAI(CLayerPart* owner, TObjectPtr<CLayerPartAI>& field, std::int32_t state, CLayerPartAI* ai);
  void EngageTarget(CLayerPart* owner);
  void AdoptTarget(CLayerPart* owner, CLayerPart* part);
  void LoseTarget(CLayerPart* owner);
  void RunPass(CLayerPart* owner, float step);
  void PatrolPass(CLayerPart* owner, float step);
  void PursuePass(CLayerPart* owner, float step);
  void AttackPass(CLayerPart* owner, float step);
  void InvestigatePass(CLayerPart* owner, float step);
  // Starts the target behaviour: the owner's target becomes the nearest
  // fitting part not in the failed list, or none.
  void SelectTarget(CLayerPart* owner);
  bool IsVisible(CLayerPart* owner, CLayerPart* part) const;
  bool IsWithinCone(CLayerPart* owner, CLayerPart* part) const;
  void NoteFailedTarget(CLayerPart* part);
  void ForgetOldestFailedTarget();
  void ClearFailedTargets();
  void FollowTarget(CLayerPart* owner);

  TObjectPtr<CLayerPartAI> m_patrolAI;
  TObjectPtr<CAction> m_patrolStart;
  TObjectPtr<CAction> m_patrolEnd;
  std::uint8_t m_respondToReinforcements = 1;
  std::uint8_t m_targetShooterIfHit = 1;
  CEntityBehaviorStateSetClosestTarget m_targetType;
  std::uint8_t m_hasSeenTarget = 0;
  float m_maxDistFromHome = 500.0f;
  TObjectPtr<CLayerPartAI> m_pursueAI;
  TObjectPtr<CAction> m_pursueStart;
  TObjectPtr<CAction> m_pursueEnd;
  float m_investigateMaxDist = 500.0f;
  TObjectPtr<CAction> m_investigateEnd;
  TObjectPtr<CAction> m_investigateStart;
  TObjectPtr<CLayerPartAI> m_investigateAI;
  float m_attackMaxDist = 200.0f;
  TObjectPtr<CLayerPartAI> m_attackAI;
  TObjectPtr<CAction> m_attackStart;
  TObjectPtr<CAction> m_attackEnd;
  float m_retreatWhen = 40.0f;
  TObjectPtr<CAction> m_retreatStart;
  std::uint8_t m_hasStartedRetreat = 0;
  std::int32_t m_state = StateAny;
  TObjectArray<CSkeletonTransition> m_transitions;

  // Run time only.
  CObjectPointerList m_failedTargets;
  float m_forgetTimer = 0.0f;
  TWeakRef<CLayerPart> m_owner{this};
  // The owner's target as last seen: its "Died" and "Leaving Scope" reach
  // this AI through its listener list.
  TWeakRef<CLayerPart> m_followedTarget{this};
};
