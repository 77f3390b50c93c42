#include "ai/VraskAI.h"

#include "ai/AIMessage.h"
#include "ai/GotoHereMessage.h"
#include "ai/InvestigateMessage.h"
#include "ai/VraskState.h"
#include "ai/VraskStateAlert.h"
#include "ai/VraskStatePatrol.h"
#include "ai/VraskTransitionHolder.h"
#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "entities/EntityMovable.h"
#include "graphics/ModelTestSupport.h"
#include "kit/KitFactionFixture.h"
#include "kit/KitModels.h"
#include "kit/RecordingTestAction.h"
#include "kit/SeededRandom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using V = CVraskAI;

constexpr std::uint32_t kFriend = 0x1;
constexpr std::uint32_t kEnemy = 0x2;
constexpr std::uint32_t kDeadBodies = CKitBodiesGame::kDeadBodies;

// An enemy character of 1000 hit points at (200, 200) facing east with a faction AI
// targeting category 0x1 (vision 300 pixels); every state's start and end
// action recorded.
class VraskStatesTest : public TKitFactionFixture<CKitBodiesGame, CEntityCharacter>
{
protected:
  void SetUp() override
  {
    TKitFactionFixture::SetUp();
    ASSERT_TRUE(Kit::WriteModelOne("Fighter", {{"Idle", 1}, {"Dead", 1}}, Kit::kCentredBox, "1000"));
    // Characters see with a line of sight; plain movables are their targets.
    m_owner = Kit::PlaceFighter(m_layer, new CEntityCharacter(), "Enemy", 200.0f, 200.0f, kEnemy);
    StartFactionAI(kFriend);
  }

  CEntityMovable* AddFighter(const char* name, float x, float y, std::uint32_t categories)
  {
    return Kit::PlaceFighter(m_layer, new CEntityMovable(), name, x, y, categories);
  }

  // Switches to the state at the next update (which also runs its first
  // update).
  void Enter(int state, float seconds = 0.1f)
  {
    m_ai->RequestState(state, false);
    Step(seconds);
  }

  void SetWeaponReachSquared(float squared)
  {
    m_ai->SetPropertyFromText("Weapon Dist Sqrd", std::to_string(squared).c_str(), nullptr);
    ASSERT_FLOAT_EQ(m_ai->GetWeaponDistSqrd(), squared);
  }

  // The state requested for the next update, or -1 when none is pending.
  int Requested() const { return m_ai->IsStateChangePending() ? m_ai->GetRequestedState() : -1; }
};

TEST_F(VraskStatesTest, GotAndLostATargetDecideAtTheirFirstUpdate)
{
  struct SCase {
    int state;
    bool hadTarget;
    bool deadBody;
    int expected;
    int lastStateOfExpected;
  };
  // Remember (the last state becomes the decider) only on the way back to
  // Patrol from Got a Target.
  const SCase cases[] = {
      {V::StateGotATarget, false, false, V::StatePatrol, V::StateGotATarget},
      {V::StateGotATarget, true, false, V::StateInvestigate, V::StatePatrol},
      {V::StateGotATarget, true, true, V::StateInvestigateDeadBody, V::StatePatrol},
      {V::StateLostATarget, false, false, V::StatePatrol, V::StatePatrol},
      {V::StateLostATarget, true, true, V::StateInvestigate, V::StatePatrol},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " had " << c.hadTarget << " body " << c.deadBody);
    m_ai->SetCurrentState(c.state);
    m_ai->GetStateObject(c.expected)->SetLastState(V::StatePatrol);
    m_ai->SetHadTarget(c.hadTarget);
    m_ai->SetSawDeadBody(c.deadBody);
    Step();
    EXPECT_EQ(Requested(), c.expected);
    Step();
    EXPECT_EQ(m_ai->GetCurrentState(), c.expected);
    EXPECT_EQ(m_ai->GetStateObject(c.expected)->GetLastState(), c.lastStateOfExpected);
    m_ai->SetCurrentState(V::EventTargetLost);
    m_ai->RequestState(V::EventTargetLost, false);
    Step();
  }
}

TEST_F(VraskStatesTest, GotATargetAttacksASightedTarget)
{
  CEntityMovable* foe = AddFighter("Foe", 260.0f, 200.0f, kFriend);
  m_owner->SetCurrentTarget(foe);
  m_ai->SetCurrentState(V::StateGotATarget);
  Step();
  EXPECT_EQ(Requested(), V::StateAttack);
  // Behind the enemy it is not seen: back to patrolling.
  foe->SetPosition(140.0f, 200.0f);
  Enter(V::StateGotATarget);
  EXPECT_EQ(Requested(), V::StatePatrol);
}

