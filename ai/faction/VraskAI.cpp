/*
 * Drives a faction character as a state machine whose states are objects of their own. This class
 * owns them, hands updates, messages and collisions to the current one, and keeps what they share:
 * timers, targeting, weapon distance and remembered bodies. RequestState only notes a change; the
 * next unpaused Update carries it out in the order end, transitions, begin, while a force-state
 * message sets the state at once. The current target and the targeting point live on the owner.
 * Begin, Update, HandleMessage, OnCollide and DrawDebug hold a CStateCallGuard, so that a sub-AI
 * replaced during a call outlives it.
 */
#include "ai/faction/VraskAI.h"

#include "ai/faction/VraskState.h"
#include "ai/faction/VraskStateAlert.h"
#include "ai/faction/VraskStateAny.h"
#include "ai/faction/VraskStateAttack.h"
#include "ai/faction/VraskStateDead.h"
#include "ai/faction/VraskStateDoSomething.h"
#include "ai/faction/VraskStateEndRecharge.h"
#include "ai/faction/VraskStateGotATarget.h"
#include "ai/faction/VraskStateInactive.h"
#include "ai/faction/VraskStateInvestigate.h"
#include "ai/faction/VraskStateInvestigateDeadBody.h"
#include "ai/faction/VraskStateLostATarget.h"
#include "ai/faction/VraskStatePatrol.h"
#include "ai/faction/VraskStatePaused.h"
#include "ai/faction/VraskStatePursue.h"
#include "ai/faction/VraskStateRecharge.h"
#include "ai/faction/VraskStateRetreat.h"
#include "ai/faction/VraskStateRunAway.h"
#include "ai/faction/VraskStateStun.h"
#include "ai/faction/VraskStateTargetAcquired.h"
#include "ai/faction/VraskStateTargetLost.h"
#include "ai/faction/VraskTransitionHolder.h"
#include "ai/noise/AddNoiseAction.h"
#include "ai/noise/NoiseManager.h"
#include "core/FastMath.h"
#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "core/StringUtil.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityCharacter.h"
#include "entities/EntityDestructable.h"
#include "entities/EntityMovable.h"
#include "entities/PulvarShot.h"
#include "entities/actions/PositionedAction.h"
#include "graphics/Color.h"
#include "graphics/Font.h"
#include "graphics/FrameInterface.h"
#include "graphics/Model.h"
#include "graphics/RotationSequence.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItem.h"
#include "items/InventoryItemDefinition.h"
#include "items/orvane/OrvaneWeaponInventoryItem.h"
#include "kernel/Action.h"
#include "kernel/EntityBase.h"
#include "kernel/GameContext.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/UnitCostPathChecker.h"
#include "kernel/map/WayPointMap.h"
#include "kernel/map/WayPointPath.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/DamagedMessage.h"
#include "kernel/messages/DeactivateAIMessage.h"
#include "kernel/messages/ForceStateMessage.h"
#include "kernel/messages/HitTargetMessage.h"
#include "kernel/messages/PauseActorMessage.h"
#include "kernel/messages/SetStateMessage.h"
#include "kernel/messages/StunMessage.h"

#include <cmath>

namespace
{
constexpr float kVerticalFactor = CLayerPart::kVerticalFactor;
constexpr float kInverseVerticalFactor = CLayerPart::kInverseVerticalFactor;
// The height class of sight and shot lines: over low cover, not over walls.
constexpr int kSightHeightClass = 2;

// The low 16 bits of the flag word are the part's categories. The checks below treat two parts
// that share a bit as allies.
std::uint32_t Categories(const CLayerPart* part)
{
  return part->GetFlags() & 0xFFFFu;
}

// Death is read from the name of the running sequence, whatever its case. A null part or one that
// is no entity gives false, so false does not prove that there is a living character.
bool ShowsDead(const CLayerPart* part)
{
  const auto* entity = dynamic_cast<const CEntityBase*>(part);
  const char* sequence = entity != nullptr ? entity->GetCurrentSequenceName() : nullptr;
  return sequence != nullptr && EqualsNoCase(sequence, "Dead");
}

// The body array is resized through its property descriptor. The name looked up here has to stay
// the one given in DeclareProperties.
CObjectArrayProperty& DeadBodiesDescriptor()
{
  static auto* descriptor =
      static_cast<CObjectArrayProperty*>(CVraskAI::GetStaticClassInfo()->FindProperty("Dead Bodies"));
  return *descriptor;
}

// One checker serves every faction AI: the re-check only asks whether a way
// exists, so every segment costs the same.
CPathCollideChecker& SharedPathChecker()
{
  static CUnitCostPathChecker s_checker;
  return s_checker;
}

// Without a game context there are no body categories; HasClearShot takes the 0 to mean that no
// part is a body.
std::uint32_t DeadBodyCategoryBits(const CLayerPart* part)
{
  const CGameContext* game = part->GetGameContext();
  return game != nullptr ? game->GetDeadBodiesCategoryMask() : 0u;
}

// Takes a null owner and an owner without an inventory, so callers can cast the result straight to
// the weapon class they want.
CInventoryItem* CurrentItem(CLayerPart* owner)
{
  CInventory* inventory = owner != nullptr ? owner->GetInventory() : nullptr;
  return inventory != nullptr ? inventory->GetItem(inventory->GetCurrentIndex()) : nullptr;
}

using TStateField = TObjectPtr<CVraskState> CVraskAI::*;
} // namespace

IMPLEMENT_PERSISTENT(CVraskAI, 2.0f, CSkeletonBaseAI)

