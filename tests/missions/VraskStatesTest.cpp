#include "ai/faction/VraskAI.h"

#include "ai/faction/VraskState.h"
#include "ai/faction/VraskStateAlert.h"
#include "ai/faction/VraskStateAttack.h"
#include "ai/faction/VraskStatePatrol.h"
#include "ai/faction/VraskTransitionHolder.h"
#include "ai/noise/NoiseManager.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "entities/EntityMovable.h"
#include "entities/EntityWalking.h"
#include "entities/PulvarShot.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneEnergyWeaponInventoryItem.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/DamagedMessage.h"
#include "kernel/messages/FailedTargetMessage.h"
#include "kernel/messages/GotoHereMessage.h"
#include "kernel/messages/InvestigateMessage.h"
#include "kit/ai/RecordingTestAction.h"
#include "kit/kernel/MessageSpyAI.h"
#include "kit/missions/KitFactionFixture.h"
#include "kit/scripting/KitSides.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using V = CVraskAI;

// An enemy character of 1000 hit points at (200, 200) facing east with a faction AI
// targeting category 0x1 (vision 300 pixels); every state's start and end
// action recorded. Model 2, "Walker", is the same figure able to walk (30
// pixels a second) and turn.
class VraskStatesTest : public TKitFactionFixture<CKitSaveDataGame, CEntityCharacter>
{
protected:
  void SetUp() override
  {
    TKitFactionFixture::SetUp();
    ASSERT_TRUE(Kit::WriteModelOne("Fighter", {{"Idle", 1}, {"Dead", 1}}, Kit::kCentredBox, "1000"));
    ASSERT_TRUE(Kit::WriteWalkerModelTwo("Fighter"));
    m_owner = Kit::PlaceFighter(m_layer, new CEntityCharacter(), "Enemy", 200.0f, 200.0f, kEnemySide);
    StartFactionAI(kPlayerSide);
  }

  // Characters see with a line of sight; plain movables are their targets.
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
  CEntityMovable* foe = AddFighter("Foe", 260.0f, 200.0f, kPlayerSide);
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
  CEntityMovable* foe = AddFighter("Foe", 260.0f, 200.0f, kPlayerSide);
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
  CEntityMovable* foe = AddFighter("Foe", 260.0f, 200.0f, kPlayerSide);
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
  CEntityMovable* foe = AddFighter("Foe", 260.0f, 200.0f, kPlayerSide);
  m_owner->SetCurrentTarget(foe);
  m_ai->SetPropertyFromText("Run Away If Too Close", "0", nullptr);
  ASSERT_FALSE(m_ai->RunsAwayIfTooClose());
  m_ai->SetCurrentState(V::StateAttack);
  SetWeaponReachSquared(3600.0f / 0.05f);
  Step(1.0f);
  Step();
  EXPECT_EQ(Requested(), -1);
}

