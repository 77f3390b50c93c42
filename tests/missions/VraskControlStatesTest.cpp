/*
 * Forces a faction AI into its paused, stunned, inactive, recharging, end-of-recharge and
 * dead-body states and checks how they respond to messages and passing time. A shared fixture
 * provides one enemy with its AI; tests switch state through the AI, send messages either to the
 * AI or straight to a state object, and read the result from the owner, the AI's flags and the
 * state. A requested state becomes current only at an update, so several tests check the request
 * first and step once more to see the switch. Recorded action labels and a spy sub-AI show what
 * ran in between.
 */
#include "ai/combat/StunAI.h"
#include "ai/faction/VraskAI.h"
#include "ai/faction/VraskStateEndRecharge.h"
#include "ai/faction/VraskStateInactive.h"
#include "ai/faction/VraskStatePaused.h"
#include "ai/faction/VraskStateRecharge.h"
#include "ai/faction/VraskStateStun.h"
#include "ai/faction/VraskTransitionHolder.h"
#include "core/NamedList.h"
#include "entities/EntityMovable.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/ActivateAIMessage.h"
#include "kernel/messages/DamagedMessage.h"
#include "kernel/messages/FailedTargetMessage.h"
#include "kernel/messages/GotoHereMessage.h"
#include "kernel/messages/InvestigateMessage.h"
#include "kernel/messages/PauseActorMessage.h"
#include "kernel/messages/StunMessage.h"
#include "kit/ai/RecordingTestAction.h"
#include "kit/core/SeededRandom.h"
#include "kit/entities/KitModels.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/kernel/MessageSpyAI.h"
#include "kit/missions/KitFactionFixture.h"
#include "kit/scripting/KitSides.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using TNames = std::vector<std::string>;
using V = CVraskAI;

// An enemy with a faction AI at (200, 200) on a 640 x 480 layer; its model
// has "Idle", "Death" and a four-frame "Shutdown" at 10 frames a second, and
// every state's start and end action is recorded.
class VraskControlStatesTest : public TKitFactionFixture<CKitGame, CEntityMovable>
{
protected:
  void SetUp() override
  {
    TKitFactionFixture::SetUp();
    // The length of "Shutdown" fixes the timings in the inactive tests: four frames at 10 a second
    // last 0.4 seconds, so another frame count would break their frame checks.
    ASSERT_TRUE(Kit::WriteModelOne("Sentry", {{"Idle", 1}, {"Death", 1}, {"Shutdown", 4}}, Kit::kCentredBox, "1000"));
    m_owner = AddSentry("Enemy", 200.0f, 200.0f, kEnemySide);
    StartFactionAI(kPlayerSide);
  }

  // The categories decide the side: the owner is on kEnemySide, so a sentry on kPlayerSide is its
  // foe and one on kEnemySide its ally.
  template <class T = CEntityMovable> T* AddSentry(const char* name, float x, float y, std::uint32_t categories)
  {
    return Kit::PlaceFighter(m_layer, new T(), name, x, y, categories);
  }

  // Switches to the state at the next update, then forgets the actions run.
  void EnterState(int state)
  {
    m_ai->RequestState(state, true);
    // This update both switches and runs the new state for the first time, so a timer or sequence
    // in that state has already advanced by one step when the helper returns.
    Step();
    // A failed ASSERT leaves only this helper, not the calling test, and the recorded actions are
    // then not cleared.
    ASSERT_EQ(m_ai->GetCurrentState(), state);
    CRecordingTestAction::ClearRuns();
  }

  CVraskStateRecharge* Recharge() { return static_cast<CVraskStateRecharge*>(m_ai->GetStateObject(V::StateRecharge)); }

  CVraskStateInactive* Inactive() { return static_cast<CVraskStateInactive*>(m_ai->GetStateObject(V::StateInactive)); }
};

TEST_F(VraskControlStatesTest, PausingStartsTheIdleOnlyForALivingOwner)
{
  auto* paused = static_cast<CVraskStatePaused*>(m_ai->GetStateObject(V::StatePaused));
  struct SCase {
    const char* sequence;
    bool idles;
  };
  // The sequence being played stands for the owner's condition: in "Death" it counts as dead, and
  // the pause must not start the idle over it.
  for (const SCase& c : {SCase{"Idle", true}, SCase{"Death", false}}) {
    SCOPED_TRACE(c.sequence);
    ASSERT_TRUE(m_owner->SetSequence(c.sequence));
    CPauseActorMessage pause(true);
    EXPECT_TRUE(m_ai->HandleMessage(m_owner, pause));
    EXPECT_EQ(paused->IsIdleStarted(), c.idles);
    // A pause interrupts: the state's start action does not run.
    EXPECT_TRUE(CRecordingTestAction::RunLabels().empty());
    Step(0.5f);
    EXPECT_STREQ(m_owner->GetCurrentSequenceName(), c.sequence);
    // Resuming ends the pause, so the second case starts from an unpaused AI as the first did.
    CPauseActorMessage resume(false);
    EXPECT_TRUE(m_ai->HandleMessage(m_owner, resume));
    CRecordingTestAction::ClearRuns();
  }
}

