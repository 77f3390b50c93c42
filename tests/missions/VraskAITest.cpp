/*
 * Drives one faction AI on one entity through state changes, transitions, target choice, messages,
 * vision and saving. A test asks for a state, sends a message or sets a target, and then usually
 * calls Step, since a requested state is entered only at the next update. Start, end and
 * transition actions write their labels to one shared list, so comparing that list checks both
 * what ran and in which order; it is cleared between phases. Spy sub-AIs record the calls and
 * messages that reach a single state. The retreat threshold and the vision cone run as tables of
 * cases on the same fixture.
 */
#include "ai/faction/VraskAI.h"

#include "ai/faction/VraskState.h"
#include "ai/faction/VraskStateRecharge.h"
#include "ai/faction/VraskTransitionHolder.h"
#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityMovable.h"
#include "kernel/messages/DamagedMessage.h"
#include "kernel/messages/DeactivateAIMessage.h"
#include "kernel/messages/ForceStateMessage.h"
#include "kernel/messages/HitTargetMessage.h"
#include "kernel/messages/PauseActorMessage.h"
#include "kernel/messages/SetStateMessage.h"
#include "kernel/messages/StunMessage.h"
#include "kit/ai/RecordingTestAction.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/core/SeededRandom.h"
#include "kit/entities/KitModels.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/kernel/MessageSpyAI.h"
#include "kit/missions/KitFactionFixture.h"
#include "kit/scripting/KitSides.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A sub-AI that has its own state's sub-AI replaced while it runs, and then
// still touches its own fields.
class CSelfReplacingAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CSelfReplacingAI)
public:
  void Update(CLayerPart*, float) override
  {
    // Runs from inside the state's own update. The false means that the old sub-AI, this very
    // object, is not kept for later.
    if (factionAI != nullptr) {
      factionAI->ReplaceStateAI(CVraskAI::StatePatrol, replacement, false);
      replacement = nullptr;
    }
    // Writes to this object after it has been replaced. If ReplaceStateAI deleted the old sub-AI
    // at once, this line would touch freed memory.
    ++updates;
  }
  // Set by the test and not owned here.
  CVraskAI* factionAI = nullptr;
  CLayerPartAI* replacement = nullptr;
  int updates = 0;
};

// No properties are declared, so the test's pointers never become part of a saved object.
IMPLEMENT_PERSISTENT(CSelfReplacingAI, 1.0f, CLayerPartAI)
void CSelfReplacingAI::DeclareProperties(CPropertyBuilder<CSelfReplacingAI>&) {}

namespace
{
using TNames = std::vector<std::string>;
using V = CVraskAI;

// Movable entities of a 6 x 6 model of 1000 hit points on a 640 x 480 layer;
// the enemy stands at (200, 200) facing east with a faction AI targeting
// category 0x1, every state's start and end action recorded.
class VraskAITest : public TKitFactionFixture<CKitBodiesGame, CEntityMovable>
{
protected:
  // The order matters: the base sets up first, the model must be written before a fighter can use
  // it, and the AI starts on an entity that already exists. The 1000 hit points are what the
  // damage figures in the retreat tests are measured against.
  void SetUp() override
  {
    TKitFactionFixture::SetUp();
    ASSERT_TRUE(Kit::WriteModelOne("Fighter", {{"Idle", 1}, {"Dead", 1}}, Kit::kCentredBox, "1000"));
    m_owner = AddFighter("Enemy", 200.0f, 200.0f, kEnemySide);
    StartFactionAI(kPlayerSide);
  }

  // The new entity goes straight to the layer; tests keep the pointer only to refer to it and
  // remove it through the layer.
  CEntityMovable* AddFighter(const char* name, float x, float y, std::uint32_t categories)
  {
    return Kit::PlaceFighter(m_layer, new CEntityMovable(), name, x, y, categories);
  }

  // Gives each transition a labelled action, so the list of runs shows which transitions fired and
  // in which order.
  void AddTransition(CVraskTransition::ETrigger trigger, int from, int to, const char* label)
  {
    m_ai->GetTransitions()->Add(trigger, from, to, new CRecordingTestAction(label));
  }
};

TEST_F(VraskAITest, BeginStartsTheStoredStateWithoutTransitionsAndSpreadsTheFirstRecheck)
{
  // A second AI, separate from the fixture's own, so that its Begin can be watched from the start.
  CVraskAI fresh;
  fresh.ResetProperties();
  EXPECT_EQ(fresh.GetCurrentState(), V::StatePatrol);
  fresh.GetStateObject(V::StatePatrol)->SetStartAction(new CRecordingTestAction("Patrol start"));
  // Would match any switch between states. Its absence from the runs shows that beginning the
  // stored state does not count as a switch.
  fresh.GetTransitions()->Add(CVraskTransition::TriggerEveryTime, V::StateAny, V::StateAny,
                              new CRecordingTestAction("Any to Any"));
  // Puts the shared generators and the reference in the same state, so the reference's first draw
  // predicts the AI's. Any other random draw made before the countdown's, inside Begin or between
  // these lines, would break the match.
  Kit::SeedSharedGenerators();
  CRandom reference = Kit::MakeSeededRandom();
  ASSERT_TRUE(fresh.Begin(m_owner));
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TNames{"Patrol start"}));
  EXPECT_FLOAT_EQ(fresh.GetRecheckCountdown(), reference.RandomFloat(0.0f, 0.3f));
  EXPECT_GE(fresh.GetRecheckCountdown(), 0.0f);
  EXPECT_LT(fresh.GetRecheckCountdown(), 0.3f);
  EXPECT_FLOAT_EQ(fresh.GetStartPosition().x, 200.0f);
  // No inventory: the weapon setting is taken as 1, once.
  EXPECT_EQ(fresh.GetOriginalWeaponSetting(), 1u);
}