TEST_F(VraskStatesTest, AttackRunsAwayWhileItsEnergyWeaponNeedsMoreThanAQuarterSecond)
{
  // "Blaster": 20 a shot, 2.5 a second back; "Dud": never recharges.
  WriteFile("Inventory/Item Definitions/Blaster.txt", "COrvaneInventoryItemDefinition\r\n{\r\n}\r\n");
  WriteFile("Inventory/Item Definitions/Dud.txt",
            "COrvaneInventoryItemDefinition\r\n{\r\n\tEnergy Recharge=0\r\n}\r\n");
  ASSERT_EQ(LoadInventoryDefinitions(), 2);
  auto* weapon = new COrvaneEnergyWeaponInventoryItem();
  weapon->ResetProperties();
  m_owner->GetInventoryObject().AddItem(weapon);
  m_owner->GetInventoryObject().SetCurrentIndex(0);
  CEntityMovable* foe = AddFighter("Foe", 260.0f, 200.0f, kPlayerSide);
  m_owner->SetCurrentTarget(foe);
  // A shot under way would hold the decision back.
  m_ai->GetStateObject(V::StateAttack)->SetSubAI(nullptr);
  struct SCase {
    int definition;
    float energy;
    float seconds;
    int expected;
    float retreatTime;
  };
  const SCase cases[] = {
      {0, 18.75f, 0.5f, V::StateRunAway, 0.5f},
      {0, 15.0f, 2.0f, V::StateRunAway, 1.0f},
      {0, 19.375f, 0.25f, -1, 0.0f},
      {0, 100.0f, 0.0f, -1, 0.0f},
      {1, 0.0f, 0.0f, -1, 0.0f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.definition << " at " << c.energy);
    weapon->SetDefinitionIndex(c.definition);
    weapon->SetCharge(c.energy);
    EXPECT_FLOAT_EQ(GetShotRechargeTime(m_owner), c.seconds);
    m_ai->SetCurrentState(V::StateAttack);
    m_ai->SetPropertyFromText("Need To Change State", "0", nullptr);
    SetWeaponReachSquared(3600.0f);
    m_ai->SetStandGroundTime(0.0f);
    m_ai->SetRetreatTime(0.0f);
    Step();
    EXPECT_EQ(Requested(), c.expected);
    EXPECT_FLOAT_EQ(m_ai->GetRetreatTime(), c.retreatTime);
  }
  // Any other item, or none, needs no recharge.
  m_owner->GetInventoryObject().SetCurrentIndex(-1);
  EXPECT_FLOAT_EQ(GetShotRechargeTime(m_owner), 0.0f);
  EXPECT_FLOAT_EQ(GetShotRechargeTime(foe), 0.0f);
}

TEST_F(VraskStatesTest, RunAwayRunsAndGoesBackToAttackWhenItsTimeIsOut)
{
  m_ai->SetRetreatTime(0.0f);
  EXPECT_EQ(m_ai->GetStateObject(V::StateRunAway)->GetMoveMode(), V::kMoveModeWalk);
  Enter(V::StateRunAway);
  EXPECT_EQ(m_ai->GetCurrentState(), V::StateRunAway);
  EXPECT_EQ(m_ai->GetStateObject(V::StateRunAway)->GetMoveMode(), V::kMoveModeRun);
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
  CEntityMovable* foe = AddFighter("Foe", 260.0f, 200.0f, kPlayerSide);
  m_owner->SetCurrentTarget(foe);
  SetWeaponReachSquared(3600.0f);
  m_ai->SetCurrentState(V::StatePursue);
  Step();
  EXPECT_EQ(Requested(), V::StateAttack);
  foe->SetPosition(140.0f, 200.0f);
  Enter(V::StatePursue);
  EXPECT_EQ(Requested(), V::StateLostATarget);
}

TEST_F(VraskStatesTest, PursueGivesUpAFailedTargetAndGoesBackToPatrol)
{
  CEntityMovable* foe = AddFighter("Foe", 260.0f, 200.0f, kPlayerSide);
  m_owner->SetCurrentTarget(foe);
  m_ai->GetTransitions()->Add(CVraskTransition::TriggerEveryTime, V::StatePursue, V::EventTargetLost,
                              new CRecordingTestAction("Pursue lost"));
  m_ai->SetCurrentState(V::StatePursue);
  CFailedTargetMessage failed(foe);
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, failed));
  EXPECT_EQ(m_owner->GetCurrentTarget(), nullptr);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (std::vector<std::string>{"Pursue lost"}));
  EXPECT_EQ(Requested(), V::StatePatrol);
  Step();
  EXPECT_EQ(m_ai->GetCurrentState(), V::StatePatrol);
  EXPECT_EQ(m_ai->GetStateObject(V::StatePatrol)->GetLastState(), V::StatePursue);
}