TEST_F(VraskControlStatesTest, StunIgnoresInvestigationAndLeavesForItsNextStateWithoutRemembering)
{
  EnterState(V::StateStun);
  auto* stun = static_cast<CVraskStateStun*>(m_ai->GetStateObject(V::StateStun));
  EXPECT_FALSE(stun->UsesVision());
  CInvestigateMessage investigate(SFloatPair{50.0f, 60.0f});
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, investigate));
  // The call is reported as handled, yet no state change follows: the stun swallows it instead of
  // passing it on.
  EXPECT_FALSE(m_ai->IsStateChangePending());

  stun->SetNextState(V::StatePatrol);
  CAIMessage done(CLayerPart::GetAIDoneType());
  EXPECT_TRUE(stun->HandleMessage(m_owner, done));
  EXPECT_EQ(m_ai->GetRequestedState(), V::StatePatrol);
  Step();
  EXPECT_EQ(m_ai->GetCurrentState(), V::StatePatrol);
  // A state entered without remembering reports itself as its last state, so Patrol naming Patrol
  // means that the stun left no trace to return to.
  EXPECT_EQ(m_ai->GetStateObject(V::StatePatrol)->GetLastState(), V::StatePatrol);
}

TEST_F(VraskControlStatesTest, AStunWhileStunnedRenewsTheStunAIsTimeAndEffectAndDropsTheTarget)
{
  CEntityMovable* stunner = AddSentry("Stunner", 300.0f, 250.0f, kPlayerSide);
  // The target is cleared without a state change, so a recorded action on the lost-target event,
  // valid in any state, is what makes the event visible.
  m_ai->GetTransitions()->Add(CVraskTransition::TriggerEveryTime, V::StateAny, V::EventTargetLost,
                              new CRecordingTestAction("Lost"));
  // Entering the state also clears the recorded actions, so the later check for exactly "Lost"
  // sees only what the second stun caused.
  EnterState(V::StateStun);
  auto* stunAI = dynamic_cast<CStunAI*>(m_ai->GetStateObject(V::StateStun)->GetSubAI());
  ASSERT_NE(stunAI, nullptr);
  m_owner->SetCurrentTarget(stunner);

  CStunMessage stun(stunner, 0, false, 4.5f);
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, stun));
  EXPECT_FLOAT_EQ(stunAI->GetTimeToStun(), 4.5f);
  EXPECT_FALSE(stunAI->ShowsEffect());
  EXPECT_EQ(m_owner->GetCurrentTarget(), nullptr);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TNames{"Lost"}));
  // The target itself is gone, but the AI keeps the fact that it had one and, as the targeting
  // point, the centre of whoever stunned it.
  EXPECT_TRUE(m_ai->HadTarget());
  EXPECT_FALSE(m_ai->IsStateChangePending());
  const SFloatPair point = *m_owner->GetTargetingPoint();
  SFloatPair centre;
  stunner->GetCenter(centre);
  EXPECT_FLOAT_EQ(point.x, centre.x);
  EXPECT_FLOAT_EQ(point.y, centre.y);
}

TEST_F(VraskControlStatesTest, ActivatedWhileShuttingDownPlaysBackFromTheCurrentFrame)
{
  Inactive()->GetPlayBehavior().SetSequenceName("Shutdown");
  Inactive()->GetPlayBehavior().SetDoneSequence("Shutdown");
  EnterState(V::StateInactive);
  EXPECT_EQ(Inactive()->GetSubState(), CVraskStateInactive::ShuttingDown);
  // The switching update has played one frame already.
  Step(0.2f);
  // One frame from the switching update plus two from 0.2 seconds at 10 frames a second gives
  // frame 3.
  EXPECT_NEAR(m_owner->GetCurrentFrame(), 3.0f, 1e-3f);

  CActivateAIMessage activate;
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, activate));
  EXPECT_EQ(Inactive()->GetSubState(), CVraskStateInactive::Activating);
  // Playback turns round at frame 3 instead of restarting: 0.1 seconds leads to frame 2, and two
  // more such steps reach frame 0, where Patrol is requested.
  Step(0.1f);
  EXPECT_NEAR(m_owner->GetCurrentFrame(), 2.0f, 1e-3f);
  EXPECT_FALSE(m_ai->IsStateChangePending());
  Step(0.1f);
  Step(0.1f);
  EXPECT_EQ(m_ai->GetRequestedState(), V::StatePatrol);
  EXPECT_FLOAT_EQ(m_owner->GetCurrentFrame(), 0.0f);
}

