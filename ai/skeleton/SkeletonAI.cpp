/*
 * Runs an enemy as a state machine. Update repeats passes until the state settles; a pass tests
 * the owner's current target for sight and distance, then either calls SetState or lets the
 * state's sub-AI act. SetState closes the old state, opens the new one and fires the designer's
 * transitions, whose actions may change the state or target again, so both are read afresh after
 * such calls. Messages go to the active sub-AI first and can also bring in a target. FollowTarget
 * has to run after a change of target, so that Notify hears when that target dies or leaves.
 */
#include "ai/skeleton/SkeletonAI.h"

#include "ai/alert/ChaseInvestigateAI.h"
#include "ai/alert/ChasePursueAI.h"
#include "ai/skeleton/SkeletonTransition.h"
#include "core/GameApplication.h"
#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "core/StringUtil.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityDestructable.h"
#include "entities/EntityFlying.h"
#include "entities/EntityMovable.h"
#include "graphics/Color.h"
#include "graphics/Font.h"
#include "graphics/FrameInterface.h"
#include "graphics/Model.h"
#include "kernel/Action.h"
#include "kernel/EntityBase.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/DamagedMessage.h"
#include "kernel/messages/FailedTargetMessage.h"
#include "kernel/messages/ReinforcementsRequestMessage.h"
#include "kernel/messages/WeaponDischargedMessage.h"

#include <cmath>

namespace
{
constexpr float kVerticalFactor = CLayerPart::kVerticalFactor;
// The height class of the line of sight: over low cover, not over walls.
constexpr int kSightHeightClass = 2;

// The low 16 bits of a part's flags are its categories; they are matched bit by bit against the
// target behaviour's valid targets.
std::uint32_t Categories(const CLayerPart* part)
{
  return part->GetFlags() & 0xFFFFu;
}

CObjectArrayProperty& TransitionsDescriptor()
{
  // The lookup happens once, on the first call. The cast is unchecked, so the property of this
  // name has to remain an object array.
  static auto* descriptor =
      static_cast<CObjectArrayProperty*>(CSkeletonAI::GetStaticClassInfo()->FindProperty("Transition"));
  return *descriptor;
}

void DrawLine(CFrameInterface* frame, const SFloatPair& from, const SFloatPair& to, const CColor& colour)
{
  frame->DrawLineAntialiased(from.x, from.y, to.x, to.y, &colour);
}
} // namespace

IMPLEMENT_PERSISTENT(CSkeletonAI, 3.0f, CSkeletonBaseAI)

CNamedList* CSkeletonAI::GetStateList()
{
  // The states: the "To State" list up to its target events.
  static const std::vector<SNamedRecord> records = StateRecordsBefore(GetToStateList(), EventTargetAcquired);
  // Vector and list are both static, so the data pointer handed over stays valid after this call
  // returns.
  static CRecordTableList list(records.data());
  return &list;
}