TEST_F(VraskAITest, ARequestTakesEffectAtTheNextUpdateAndTheCurrentStateRestarts)
{
  AddTransition(CVraskTransition::TriggerEveryTime, V::StateAny, V::StateAny, "Any to Any");
  // Asking for the state that is already current is not ignored: it leads to a full restart, with
  // end, transition and start.
  EXPECT_EQ(m_ai->RequestState(V::StatePatrol, false), V::StatePatrol);
  EXPECT_TRUE(CRecordingTestAction::RunLabels().empty());
  EXPECT_TRUE(m_ai->IsStateChangePending());
  Step();
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TNames{"Patrol end", "Any to Any", "Patrol start"}));
  EXPECT_FALSE(m_ai->IsStateChangePending());
  // A set-state message for the current state is left alone.
  CRecordingTestAction::ClearRuns();
  // Unlike RequestState, the message never restarts the current state. It reports itself as not
  // handled and leaves no request behind.
  CSetStateMessage same(V::StatePatrol);
  EXPECT_FALSE(m_ai->HandleMessage(m_owner, same));
  EXPECT_FALSE(m_ai->IsStateChangePending());
  Step();
  EXPECT_TRUE(CRecordingTestAction::RunLabels().empty());
}

// Only one request is held at a time, so Attack is overwritten before any update sees it and
// neither starts nor ends. The last state recorded for Pursue is therefore Patrol, the state
// really left.
TEST_F(VraskAITest, TheLaterRequestWinsAndRememberSetsTheLastState)
{
  m_ai->RequestState(V::StateAttack, false);
  m_ai->RequestState(V::StatePursue, true);
  Step();
  EXPECT_EQ(m_ai->GetCurrentState(), V::StatePursue);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TNames{"Patrol end", "Pursue start"}));
  EXPECT_EQ(m_ai->GetStateObject(V::StatePursue)->GetLastState(), V::StatePatrol);
  // Without remember the last state stays.
  m_ai->RequestState(V::StateAlert, false);
  Step();
  EXPECT_EQ(m_ai->GetStateObject(V::StateAlert)->GetLastState(), V::StatePatrol);
  // Marks the field with a value no switch would store. If the next request wrote the last state
  // in spite of the false, Alert would stand here.
  m_ai->GetStateObject(V::StateAttack)->SetLastState(V::StateAny);
  m_ai->RequestState(V::StateAttack, false);
  Step();
  EXPECT_EQ(m_ai->GetStateObject(V::StateAttack)->GetLastState(), V::StateAny);
}

TEST_F(VraskAITest, DeadIsFinalExceptUnderAForcedState)
{
  // RequestState returns the request that now stands, which need not be the one asked for. That is
  // how the next call shows its refusal.
  EXPECT_EQ(m_ai->RequestState(V::StateDead, false), V::StateDead);
  // A request for Dead is never replaced.
  EXPECT_EQ(m_ai->RequestState(V::StateAttack, true), V::StateDead);
  EXPECT_EQ(m_ai->GetRequestedState(), V::StateDead);
  Step();
  EXPECT_EQ(m_ai->GetCurrentState(), V::StateDead);
  // Now Dead is the current state, no longer just a request, and it still refuses to be left.
  EXPECT_EQ(m_ai->RequestState(V::StatePatrol, true), V::StateDead);
  CSetStateMessage patrol(V::StatePatrol);
  m_ai->HandleMessage(m_owner, patrol);
  CDeactivateAIMessage deactivate;
  EXPECT_FALSE(m_ai->HandleMessage(m_owner, deactivate));
  Step();
  EXPECT_EQ(m_ai->GetCurrentState(), V::StateDead);
  CRecordingTestAction::ClearRuns();
  // Forcing is the one way out of Dead, and it works at once, without a step and without end or
  // start actions.
  CForceStateMessage force(V::StatePatrol);
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, force));
  EXPECT_EQ(m_ai->GetCurrentState(), V::StatePatrol);
  EXPECT_TRUE(CRecordingTestAction::RunLabels().empty());
  // Out of Dead, requests work again.
  EXPECT_EQ(m_ai->RequestState(V::StateAlert, true), V::StateAlert);
}