TEST_F(VraskControlStatesTest, ActivatedWhenShutDownStartsTheSequenceAgainBackwards)
{
  Inactive()->GetPlayBehavior().SetSequenceName("Shutdown");
  Inactive()->GetPlayBehavior().SetDoneSequence("Shutdown");
  EnterState(V::StateInactive);
  // After the switching update 0.3 seconds of the sequence remain, so a whole second is sure to
  // run past its end.
  Step(1.0f);
  Step(0.1f);
  EXPECT_EQ(Inactive()->GetSubState(), CVraskStateInactive::ShutDown);
  EXPECT_FALSE(m_ai->IsStateChangePending());

  CActivateAIMessage activate;
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, activate));
  EXPECT_FLOAT_EQ(Inactive()->GetPlayBehavior().GetSpeed(), -1.0f);
  EXPECT_TRUE(Inactive()->GetPlayBehavior().IsPlaying());
  // Playing backwards has to begin at the far end, just under frame 4; from there 0.4 seconds lead
  // back to frame 0, which the 0.5-second step below covers.
  EXPECT_GT(m_owner->GetCurrentFrame(), 3.9f);
  Step(0.5f);
  EXPECT_EQ(m_ai->GetRequestedState(), V::StatePatrol);
  Step();
  EXPECT_EQ(m_ai->GetCurrentState(), V::StatePatrol);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TNames{"Inactive end", "Patrol start"}));
}

TEST_F(VraskControlStatesTest, InactiveHandlesOnlyActivation)
{
  // Without a shut-down sequence the enemy is shut down at once.
  EnterState(V::StateInactive);
  EXPECT_EQ(Inactive()->GetSubState(), CVraskStateInactive::ShutDown);
  CInvestigateMessage investigate(SFloatPair{50.0f, 60.0f});
  // Sent straight to the state, not through the AI, so that the return value is the state's own
  // answer.
  EXPECT_FALSE(Inactive()->HandleMessage(m_owner, investigate));
  EXPECT_EQ(Inactive()->GetSubState(), CVraskStateInactive::ShutDown);
}
struct SRechargeCase {
  float timeToRecharge;
  int stepsBeforeTheEnd; // -1: never ends
};

// WithParamInterface adds the parameter alone, because the base class already is a test fixture.
class VraskRechargeTimeTest : public VraskControlStatesTest, public ::testing::WithParamInterface<SRechargeCase>
{
};

TEST_P(VraskRechargeTimeTest, RechargeEndsWhenItsTimeRunsOutAndNeverWhenNegative)
{
  Recharge()->SetTimeToRecharge(GetParam().timeToRecharge);
  // Both flags are set before the switch, so finding them false in the loop shows that recharging
  // clears them.
  m_ai->SetHadTarget(true);
  m_ai->SetSawDeadBody(true);
  m_ai->RequestState(V::StateRecharge, true);
  // The switching update is the recharge's first.
  for (int step = 0; step < 20; ++step) {
    Step(0.1f);
    // Worked through for 0.25 seconds: steps 0 and 1 leave 0.15 and 0.05, and step 2 uses up the
    // rest, so the request appears at step 2. A time of 0 already ends in step 0.
    if (m_ai->IsStateChangePending()) {
      EXPECT_EQ(step, GetParam().stepsBeforeTheEnd);
      EXPECT_EQ(m_ai->GetRequestedState(), V::StateEndRecharge);
      Step(0.1f);
      EXPECT_EQ(m_ai->GetCurrentState(), V::StateEndRecharge);
      // Unlike leaving a stun, this change is remembered: the new state names Recharge as its last
      // one.
      EXPECT_EQ(m_ai->GetStateObject(V::StateEndRecharge)->GetLastState(), V::StateRecharge);
      return;
    }
    EXPECT_FALSE(m_ai->HadTarget());
    EXPECT_FALSE(m_ai->SawDeadBody());
  }
  EXPECT_EQ(GetParam().stepsBeforeTheEnd, -1);
  // A negative time is not counted down: after 20 updates it still holds exactly -1.
  EXPECT_FLOAT_EQ(Recharge()->GetCurrentRechargeTime(), -1.0f);
}