TEST_F(VraskStatesTest, AttackKeepsFightingAtExactlyWeaponReachAndPursuesBeyond)
{
  CEntityMovable* foe = AddFighter("Foe", 260.0f, 200.0f, kFriend);
  m_owner->SetCurrentTarget(foe);
  // Made current without Begin, which takes the reach from the weapon.
  m_ai->SetCurrentState(V::StateAttack);
  SetWeaponReachSquared(3600.0f);
  Step();
  EXPECT_EQ(Requested(), -1);
  foe->SetPosition(260.01f, 200.0f);
  Step();
  EXPECT_EQ(Requested(), V::StatePursue);
  // A target gone from sight ends the fight.
  foe->SetPosition(140.0f, 200.0f);
  Enter(V::StateAttack);
  EXPECT_EQ(Requested(), V::StateLostATarget);
}

TEST_F(VraskStatesTest, AttackStandsItsGroundForASecondThenRunsFromACloseTarget)
{
  CEntityMovable* foe = AddFighter("Foe", 260.0f, 200.0f, kFriend);
  m_owner->SetCurrentTarget(foe);
  // The target stands at exactly the square root of 0.05 of the reach.
  Enter(V::StateAttack);
  EXPECT_FLOAT_EQ(m_ai->GetStandGroundTime(), 1.0f);
  // Made current again without Begin, which takes the reach from the weapon.
  m_ai->RequestState(V::EventTargetAcquired, false);
  Step(0.0f);
  m_ai->SetCurrentState(V::StateAttack);
  m_ai->SetStandGroundTime(1.0f);
  SetWeaponReachSquared(3600.0f / 0.05f);
  Step(0.5f);
  EXPECT_EQ(Requested(), -1);
  Step(0.5f);
  EXPECT_EQ(Requested(), V::StateRunAway);
  EXPECT_FLOAT_EQ(m_ai->GetRetreatTime(), 3.0f);
  // Not remembered: Run Away keeps its last state.
  m_ai->GetStateObject(V::StateRunAway)->SetLastState(V::StatePatrol);
  Step();
  EXPECT_EQ(m_ai->GetCurrentState(), V::StateRunAway);
  EXPECT_EQ(m_ai->GetStateObject(V::StateRunAway)->GetLastState(), V::StatePatrol);
}

TEST_F(VraskStatesTest, AttackWithoutRunningAwayIfTooCloseKeepsFighting)
{
  CEntityMovable* foe = AddFighter("Foe", 260.0f, 200.0f, kFriend);
  m_owner->SetCurrentTarget(foe);
  m_ai->SetPropertyFromText("Run Away If Too Close", "0", nullptr);
  ASSERT_FALSE(m_ai->RunsAwayIfTooClose());
  m_ai->SetCurrentState(V::StateAttack);
  SetWeaponReachSquared(3600.0f / 0.05f);
  Step(1.0f);
  Step();
  EXPECT_EQ(Requested(), -1);
}

TEST_F(VraskStatesTest, RunAwayRunsAndGoesBackToAttackWhenItsTimeIsOut)
{
  m_ai->SetRetreatTime(0.0f);
  EXPECT_EQ(m_ai->GetStateObject(V::StateRunAway)->GetMoveMode(), V::MoveModeWalk);
  Enter(V::StateRunAway);
  EXPECT_EQ(m_ai->GetCurrentState(), V::StateRunAway);
  EXPECT_EQ(m_ai->GetStateObject(V::StateRunAway)->GetMoveMode(), V::MoveModeRun);
  EXPECT_EQ(Requested(), V::StateAttack);
  // With time left it waits for the sub-AI, whose "AI Done" also ends it.
  m_ai->GetStateObject(V::StateRunAway)->SetSubAI(nullptr);
  m_ai->SetRetreatTime(2.0f);
  Enter(V::StateRunAway);
  EXPECT_EQ(Requested(), -1);
  CAIMessage done(CLayerPart::GetAIDoneType());
  EXPECT_TRUE(m_ai->GetStateObject(V::StateRunAway)->HandleMessage(m_owner, done));
  EXPECT_EQ(Requested(), V::StateAttack);
}

TEST_F(VraskStatesTest, RetreatEndsOnceTheTruncatedHealthIsAboveTheThreshold)
{
  struct SCase {
    float damage;
    int expected;
  };
  // 20.9 % truncates to 20, the default threshold; 21 % is above it.
  const SCase cases[] = {{791.0f, -1}, {790.0f, V::StateInvestigate}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.damage);
    m_owner->SetCurrentDamage(c.damage);
    m_ai->SetCurrentState(V::StateRetreat);
    m_ai->SetRecheckCountdown(10.0f);
    Step();
    EXPECT_EQ(Requested(), c.expected);
  }
}