// A forced state bypasses the request mechanism: it takes effect inside HandleMessage and cancels
// what was pending, so the earlier request for Alert must not come up at the next step.
TEST_F(VraskAITest, AForcedStateSwitchesAtOnceWithoutEndBeginOrTransitionsAndDropsTheRequest)
{
  AddTransition(CVraskTransition::TriggerEveryTime, V::StateAny, V::StateAny, "Any to Any");
  m_ai->RequestState(V::StateAlert, true);
  // A target event value as state does nothing until the next request.
  CForceStateMessage force(V::EventTargetAcquired);
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, force));
  EXPECT_EQ(m_ai->GetCurrentState(), V::EventTargetAcquired);
  EXPECT_FALSE(m_ai->IsStateChangePending());
  // StateAny in the request field means that nothing is requested.
  EXPECT_EQ(m_ai->GetRequestedState(), V::StateAny);
  Step();
  EXPECT_EQ(m_ai->GetCurrentState(), V::EventTargetAcquired);
  EXPECT_TRUE(CRecordingTestAction::RunLabels().empty());
  // Outside the list: not handled, nothing changes.
  CForceStateMessage outside(20);
  CSetStateMessage outsideSet(-1);
  EXPECT_FALSE(m_ai->HandleMessage(m_owner, outside));
  EXPECT_FALSE(m_ai->HandleMessage(m_owner, outsideSet));
  EXPECT_EQ(m_ai->GetCurrentState(), V::EventTargetAcquired);
  EXPECT_FALSE(m_ai->IsStateChangePending());
}

// Transitions fire in the order they were added. A target change matches only those whose second
// value is that event; Any as the second value covers switches between states but not target
// events, which is why Any to Any stays silent when a target is set.
TEST_F(VraskAITest, TransitionsMatchStatesAndTargetEvents)
{
  CEntityMovable* first = AddFighter("First", 260.0f, 200.0f, kPlayerSide);
  CEntityMovable* second = AddFighter("Second", 280.0f, 200.0f, kPlayerSide);
  AddTransition(CVraskTransition::TriggerEveryTime, V::StatePatrol, V::EventTargetAcquired, "Patrol acquired");
  AddTransition(CVraskTransition::TriggerEveryTime, V::StateAny, V::StateAny, "Any to Any");
  AddTransition(CVraskTransition::TriggerFirstTime, V::StateAny, V::EventTargetAcquired, "First acquired");
  AddTransition(CVraskTransition::TriggerOncePerNewTarget, V::StateAny, V::StateAny, "Per target switch");
  AddTransition(CVraskTransition::TriggerEveryTime, V::StateAny, V::EventTargetLost, "Lost");

  // The last argument is the state the change is matched against, so the Patrol entry fires here.
  m_ai->SetTarget(m_owner, first, V::StatePatrol);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TNames{"Patrol acquired", "First acquired"}));
  EXPECT_EQ(m_owner->GetCurrentTarget(), first);
  EXPECT_TRUE(m_ai->HadTarget());
  // The same target again: nothing.
  CRecordingTestAction::ClearRuns();
  m_ai->SetTarget(m_owner, first, V::StatePatrol);
  EXPECT_TRUE(CRecordingTestAction::RunLabels().empty());
  // Switches fire "Any to Any" every time, the per-target one once.
  m_ai->RequestState(V::StatePatrol, false);
  Step();
  m_ai->RequestState(V::StateAlert, false);
  Step();
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TNames{"Patrol end", "Any to Any", "Per target switch", "Patrol start",
                                                       "Patrol end", "Any to Any", "Alert start"}));
  // A new target re-arms it; the first-time one stays done; acquired in
  // Alert does not match "Patrol".
  CRecordingTestAction::ClearRuns();
  m_ai->SetTarget(m_owner, second, V::StateAlert);
  EXPECT_TRUE(CRecordingTestAction::RunLabels().empty());
  m_ai->RequestState(V::StateAlert, false);
  Step();
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TNames{"Alert end", "Any to Any", "Per target switch", "Alert start"}));
  // Losing the target counts as a change too.
  CRecordingTestAction::ClearRuns();
  // A null target fires the lost event and also arms the per-target transition again, as the next
  // switch shows.
  m_ai->SetTarget(m_owner, nullptr, V::StateAlert);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TNames{"Lost"}));
  EXPECT_FALSE(m_ai->HadTarget());
  m_ai->RequestState(V::StateAlert, false);
  Step();
  // The list was not cleared after the loss, so it still begins with Lost.
  EXPECT_EQ(CRecordingTestAction::RunLabels(),
            (TNames{"Lost", "Alert end", "Any to Any", "Per target switch", "Alert start"}));
}