// Marks a call from the AI into its states; the outermost one deletes the
// sub-AIs that were replaced during it.
class CStateCallGuard
{
public:
  // The depth counts nested calls. When a state sends its own character a message during Update,
  // HandleMessage runs at depth 2; its guard ends at depth 1 and deletes nothing, and the guard of
  // Update does the work at 0.
  explicit CStateCallGuard(CVraskAI& ai) : m_ai(ai) { ++m_ai.m_stateCallDepth; }
  ~CStateCallGuard()
  {
    if (--m_ai.m_stateCallDepth == 0) {
      std::vector<CPersistentObject*> retired;
      // Swapped out before deleting, so that whatever a destructor calls back into finds the
      // member empty and cannot delete the same AIs again.
      retired.swap(m_ai.m_retiredAIs);
      for (CPersistentObject* ai : retired) {
        delete ai;
      }
    }
  }
  CStateCallGuard(const CStateCallGuard&) = delete;
  CStateCallGuard& operator=(const CStateCallGuard&) = delete;

private:
  CVraskAI& m_ai;
};

CNamedList* CVraskAI::GetStateList()
{
  // The states: the "To State" list up to its target events.
  static const std::vector<SNamedRecord> records = StateRecordsBefore(GetToStateList(), EventTargetAcquired);
  static CRecordTableList list(records.data());
  return &list;
}