CNamedList* CSkeletonAI::GetToStateList()
{
  // The values are those of EState and the null record closes the table. The order matters too:
  // GetStateList cuts the table at Target Acquired, so a new state belongs before that record.
  static const SNamedRecord records[] = {{StatePatrol, "Patrol", nullptr},
                                         {StatePursue, "Pursue", nullptr},
                                         {StateAttack, "Attack", nullptr},
                                         {StateRetreat, "Retreat", nullptr},
                                         {StateInvestigate, "Investigate", nullptr},
                                         {StateAny, "Any", "Unknown"},
                                         {EventTargetAcquired, "Target Acquired", nullptr},
                                         {EventTargetLost, "Target Lost", nullptr},
                                         {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

// The numeric defaults given here repeat the member initialisers in the header, so the two have to
// be changed together. The state's default, "Unknown", is the second name in the record of Any.
void CSkeletonAI::DeclareProperties(CPropertyBuilder<CSkeletonAI>& p)
{
  using C = CSkeletonAI;
  CClassInfo* ai = CLayerPartAI::GetStaticClassInfo();
  CClassInfo* action = CAction::GetStaticClassInfo();
  // The patrol AIs are built beside the guard and scan AIs; reached by name.
  p.Object("Patrol/Patrol AI", &C::m_patrolAI, ai).DefaultClassNamed("CPatrolAreaAI");
  p.Object("Patrol/Patrol Start Action", &C::m_patrolStart, action);
  p.Object("Patrol/Patrol End Action", &C::m_patrolEnd, action);
  p.Byte("Patrol/Respond to calls for reinforcements", &C::m_respondToReinforcements, 1);
  p.Byte("Target/Target shooter if hit", &C::m_targetShooterIfHit, 1);
  p.Embedded("Target/Target Type", &C::m_targetType);
  p.Byte("Debug/Has Seen Target", &C::m_hasSeenTarget, 0, 3);
  p.Float("Pursue/Max dist from home", &C::m_maxDistFromHome, 500.0f, 1, 0.0f, 99999.0f, 10.0f).Unit("Pixels");
  p.Object("Pursue/Pursue AI", &C::m_pursueAI, ai, CChasePursueAI::GetStaticClassInfo());
  p.Object("Pursue/Pursue Start Action", &C::m_pursueStart, action);
  p.Object("Pursue/Pursue End Action", &C::m_pursueEnd, action);
  p.Float("Investigate/Max distance from home", &C::m_investigateMaxDist, 500.0f, 1, 0.0f, 99999.0f, 10.0f)
      .Unit("Pixels");
  p.Object("Investigate/Investigate End Action", &C::m_investigateEnd, action);
  p.Object("Investigate/Investigate Start Action", &C::m_investigateStart, action);
  p.Object("Investigate/Investigate AI", &C::m_investigateAI, ai, CChaseInvestigateAI::GetStaticClassInfo());
  p.Float("Attack/Max Dist", &C::m_attackMaxDist, 200.0f, 1, 0.0f, 99999.0f, 5.0f).Unit("Pixels");
  // By name, so that the game's subclass can name its own default instead.
  p.Object("Attack/Attack AI", &C::m_attackAI, ai).DefaultClassNamed("CNormalAttackAI");
  p.Object("Attack/Attack Start Action", &C::m_attackStart, action);
  p.Object("Attack/Attack End Action", &C::m_attackEnd, action);
  p.Float("Retreat/Retreat when", &C::m_retreatWhen, 40.0f, 1, 0.0f, 100.0f, 1.0f).Unit("% Health or less");
  p.Object("Retreat/Retreat Start Action", &C::m_retreatStart, action);
  p.Byte("Debug/Has Started Retreat", &C::m_hasStartedRetreat, 0, 3);
  p.Enum("Debug/State", &C::m_state, &C::GetStateList, "Unknown", 3);
  p.ObjectArray("Transition/Transition", &C::m_transitions, true);
}

CSkeletonAI::CSkeletonAI() = default;

CSkeletonAI::~CSkeletonAI()
{
  // The listed parts still hold this AI as a listener and could otherwise notify it after it is
  // gone.
  ClearFailedTargets();
}

// --- Target bookkeeping ---

void CSkeletonAI::NoteFailedTarget(CLayerPart* part)
{
  // One entry goes with one listener registration. HandleMessage looks for the part in the list
  // before calling, which keeps the pairing one to one.
  m_failedTargets.Add(part);
  part->AddListener(this);
}

// Takes the entry at index 0, the oldest as long as Add appends. The pointer is read before
// RemoveAt because the list is the only place that holds it.
void CSkeletonAI::ForgetOldestFailedTarget()
{
  if (m_failedTargets.IsEmpty()) {
    return;
  }
  auto* part = m_failedTargets.GetPartAs<CLayerPart>(0);
  m_failedTargets.RemoveAt(0);
  part->RemoveListener(this);
}

void CSkeletonAI::ClearFailedTargets()
{
  // The listener lists are left before the storage goes, since afterwards nothing records which
  // parts were joined.
  for (std::uint32_t i = 0; i < m_failedTargets.GetCount(); ++i) {
    m_failedTargets.GetPartAs<CLayerPart>(i)->RemoveListener(this);
  }
  m_failedTargets.FreeStorage();
}

// A null owner or an owner without a target ends the following. The comparison keeps an unchanged
// target from being registered again on every call.
void CSkeletonAI::FollowTarget(CLayerPart* owner)
{
  CLayerPart* target = owner != nullptr ? owner->GetCurrentTarget() : nullptr;
  if (m_followedTarget.Get() != target) {
    m_followedTarget.Set(target);
  }
}

// --- Notifications ---

void CSkeletonAI::Notify(CPersistentObject* sender, const char* text)
{
  // A part being deleted is no longer of its derived class when it tells its
  // listeners, so the list is searched by identity.
  if (text != nullptr && sender != nullptr && EqualsNoCase(text, "Delete")) {
    // A part is listed once at most, so the search stops at the first match, which also avoids
    // walking on over indices that RemoveAt has shifted.
    for (std::uint32_t i = 0; i < m_failedTargets.GetCount(); ++i) {
      CLayerPart* part = m_failedTargets.GetPartAs<CLayerPart>(i);
      if (static_cast<CPersistentObject*>(part) == sender) {
        m_failedTargets.RemoveAt(i);
        part->RemoveListener(this);
        break;
      }
    }
  }
  // The owner is first stored at the end of Begin; before that a target's notice changes no state.
  CLayerPart* owner = m_owner.Get();
  if (owner != nullptr && text != nullptr && sender != nullptr) {
    // Both are compared because the owner's target can change between two calls of FollowTarget,
    // leaving the followed part and the current target different for a while.
    const bool fromTarget = sender == static_cast<CPersistentObject*>(m_followedTarget.Get()) ||
                            sender == static_cast<CPersistentObject*>(owner->GetCurrentTarget());
    if (fromTarget && EqualsNoCase(text, "Leaving Scope")) {
      SetState(owner, StatePatrol);
      if (auto* part = dynamic_cast<CLayerPart*>(sender)) {
        if (m_followedTarget.Get() == part) {
          m_followedTarget.Clear();
        } else {
          part->RemoveListener(this);
        }
      }
    } else if (fromTarget && EqualsNoCase(text, "Died")) {
      SetState(owner, StatePatrol);
    }
  }
  // Dropping the references comes after the tests above, which compare the sender with them.
  m_owner.DropOnNotice(sender, text);
  m_followedTarget.DropOnNotice(sender, text);
  CSkeletonBaseAI::Notify(sender, text);
}

// --- State changes ---

const CSkeletonAI::SStateFields* CSkeletonAI::FieldsOf(std::int32_t state)
{
  using C = CSkeletonAI;
  // Pointers to members let SetState, SubAIOf and the action setters share this one table. Any and
  // the two target events have no entry, so callers must cope with a null result.
  static const SStateFields fields[] = {
      {StatePatrol, &C::m_patrolAI, &C::m_patrolStart, &C::m_patrolEnd},
      {StatePursue, &C::m_pursueAI, &C::m_pursueStart, &C::m_pursueEnd},
      {StateAttack, &C::m_attackAI, &C::m_attackStart, &C::m_attackEnd},
      {StateInvestigate, &C::m_investigateAI, &C::m_investigateStart, &C::m_investigateEnd},
      // The retreat action is run by the retreat itself, not by the switch.
      {StateRetreat, nullptr, &C::m_retreatStart, nullptr},
  };
  for (const SStateFields& entry : fields) {
    if (entry.state == state) {
      return &entry;
    }
  }
  return nullptr;
}

// The result is also null for a working state whose sub-AI field is empty, so callers test it
// before use.
CLayerPartAI* CSkeletonAI::SubAIOf(std::int32_t state) const
{
  const SStateFields* fields = FieldsOf(state);
  return fields != nullptr && fields->subAI != nullptr ? (this->*fields->subAI).Get() : nullptr;
}

// The order is: deactivate the old sub-AI, run the old end action, store the new state, run the
// new start action, begin the new sub-AI, fire the transitions. Asking for the present state does
// none of this, which is why a restart has to go through Any.
void CSkeletonAI::SetState(CLayerPart* owner, std::int32_t state)
{
  // This stands before the test for an unchanged state, so a flying owner loses its acceleration
  // even when the state stays the same.
  if (auto* flying = dynamic_cast<CEntityFlying*>(owner)) {
    flying->SetAccelerationXY(0.0f, 0.0f);
  }
  const std::int32_t old = m_state;
  if (state == old) {
    return;
  }
  // The old state is still stored here, so the sub-AI and the end action run while GetState
  // reports the state being left.
  if (CLayerPartAI* sub = SubAIOf(old)) {
    CAIMessage deactivated(CLayerPart::GetAIBeingDeactivatedType());
    sub->HandleMessage(owner, deactivated);
  }
  if (const SStateFields* fields = FieldsOf(old); fields != nullptr && fields->end != nullptr) {
    RunStateAction(owner, this->*fields->end);
  }
  m_state = state;
  // On reaching Attack the failed parts may be chosen again. The timer is zeroed along with the
  // list, so Update does not count down over an empty one.
  if (state == StateAttack) {
    ClearFailedTargets();
    m_forgetTimer = 0.0f;
  }
  if (const SStateFields* fields = FieldsOf(state); fields != nullptr && state != StateRetreat) {
    RunStateAction(owner, this->*fields->start);
  }
  // The start action may already have switched again: only the sub-AI of the
  // state reached is started.
  if (m_state == state) {
    if (CLayerPartAI* sub = SubAIOf(state)) {
      sub->Begin(owner);
    }
  }
  // The transitions get this call's own pair of states. If the start action switched again, that
  // inner switch has already fired its transitions before these.
  RunTransitions(owner, old, state, owner != nullptr ? owner->GetCurrentTarget() : nullptr);
}

// Serves switches, with the old and new state, as well as events, which callers pass as a step
// from Any to EventTargetAcquired or EventTargetLost.
void CSkeletonAI::RunTransitions(CLayerPart* owner, std::int32_t from, std::int32_t to, CLayerPart* instigator)
{
  FireTransitions(m_transitions, from, to, owner, this, instigator, this);
}

// --- Starting and updating ---

bool CSkeletonAI::Begin(CLayerPart* owner)
{
  if (owner == nullptr) {
    return false;
  }
  owner->SetFlags(LayerPartTriesToCollide | LayerPartCollideable);
  owner->ClearFlags(LayerPartStationary);
  // Cleared before the switches below, because SetState passes the current target to the
  // transitions as instigator.
  owner->SetCurrentTarget(nullptr);
  // SetState ignores an unchanged state, so passing through Any makes the step to Patrol a real
  // one. A second Begin while patrolling therefore starts the patrol AI again.
  SetState(owner, StateAny);
  SetState(owner, StatePatrol);
  m_owner.Set(owner);
  FollowTarget(owner);
  return true;
}

void CSkeletonAI::Update(CLayerPart* owner, float step)
{
  if (dynamic_cast<CEntityAnimated*>(owner) == nullptr) {
    SendDebugMessage("CSkeletonAIused on non-CEntityAnimated");
    return;
  }
  // One timer serves the whole list. If one part fails at 0 s and another at 0.5 s, the running
  // timer is not restarted: the first is forgotten at about 1.5 s, the timer is set again, and the
  // second follows at about 3 s.
  if (m_forgetTimer > 0.0f) {
    m_forgetTimer -= step;
    if (!(m_forgetTimer > 0.0f)) {
      m_forgetTimer = 0.0f;
      ForgetOldestFailedTarget();
      if (!m_failedTargets.IsEmpty()) {
        m_forgetTimer = kForgetInterval;
      }
    }
  }
  // A new state acts within the same update. If Patrol finds a visible target 150 pixels away with
  // an attack distance of 200, pass 1 ends in Attack, pass 2 updates the attack AI and leaves the
  // state alone, and the loop stops. Only the states before and after a pass are compared.
  for (int pass = 1;; ++pass) {
    const std::int32_t before = m_state;
    RunPass(owner, step);
    if (m_state == before) {
      break;
    }
    // Two states that keep handing over to each other would never settle; the limit ends the
    // update and leaves the state last reached.
    if (pass >= kMostPassesPerUpdate) {
      SendDebugMessage("CSkeletonAI::Update() caught in infine state change loop");
      break;
    }
  }
  FollowTarget(owner);
}

void CSkeletonAI::RunPass(CLayerPart* owner, float step)
{
  switch (m_state) {
  case StatePatrol:
    PatrolPass(owner, step);
    break;
  case StatePursue:
    PursuePass(owner, step);
    break;
  case StateAttack:
    AttackPass(owner, step);
    break;
  case StateInvestigate:
    InvestigatePass(owner, step);
    break;
  case StateAny:
    // Any lasts until the next pass. The switch counts as a change, so a patrol pass follows in
    // the same update and looks for a target afresh.
    SetState(owner, StatePatrol);
    break;
  default:
    // Retreat: nothing enters or leaves it here.
    break;
  }
}

void CSkeletonAI::SelectTarget(CLayerPart* owner)
{
  // The failed list is handed over by address before the behaviour begins, so that its choice
  // leaves those parts out. With an owner that is not a CEntityAnimated the behaviour does not
  // begin.
  m_targetType.SetExclusionList(&m_failedTargets);
  m_targetType.RequireFlags(LayerPartCollideable);
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    m_targetType.Begin(entity);
  }
}

void CSkeletonAI::PatrolPass(CLayerPart* owner, float step)
{
  // The part chosen here is merely a candidate until ConsiderTarget has tested its category,
  // range, distance from home and visibility.
  SelectTarget(owner);
  if (ConsiderTarget(owner, owner->GetCurrentTarget())) {
    // The target is read again because actions run by ConsiderTarget's transitions may have
    // replaced or cleared it.
    if (CLayerPart* target = owner->GetCurrentTarget()) {
      SFloatPair centre;
      target->GetCenter(centre);
      owner->SetTargetingPoint(centre);
    }
    return;
  }
  // A rejected candidate must not linger as target: HandleMessage takes on an attacker only while
  // there is none.
  owner->SetCurrentTarget(nullptr);
  if (CLayerPartAI* patrol = m_patrolAI.Get()) {
    patrol->Update(owner, step);
  }
}

void CSkeletonAI::PursuePass(CLayerPart* owner, float step)
{
  CLayerPart* target = owner->GetCurrentTarget();
  // The distance from home comes first, so even a visible target is given up beyond it. The test
  // accepts a null target and then looks at the owner alone.
  if (IsTooFarFromHome(owner, target)) {
    SetState(owner, StatePatrol);
    RunTransitions(owner, StateAny, EventTargetLost, nullptr);
    return;
  }
  // Losing sight keeps the target set, and InvestigatePass uses it to recognise the same part when
  // it shows up again.
  if (target == nullptr || !IsVisible(owner, target)) {
    SetState(owner, StateInvestigate);
    return;
  }
  SFloatPair centre;
  target->GetCenter(centre);
  owner->SetTargetingPoint(centre);
  // Squares are compared, which saves a root. The limit itself counts as Attack here, in
  // AttackPass and in EngageTarget, so a target at exactly 200 pixels (40000 <= 40000) does not
  // bounce between Pursue and Attack.
  if (owner->DistanceSquaredTo(centre, kVerticalFactor) <= m_attackMaxDist * m_attackMaxDist) {
    SetState(owner, StateAttack);
  } else if (CLayerPartAI* pursue = m_pursueAI.Get()) {
    pursue->Update(owner, step);
  }
}

void CSkeletonAI::AttackPass(CLayerPart* owner, float step)
{
  CLayerPart* target = owner->GetCurrentTarget();
  if (target == nullptr) {
    LoseTarget(owner);
    return;
  }
  SFloatPair centre;
  target->GetCenter(centre);
  // The aim is set before the visibility test, so it holds the target's latest centre when the
  // search begins.
  owner->SetTargetingPoint(centre);
  if (!IsVisible(owner, target)) {
    SetState(owner, StateInvestigate);
    return;
  }
  // Both sides are squares, despite the name. With an attack distance of 200 and a targeting range
  // of 600, a target at 250 pixels gives 62500, above 40000 but within 360000, so it is pursued;
  // at 700 pixels, 490000 exceeds both and the state becomes Investigate.
  const float distance = owner->DistanceSquaredTo(centre, kVerticalFactor);
  const float range = static_cast<float>(m_targetType.GetMaxDistance());
  if (distance <= m_attackMaxDist * m_attackMaxDist) {
    if (CLayerPartAI* attack = m_attackAI.Get()) {
      attack->Update(owner, step);
    }
  } else if (distance <= range * range) {
    SetState(owner, StatePursue);
  } else {
    SetState(owner, StateInvestigate);
  }
}

void CSkeletonAI::InvestigatePass(CLayerPart* owner, float step)
{
  // Kept aside because SelectTarget below overwrites the owner's target.
  CLayerPart* lost = owner->GetCurrentTarget();
  if (lost != nullptr && IsVisible(owner, lost) && IsWithinCone(owner, lost)) {
    SetState(owner, StatePursue);
    return;
  }
  SelectTarget(owner);
  CLayerPart* found = owner->GetCurrentTarget();
  // SelectTarget has already made the found part the owner's target, so Pursue takes it over
  // without a further call.
  if (found != nullptr && IsVisible(owner, found) && IsWithinCone(owner, found)) {
    SetState(owner, StatePursue);
    return;
  }
  if (CLayerPartAI* investigate = m_investigateAI.Get()) {
    investigate->Update(owner, step);
  }
  // Puts back the part being searched for, so that the next pass tests it first.
  owner->SetCurrentTarget(lost);
}

// The target is cleared first, so the lost event and the switch to Patrol both run without one.
// When the machine is already in Patrol the event still fires, but SetState does nothing more.
void CSkeletonAI::LoseTarget(CLayerPart* owner)
{
  owner->SetCurrentTarget(nullptr);
  RunTransitions(owner, StateAny, EventTargetLost, nullptr);
  SetState(owner, StatePatrol);
}

// --- Tests of a part ---

bool CSkeletonAI::IsVisible(CLayerPart* owner, CLayerPart* part) const
{
  // An owner that is not a CEntityMovable sees nothing: ConsiderTarget rejects its candidates, and
  // Pursue and Attack fall back to Investigate.
  auto* movable = dynamic_cast<CEntityMovable*>(owner);
  return movable != nullptr && movable->HasLineOfSightTo(part, nullptr, nullptr, kSightHeightClass);
}

bool CSkeletonAI::IsWithinCone(CLayerPart* owner, CLayerPart* part) const
{
  // The whole opening angle, not half of it: a searching enemy looks round.
  SFloatPair centre;
  part->GetCenter(centre);
  const float bearing = owner->GetRelativeBearing(centre, nullptr, CLayerPart::kInverseVerticalFactor);
  // The bearing counts to either side of the facing. A cone value of 60 degrees, held in radians,
  // accepts bearings from -60 to +60, an arc of 120 degrees.
  return std::fabs(bearing) <= m_targetType.GetVisionConeRadians();
}

// Two limits apply: the owner may stray as far as the maximum distance, the target farther by the
// attack distance. With 500 and 200, an owner 510 pixels from home is too far; with the owner at
// 400, a target 650 pixels to the side of home passes and one at 720 does not.
bool CSkeletonAI::IsTooFarFromHome(CLayerPart* owner, CLayerPart* target) const
{
  SFloatPair home;
  owner->GetHomePosition(home);
  SFloatPair position;
  owner->GetPosition(position);
  float dx = position.x - home.x;
  float dy = position.y - home.y;
  if (dx * dx + dy * dy > m_maxDistFromHome * m_maxDistFromHome) {
    return true;
  }
  if (target == nullptr) {
    return false;
  }
  target->GetPosition(position);
  dx = position.x - home.x;
  dy = (position.y - home.y) * kVerticalFactor;
  const float leash = m_attackMaxDist + m_maxDistFromHome;
  return dx * dx + dy * dy > leash * leash;
}

// The tests come before any change, so a rejected candidate leaves target and state as they were.
// A candidate exactly at the maximum distance passes.
bool CSkeletonAI::ConsiderTarget(CLayerPart* owner, CLayerPart* candidate)
{
  if (candidate == nullptr || candidate == owner || (Categories(candidate) & m_targetType.GetValidTargets()) == 0) {
    return false;
  }
  const float range = static_cast<float>(m_targetType.GetMaxDistance());
  if (owner->DistanceSquaredToPart(candidate, kVerticalFactor) > range * range) {
    return false;
  }
  if (IsTooFarFromHome(owner, candidate) || !IsVisible(owner, candidate)) {
    return false;
  }
  AdoptTarget(owner, candidate);
  EngageTarget(owner);
  return true;
}

// Transitions that fire once per target are made ready again by a change of target, not by
// adopting the same part twice.
void CSkeletonAI::AdoptTarget(CLayerPart* owner, CLayerPart* part)
{
  if (owner->GetCurrentTarget() == part) {
    return;
  }
  RearmPerTargetTransitions(m_transitions);
  owner->SetCurrentTarget(part);
}

void CSkeletonAI::EngageTarget(CLayerPart* owner)
{
  // The activation sound belongs to the first sighting. The flag is raised even when the owner has
  // no model to supply a sound, so a later sighting stays silent.
  if (m_hasSeenTarget == 0) {
    m_hasSeenTarget = 1;
    if (auto* entity = dynamic_cast<CEntityBase*>(owner)) {
      if (CModel* model = entity->GetModel()) {
        owner->PlaySound(model->GetActivateSound());
      }
    }
  }
  CLayerPart* target = owner->GetCurrentTarget();
  RunTransitions(owner, StateAny, EventTargetAcquired, target);
  // The transitions just run may have changed or cleared the target, so it is read again before
  // the distance decides between Pursue and Attack. Without a target the choice is Pursue.
  target = owner->GetCurrentTarget();
  if (target == nullptr || owner->DistanceSquaredToPart(target, kVerticalFactor) > m_attackMaxDist * m_attackMaxDist) {
    SetState(owner, StatePursue);
  } else {
    SetState(owner, StateAttack);
  }
  // SetTarget and HandleMessage reach this outside Update, so the new target is followed here at
  // once and not at the end of the next update.
  FollowTarget(owner);
}

void CSkeletonAI::SetTarget(CLayerPart* owner, CLayerPart* part)
{
  if (owner == nullptr) {
    return;
  }
  AdoptTarget(owner, part);
  EngageTarget(owner);
}

// --- Setters of the retarget actions ---

void CSkeletonAI::ReplaceSubAI(CLayerPart* owner, TObjectPtr<CLayerPartAI>& field, std::int32_t state, CLayerPartAI* ai)
{
  field.Reset(ai);
  // Replacing the sub-AI of another state needs no restart, as SetState begins it on entry. For
  // the active state, Any makes the next update enter Patrol and choose its way again.
  if (m_state == state) {
    SetState(owner, StateAny);
  }
}

void CSkeletonAI::SetPatrolAI(CLayerPart* owner, CLayerPartAI* ai)
{
  ReplaceSubAI(owner, m_patrolAI, StatePatrol, ai);
}

void CSkeletonAI::SetPursueAI(CLayerPart* owner, CLayerPartAI* ai)
{
  ReplaceSubAI(owner, m_pursueAI, StatePursue, ai);
}

void CSkeletonAI::SetAttackAI(CLayerPart* owner, CLayerPartAI* ai)
{
  ReplaceSubAI(owner, m_attackAI, StateAttack, ai);
}

void CSkeletonAI::SetInvestigateAI(CLayerPart* owner, CLayerPartAI* ai)
{
  ReplaceSubAI(owner, m_investigateAI, StateInvestigate, ai);
}

void CSkeletonAI::SetValidTargets(CLayerPart* owner, std::uint32_t categories)
{
  m_targetType.SetValidTargets(categories);
  // The current target may no longer be allowed; from Any the next update goes to Patrol, which
  // selects under the new categories.
  SetState(owner, StateAny);
}

void CSkeletonAI::SetStartAction(std::int32_t state, CAction* action)
{
  ReplaceStateAction(state, &SStateFields::start, action);
}

void CSkeletonAI::SetEndAction(std::int32_t state, CAction* action)
{
  ReplaceStateAction(state, &SStateFields::end, action);
}

// The parameter names a column of the state table, start or end. The entry found there is itself a
// pointer to a member, hence the two steps of dereferencing.
void CSkeletonAI::ReplaceStateAction(std::int32_t state, TObjectPtr<CAction> CSkeletonAI::*SStateFields::*which,
                                     CAction* action)
{
  const SStateFields* fields = FieldsOf(state);
  // Covers a state without an entry, such as Any, and a state without that action, such as the end
  // of Retreat. The caller has given the action away in either case, so it is deleted here.
  if (fields == nullptr || fields->*which == nullptr) {
    delete action;
    return;
  }
  (this->*(fields->*which)).Reset(action);
}

CAction* CSkeletonAI::GetRetreatAction() const
{
  return m_retreatStart.Get();
}

CSkeletonTransition& CSkeletonAI::AddTransition(std::int32_t trigger, std::int32_t from, std::int32_t to,
                                                CAction* action)
{
  // The old count is the index of the new element: with two transitions the array grows to three
  // and index 2 is filled in.
  const std::uint32_t count = m_transitions.GetCount();
  TransitionsDescriptor().Resize(PropertyTarget(this), count + 1);
  CSkeletonTransition& transition = m_transitions[count];
  transition.SetTrigger(static_cast<CSkeletonTransition::ETrigger>(trigger));
  transition.SetStates(from, to);
  transition.SetAction(action);
  return transition;
}

// --- Messages and collisions ---

bool CSkeletonAI::HandleMessage(CLayerPart* owner, CAIMessage& message)
{
  // The active sub-AI has the first say. If it handles the message, the Patrol replies and the
  // failed-target step are skipped, while the retreat test and FollowTarget still run.
  bool handled = false;
  if (CLayerPartAI* sub = SubAIOf(m_state)) {
    handled = sub->HandleMessage(owner, message);
  }
  const std::uint32_t type = message.GetType();
  if (!handled && m_state == StatePatrol) {
    if (type == CWeaponDischargedMessage::TypeId()) {
      // The shooter has to pass the full sighting test. The message counts as handled whatever the
      // outcome.
      ConsiderTarget(owner, static_cast<CWeaponDischargedMessage&>(message).GetShooter());
      handled = true;
    } else if (type == CDamagedMessage::TypeId()) {
      handled = true;
      CLayerPart* attacker = static_cast<CDamagedMessage&>(message).GetAttacker();
      // An attacker becomes the target without tests of range, category or sight, but does not
      // displace a target already held.
      if (m_targetShooterIfHit != 0 && owner->GetCurrentTarget() == nullptr && attacker != nullptr) {
        SetTarget(owner, attacker);
      }
    } else if (type == CReinforcementsRequestMessage::TypeId() && m_respondToReinforcements != 0) {
      handled = true;
      auto& request = static_cast<CReinforcementsRequestMessage&>(message);
      CLayerPart* wanted = request.GetWanted();
      // A call for help checks the wanted part's category and distance from home, but neither
      // range nor visibility, so the owner can set out towards a part it cannot see. Its own
      // request is ignored.
      if (wanted != nullptr && request.GetRequester() != owner &&
          (Categories(wanted) & m_targetType.GetValidTargets()) != 0 && !IsTooFarFromHome(owner, wanted)) {
        SetTarget(owner, wanted);
      }
    }
  }
  if (!handled && type == CFailedTargetMessage::TypeId()) {
    CLayerPart* failed = static_cast<CFailedTargetMessage&>(message).GetTarget();
    if (failed != nullptr) {
      // A part reported twice is entered once, which keeps a single listener registration per
      // entry.
      bool listed = false;
      for (std::uint32_t i = 0; i < m_failedTargets.GetCount() && !listed; ++i) {
        listed = m_failedTargets.GetPartAs<CLayerPart>(i) == failed;
      }
      if (!listed) {
        NoteFailedTarget(failed);
        // A running timer is left alone; restarting it would let repeated failures put off the
        // forgetting of the oldest part.
        if (!(m_forgetTimer > 0.0f)) {
          m_forgetTimer = kForgetInterval;
        }
      }
    }
    // Runs even when the message names no part, in whatever state the machine is.
    LoseTarget(owner);
  }
  // Separate from whether the message was handled, so damage dealt with by a sub-AI counts too.
  // With a limit of 40, a health fraction of 0.5 gives 50 and does nothing, while 0.25 gives 25
  // and runs the action. The state itself does not change to Retreat.
  if (type == CDamagedMessage::TypeId() && m_hasStartedRetreat == 0) {
    auto* destructable = dynamic_cast<CEntityDestructable*>(owner);
    if (destructable != nullptr && destructable->GetHealthFraction() * 100.0f <= m_retreatWhen) {
      // Set before the action runs, so that damage caused by the action cannot start it a second
      // time.
      m_hasStartedRetreat = 1;
      RunStateAction(owner, m_retreatStart);
    }
  }
  FollowTarget(owner);
  // The query is answered only for a message that nothing above has handled.
  return handled || AnswerQueryAIType(message);
}

void CSkeletonAI::OnCollide(CLayerPart* owner, CLayerPart* other, const SFloatPair& contactPoint,
                            const SFloatPair& contactNormal, float passThrough)
{
  // Contacts go to the active state's sub-AI; in Retreat and Any they have no effect.
  if (CLayerPartAI* sub = SubAIOf(m_state)) {
    sub->OnCollide(owner, other, contactPoint, contactNormal, passThrough);
  }
}

void CSkeletonAI::GetVisionCone(CLayerPart*, float& distance, float& angle)
{
  distance = static_cast<float>(m_targetType.GetMaxDistance());
  angle = m_targetType.GetVisionConeRadians();
}

// --- Debug drawing ---

void CSkeletonAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (owner == nullptr || frame == nullptr) {
    return;
  }
  SFloatPair centre;
  owner->GetCenter(centre);
  DrawArrow(frame, centre, owner->GetFacing(), 1.0f, 200, 205, 25);
  if (CLayerPartAI* sub = SubAIOf(m_state)) {
    DrawDebugShape(sub, owner, frame);
  }
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    m_targetType.DrawDebug(entity, frame);
  }
  if (m_state == StatePursue || m_state == StateAttack || m_state == StateInvestigate) {
    SFloatPair point{0.0f, 0.0f};
    CLayerPart* target = owner->GetCurrentTarget();
    // Attack marks the target's present centre. The other states mark the aim point last set,
    // which in Investigate can lie behind the target's real position. Without an aim point the
    // cross stays at (0, 0).
    if (m_state == StateAttack && target != nullptr) {
      target->GetCenter(point);
    } else if (const SFloatPair* aimed = owner->GetTargetingPoint()) {
      point = *aimed;
    }
    const CColor red(255, 40, 40, 255);
    frame->DrawLineAntialiased(point.x - 2.0f, point.y - 2.0f, point.x + 3.0f, point.y + 3.0f, &red);
    frame->DrawLineAntialiased(point.x + 2.0f, point.y - 2.0f, point.x - 3.0f, point.y + 3.0f, &red);
    DrawLine(frame, centre, point, red);
    SFloatPair offset;
    if (owner->GetDischargeOffset(offset) && offset.x != 0.0f && offset.y != 0.0f) {
      const SFloatPair from{centre.x + offset.x, centre.y + offset.y};
      const float facing = owner->GetFacing();
      const SFloatPair to{from.x + 600.0f * std::cos(facing), from.y + 600.0f * std::sin(facing)};
      DrawLine(frame, from, to, CColor(25, 40, 140, 255));
    }
  }
  // The two ellipses show the limits the passes test: the attack distance around the owner and the
  // maximum distance around its home.
  if (m_state == StatePursue || m_state == StateAttack) {
    DrawEllipse(frame, centre, m_attackMaxDist, 1.0f, CColor(255, 40, 40, 255));
    SFloatPair home;
    owner->GetHomePosition(home);
    DrawEllipse(frame, home, m_maxDistFromHome, 1.0f, CColor(100, 102, 12, 255));
  }
  const char* name = GetStateList()->GetName(m_state);
  CFont* font = GetFontTable().FindFontOrFirst("Small Blue");
  if (font != nullptr && name != nullptr) {
    font->DrawString(frame, static_cast<int>(centre.x), static_cast<int>(centre.y), name);
  }
}