TEST_F(VraskStatesTest, PursueAttacksWithinReachAndLosesAnUnseenTarget)
{
  CEntityMovable* foe = AddFighter("Foe", 260.0f, 200.0f, kFriend);
  m_owner->SetCurrentTarget(foe);
  SetWeaponReachSquared(3600.0f);
  m_ai->SetCurrentState(V::StatePursue);
  Step();
  EXPECT_EQ(Requested(), V::StateAttack);
  foe->SetPosition(140.0f, 200.0f);
  Enter(V::StatePursue);
  EXPECT_EQ(Requested(), V::StateLostATarget);
}

TEST_F(VraskStatesTest, AlertWaitsItsTimeWithoutATargetAndEndsAtOnceNearOrUnseen)
{
  // Without its turning sub-AI the enemy keeps facing east.
  m_ai->GetStateObject(V::StateAlert)->SetSubAI(nullptr);
  // No target: the whole "Alert Time", then Lost a Target.
  Enter(V::StateAlert, 0.25f);
  Step(0.5f);
  EXPECT_EQ(Requested(), -1);
  Step(0.25f);
  EXPECT_EQ(Requested(), V::StateLostATarget);

  // A seen target closer than a quarter of the 300-pixel range: next state.
  CEntityMovable* foe = AddFighter("Foe", 260.0f, 200.0f, kFriend);
  m_owner->SetCurrentTarget(foe);
  Enter(V::StateAlert);
  EXPECT_EQ(Requested(), V::StateGotATarget);

  // Seen but farther: waits.
  foe->SetPosition(300.0f, 200.0f);
  Enter(V::StateAlert);
  EXPECT_EQ(Requested(), -1);

  // There but unseen: at once towards Lost a Target, remembering the point.
  foe->SetPosition(140.0f, 200.0f);
  m_ai->SetHadTarget(false);
  Enter(V::StateAlert);
  EXPECT_EQ(Requested(), V::StateLostATarget);
  EXPECT_TRUE(m_ai->HadTarget());
}

CVraskStatePatrol* PatrolOf(CVraskAI* ai)
{
  return static_cast<CVraskStatePatrol*>(ai->GetStateObject(V::StatePatrol));
}

TEST_F(VraskStatesTest, PatrolGoesHomeAtOnceWithTimeZeroAndNeverWithMinusOne)
{
  PatrolOf(m_ai)->SetTimeToPatrol(-1.0f);
  Enter(V::StatePatrol);
  for (int i = 0; i < 50; ++i) {
    Step(1.0f);
  }
  EXPECT_EQ(PatrolOf(m_ai)->GetStep(), CVraskStatePatrol::StepPatrolling);
  EXPECT_EQ(Requested(), -1);

  PatrolOf(m_ai)->SetTimeToPatrol(0.0f);
  Enter(V::StatePatrol);
  EXPECT_EQ(PatrolOf(m_ai)->GetStep(), CVraskStatePatrol::StepToTurnPoint);
}

TEST_F(VraskStatesTest, ASightedTargetFiresTargetAcquiredFromPatrolThenAlertBegins)
{
  AddFighter("Foe", 260.0f, 200.0f, kFriend);
  m_ai->GetTransitions()->Add(CVraskTransition::TriggerEveryTime, V::StatePatrol, V::EventTargetAcquired,
                              new CRecordingTestAction("Patrol acquired"));
  // Within weapon reach the re-check asks for no way.
  SetWeaponReachSquared(10000.0f);
  m_ai->SetRecheckCountdown(0.0f);
  Step();
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"Patrol acquired"}));
  EXPECT_EQ(Requested(), V::StateAlert);
  CRecordingTestAction::ClearRuns();
  Step();
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"Patrol end", "Alert start"}));
  EXPECT_EQ(m_ai->GetStateObject(V::StateAlert)->GetLastState(), V::StatePatrol);
}

TEST_F(VraskStatesTest, PatrolSentToAPointInvestigatesOrGoesThere)
{
  struct SCase {
    bool gotoHere;
    int expected;
  };
  const SCase cases[] = {{false, V::StateInvestigate}, {true, V::StateDoSomething}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.gotoHere);
    m_ai->SetHadTarget(false);
    m_ai->SetSawDeadBody(true);
    const SFloatPair point{300.0f, 120.0f};
    CInvestigateMessage investigate(point);
    CGotoHereMessage gotoHere(point);
    CAIMessage& message = c.gotoHere ? static_cast<CAIMessage&>(gotoHere) : investigate;
    EXPECT_TRUE(m_ai->GetStateObject(V::StatePatrol)->HandleMessage(m_owner, message));
    EXPECT_EQ(Requested(), c.expected);
    EXPECT_TRUE(m_ai->HadTarget());
    EXPECT_FALSE(m_ai->SawDeadBody());
    ASSERT_NE(m_owner->GetTargetingPoint(), nullptr);
    EXPECT_FLOAT_EQ(m_owner->GetTargetingPoint()->x, 300.0f);
  }
}
} // namespace