TEST_F(VraskAITest, TheTransitionsInstigatorIsTheTargetOrTheOwner)
{
  AddTransition(CVraskTransition::TriggerEveryTime, V::StateAny, V::StateAny, "Any to Any");
  m_ai->RequestState(V::StateAlert, false);
  Step();
  ASSERT_EQ(CRecordingTestAction::Runs().size(), 3u);
  // The runs are end, transition, start, so index 1 is the transition. Without a target the owner
  // is named as instigator.
  EXPECT_EQ(CRecordingTestAction::Runs()[1].instigator, m_owner);
  EXPECT_EQ(CRecordingTestAction::Runs()[1].triggerAI, m_ai);
  CEntityMovable* target = AddFighter("Target", 260.0f, 200.0f, kPlayerSide);
  // Sets the target on the entity directly, so no target event runs and the switch still gives
  // exactly three runs.
  m_owner->SetCurrentTarget(target);
  CRecordingTestAction::ClearRuns();
  m_ai->RequestState(V::StatePatrol, false);
  Step();
  ASSERT_EQ(CRecordingTestAction::Runs().size(), 3u);
  EXPECT_EQ(CRecordingTestAction::Runs()[1].instigator, target);
}

// Damage already taken out of 1000 hit points, and whether the next hit should make the enemy
// retreat.
struct SRetreatCase {
  float damage;
  bool retreats;
};

class VraskRetreatTest : public VraskAITest, public ::testing::WithParamInterface<SRetreatCase>
{
};

// Health is turned into a whole percentage and compared with 20. With 791 damage, 209 of 1000 are
// left, 20.9 %, cut to 20, so it retreats; with 790 it is exactly 21 % and it stays. The message's
// own damage of 1 is not subtracted, or the second case would retreat too.
TEST_P(VraskRetreatTest, HealthAtOrBelowTheThresholdRequestsRetreat)
{
  // The hit comes from an ally, because a foe would bring its own request for Investigate and a
  // pending change would no longer prove a retreat.
  CEntityMovable* ally = AddFighter("Ally", 260.0f, 200.0f, kEnemySide);
  m_owner->SetCurrentDamage(GetParam().damage);
  CDamagedMessage hit(1.0f, 0, ally, ally);
  m_ai->HandleMessage(m_owner, hit);
  EXPECT_EQ(m_ai->IsStateChangePending(), GetParam().retreats);
  if (GetParam().retreats) {
    EXPECT_EQ(m_ai->GetRequestedState(), V::StateRetreat);
  }
}

// 20.9 % is truncated to 20 and retreats; 21 % does not.
INSTANTIATE_TEST_SUITE_P(Thresholds, VraskRetreatTest,
                         ::testing::Values(SRetreatCase{791.0f, true}, SRetreatCase{790.0f, false},
                                           SRetreatCase{800.0f, true}, SRetreatCase{0.0f, false}));

TEST_F(VraskAITest, AHitFromAnAllyRunsNoActionAndDoesNotRetarget)
{
  m_ai->SetDamageAction(new CRecordingTestAction("Damaged"));
  CEntityMovable* ally = AddFighter("Ally", 260.0f, 200.0f, kEnemySide);
  CDamagedMessage hit(1.0f, 0, ally, ally);
  // Health is full, so the retreat rule has no part in this; the hit is simply reported as not
  // handled.
  EXPECT_FALSE(m_ai->HandleMessage(m_owner, hit));
  EXPECT_TRUE(CRecordingTestAction::RunLabels().empty());
  EXPECT_EQ(m_owner->GetCurrentTarget(), nullptr);
  EXPECT_FALSE(m_ai->IsStateChangePending());
}

TEST_F(VraskAITest, AHitFromAFoeRetargetsAndInvestigatesExceptInAttack)
{
  m_ai->SetDamageAction(new CRecordingTestAction("Damaged"));
  AddTransition(CVraskTransition::TriggerEveryTime, V::StatePatrol, V::EventTargetAcquired, "Acquired in Patrol");
  CEntityMovable* foe = AddFighter("Foe", 300.0f, 250.0f, kPlayerSide);
  CDamagedMessage hit(1.0f, 0, foe, foe);
  // The hit passes through two layers: the current state's reaction comes first and sets the
  // target, and then the AI runs its damage action and asks for Investigate.
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, hit));
  // Patrol reacts first (targeting the attacker), then the AI's own action.
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TNames{"Acquired in Patrol", "Damaged"}));
  EXPECT_EQ(CRecordingTestAction::Runs()[0].instigator, foe);
  EXPECT_EQ(m_owner->GetCurrentTarget(), foe);
  // The targeting point moves to the attacker's position along with the target.
  EXPECT_FLOAT_EQ(m_owner->GetTargetingPoint()->x, 300.0f);
  EXPECT_EQ(m_ai->GetRequestedState(), V::StateInvestigate);

  // In Attack the action runs, the target stays.
  CForceStateMessage attack(V::StateAttack);
  m_ai->HandleMessage(m_owner, attack);
  CEntityMovable* other = AddFighter("Other", 100.0f, 100.0f, kPlayerSide);
  CRecordingTestAction::ClearRuns();
  CDamagedMessage again(1.0f, 0, other, other);
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, again));
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TNames{"Damaged"}));
  EXPECT_EQ(m_owner->GetCurrentTarget(), foe);
  EXPECT_FALSE(m_ai->IsStateChangePending());
}