// The two target events stand last because GetStateList takes the records before
// EventTargetAcquired. A new state has to go above them, and into the table of GetStateObject.
CNamedList* CVraskAI::GetToStateList()
{
  static const SNamedRecord records[] = {{StateAny, "Any", nullptr},
                                         {StateRecharge, "Recharge", nullptr},
                                         {StateEndRecharge, "End Recharge", nullptr},
                                         {StatePatrol, "Patrol", nullptr},
                                         {StateGotATarget, "Got a Target", nullptr},
                                         {StateLostATarget, "Lost a Target", nullptr},
                                         {StateAlert, "Alert", nullptr},
                                         {StateAttack, "Attack", nullptr},
                                         {StatePursue, "Pursue", nullptr},
                                         {StateDoSomething, "DoSomething", nullptr},
                                         {StateInvestigate, "Investigate", nullptr},
                                         {StateInvestigateDeadBody, "Investigate Dead Body", nullptr},
                                         {StateRetreat, "Retreat", nullptr},
                                         {StateRunAway, "Run Away", nullptr},
                                         {StateStun, "Stun", nullptr},
                                         {StateInactive, "Inactive", nullptr},
                                         {StateDead, "Dead", nullptr},
                                         {StatePaused, "Paused", nullptr},
                                         {EventTargetAcquired, "Target Acquired", nullptr},
                                         {EventTargetLost, "Target Lost", nullptr},
                                         {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

CNamedList* CVraskAI::GetMoveModeList()
{
  static const SNamedRecord records[] = {
      {0, "Walk", nullptr}, {1, "Run", nullptr}, {2, "Crouch", nullptr}, {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

CNamedList* CVraskAI::GetInactiveSubStateList()
{
  static const SNamedRecord records[] = {
      {0, "Shutting Down", nullptr}, {1, "Shut Down", nullptr}, {2, "Activating", nullptr}, {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

void CVraskAI::DeclareProperties(CPropertyBuilder<CVraskAI>& p)
{
  using C = CVraskAI;
  const auto state = [&p](const char* name, TStateField field, CClassInfo* cls, std::uint32_t flags) {
    p.Object(name, field, cls, cls, flags);
  };
  state("States/Any", &C::m_stateAny, CVraskStateAny::GetStaticClassInfo(), 0);
  state("States/Recharge", &C::m_stateRecharge, CVraskStateRecharge::GetStaticClassInfo(), 1);
  state("States/EndRecharge", &C::m_stateEndRecharge, CVraskStateEndRecharge::GetStaticClassInfo(), 1);
  state("States/Patrol", &C::m_statePatrol, CVraskStatePatrol::GetStaticClassInfo(), 1);
  state("States/Alert", &C::m_stateAlert, CVraskStateAlert::GetStaticClassInfo(), 1);
  state("States/Attack", &C::m_stateAttack, CVraskStateAttack::GetStaticClassInfo(), 1);
  state("States/Pursue", &C::m_statePursue, CVraskStatePursue::GetStaticClassInfo(), 1);
  state("States/DoSomething", &C::m_stateDoSomething, CVraskStateDoSomething::GetStaticClassInfo(), 1);
  state("States/Inactive", &C::m_stateInactive, CVraskStateInactive::GetStaticClassInfo(), 1);
  state("States/Stun", &C::m_stateStun, CVraskStateStun::GetStaticClassInfo(), 1);
  state("States/Dead", &C::m_stateDead, CVraskStateDead::GetStaticClassInfo(), 1);
  state("States/Retreat", &C::m_stateRetreat, CVraskStateRetreat::GetStaticClassInfo(), 1);
  state("States/Investigate", &C::m_stateInvestigate, CVraskStateInvestigate::GetStaticClassInfo(), 1);
  state("States/InvestigateDeadBody", &C::m_stateInvestigateDeadBody,
        CVraskStateInvestigateDeadBody::GetStaticClassInfo(), 1);
  state("States/GotATarget", &C::m_stateGotATarget, CVraskStateGotATarget::GetStaticClassInfo(), 1);
  state("States/LostATarget", &C::m_stateLostATarget, CVraskStateLostATarget::GetStaticClassInfo(), 1);
  state("States/TargetAcquired", &C::m_stateTargetAcquired, CVraskStateTargetAcquired::GetStaticClassInfo(), 0);
  state("States/TargetLost", &C::m_stateTargetLost, CVraskStateTargetLost::GetStaticClassInfo(), 0);
  state("States/Paused", &C::m_statePaused, CVraskStatePaused::GetStaticClassInfo(), 0);
  state("States/RunAway", &C::m_stateRunAway, CVraskStateRunAway::GetStaticClassInfo(), 0);
  p.Byte("Target/Target If Hit", &C::m_targetIfHit, 1);
  p.Byte("Target/Investigate Sounds", &C::m_investigateSounds, 1);
  p.Object("Target/Damage Action", &C::m_damageAction, CAction::GetStaticClassInfo());
  p.Enum("Target/Stun State", &C::m_stunState, &C::GetStateList, "Stun");
  p.Byte("Target/Run Away If Too Close", &C::m_runAwayIfTooClose, 1);
  p.Embedded("Target/Targeting", &C::m_targeting);
  // A message may make a target event the current or requested state; the
  // to-state list names those too (the state list's names are its first
  // entries), so such a saved game still reads back.
  p.Enum("State/Current State", &C::m_currentState, &C::GetToStateList, "Patrol");
  // A whole percentage, compared in HandleMessage with the health fraction times 100.
  p.Int("State/Retreat At Percent", &C::m_retreatAtPercent, 20, 1, 0, 100);
  p.Byte("State/Had Target", &C::m_hadTarget, 0, 0);
  p.Float("State/Weapon Dist", &C::m_weaponDist, 0.0f, 0);
  p.Float("State/Weapon Dist Sqrd", &C::m_weaponDistSqrd, 0.0f, 0);
  p.Object("State/Transitions", &C::m_transitions, CVraskTransitionHolder::GetStaticClassInfo(),
           CVraskTransitionHolder::GetStaticClassInfo());
  p.Byte("State/Debug", &C::m_debug, 0);
  p.ObjectArray("Dead Bodies", &C::m_deadBodies, true, 0);
  p.Enum("Debug/State To Change To", &C::m_stateToChangeTo, &C::GetToStateList, "Any", 3);
  p.Byte("Debug/Need To Change State", &C::m_needToChangeState, 0, 3);
  p.Byte("Debug/AI Paused", &C::m_aiPaused, 0, 3);
  p.FloatPoint("Debug/Start Position", &C::m_startPosition, SFloatPair{0.0f, 0.0f}, 3);
  p.Unsigned("Debug/Original Weapon Setting", &C::m_originalWeaponSetting, kNoWeaponSetting, 3);
  p.Float("Debug/Blind Time", &C::m_blindTime, 0.0f, 3);
  p.Float("Debug/Retreat Time", &C::m_retreatTime, 0.0f, 3);
  p.Float("Debug/Stand Ground Time", &C::m_standGroundTime, 0.0f, 3);
  p.Float("Debug/Check New Target Delay Countdown", &C::m_checkNewTargetDelay, 0.0f, 3).Unit("Seconds");
}

CVraskAI::CVraskAI() = default;

// Listening is given up first, or a body that outlives this AI would notify a listener that is
// gone. Sub-AIs still waiting for deletion go here, as no guard will come for them any more.
CVraskAI::~CVraskAI()
{
  ForgetAllDeadBodies();
  for (CPersistentObject* ai : m_retiredAIs) {
    delete ai;
  }
}

// --- States ---

CVraskState* CVraskAI::GetStateObject(std::int32_t state) const
{
  // Indexed by the state number, so the order of the fields must follow the numbering of the
  // states. The target events have objects too and fill the last two places. A number outside the
  // table gives null, and so does an empty slot.
  static const TStateField fields[kStateObjectCount] = {&CVraskAI::m_stateAny,
                                                        &CVraskAI::m_stateRecharge,
                                                        &CVraskAI::m_stateEndRecharge,
                                                        &CVraskAI::m_statePatrol,
                                                        &CVraskAI::m_stateGotATarget,
                                                        &CVraskAI::m_stateLostATarget,
                                                        &CVraskAI::m_stateAlert,
                                                        &CVraskAI::m_stateAttack,
                                                        &CVraskAI::m_statePursue,
                                                        &CVraskAI::m_stateDoSomething,
                                                        &CVraskAI::m_stateInvestigate,
                                                        &CVraskAI::m_stateInvestigateDeadBody,
                                                        &CVraskAI::m_stateRetreat,
                                                        &CVraskAI::m_stateRunAway,
                                                        &CVraskAI::m_stateStun,
                                                        &CVraskAI::m_stateInactive,
                                                        &CVraskAI::m_stateDead,
                                                        &CVraskAI::m_statePaused,
                                                        &CVraskAI::m_stateTargetAcquired,
                                                        &CVraskAI::m_stateTargetLost};
  if (state < 0 || state >= kStateObjectCount) {
    return nullptr;
  }
  return (this->*fields[state]).Get();
}

// A state is called through the object returned here, so that its link back to this AI is set
// before any of its code runs. Callers have to test for null and then leave the call out.
CVraskState* CVraskAI::Prepare(std::int32_t state)
{
  CVraskState* object = GetStateObject(state);
  if (object != nullptr) {
    object->SetFactionAI(this);
  }
  return object;
}

CVraskTransitionHolder* CVraskAI::GetTransitions() const
{
  return m_transitions.Get();
}

CAction* CVraskAI::GetDamageAction() const
{
  return m_damageAction.Get();
}

void CVraskAI::SetDamageAction(CAction* action)
{
  m_damageAction.Reset(action);
}

// Only notes the wish; the next unpaused Update carries it out. A second request before then
// replaces the first, except that death wins: once Dead is current or requested, nothing changes
// and StateDead is returned. The result is thus the state the caller has to expect.
std::int32_t CVraskAI::RequestState(std::int32_t state, bool rememberLast)
{
  if (m_currentState == StateDead || m_stateToChangeTo == StateDead) {
    return StateDead;
  }
  m_stateToChangeTo = state;
  m_needToChangeState = 1;
  m_rememberLast = rememberLast ? 1 : 0;
  if (state == StateRetreat) {
    // A new retreat starts without time left over from an earlier one.
    m_retreatTime = 0.0f;
  }
  return state;
}

// Owns the new sub-AI from the call on, and deletes it when the state has no object to hold it.
// The old one is pushed onto the state's store of old AIs, retired until the outermost guard ends,
// or deleted at once when no state call is running.
void CVraskAI::ReplaceStateAI(std::int32_t state, CLayerPartAI* ai, bool keepOld)
{
  CVraskState* object = GetStateObject(state);
  if (object == nullptr) {
    delete ai;
    return;
  }
  CLayerPartAI* old = object->DetachSubAI();
  if (keepOld && old != nullptr) {
    object->PushOldAI(old);
  } else if (old != nullptr && m_stateCallDepth > 0) {
    // The old sub-AI may be the very one whose method is running further up the call stack, so
    // deleting it now would destroy an object still in use.
    m_retiredAIs.push_back(old);
  } else {
    delete old;
  }
  object->SetSubAI(ai);
}

// --- Starting and updating ---

bool CVraskAI::Begin(CLayerPart* owner)
{
  CStateCallGuard guard(*this);
  // The first check comes after a random part of the interval, so characters that begin together
  // do not all search on the same update.
  m_checkNewTargetDelay = GetSharedRandom().RandomFloat(0.0f, kRecheckInterval);
  // An owner without an inventory has no weapon to choose or remember.
  if (CInventory* inventory = owner != nullptr ? owner->GetInventory() : nullptr) {
    inventory->SetCurrentIndex(inventory->FindFirstOfType(FindInventoryType("Primary")));
  }
  // Taken once: kNoWeaponSetting means that no setting is stored yet, and a later Begin keeps the
  // one it finds. The 1 stands when the current item is not a COrvaneWeaponInventoryItem.
  if (m_originalWeaponSetting == kNoWeaponSetting) {
    m_originalWeaponSetting = 1;
    if (auto* weapon = dynamic_cast<COrvaneWeaponInventoryItem*>(CurrentItem(owner))) {
      m_originalWeaponSetting = static_cast<std::uint32_t>(weapon->GetWeaponSetting());
    }
  }
  if (CVraskState* current = Prepare(m_currentState)) {
    current->Begin(owner);
  }
  if (owner != nullptr) {
    owner->GetCenter(m_startPosition);
  }
  return true;
}

// Undoes a change of weapon or setting made by a state: the first primary item becomes current
// again and gets back the setting that Begin stored. An item of another class is selected, but its
// setting is left out.
void CVraskAI::MakePrimaryItemCurrent(CLayerPart* owner)
{
  CInventory* inventory = owner != nullptr ? owner->GetInventory() : nullptr;
  if (inventory == nullptr) {
    return;
  }
  inventory->SetCurrentIndex(inventory->FindFirstOfType(FindInventoryType("Primary")));
  if (auto* weapon = dynamic_cast<COrvaneWeaponInventoryItem*>(CurrentItem(owner))) {
    weapon->SetWeaponSetting(static_cast<int>(m_originalWeaponSetting));
  }
}

// Returns false and changes nothing for a hit without an attacker, from the owner itself, from an
// ally or a dead-looking entity, or with "Target If Hit" off. The caller passes the state from
// which the target event is to fire.
bool CVraskAI::ReactToDamage(CLayerPart* owner, const CDamagedMessage& message, std::int32_t fromState)
{
  CLayerPart* attacker = message.GetAttacker();
  if (attacker == nullptr || attacker == owner || m_targetIfHit == 0 ||
      (dynamic_cast<CEntityBase*>(attacker) != nullptr && ShowsDead(attacker)) ||
      (Categories(attacker) & Categories(owner)) != 0) {
    return false;
  }
  SFloatPair centre;
  attacker->GetCenter(centre);
  // Set here although SetTarget sets it too: SetTarget returns early for a part that is the target
  // already, and the aim would then stay on its former position.
  owner->SetTargetingPoint(centre);
  SetTarget(owner, attacker, fromState);
  return true;
}

// Gives the character a place to look into without a target: the point and the flag are set, while
// the owner's current target stays as it was.
void CVraskAI::ReactToPoint(CLayerPart* owner, const SFloatPair& point)
{
  owner->SetTargetingPoint(point);
  m_hadTarget = 1;
  m_deadBodyFlag = 0;
}

// Without an owner the ally test falls away and any part not shown dead counts. Categories 0x0003
// and 0x0002 share a bit and make allies; 0x0001 and 0x0002 do not.
bool CVraskAI::IsLiveNonAlly(CLayerPart* owner, CLayerPart* part) const
{
  return part != nullptr && part != owner && !ShowsDead(part) &&
         (owner == nullptr || (Categories(part) & Categories(owner)) == 0);
}

// Read source and point only after true; with sounds switched off or without a noise manager they
// are not written. The owner must not be null.
bool CVraskAI::HearNoise(CLayerPart* owner, CLayerPart*& source, SFloatPair& point) const
{
  CNoiseManager* noises = CAddNoiseAction::GetGameNoiseManager(owner->GetGameContext());
  return InvestigatesSounds() && noises != nullptr && noises->HearNoise(owner, source, point);
}

// A shot stands for the part that created it, so the listener goes after the shooter and not the
// projectile. A shot without a creator stays itself.
CLayerPart* CVraskAI::HeardAs(CLayerPart* source)
{
  if (dynamic_cast<CPulvarShot*>(source) != nullptr && source->GetCreatedBy() != nullptr) {
    return source->GetCreatedBy();
  }
  return source;
}

void CVraskAI::Update(CLayerPart* owner, float step)
{
  CStateCallGuard guard(*this);
  // A pause freezes all that follows: the timers, a requested state change and the ageing of
  // remembered bodies wait for its end.
  if (m_aiPaused != 0) {
    if (CVraskState* paused = Prepare(StatePaused)) {
      paused->Update(owner, step);
    }
    return;
  }
  // This countdown may run below zero, and RecheckTarget waits for just that. The timers below
  // stop at exactly 0 instead, which CanSeeTarget relies on when it compares the blind time with
  // 0.
  m_checkNewTargetDelay -= step;
  for (float* timer : {&m_blindTime, &m_retreatTime, &m_standGroundTime}) {
    // A step longer than the rest ends the timer: 0.05 left and a step of 0.1 give 0, not -0.05.
    if (*timer > 0.0f) {
      *timer = step <= *timer ? *timer - step : 0.0f;
    }
  }
  if (m_needToChangeState != 0) {
    // Copied before any state code runs, so that a request made in End or by a transition cannot
    // change which state this pass enters.
    const std::int32_t old = m_currentState;
    const std::int32_t next = m_stateToChangeTo;
    // From Dead there is no way out here; the request is merely cleared.
    if (old != StateDead) {
      if (CVraskState* left = Prepare(old)) {
        left->End(owner);
      }
      CLayerPart* target = owner != nullptr ? owner->GetCurrentTarget() : nullptr;
      if (CVraskTransitionHolder* transitions = m_transitions.Get()) {
        // Transitions fire between the two states: the old one has ended, but m_currentState still
        // names it while their actions run.
        transitions->Fire(owner, old, next, target, this);
      }
      m_currentState = next;
      CVraskState* entered = Prepare(next);
      if (entered != nullptr && m_rememberLast != 0) {
        // Told before Begin, so that the entered state already knows where it came from when it
        // starts.
        entered->SetLastState(old);
      }
      if (entered != nullptr) {
        entered->Begin(owner);
      }
    }
    m_needToChangeState = 0;
    m_rememberLast = 0;
  }
  // Walked from the end because a removal moves the later entries down, and those have been aged
  // already. The entry reference must not be used after RemoveDeadBody.
  for (std::uint32_t i = m_deadBodies.GetCount(); i-- > 0;) {
    CDeadBodyInfo& entry = m_deadBodies[i];
    entry.SetTimeout(entry.GetTimeout() - step);
    if (!(entry.GetTimeout() > 0.0f)) {
      RemoveDeadBody(i);
    }
  }
  // The current state is looked up anew, so a state entered above gets its Begin and its first
  // Update in the same pass.
  if (CVraskState* current = Prepare(m_currentState)) {
    current->Update(owner, step);
  }
}

// --- Targets ---

void CVraskAI::SetTarget(CLayerPart* owner, CLayerPart* part, std::int32_t fromState)
{
  // The same part again, or null again, is no change. Events therefore fire only when the target
  // really changes, and the per-target transitions are not rearmed by a repeated call.
  if (owner == nullptr || owner->GetCurrentTarget() == part) {
    return;
  }
  if (CVraskTransitionHolder* transitions = m_transitions.Get()) {
    transitions->RearmPerTarget();
  }
  owner->SetCurrentTarget(part);
  std::int32_t event = EventTargetLost;
  if (part != nullptr) {
    // Later searches look for the categories of this target only: after a part with 0x0002 is
    // acquired, the valid targets are 0x0002. Losing the target leaves them as they are.
    m_targeting.SetValidTargets(Categories(part));
    SFloatPair centre;
    part->GetCenter(centre);
    owner->SetTargetingPoint(centre);
    m_hadTarget = 1;
    event = EventTargetAcquired;
  } else {
    m_hadTarget = 0;
  }
  m_deadBodyFlag = 0;
  if (CVraskTransitionHolder* transitions = m_transitions.Get()) {
    // Fired last, when the owner, the targeting and the flags already describe the new situation
    // for the actions that run.
    transitions->Fire(owner, fromState, event, part, this);
  }
}

void CVraskAI::SetValidTargets(std::uint32_t bits)
{
  m_targeting.SetValidTargets(bits);
}

// Does its work at most once per kRecheckInterval: it searches for a regular target, wants a way
// to one beyond weapon distance, and otherwise searches for a dead body not yet remembered. The
// owner's target is changed directly and not through SetTarget, so no transition fires from here.
void CVraskAI::RecheckTarget(CLayerPart* owner)
{
  if (owner == nullptr || !(m_checkNewTargetDelay < 0.0f)) {
    return;
  }
  m_checkNewTargetDelay = kRecheckInterval;
  // The first pass insists on collideable targets; the stored bit reads clear
  // afterwards, as the data has always seen it.
  m_targeting.SetRequiredFlagBits(m_targeting.GetRequiredFlagBits() | LayerPartCollideable);
  m_targeting.Begin(owner);
  m_targeting.SetRequiredFlagBits(m_targeting.GetRequiredFlagBits() &
                                  ~static_cast<std::uint32_t>(LayerPartCollideable));
  if (CLayerPart* target = owner->GetCurrentTarget()) {
    SFloatPair from;
    SFloatPair to;
    owner->GetCenter(from);
    target->GetCenter(to);
    const float dx = to.x - from.x;
    const float dy = (to.y - from.y) * kVerticalFactor;
    CLayer* layer = owner->GetLayer();
    // A target within weapon distance needs no way to it. Both sides are squared: with a weapon
    // distance of 100 the limit is 10000, and a target 60 across and 80 down, after vertical
    // scaling, gives 3600 + 6400 = 10000 and is still within it.
    if (dx * dx + dy * dy > m_weaponDistSqrd && layer != nullptr) {
      CLayerSaveData& record = layer->GetRecord();
      CWayPointMap* map = record.GetPathData();
      CWayPointPath path;
      path.SetEndpoints(SIntPair{static_cast<int>(std::lround(from.x)), static_cast<int>(std::lround(from.y))},
                        SIntPair{static_cast<int>(std::lround(to.x)), static_cast<int>(std::lround(to.y))});
      // A layer without path data counts as having no way, so a target beyond weapon distance is
      // then given up.
      if (map == nullptr || !map->FindPath(path, owner, record.GetActivePaths(), SharedPathChecker())) {
        owner->SetCurrentTarget(nullptr);
      }
    }
    // A target that passed ends the check; only without one does the search for bodies below
    // begin.
    if (owner->GetCurrentTarget() == target) {
      return;
    }
  }
  // The body search borrows the same targeting object, so its filters are saved and put back at
  // once. The required bits are emptied because a body need not be collideable or meet the demands
  // made on a live target.
  const std::uint32_t validBits = m_targeting.GetValidTargetBits();
  const std::uint32_t requiredBits = m_targeting.GetRequiredFlagBits();
  m_targeting.SetValidTargets(DeadBodyCategoryBits(owner));
  m_targeting.SetRequiredFlagBits(0);
  m_targeting.Begin(owner);
  m_targeting.SetValidTargets(validBits);
  m_targeting.SetRequiredFlagBits(requiredBits);
  CLayerPart* body = owner->GetCurrentTarget();
  // A body seen before is no news: it is ignored until its entry times out and is removed in
  // Update.
  if (body != nullptr && RemembersDeadBody(body)) {
    owner->SetCurrentTarget(nullptr);
  }
}

// Looks at life and category alone; whether the part is near enough or visible is for CanSeeTarget
// and the targeting to say.
bool CVraskAI::IsValidTarget(CLayerPart*, CLayerPart* part)
{
  if (part == nullptr || ShowsDead(part)) {
    return false;
  }
  return (Categories(part) & m_targeting.GetValidTargets()) != 0;
}

bool CVraskAI::IsInVisionCone(CLayerPart* owner, CLayerPart* part)
{
  if (owner == nullptr || part == nullptr) {
    return false;
  }
  SFloatPair centre;
  part->GetCenter(centre);
  // The absolute bearing is compared, so the cone value reaches to each side of the facing: 0.5
  // covers 1 radian in all. A part on the edge is inside.
  return std::fabs(owner->GetRelativeBearing(centre, nullptr, kInverseVerticalFactor)) <=
         m_targeting.GetVisionConeRadians();
}

// The cheap cone test comes before HasClearShot, which traces lines and touches flags. While blind
// time is left, which a hit on something other than the target sets, nothing is seen.
bool CVraskAI::CanSeeTarget(CLayerPart* owner, CLayerPart* part)
{
  if (m_blindTime != 0.0f || part == nullptr) {
    return false;
  }
  return IsInVisionCone(owner, part) && HasClearShot(owner, part);
}

// An item that is no such weapon gives a distance of 1, so RecheckTarget wants a way to nearly
// every target. The square is stored along with the distance and has to change with it. For an
// owner that is no character both keep their values.
void CVraskAI::UpdateWeaponDistance(CLayerPart* owner)
{
  if (dynamic_cast<CEntityCharacter*>(owner) == nullptr) {
    return;
  }
  auto* weapon = dynamic_cast<COrvaneWeaponInventoryItem*>(CurrentItem(owner));
  m_weaponDist = weapon != nullptr ? weapon->GetStrikeRadius() : 1.0f;
  m_weaponDistSqrd = m_weaponDist * m_weaponDist;
}

// --- Dead bodies ---

void CVraskAI::RememberDeadBody(CLayerPart* body)
{
  if (body == nullptr) {
    return;
  }
  const std::uint32_t count = m_deadBodies.GetCount();
  // Growing the array by one puts the new entry at the old count. Nothing here looks for an entry
  // of the same body, so ask RemembersDeadBody first. Listening to the body lets Notify drop the
  // entry when the body is deleted.
  DeadBodiesDescriptor().Resize(PropertyTarget(this), count + 1);
  m_deadBodies[count].SetBody(body);
  m_deadBodies[count].SetTimeout(CDeadBodyInfo::kRememberTime);
  body->AddListener(this);
}

bool CVraskAI::RemembersDeadBody(const CLayerPart* body) const
{
  for (std::uint32_t i = 0; i < m_deadBodies.GetCount(); ++i) {
    if (m_deadBodies[i].GetBodyObject() == static_cast<const CPersistentObject*>(body)) {
      return true;
    }
  }
  return false;
}

// The index must be below the count. Listening ends while the entry still names the body, since
// the resize takes that very entry out and the pointer with it.
void CVraskAI::RemoveDeadBody(std::uint32_t index)
{
  if (CLayerPart* body = m_deadBodies[index].GetBody()) {
    body->RemoveListener(this);
  }
  DeadBodiesDescriptor().Resize(PropertyTarget(this), m_deadBodies.GetCount() - 1, static_cast<int>(index));
}

void CVraskAI::AfterLoad()
{
  CSkeletonBaseAI::AfterLoad();
  // A saved body may already list this AI (its own listener list was saved
  // too): leaving first keeps exactly one entry, which the destructor leaves.
  for (std::uint32_t i = 0; i < m_deadBodies.GetCount(); ++i) {
    if (CLayerPart* body = m_deadBodies[i].GetBody()) {
      body->RemoveListener(this);
      body->AddListener(this);
    }
  }
}

void CVraskAI::ForgetAllDeadBodies()
{
  // Counting down takes the last entry each time, so no index is skipped as the array shrinks.
  for (std::uint32_t i = m_deadBodies.GetCount(); i-- > 0;) {
    RemoveDeadBody(i);
  }
}

// --- Notifications, messages, collisions ---

void CVraskAI::Notify(CPersistentObject* sender, const char* text)
{
  // A part being deleted is no longer of its derived class when it tells its
  // listeners, so the memory is searched by identity.
  if (sender != nullptr && text != nullptr && EqualsNoCase(text, "Delete")) {
    for (std::uint32_t i = m_deadBodies.GetCount(); i-- > 0;) {
      if (m_deadBodies[i].GetBodyObject() == sender) {
        // The entry lets go of the body before it is removed, and RemoveListener is not called on
        // a part that is already being destroyed. The loop goes on, so several entries for one
        // body would all go.
        m_deadBodies[i].SetBody(nullptr);
        DeadBodiesDescriptor().Resize(PropertyTarget(this), m_deadBodies.GetCount() - 1, static_cast<int>(i));
      }
    }
  }
  CSkeletonBaseAI::Notify(sender, text);
}

// A pause message is dealt with first and reaches no state's message handler. Any other goes to
// the receiving state and then to the standard reaction for its type. Stun and the turn towards an
// attacker are skipped when the state has handled the message; deactivating, setting and forcing a
// state are not.
bool CVraskAI::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  CStateCallGuard guard(*this);
  const std::uint32_t type = message.GetType();
  if (type == CPauseActorMessage::TypeId()) {
    const bool pause = static_cast<CPauseActorMessage&>(message).ShouldPause();
    // The flag pairs Begin with End of the Paused state: a second pause message, or an end without
    // a pause, changes nothing. m_currentState is left alone, so the character goes on where it
    // stopped.
    if (pause && m_aiPaused == 0) {
      if (CVraskState* paused = Prepare(StatePaused)) {
        paused->Begin(owner);
      }
      m_aiPaused = 1;
    } else if (!pause && m_aiPaused != 0) {
      if (CVraskState* paused = Prepare(StatePaused)) {
        paused->End(owner);
      }
      m_aiPaused = 0;
    }
    return true;
  }
  // While paused the Paused state stands in for the current one, for the
  // messages as for the updates.
  bool handled = false;
  if (CVraskState* receiver = Prepare(m_aiPaused != 0 ? static_cast<std::int32_t>(StatePaused) : m_currentState)) {
    handled = receiver->HandleMessage(owner, message);
  }
  // During a pause, or without an owner, the state's answer is final and no standard reaction
  // follows.
  if (m_aiPaused != 0 || owner == nullptr) {
    return handled;
  }
  if (type == CStunMessage::TypeId()) {
    // The data choose the state for a stun; when it has no object, the message stays unhandled.
    CVraskState* stunState = Prepare(m_stunState);
    if (!handled && stunState != nullptr) {
      m_hadTarget = 1;
      m_deadBodyFlag = 0;
      CLayerPart* stunner = static_cast<CStunMessage&>(message).GetStunner();
      // Set on the owner directly, so no target event fires and the valid categories stay as they
      // are. A stun without a stunner clears the target.
      owner->SetCurrentTarget(stunner);
      if (stunner != nullptr) {
        SFloatPair centre;
        stunner->GetCenter(centre);
        owner->SetTargetingPoint(centre);
      }
      // The stun state gets the message before it is entered: its Begin follows in a later Update,
      // when the message is no longer there to read.
      stunState->HandleMessage(owner, message);
      RequestState(m_stunState, true);
      handled = true;
    }
    return handled;
  }
  if (type == CDamagedMessage::TypeId()) {
    auto& damaged = static_cast<CDamagedMessage&>(message);
    CLayerPart* source = damaged.GetSource();
    // Harm without a source, from the owner itself, from an ally or from a dead-looking part
    // brings no action and no new target, but it can still lead to the retreat below.
    if (source != nullptr && source != owner && !ShowsDead(source) && (Categories(source) & Categories(owner)) == 0) {
      if (CAction* action = m_damageAction.Get()) {
        CAction::RunForObject(action, owner->GetLayer(), owner, this, source, this);
      }
      if (!handled && m_targetIfHit != 0 && m_currentState != StateAttack) {
        // Without an attacking character the hit came from a thing: aim at it.
        CLayerPart* aimAt = damaged.GetAttacker() != nullptr ? damaged.GetAttacker() : source;
        SFloatPair centre;
        aimAt->GetCenter(centre);
        owner->SetTargetingPoint(centre);
        SetTarget(owner, source, m_currentState);
        RequestState(StateInvestigate, true);
      }
      handled = true;
    }
    auto* destructable = dynamic_cast<CEntityDestructable*>(owner);
    // The cast cuts off the fraction: at the default of 20 percent a health of 0.209 gives 20 and
    // means retreat, while 0.215 gives 21 and does not. Coming last, this request replaces an
    // Investigate requested above.
    if (m_currentState != StateRetreat && destructable != nullptr &&
        static_cast<int>(destructable->GetHealthFraction() * 100.0f) <= m_retreatAtPercent) {
      RequestState(StateRetreat, true);
    }
    return handled;
  }
  if (type == CDeactivateAIMessage::TypeId()) {
    // An inactive or dead character has nothing to shut down, so the state's own answer stands.
    if (m_currentState == StateInactive || m_currentState == StateDead) {
      return handled;
    }
    RequestState(StateInactive, true);
    return true;
  }
  if (type == CSetStateMessage::TypeId()) {
    const std::int32_t state = static_cast<CSetStateMessage&>(message).GetState();
    // A state outside the list would leave the machine without an object.
    if (state == m_currentState || state < 0 || state >= kStateObjectCount) {
      return handled;
    }
    RequestState(state, true);
    return true;
  }
  if (type == CForceStateMessage::TypeId()) {
    const std::int32_t state = static_cast<CForceStateMessage&>(message).GetState();
    if (state == m_currentState || state < 0 || state >= kStateObjectCount) {
      return handled;
    }
    // Works at once and silently: no End, no Begin and no transition, and a pending request is
    // cancelled. Unlike RequestState this also leads out of Dead, because neither the current nor
    // the requested state is Dead afterwards.
    m_currentState = state;
    m_stateToChangeTo = StateAny;
    m_needToChangeState = 0;
    m_rememberLast = 0;
    return true;
  }
  if (type == CHitTargetMessage::GetTypeId()) {
    CLayerPart* target = owner->GetCurrentTarget();
    // A hit on something other than the target blinds the character for a while, so CanSeeTarget
    // says no until Update has run the time down. Without a target there is nothing to miss.
    if (target != nullptr && static_cast<CHitTargetMessage&>(message).GetPartHit() != target) {
      m_blindTime = kBlindTime;
    }
    return true;
  }
  return handled;
}

void CVraskAI::OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint,
                         const SFloatPair& contactNormal, float)
{
  CStateCallGuard guard(*this);
  if (CVraskState* current = Prepare(m_currentState)) {
    current->OnCollide(owner, other, contactPoint, contactNormal);
  }
}

void CVraskAI::GetVisionCone(CLayerPart*, float& distance, float& angle)
{
  // Whether there is a cone depends on the current state. Both outputs are written in either case,
  // so a caller never reads stale values; a state without vision gives 0 for both.
  CVraskState* current = Prepare(m_currentState);
  if (current != nullptr && current->UsesVision()) {
    distance = static_cast<float>(m_targeting.GetMaxDistance());
    angle = m_targeting.GetVisionConeRadians();
    return;
  }
  distance = 0.0f;
  angle = 0.0f;
}

void CVraskAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  CStateCallGuard guard(*this);
  if (owner == nullptr || frame == nullptr) {
    return;
  }
  if (CVraskState* current = Prepare(m_currentState)) {
    current->DrawDebug(owner, frame);
  }
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    m_targeting.DrawDebug(entity, frame);
  }
  SFloatPair centre;
  owner->GetCenter(centre);
  // The name is tested before drawing because the current state can be a target event, which this
  // list leaves out.
  const char* name = GetStateList()->GetName(m_currentState);
  CFont* font = GetFontTable().FindFontOrFirst("Small Blue");
  if (font != nullptr && name != nullptr) {
    font->DrawString(frame, static_cast<int>(centre.x), static_cast<int>(centre.y), name);
  }
  // A cross with arms of 5 either way: for a point at (100, 50) the lines run from (95, 45) to
  // (105, 55) and from (105, 45) to (95, 55).
  if (const SFloatPair* point = owner->GetTargetingPoint()) {
    const CColor magenta(255, 0, 255, 255);
    frame->DrawLineAntialiased(point->x - 5.0f, point->y - 5.0f, point->x + 5.0f, point->y + 5.0f, &magenta);
    frame->DrawLineAntialiased(point->x + 5.0f, point->y - 5.0f, point->x - 5.0f, point->y + 5.0f, &magenta);
  }
}

// --- Free functions ---

float ScaledDistanceSquared(CLayerPart* part, const SFloatPair& point)
{
  // The result is a square and belongs beside squared limits such as m_weaponDistSqrd, which
  // RecheckTarget compares with a distance scaled the same way. The part must not be null.
  SFloatPair centre;
  part->GetCenter(centre);
  const float dx = point.x - centre.x;
  const float dy = (point.y - centre.y) * kVerticalFactor;
  return dx * dx + dy * dy;
}

// Wants two clear lines: one of sight to the part, with the discharge offset applied, and one from
// the character's centre to the discharge point. It is more than a question, since it records the
// discharge on the shooter and switches a flag on a body for the time of the test. A shooter that
// is no character gets false.
bool HasClearShot(CLayerPart* character, CLayerPart* part)
{
  auto* shooter = dynamic_cast<CEntityCharacter*>(character);
  if (part == nullptr || shooter == nullptr) {
    return false;
  }
  SFloatPair offset{0.0f, 0.0f};
  const std::uint32_t bodyBits = DeadBodyCategoryBits(character);
  const bool isBody = bodyBits != 0 && (Categories(part) & bodyBits) != 0;
  const bool wasCollideable = (part->GetFlags() & LayerPartCollideable) != 0;
  // For the length of the test a body is collideable, so that the sight line can end on it; the
  // flag is put back before the return.
  if (isBody) {
    part->SetFlags(LayerPartCollideable);
  }
  CInventoryItem* item = CurrentItem(shooter);
  CInventoryItemDefinition* definition = item != nullptr ? item->GetDefinition() : nullptr;
  CModel* model = shooter->GetModel();
  if (definition != nullptr && model != nullptr) {
    const char* sequenceName = definition->GetDischargeSequence();
    // When any link is missing, from the item over the sequence to its positioned action, the
    // offset stays 0 and the test works from the character's centre.
    const int index = sequenceName != nullptr ? model->FindSequence(sequenceName) : -1;
    CRotationSequence* sequence = index >= 0 ? model->GetSequence(static_cast<std::uint32_t>(index)) : nullptr;
    const auto* positioned =
        sequence != nullptr
            ? dynamic_cast<const CPositionedAction*>(sequence->FindTrigger(CPositionedAction::GetStaticClassInfo()))
            : nullptr;
    if (positioned != nullptr) {
      offset = SFloatPair{positioned->GetForwardPosition(), positioned->GetLateralPosition()};
      shooter->SetLastDischarge(offset, sequenceName);
      const float bearing = shooter->GetBearingToPart(part, nullptr, kVerticalFactor);
      float sine = 0.0f;
      float cosine = 1.0f;
      FastSinCos(&sine, &cosine, bearing);
      // The offset is turned by the bearing and then squeezed vertically. Forward 20 and lateral
      // 3, doubled to 6, give (20, 6 * inverse factor) at bearing 0 and (-6, 20 * inverse factor)
      // after a quarter turn.
      const float forward = offset.x;
      const float lateral = 2.0f * offset.y;
      offset =
          SFloatPair{cosine * forward - sine * lateral, (sine * forward + cosine * lateral) * kInverseVerticalFactor};
    }
  }
  bool seen = false;
  bool clear = false;
  if (auto* movable = dynamic_cast<CEntityMovable*>(shooter)) {
    seen = movable->HasLineOfSightTo(part, nullptr, nullptr, kSightHeightClass, &offset);
    // The muzzle must not stick into a wall: the line from the character's
    // own centre to the discharge point is checked, not the one to the part
    // (which the part itself would always block).
    SFloatPair muzzle;
    movable->GetCenter(muzzle);
    muzzle.x += offset.x;
    muzzle.y += offset.y;
    clear = movable->IsLineClear(muzzle, nullptr, kSightHeightClass, nullptr);
  }
  if (isBody) {
    // Cleared first and set again only if it was set before, so the body leaves with the flag it
    // came with.
    part->ClearFlags(LayerPartCollideable);
    if (wasCollideable) {
      part->SetFlags(LayerPartCollideable);
    }
  }
  return seen && clear;
}