INSTANTIATE_TEST_SUITE_P(Times, VraskRechargeTimeTest,
                         ::testing::Values(SRechargeCase{-1.0f, -1}, SRechargeCase{0.0f, 0}, SRechargeCase{0.25f, 2}));

TEST_F(VraskControlStatesTest, OnlyAFoesHitACallToInvestigateOrAnOrderEndsAnEndlessRecharge)
{
  CEntityMovable* foe = AddSentry("Foe", 300.0f, 250.0f, kPlayerSide);
  CEntityMovable* ally = AddSentry("Ally", 150.0f, 250.0f, kEnemySide);
  EnterState(V::StateRecharge);
  ASSERT_FLOAT_EQ(Recharge()->GetCurrentRechargeTime(), -1.0f);

  CDamagedMessage allyHit(1.0f, 0, ally, ally);
  EXPECT_FALSE(Recharge()->HandleMessage(m_owner, allyHit));
  // With this flag off even a foe's hit goes unhandled, and neither the recharge time nor the
  // target changes.
  m_ai->SetTargetIfHit(false);
  CDamagedMessage foeHit(1.0f, 0, foe, foe);
  EXPECT_FALSE(Recharge()->HandleMessage(m_owner, foeHit));
  EXPECT_FLOAT_EQ(Recharge()->GetCurrentRechargeTime(), -1.0f);
  EXPECT_EQ(m_owner->GetCurrentTarget(), nullptr);

  m_ai->SetTargetIfHit(true);
  EXPECT_TRUE(Recharge()->HandleMessage(m_owner, foeHit));
  // The hit does not cut the state off directly; it sets the remaining time to 0, which the next
  // update treats as run out.
  EXPECT_FLOAT_EQ(Recharge()->GetCurrentRechargeTime(), 0.0f);
  EXPECT_EQ(m_owner->GetCurrentTarget(), foe);

  struct SCall {
    const char* name;
    bool investigate;
  };
  for (const SCall& call : {SCall{"investigate", true}, SCall{"go here", false}}) {
    SCOPED_TRACE(call.name);
    // On the second pass EndRecharge is still requested from the first, and this new request for
    // Recharge replaces it.
    EnterState(V::StateRecharge);
    const SFloatPair point{40.0f, 70.0f};
    CInvestigateMessage investigate(point);
    CGotoHereMessage goHere(point);
    // The cast gives both branches the common base type, so the reference binds to one of the two
    // messages itself and no sliced copy is made.
    CAIMessage& message = call.investigate ? static_cast<CAIMessage&>(investigate) : goHere;
    EXPECT_TRUE(m_ai->HandleMessage(m_owner, message));
    EXPECT_FLOAT_EQ(Recharge()->GetCurrentRechargeTime(), 0.0f);
    EXPECT_FLOAT_EQ(m_owner->GetTargetingPoint()->x, 40.0f);
    EXPECT_FLOAT_EQ(m_owner->GetTargetingPoint()->y, 70.0f);
    EXPECT_TRUE(m_ai->HadTarget());
    Step();
    EXPECT_EQ(m_ai->GetRequestedState(), V::StateEndRecharge);
  }
}
TEST_F(VraskControlStatesTest, EndRechargeWaitsUpToHalfASecondAndGoesWhereTheLastCallPointed)
{
  auto* spy = new CMessageSpyAI();
  auto* endRecharge = static_cast<CVraskStateEndRecharge*>(m_ai->GetStateObject(V::StateEndRecharge));
  endRecharge->SetSubAI(spy);
  m_ai->RequestState(V::StateEndRecharge, true);
  // A step of zero seconds enters the state without using up any of the start delay, so the full
  // value can be read below.
  Step(0.0f);
  const float delay = endRecharge->GetStartDelay();
  EXPECT_GE(delay, 0.0f);
  EXPECT_LT(delay, 0.5f);
  EXPECT_EQ(endRecharge->GetNextState(), V::StateGotATarget);
  const auto updates = [spy] { return std::count(spy->calls.begin(), spy->calls.end(), std::string("Update")); };
  float waited = 0.0f;
  // The loop relies on the state setting a used-up delay to exactly 0 and not leaving it below;
  // the limit of 0.6 seconds stops the test if that never happens.
  while (endRecharge->GetStartDelay() != 0.0f) {
    EXPECT_EQ(updates(), 0);
    Step(0.05f);
    waited += 0.05f;
    ASSERT_LT(waited, 0.6f);
  }
  // Waiting goes in whole steps and so overshoots by less than one: a delay of 0.12 takes three
  // steps, 0.15 seconds.
  EXPECT_NEAR(waited, delay, 0.05f);
  // The update that uses up the delay does not reach the sub-AI yet; only the following one does.
  EXPECT_EQ(updates(), 0);
  Step(0.05f);
  EXPECT_EQ(updates(), 1);

  CGotoHereMessage goHere(SFloatPair{10.0f, 20.0f});
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, goHere));
  EXPECT_EQ(endRecharge->GetNextState(), V::StateDoSomething);
  // A call only changes which state comes next. The switch itself waits until the sub-AI reports
  // that it is done.
  EXPECT_FALSE(m_ai->IsStateChangePending());
  CAIMessage done(CLayerPart::GetAIDoneType());
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, done));
  EXPECT_EQ(m_ai->GetRequestedState(), V::StateDoSomething);
}