// Pausing is a flag beside the current state, not a switch. It takes effect inside HandleMessage
// and runs no start action, though resuming does run the Paused end action. Pausing twice is
// handled and changes nothing.
TEST_F(VraskAITest, APausedAIOnlyLetsThePausedStateSeeAHit)
{
  auto* pausedSpy = new CMessageSpyAI();
  auto* patrolSpy = new CMessageSpyAI();
  m_ai->GetStateObject(V::StatePaused)->SetSubAI(pausedSpy);
  m_ai->GetStateObject(V::StatePatrol)->SetSubAI(patrolSpy);
  CPauseActorMessage pause(true);
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, pause));
  EXPECT_TRUE(m_ai->IsPaused());
  EXPECT_TRUE(CRecordingTestAction::RunLabels().empty());
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, pause));
  EXPECT_TRUE(CRecordingTestAction::RunLabels().empty());

  // Leaves 100 of 1000 hit points. Unpaused, this hit would request a retreat and pick the foe as
  // target, so the empty results below are down to the pause alone.
  m_owner->SetCurrentDamage(900.0f);
  CEntityMovable* foe = AddFighter("Foe", 300.0f, 250.0f, kPlayerSide);
  CDamagedMessage hit(1.0f, 0, foe, foe);
  EXPECT_FALSE(m_ai->HandleMessage(m_owner, hit));
  EXPECT_EQ(m_owner->GetCurrentTarget(), nullptr);
  EXPECT_FALSE(m_ai->IsStateChangePending());
  EXPECT_EQ(pausedSpy->messages, (TNames{"CDamagedMessage"}));
  EXPECT_TRUE(patrolSpy->messages.empty());

  // Nothing runs but Paused, and no timer counts.
  m_ai->SetRecheckCountdown(0.2f);
  const std::size_t patrolCalls = patrolSpy->calls.size();
  // A full second would use up a countdown of 0.2 if timers ran.
  Step(1.0f);
  EXPECT_FLOAT_EQ(m_ai->GetRecheckCountdown(), 0.2f);
  EXPECT_EQ(patrolSpy->calls.size(), patrolCalls);
  EXPECT_EQ(pausedSpy->calls.back(), "Update");

  CRecordingTestAction::ClearRuns();
  CPauseActorMessage resume(false);
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, resume));
  EXPECT_FALSE(m_ai->IsPaused());
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TNames{"Paused end"}));
}

// The stun message reaches the stun state's sub-AI before that state has been entered; the switch
// itself is still only requested. The stunner is taken as target without the acquired event and
// then dropped, so HadTarget is true while the entity holds no target.
TEST_F(VraskAITest, AStunSetsTheTargetWithoutTransitionsAndRequestsTheStunState)
{
  AddTransition(CVraskTransition::TriggerEveryTime, V::StateAny, V::EventTargetAcquired, "Acquired");
  auto* stunSpy = new CMessageSpyAI();
  m_ai->GetStateObject(V::StateStun)->SetSubAI(stunSpy);
  CEntityMovable* stunner = AddFighter("Stunner", 300.0f, 250.0f, kPlayerSide);
  CStunMessage stun(stunner, 0, false, 2.0f);
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, stun));
  // The stun state drops the stunner again: a stunned enemy holds no target.
  EXPECT_EQ(m_owner->GetCurrentTarget(), nullptr);
  EXPECT_TRUE(m_ai->HadTarget());
  EXPECT_TRUE(CRecordingTestAction::RunLabels().empty());
  EXPECT_EQ(stunSpy->messages, (TNames{"CStunMessage"}));
  EXPECT_EQ(m_ai->GetRequestedState(), V::StateStun);
}

TEST_F(VraskAITest, DeactivationRequestsInactiveOnce)
{
  CDeactivateAIMessage deactivate;
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, deactivate));
  EXPECT_EQ(m_ai->GetRequestedState(), V::StateInactive);
  Step();
  // The AI is already inactive by now, so the second message is turned down and requests nothing.
  EXPECT_FALSE(m_ai->HandleMessage(m_owner, deactivate));
  EXPECT_FALSE(m_ai->IsStateChangePending());
}