TEST_F(VraskStatesTest, AMessageThePursueSubAIHandlesStillReachesTheFactionAI)
{
  struct SCase {
    int state;
    bool answer;  // the state's own answer
    int expected; // what the faction AI's damage reaction requests
  };
  // Attack and Run Away keep a message their sub-AI took.
  const SCase cases[] = {
      {V::StatePursue, false, V::StateInvestigate}, {V::StateAttack, true, -1}, {V::StateRunAway, true, -1}};
  CEntityMovable* foe = AddFighter("Foe", 140.0f, 200.0f, kPlayerSide);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.state);
    m_ai->GetStateObject(c.state)->SetSubAI(new CMessageSpyAI(CDamagedMessage::kTypeName));
    m_ai->SetCurrentState(c.state);
    m_ai->SetPropertyFromText("Need To Change State", "0", nullptr);
    m_owner->SetCurrentTarget(nullptr);
    CDamagedMessage hit(5.0f, 0, foe, foe);
    EXPECT_EQ(m_ai->GetStateObject(c.state)->HandleMessage(m_owner, hit), c.answer);
    EXPECT_EQ(Requested(), -1);
    EXPECT_TRUE(m_ai->HandleMessage(m_owner, hit));
    EXPECT_EQ(Requested(), c.expected);
    EXPECT_EQ(m_owner->GetCurrentTarget(), c.expected == -1 ? nullptr : foe);
  }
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
  CEntityMovable* foe = AddFighter("Foe", 260.0f, 200.0f, kPlayerSide);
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