TEST_F(VraskControlStatesTest, EndRechargeSendsAHitToInvestigateAndWithoutCallsToTheTargetDecision)
{
  CEntityMovable* foe = AddSentry("Foe", 300.0f, 250.0f, kPlayerSide);
  auto* endRecharge = static_cast<CVraskStateEndRecharge*>(m_ai->GetStateObject(V::StateEndRecharge));
  endRecharge->SetSubAI(nullptr);
  EnterState(V::StateEndRecharge);
  CAIMessage done(CLayerPart::GetAIDoneType());
  EXPECT_TRUE(endRecharge->HandleMessage(m_owner, done));
  EXPECT_EQ(m_ai->GetRequestedState(), V::StateGotATarget);

  // Entering the state again replaces the pending GotATarget request and starts the hit case
  // afresh.
  EnterState(V::StateEndRecharge);
  CDamagedMessage hit(1.0f, 0, foe, foe);
  EXPECT_TRUE(endRecharge->HandleMessage(m_owner, hit));
  EXPECT_EQ(m_owner->GetCurrentTarget(), foe);
  EXPECT_EQ(endRecharge->GetNextState(), V::StateInvestigate);
  EXPECT_FALSE(m_ai->IsStateChangePending());
}
TEST_F(VraskControlStatesTest, AtADeadBodyWithoutATargetInSightTheWalkGoesOnWithTheTargetCleared)
{
  auto* spy = new CMessageSpyAI();
  m_ai->GetStateObject(V::StateInvestigateDeadBody)->SetSubAI(spy);
  EnterState(V::StateInvestigateDeadBody);
  // Calls made while entering are dropped, so the list must hold exactly the one update from the
  // step below.
  spy->calls.clear();
  CEntityMovable* bystander = AddSentry("Bystander", 100.0f, 100.0f, kPlayerSide);
  m_owner->SetCurrentTarget(bystander);
  Step();
  EXPECT_EQ(spy->calls, (TNames{"Update"}));
  // The bystander was set as target by hand but is not in sight; the update clears it and still
  // lets the sub-AI carry on.
  EXPECT_EQ(m_owner->GetCurrentTarget(), nullptr);
  EXPECT_FALSE(m_ai->IsStateChangePending());
}

TEST_F(VraskControlStatesTest, ABodyOutOfReachSendsTheEnemyBackWithoutRemembering)
{
  auto* spy = new CMessageSpyAI();
  m_ai->GetStateObject(V::StateInvestigateDeadBody)->SetSubAI(spy);
  EnterState(V::StateInvestigateDeadBody);
  EXPECT_EQ(m_owner->GetCurrentTarget(), nullptr);
  // Set by hand after entering, so that the failed-target message must be what clears both flags.
  m_ai->SetHadTarget(true);
  m_ai->SetSawDeadBody(true);
  CFailedTargetMessage failed(nullptr);
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, failed));
  EXPECT_FALSE(m_ai->HadTarget());
  EXPECT_FALSE(m_ai->SawDeadBody());
  EXPECT_EQ(m_ai->GetRequestedState(), V::StatePatrol);
  Step();
  EXPECT_EQ(m_ai->GetCurrentState(), V::StatePatrol);
  // Patrol naming itself again shows that the dead-body state was not remembered, so the enemy
  // does not return to a body it cannot reach.
  EXPECT_EQ(m_ai->GetStateObject(V::StatePatrol)->GetLastState(), V::StatePatrol);
}
} // namespace