TEST_F(VraskAITest, HittingAnotherPartThanTheTargetBlindsForTwoAndAHalfSeconds)
{
  CEntityMovable* target = AddFighter("Target", 260.0f, 200.0f, kPlayerSide);
  CEntityMovable* bystander = AddFighter("Bystander", 260.0f, 260.0f, kPlayerSide);
  m_owner->SetCurrentTarget(target);
  // Hitting the current target has no effect on sight; only hitting some other part does.
  CHitTargetMessage hitTarget(target);
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, hitTarget));
  EXPECT_FLOAT_EQ(m_ai->GetBlindTime(), 0.0f);
  CHitTargetMessage hitOther(bystander);
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, hitOther));
  EXPECT_FLOAT_EQ(m_ai->GetBlindTime(), 2.5f);
  EXPECT_FALSE(m_ai->CanSeeTarget(m_owner, target));
  // Half a second of blindness is left after this step. The next one takes off a full second, and
  // the time stops at 0 and does not go negative.
  Step(2.0f);
  EXPECT_FALSE(m_ai->CanSeeTarget(m_owner, target));
  Step(1.0f);
  EXPECT_FLOAT_EQ(m_ai->GetBlindTime(), 0.0f);
  EXPECT_TRUE(m_ai->IsInVisionCone(m_owner, target));
}

TEST_F(VraskAITest, ARememberedBodyIsForgottenAfterThirtySecondsOrAtOnceWhenDeleted)
{
  CEntityMovable* body = AddFighter("Body", 260.0f, 200.0f, CKitBodiesGame::kDeadBodies);
  CEntityMovable* other = AddFighter("Other", 260.0f, 220.0f, CKitBodiesGame::kDeadBodies);
  m_ai->RememberDeadBody(body);
  m_ai->RememberDeadBody(other);
  EXPECT_TRUE(m_ai->RemembersDeadBody(body));
  Step(29.5f);
  EXPECT_TRUE(m_ai->RemembersDeadBody(body));
  // Brings the total to exactly 30 seconds, and at that point the body is already forgotten.
  Step(0.5f);
  EXPECT_FALSE(m_ai->RemembersDeadBody(body));
  EXPECT_EQ(m_ai->GetDeadBodyCount(), 0u);

  m_ai->RememberDeadBody(body);
  m_ai->RememberDeadBody(other);
  m_layer.RemoveAndDeletePart(body);
  // The AI listens to each remembered body, so the deletion itself removes the entry, without a
  // step. The other body moves up to index 0.
  EXPECT_EQ(m_ai->GetDeadBodyCount(), 1u);
  EXPECT_EQ(m_ai->GetDeadBody(0).GetBody(), other);
}

TEST_F(VraskAITest, AfterLoadingTheAIListensAgainToEachRememberedBodyOnce)
{
  CEntityMovable* body = AddFighter("Body", 260.0f, 200.0f, CKitBodiesGame::kDeadBodies);
  m_ai->RememberDeadBody(body);
  // A file read fills the reference but leaves the body's listener list alone.
  body->RemoveListener(m_ai);
  // Called twice on purpose: adding the listener again must not put it on the list a second time.
  m_ai->AfterLoad();
  m_ai->AfterLoad();
  m_layer.RemoveAndDeletePart(body);
  EXPECT_EQ(m_ai->GetDeadBodyCount(), 0u);

  // Loaded twice over, the AI is still on the list once: leaving once is enough.
  CEntityMovable* kept = AddFighter("Kept", 260.0f, 220.0f, CKitBodiesGame::kDeadBodies);
  m_ai->RememberDeadBody(kept);
  m_ai->AfterLoad();
  m_ai->AfterLoad();
  // With a doubled entry this single removal would leave one behind, and the deletion below would
  // still clear the memory. The count of 1 afterwards shows that the AI was no longer told.
  kept->RemoveListener(m_ai);
  m_layer.RemoveAndDeletePart(kept);
  ASSERT_EQ(m_ai->GetDeadBodyCount(), 1u);
  // The entry now names a deleted part: drop it without touching the part.
  m_ai->GetDeadBody(0).SetBody(nullptr);
}

// The recharge time matters only in the Recharge rows; the other states carry -1 as a filler.
struct SVisionCase {
  int state;
  float timeToRecharge;
  bool sees;
};

class VraskVisionTest : public VraskAITest, public ::testing::WithParamInterface<SVisionCase>
{
};

TEST_P(VraskVisionTest, TheVisionConeIsReportedOnlyWhereTheStateLooks)
{
  // The cast is unchecked and relies on the object at this index being the recharge state.
  static_cast<CVraskStateRecharge*>(m_ai->GetStateObject(V::StateRecharge))
      ->SetTimeToRecharge(GetParam().timeToRecharge);
  // Sets the state without running start or end, so only the state's number and the recharge time
  // can influence the answer.
  m_ai->SetCurrentState(GetParam().state);
  // Starting from -1 shows that both outputs are written in every case, including the zeros for a
  // state that doesn't look.
  float range = -1.0f;
  float angle = -1.0f;
  m_ai->GetVisionCone(m_owner, range, angle);
  if (GetParam().sees) {
    EXPECT_FLOAT_EQ(range, 300.0f);
    EXPECT_FLOAT_EQ(angle, 90.0f * 0.017453292f);
  } else {
    EXPECT_EQ(range, 0.0f);
    EXPECT_EQ(angle, 0.0f);
  }
}