TEST_F(VraskStatesTest, ADeadBodyTargetIsSeenThroughAlertAndSendsGotATargetBackToPatrol)
{
  m_ai->GetStateObject(V::StateAlert)->SetSubAI(nullptr);
  // Not a valid target, yet Alert counts it as seen and waits its full time.
  CEntityMovable* body = AddFighter("Body", 260.0f, 200.0f, CKitBodiesGame::kDeadBodies);
  m_owner->SetCurrentTarget(body);
  m_ai->SetHadTarget(false);
  Enter(V::StateAlert, 0.25f);
  Step(0.5f);
  EXPECT_EQ(Requested(), -1);
  EXPECT_FALSE(m_ai->HadTarget());
  Step(0.25f);
  EXPECT_EQ(Requested(), V::StateGotATarget);
  // Got a Target finds no valid sighted target: back to patrolling, remembered.
  Step();
  EXPECT_EQ(m_ai->GetCurrentState(), V::StateGotATarget);
  EXPECT_EQ(Requested(), V::StatePatrol);
  Step();
  EXPECT_EQ(m_ai->GetCurrentState(), V::StatePatrol);
  EXPECT_EQ(m_ai->GetStateObject(V::StatePatrol)->GetLastState(), V::StateGotATarget);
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

TEST_F(VraskStatesTest, PatrolWalksToTheTurnPointBackHomeTurnsAndGoesToRecharge)
{
  // Only a walking enemy walks home: one of its own, away from the fixture's.
  auto* walker = new CEntityWalking();
  Kit::PlaceFighter(m_layer, walker, "Walker", 400.0f, 300.0f, kEnemySide);
  walker->SetModel(2);
  ASSERT_TRUE(walker->SetSequence("Idle"));
  auto* ai = new CVraskAI();
  ai->ResetProperties();
  ai->SetValidTargets(kPlayerSide);
  walker->AddAI(ai);
  ai->Begin(walker);
  auto* patrol = static_cast<CVraskStatePatrol*>(ai->GetStateObject(V::StatePatrol));
  patrol->SetTimeToPatrol(0.0f);
  ai->RequestState(V::StatePatrol, false);
  const auto requested = [ai] { return ai->IsStateChangePending() ? ai->GetRequestedState() : -1; };
  std::vector<std::uint32_t> steps;
  float farthest = 0.0f;
  for (int i = 0; i < 100 && requested() != V::StateRecharge; ++i) {
    // The whole entity: its update runs the AI, and its move commits the steps.
    walker->PreUpdate(0.1f);
    walker->Update(0.1f);
    SFloatPair centre;
    walker->GetCenter(centre);
    farthest = std::max(farthest, centre.x);
    if (steps.empty() || patrol->GetStep() != steps.back()) {
      steps.push_back(patrol->GetStep());
    }
  }
  EXPECT_EQ(steps, (std::vector<std::uint32_t>{CVraskStatePatrol::StepToTurnPoint, CVraskStatePatrol::StepBackToStart,
                                               CVraskStatePatrol::StepTurning}));
  EXPECT_EQ(requested(), V::StateRecharge);
  // The turn point lies 38 pixels ahead of the start; the walker overshoots it
  // a little while it turns back.
  EXPECT_NEAR(farthest, 438.0f, 10.0f);
  SFloatPair centre;
  walker->GetCenter(centre);
  EXPECT_NEAR(centre.x, 400.0f, 3.0f);
  EXPECT_NEAR(centre.y, 300.0f, 3.0f);
  walker->Update(0.1f);
  EXPECT_EQ(ai->GetCurrentState(), V::StateRecharge);
  EXPECT_EQ(ai->GetStateObject(V::StateRecharge)->GetLastState(), V::StatePatrol);
}

TEST_F(VraskStatesTest, AWalkHomeThatCannotStartIsTriedAgainEverySecondWhileThePatrolGoesOn)
{
  m_owner->SetModel(2);
  ASSERT_TRUE(m_owner->SetSequence("Idle"));
  // Away from home, with both the turn point and the start position taken.
  m_owner->SetPosition(100.0f, 320.0f);
  CEntityMovable* onTurnPoint = AddFighter("Crate", 238.0f, 200.0f, 0);
  CEntityMovable* onStart = AddFighter("Barrel", 200.0f, 200.0f, 0);
  auto* patrol = new CMessageSpyAI();
  m_ai->GetStateObject(V::StatePatrol)->SetSubAI(patrol);
  PatrolOf(m_ai)->SetTimeToPatrol(0.0f);
  Enter(V::StatePatrol);
  EXPECT_EQ(PatrolOf(m_ai)->GetStep(), CVraskStatePatrol::StepPatrolling);
  EXPECT_FLOAT_EQ(PatrolOf(m_ai)->GetCountdown(), 1.0f);
  EXPECT_EQ(patrol->calls, (std::vector<std::string>{"Begin", "Update"}));
  Step(0.5f);
  EXPECT_FLOAT_EQ(PatrolOf(m_ai)->GetCountdown(), 0.5f);
  // A second later the turn point alone is still taken: the walk goes home.
  m_layer.RemovePart(onStart);
  delete onStart;
  Step(0.5f);
  EXPECT_EQ(PatrolOf(m_ai)->GetStep(), CVraskStatePatrol::StepToTurnPoint);
  EXPECT_EQ(patrol->calls.size(), 3u);
  m_layer.RemovePart(onTurnPoint);
  delete onTurnPoint;
}

TEST_F(VraskStatesTest, AWalkHomeThatFailsOnTheWayPatrolsASecondBeforeTheNextTry)
{
  for (const std::uint32_t failingStep : {CVraskStatePatrol::StepToTurnPoint, CVraskStatePatrol::StepBackToStart}) {
    SCOPED_TRACE(failingStep);
    PatrolOf(m_ai)->SetTimeToPatrol(0.0f);
    Enter(V::StatePatrol);
    ASSERT_EQ(PatrolOf(m_ai)->GetStep(), CVraskStatePatrol::StepToTurnPoint);
    PatrolOf(m_ai)->SetPropertyFromText("Current State", std::to_string(failingStep).c_str(), nullptr);
    CEntityBehaviorMoveToPos& walk = PatrolOf(m_ai)->GetMoveBehavior();
    walk.SetPropertyFromText("Finished", "1", nullptr);
    walk.SetPropertyFromText("Failed Last Path", "1", nullptr);
    Step();
    EXPECT_EQ(PatrolOf(m_ai)->GetStep(), CVraskStatePatrol::StepPatrolling);
    EXPECT_FLOAT_EQ(PatrolOf(m_ai)->GetCountdown(), 1.0f);
    EXPECT_EQ(Requested(), -1);
  }
}

TEST_F(VraskStatesTest, PatrolInvestigatesASightedDeadBodyAndRemembersItOnce)
{
  CEntityMovable* body = AddFighter("Body", 260.0f, 200.0f, CKitBodiesGame::kDeadBodies);
  m_ai->SetHadTarget(false);
  SetWeaponReachSquared(10000.0f);
  m_ai->SetRecheckCountdown(0.0f);
  Step();
  EXPECT_EQ(Requested(), V::StateInvestigateDeadBody);
  EXPECT_EQ(m_owner->GetCurrentTarget(), nullptr);
  EXPECT_TRUE(m_ai->HadTarget());
  EXPECT_TRUE(m_ai->SawDeadBody());
  ASSERT_NE(m_owner->GetTargetingPoint(), nullptr);
  EXPECT_FLOAT_EQ(m_owner->GetTargetingPoint()->x, 260.0f);
  ASSERT_EQ(m_ai->GetDeadBodyCount(), 1u);
  EXPECT_EQ(m_ai->GetDeadBody(0).GetBody(), body);
  EXPECT_FLOAT_EQ(m_ai->GetDeadBody(0).GetTimeout(), 30.0f);
  // Back on patrol the remembered body is passed over.
  Step();
  ASSERT_EQ(m_ai->GetCurrentState(), V::StateInvestigateDeadBody);
  Enter(V::StatePatrol);
  m_ai->SetRecheckCountdown(0.0f);
  Step();
  EXPECT_EQ(Requested(), -1);
  EXPECT_EQ(m_ai->GetDeadBodyCount(), 1u);
  // Its deletion is heard: it is forgotten at once.
  m_layer.RemovePart(body);
  delete body;
  EXPECT_EQ(m_ai->GetDeadBodyCount(), 0u);
}

TEST_F(VraskStatesTest, PatrolHearsANoiseFromAValidSourceAndGoesOnAlert)
{
  struct SCase {
    const char* what;
    std::uint32_t category;
    bool shot;      // the noise is a shot fired by "Shooter"
    bool listening; // "Investigate Sounds"
    int expected;
  };
  const SCase cases[] = {{"a foe", kPlayerSide, false, true, V::StateAlert},
                         {"a foe's shot", kPlayerSide, true, true, V::StateAlert},
                         {"an ally", kEnemySide, false, true, -1},
                         {"deaf", kPlayerSide, false, false, -1}};
  // Behind the enemy, out of its sight; low enough not to stand in the way of
  // their own noises.
  CEntityMovable* shooter = AddFighter("Shooter", 150.0f, 260.0f, kPlayerSide);
  shooter->ClearFlags(LayerPartFullHeight);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_ai->SetPropertyFromText("Investigate Sounds", c.listening ? "1" : "0", nullptr);
    m_ai->SetPropertyFromText("Need To Change State", "0", nullptr);
    m_ai->SetHadTarget(false);
    m_ai->SetSawDeadBody(true);
    m_owner->SetTargetingPoint(SFloatPair{0.0f, 0.0f});
    CLayerPart* source = nullptr;
    if (c.shot) {
      auto* shot = new CPulvarShot();
      shot->ResetProperties();
      shot->SetPosition(140.0f, 200.0f);
      shot->SetFlags(LayerPartActive | c.category);
      shot->SetCreatedBy(shooter);
      EXPECT_TRUE(m_layer.CLayer::AddPart(shot));
      source = shot;
    } else {
      source = AddFighter("Source", 140.0f, 200.0f, c.category);
      source->ClearFlags(LayerPartFullHeight);
    }
    m_game.saveData.GetNoiseManager().AddNoise(source, 100.0f, 1.0f);
    Step();
    EXPECT_EQ(Requested(), c.expected);
    EXPECT_EQ(m_ai->HadTarget(), c.expected != -1);
    EXPECT_EQ(m_ai->SawDeadBody(), c.expected == -1);
    if (c.expected != -1) {
      SFloatPair centre;
      (c.shot ? static_cast<CLayerPart*>(shooter) : source)->GetCenter(centre);
      EXPECT_FLOAT_EQ(m_owner->GetTargetingPoint()->x, centre.x);
      EXPECT_FLOAT_EQ(m_owner->GetTargetingPoint()->y, centre.y);
    }
    m_game.saveData.GetNoiseManager().Clear();
    m_layer.RemovePart(source);
    delete source;
  }
}

TEST_F(VraskStatesTest, ASightedTargetFiresTargetAcquiredFromPatrolThenAlertBegins)
{
  AddFighter("Foe", 260.0f, 200.0f, kPlayerSide);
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