// Recharge appears twice because its answer depends on the time: -1 sees nothing, while 0 looks
// out like Patrol.
INSTANTIATE_TEST_SUITE_P(
    States, VraskVisionTest,
    ::testing::Values(SVisionCase{V::StatePatrol, -1.0f, true}, SVisionCase{V::StateInactive, -1.0f, false},
                      SVisionCase{V::StateStun, -1.0f, false}, SVisionCase{V::StateDead, -1.0f, false},
                      SVisionCase{V::StateRecharge, -1.0f, false}, SVisionCase{V::StateRecharge, 0.0f, true}));

// A recheck runs only once the countdown has dropped below zero. At 0.05 the call does nothing; a
// step of 0.1 takes it to -0.05, so the next call searches and sets the countdown to 0.3 again. In
// the fixture's usual Patrol state the step might look for a target itself, which would spoil the
// count.
TEST_F(VraskAITest, TheRecheckRunsAtMostOncePerCycleAndClearsTheStoredCollideableBit)
{
  // Thirty units away, 900 squared, so well within the reach of 10000 set below.
  CEntityMovable* near = AddFighter("Near", 230.0f, 200.0f, kPlayerSide);
  // In a state that does not look out by itself.
  m_ai->SetCurrentState(V::EventTargetAcquired);
  // Within weapon reach no way is asked for.
  m_ai->SetPropertyFromText("Weapon Dist Sqrd", "10000", nullptr);
  ASSERT_FLOAT_EQ(m_ai->GetWeaponDistSqrd(), 10000.0f);
  EXPECT_NE(m_ai->GetTargeting().GetRequiredFlagBits() & LayerPartCollideable, 0u);
  m_ai->SetRecheckCountdown(0.05f);
  m_ai->RecheckTarget(m_owner);
  EXPECT_EQ(m_owner->GetCurrentTarget(), nullptr);
  EXPECT_FLOAT_EQ(m_ai->GetRecheckCountdown(), 0.05f);
  Step(0.1f);
  m_ai->RecheckTarget(m_owner);
  EXPECT_FLOAT_EQ(m_ai->GetRecheckCountdown(), 0.3f);
  EXPECT_EQ(m_owner->GetCurrentTarget(), near);
  EXPECT_EQ(m_ai->GetTargeting().GetRequiredFlagBits() & LayerPartCollideable, 0u);
  // The first pass requires the bit all the same.
  m_owner->SetCurrentTarget(nullptr);
  // The stored flags no longer ask for the bit, yet a part without it is still not found.
  near->ClearFlags(LayerPartCollideable);
  m_ai->SetRecheckCountdown(-0.01f);
  m_ai->RecheckTarget(m_owner);
  EXPECT_EQ(m_owner->GetCurrentTarget(), nullptr);
}

// The target is 90 units away, 8100 squared against a reach of 100, so a way to it is needed.
// There is none, and the recheck leaves the owner without a target although the part is of the
// right side.
TEST_F(VraskAITest, ATargetBeyondWeaponReachWithoutAWayIsDropped)
{
  AddFighter("Far", 290.0f, 200.0f, kPlayerSide);
  m_ai->SetPropertyFromText("Weapon Dist Sqrd", "100", nullptr);
  m_ai->SetRecheckCountdown(-1.0f);
  m_ai->RecheckTarget(m_owner);
  EXPECT_EQ(m_owner->GetCurrentTarget(), nullptr);
}

// With no living target about, the search turns to dead bodies and makes one the current target.
// Remembering the body takes it out of the search, and after 30 seconds it is forgotten and can be
// found again.
TEST_F(VraskAITest, TheRecheckFindsAnUnrememberedBodyOnlyWhenNoTargetIsFound)
{
  CEntityMovable* body = AddFighter("Body", 240.0f, 200.0f, CKitBodiesGame::kDeadBodies);
  body->ClearFlags(LayerPartCollideable | LayerPartHasHitPoints);
  m_ai->SetRecheckCountdown(-1.0f);
  m_ai->RecheckTarget(m_owner);
  EXPECT_EQ(m_owner->GetCurrentTarget(), body);
  // Looking for bodies must not leave its category behind in the stored settings, or the next
  // recheck would search for the wrong side.
  EXPECT_EQ(m_ai->GetTargeting().GetValidTargets(), kPlayerSide);
  m_ai->RememberDeadBody(body);
  m_ai->SetRecheckCountdown(-1.0f);
  m_ai->RecheckTarget(m_owner);
  EXPECT_EQ(m_owner->GetCurrentTarget(), nullptr);
  Step(30.0f);
  m_ai->SetRecheckCountdown(-1.0f);
  m_ai->RecheckTarget(m_owner);
  EXPECT_EQ(m_owner->GetCurrentTarget(), body);
}

TEST_F(VraskAITest, AConfiguredAIRoundTripsTextAndBinary)
{
  AddTransition(CVraskTransition::TriggerOncePerNewTarget, V::StatePatrol, V::EventTargetAcquired, "Acquired");
  // Saved while a change is pending, so the request itself has to survive the round trip.
  m_ai->RequestState(V::StateAlert, true);
  const std::string text = ObjectToText(m_ai);
  EXPECT_NE(text.find("Once Per New Target"), std::string::npos);
  CVraskAI copy;
  copy.ResetProperties();
  ObjectFromText(&copy, text);
  // Comparing the copy's own output with the first text covers every written property without
  // listing them.
  EXPECT_EQ(ObjectToText(&copy), text);
  const std::string binary = ObjectToBinary(m_ai);
  CVraskAI fromBinary;
  fromBinary.ResetProperties();
  ASSERT_TRUE(ObjectFromBinary(&fromBinary, binary));
  EXPECT_EQ(ObjectToBinary(&fromBinary), binary);
  EXPECT_EQ(copy.GetRequestedState(), V::StateAlert);
  ASSERT_EQ(copy.GetTransitions()->GetCount(), 1u);
}
TEST_F(VraskAITest, AnAISavedPausedInRunAwayResumesWithTheSameTimers)
{
  m_ai->SetCurrentState(V::StateRunAway);
  // The times are sums of powers of two, so a float holds them exactly and any difference after
  // loading comes from the saving.
  m_ai->SetRetreatTime(1.25f);
  m_ai->SetStandGroundTime(0.75f);
  m_ai->SetRecheckCountdown(0.125f);
  CPauseActorMessage pause(true);
  m_ai->HandleMessage(m_owner, pause);
  // Pausing left Run Away as the current state, so both the state and the pause must come back.
  ASSERT_TRUE(m_ai->IsPaused());
  struct SForm {
    const char* name;
    std::function<bool(CVraskAI&)> reload;
  };
  const SForm forms[] = {
      {"text",
       [this](CVraskAI& copy) {
         // Reading text reports no result here, so the function returns true and leaves the
         // judgement to the checks below; the binary form returns its own success.
         ObjectFromText(&copy, ObjectToText(m_ai));
         return true;
       }},
      {"binary", [this](CVraskAI& copy) { return ObjectFromBinary(&copy, ObjectToBinary(m_ai)); }},
  };
  for (const SForm& form : forms) {
    CVraskAI copy;
    copy.ResetProperties();
    ASSERT_TRUE(form.reload(copy)) << form.name;
    EXPECT_EQ(copy.GetCurrentState(), V::StateRunAway) << form.name;
    EXPECT_TRUE(copy.IsPaused()) << form.name;
    EXPECT_FLOAT_EQ(copy.GetRetreatTime(), 1.25f) << form.name;
    EXPECT_FLOAT_EQ(copy.GetStandGroundTime(), 0.75f) << form.name;
    EXPECT_FLOAT_EQ(copy.GetRecheckCountdown(), 0.125f) << form.name;
    EXPECT_EQ(copy.GetOriginalWeaponSetting(), m_ai->GetOriginalWeaponSetting()) << form.name;
  }
}

TEST_F(VraskAITest, AReplacedSubAIIsDeletedOnlyAfterItsOwnCallReturns)
{
  auto* self = new CSelfReplacingAI();
  auto* next = new CMessageSpyAI();
  self->factionAI = m_ai;
  self->replacement = next;
  m_ai->GetStateObject(V::StatePatrol)->SetSubAI(self);
  // The running sub-AI replaces itself during this step. The state already points at the new one
  // afterwards, but the old object must live until its Update returns.
  Step();
  EXPECT_EQ(m_ai->GetStateObject(V::StatePatrol)->GetSubAI(), next);
  Step();
  // One call after two steps: the newcomer is not updated in the step that brought it in. Since
  // its state was already running, it gets no Begin either.
  EXPECT_EQ(next->calls, (TNames{"Update"}));
}

TEST_F(VraskAITest, AKeptSubAIComesBackWhenTheStateEnds)
{
  auto* original = new CMessageSpyAI();
  auto* standIn = new CMessageSpyAI();
  m_ai->GetStateObject(V::StateAlert)->SetSubAI(original);
  // The true sets the original aside in the state's store of old AIs, which is why the count
  // becomes 1.
  m_ai->ReplaceStateAI(V::StateAlert, standIn, true);
  EXPECT_EQ(m_ai->GetStateObject(V::StateAlert)->GetSubAI(), standIn);
  EXPECT_EQ(m_ai->GetStateObject(V::StateAlert)->GetOldAICount(), 1u);
  m_ai->RequestState(V::StateAlert, false);
  Step();
  // The step that enters the state also updates it, so Begin and Update arrive together.
  EXPECT_EQ(standIn->calls, (TNames{"Begin", "Update"}));
  m_ai->RequestState(V::StatePatrol, false);
  Step();
  EXPECT_EQ(m_ai->GetStateObject(V::StateAlert)->GetSubAI(), original);
  EXPECT_EQ(m_ai->GetStateObject(V::StateAlert)->GetOldAICount(), 0u);
  // The original was neither begun nor updated while it was set aside, and putting it back calls
  // nothing on it.
  EXPECT_TRUE(original->calls.empty());
}
} // namespace
