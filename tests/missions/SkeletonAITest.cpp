/*
 * Drives a skeleton AI machine by hand through Begin, Update, SetState and messages, and checks
 * the state it reaches, the actions it runs and the calls its sub-AIs get. The fixture stands an
 * enemy on a small layer and puts spies in the place of its sub-AIs, so nothing moves or attacks
 * by itself. Recording actions write into one list shared by all of them, so a test clears it just
 * before the step it measures. A second fixture reuses this setup for a derived machine that works
 * out its attack range from what its owner carries.
 */
#include "ai/skeleton/SkeletonAI.h"

#include "ai/noise/NoiseManager.h"
#include "ai/orvane/OrvaneSkeletonAI.h"
#include "ai/skeleton/SkeletonTransition.h"
#include "core/ClassRegistry.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityCharacter.h"
#include "entities/EntityMovable.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/InventoryItemDefinition.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "kernel/Broadcaster.h"
#include "kernel/messages/DamagedMessage.h"
#include "kernel/messages/FailedTargetMessage.h"
#include "kernel/messages/ReinforcementsRequestMessage.h"
#include "kernel/messages/WeaponDischargedMessage.h"
#include "kit/ai/RecordingTestAction.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/entities/KitModels.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/items/KitInventoryTypes.h"
#include "kit/kernel/KitLayer.h"
#include "kit/kernel/MessageSpyAI.h"
#include "kit/scripting/KitSides.h"
#include "kit/world/KitGame.h"
#include "missions/OrvaneSaveData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

// A sub-AI that makes a part seen or unseen when its state begins: with one
// in Attack (unseen) and one in Investigate (seen) the machine goes round
// Pursue, Attack and Investigate without end.
class CSightToggleAI : public CLayerPartAI
{
  DECLARE_PERSISTENT(CSightToggleAI)
public:
  bool Begin(CLayerPart*) override
  {
    // The change comes on entry, not in Update, so the machine finds the part's visibility
    // different on its very next pass. A null part leaves it without effect.
    if (part != nullptr) {
      part->SetOpacity(opacity);
    }
    return true;
  }
  // Not owned: the part must stay alive as long as this state can begin.
  CEntityAnimated* part = nullptr;
  float opacity = 1.0f;
};

// No properties are declared, so the part and the opacity are not written when the machine is
// saved; tests set them after construction.
IMPLEMENT_PERSISTENT(CSightToggleAI, 1.0f, CLayerPartAI)
void CSightToggleAI::DeclareProperties(CPropertyBuilder<CSightToggleAI>&) {}

namespace
{
using TNames = std::vector<std::string>;

// The kit game with the game's saved state, where the noises are kept.
class CNoiseGame : public CKitGame
{
public:
  // The machine finds the noises through the game context, so this override leads it to the same
  // object that a test adds its noises to.
  CLiveState* GetSaveData() override { return &saveData; }
  COrvaneSaveData saveData;
};

// A quarter is exact in binary, so sums of these steps have no rounding error: six steps are
// exactly 1.5 seconds.
constexpr float kQuarterSecondStep = 0.25f;

// Movable entities of a 6 x 6 model of 100 hit points on a 640 x 480 layer;
// the enemy stands at (200, 200) facing east and targets category 0x1.
class SkeletonAITest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    // The model has to be on disk before the first fighter is placed with it. The last argument
    // gives it its 100 hit points.
    ASSERT_TRUE(Kit::WriteModelOne("Fighter", {{"Idle", 1}}, Kit::kCentredBox, "100"));
    CRecordingTestAction::ClearRuns();
    m_layer.SetGameContext(&m_game);
    m_owner = AddFighter<CEntityMovable>("Enemy", 200.0f, 200.0f, kEnemySide);
    m_ai = new CSkeletonAI();
    m_ai->ResetProperties();
    m_ai->GetTargetType().SetValidTargets(kPlayerSide);
    // Together with the default reach of 300 this makes two bands in front of the owner: up to 100
    // pixels is attacked, and beyond that up to 300 is pursued.
    m_ai->SetAttackMaxDist(100.0f);
    for (int state = CSkeletonAI::StatePatrol; state <= CSkeletonAI::StateInvestigate; ++state) {
      // Retreat has no sub-AI here. Without this line Replace would take its default branch and
      // put a second spy into Investigate.
      if (state == CSkeletonAI::StateRetreat) {
        continue;
      }
      m_spies[state] = new CMessageSpyAI();
      Replace(state, m_spies[state]);
    }
    // The spies are in place before the owner gets the machine. It is still in Any at that point,
    // so setting them restarts nothing.
    m_owner->AddAI(m_ai);
  }

  void TearDown() override
  {
    // The recorded runs outlive a test, so they are emptied at both ends to keep one test's labels
    // out of the next.
    CRecordingTestAction::ClearRuns();
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  void Replace(int state, CLayerPartAI* ai)
  {
    switch (state) {
    case CSkeletonAI::StatePatrol:
      m_ai->SetPatrolAI(m_owner, ai);
      break;
    case CSkeletonAI::StatePursue:
      m_ai->SetPursueAI(m_owner, ai);
      break;
    case CSkeletonAI::StateAttack:
      m_ai->SetAttackAI(m_owner, ai);
      break;
    // Investigate is handled here, and so is any other value passed in; callers must not pass
    // Retreat or Any.
    default:
      m_ai->SetInvestigateAI(m_owner, ai);
      break;
    }
  }

  template <class T = CEntityMovable> T* AddFighter(const char* name, float x, float y, std::uint32_t categories)
  {
    return Kit::PlaceFighter(m_layer, new T(), name, x, y, categories);
  }

  // Labels the state's start and end actions "<state> start" and "<state> end".
  void RecordStateActions() { RecordStateActions(*m_ai); }
  static void RecordStateActions(CSkeletonAI& ai)
  {
    // Indexed by state, so the names have to stay in the order of the enumeration from Patrol to
    // Investigate.
    const char* names[] = {"Patrol", "Pursue", "Attack", "Retreat", "Investigate"};
    for (int state = CSkeletonAI::StatePatrol; state <= CSkeletonAI::StateInvestigate; ++state) {
      ai.SetStartAction(state, new CRecordingTestAction((std::string(names[state]) + " start").c_str()));
      // Retreat gets a start action and no end action, because the machine runs it without
      // entering a state of that name.
      if (state != CSkeletonAI::StateRetreat) {
        ai.SetEndAction(state, new CRecordingTestAction((std::string(names[state]) + " end").c_str()));
      }
    }
  }

  // Declared before the layer and so destroyed after it, since the layer keeps a pointer to it.
  CNoiseGame m_game;
  CKitLayer m_layer{640, 480};
  CEntityMovable* m_owner = nullptr;
  CSkeletonAI* m_ai = nullptr;
  // Indexed by state; the entry for Retreat stays null.
  CMessageSpyAI* m_spies[5] = {};
};

TEST_F(SkeletonAITest, AFreshMachineStartsInAnyAndBeginEntersPatrolFromThere)
{
  CSkeletonAI fresh;
  fresh.ResetProperties();
  EXPECT_EQ(fresh.GetState(), CSkeletonAI::StateAny);
  // The state is saved by its name and not as a number.
  EXPECT_NE(ObjectToText(&fresh).find("Any"), std::string::npos);

  auto* patrol = new CMessageSpyAI();
  // The owner is lent to this machine for the calls but never gets it as an AI, so the fixture's
  // own machine is not involved.
  fresh.SetPatrolAI(m_owner, patrol);
  RecordStateActions(fresh);
  fresh.AddTransition(CSkeletonTransition::TriggerEveryTime, CSkeletonAI::StateAny, CSkeletonAI::StatePatrol,
                      new CRecordingTestAction("Any to Patrol"));
  // Any as the destination matches a change into any state, so this one fires together with the
  // more exact transition above.
  fresh.AddTransition(CSkeletonTransition::TriggerEveryTime, CSkeletonAI::StateAny, CSkeletonAI::StateAny,
                      new CRecordingTestAction("Any to Any"));
  // Both flags are set the opposite way from what Begin should leave, so the checks below cannot
  // pass by accident.
  m_owner->ClearFlags(LayerPartTriesToCollide);
  m_owner->SetFlags(LayerPartStationary);
  CRecordingTestAction::ClearRuns();
  ASSERT_TRUE(fresh.Begin(m_owner));
  EXPECT_EQ(fresh.GetState(), CSkeletonAI::StatePatrol);
  // Nothing is left and nothing fires for the call into Any; entering Patrol
  // runs its start action, begins its AI and fires the matching transitions.
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TNames{"Patrol start", "Any to Patrol", "Any to Any"}));
  EXPECT_EQ(patrol->calls, (TNames{"Begin"}));
  EXPECT_NE(m_owner->GetFlags() & LayerPartTriesToCollide, 0u);
  EXPECT_EQ(m_owner->GetFlags() & LayerPartStationary, 0u);
  // The transition's instigator is the owner while there is no target.
  ASSERT_EQ(CRecordingTestAction::Runs().size(), 3u);
  // Run 1 is the Any to Patrol action; run 0 is the start action of Patrol.
  EXPECT_EQ(CRecordingTestAction::Runs()[1].instigator, m_owner);
  EXPECT_EQ(CRecordingTestAction::Runs()[1].triggerAI, &fresh);
  // Begin again: Patrol is left for Any, then entered again.
  CRecordingTestAction::ClearRuns();
  ASSERT_TRUE(fresh.Begin(m_owner));
  // This time there is a state to leave. The step from Patrol into Any runs the end action and
  // matches Any to Any alone, and the step back into Patrol repeats the three runs of the first
  // Begin.
  EXPECT_EQ(CRecordingTestAction::RunLabels(),
            (TNames{"Patrol end", "Any to Any", "Patrol start", "Any to Patrol", "Any to Any"}));
  EXPECT_EQ(patrol->messages, (TNames{"AI Being Deactivated"}));
}

TEST_F(SkeletonAITest, TheThreeTriggersFireOnceEveryTimeAndOncePerNewTarget)
{
  CEntityMovable* first = AddFighter("First", 250.0f, 200.0f, kPlayerSide);
  CEntityMovable* second = AddFighter("Second", 260.0f, 210.0f, kPlayerSide);
  ASSERT_TRUE(m_ai->Begin(m_owner));
  // Added after Begin, so entering Patrol cannot use up the one-shot transition.
  m_ai->AddTransition(CSkeletonTransition::TriggerFirstTime, CSkeletonAI::StateAny, CSkeletonAI::EventTargetAcquired,
                      new CRecordingTestAction("once"));
  m_ai->AddTransition(CSkeletonTransition::TriggerEveryTime, CSkeletonAI::StateAny, CSkeletonAI::EventTargetAcquired,
                      new CRecordingTestAction("every"));
  m_ai->AddTransition(CSkeletonTransition::TriggerOncePerNewTarget, CSkeletonAI::StateAny,
                      CSkeletonAI::EventTargetAcquired, new CRecordingTestAction("per target"));
  CRecordingTestAction::ClearRuns();
  m_ai->SetTarget(m_owner, first);
  m_ai->SetTarget(m_owner, first);
  m_ai->SetTarget(m_owner, second);
  m_ai->SetTarget(m_owner, second);
  // The four calls give 3, 1, 2 and 1 runs. A new target fires the per-target transition again, a
  // repeated one fires just the every-time transition, and the one-shot never returns.
  EXPECT_EQ(CRecordingTestAction::RunLabels(),
            (TNames{"once", "every", "per target", "every", "every", "per target", "every"}));
  // Done belongs to the one-shot transition; the every-time one has fired four times and is still
  // open.
  EXPECT_TRUE(m_ai->GetTransition(0).IsDone());
  EXPECT_FALSE(m_ai->GetTransition(1).IsDone());
  // The acquisition's instigator is the target.
  EXPECT_EQ(CRecordingTestAction::Runs()[5].instigator, second);

  // A fired one-shot transition stays fired in the saved form.
  std::unique_ptr<CSkeletonAI> reloaded(new CSkeletonAI());
  reloaded->ResetProperties();
  // ResetProperties gave the copy its defaults first, so what is checked from here on was read
  // from the text.
  ObjectFromText(reloaded.get(), ObjectToText(m_ai));
  ASSERT_EQ(reloaded->GetTransitionCount(), 3u);
  EXPECT_TRUE(reloaded->GetTransition(0).IsDone());
  EXPECT_FALSE(reloaded->GetTransition(1).IsDone());
  EXPECT_EQ(reloaded->GetTransition(2).GetTrigger(), CSkeletonTransition::TriggerOncePerNewTarget);
}

TEST_F(SkeletonAITest, TargetEventsReachOnlyTransitionsFromAny)
{
  CEntityMovable* target = AddFighter("Target", 250.0f, 200.0f, kPlayerSide);
  ASSERT_TRUE(m_ai->Begin(m_owner));
  // The machine is in Patrol when the target is found, and still this one stays silent: events
  // look at transitions from Any and not at the current state.
  m_ai->AddTransition(CSkeletonTransition::TriggerEveryTime, CSkeletonAI::StatePatrol, CSkeletonAI::EventTargetAcquired,
                      new CRecordingTestAction("from patrol"));
  m_ai->AddTransition(CSkeletonTransition::TriggerEveryTime, CSkeletonAI::StateAny, CSkeletonAI::EventTargetAcquired,
                      new CRecordingTestAction("acquired"));
  m_ai->AddTransition(CSkeletonTransition::TriggerEveryTime, CSkeletonAI::StatePatrol, CSkeletonAI::StateAny,
                      new CRecordingTestAction("out of patrol"));
  m_ai->AddTransition(CSkeletonTransition::TriggerEveryTime, CSkeletonAI::StateAny, CSkeletonAI::EventTargetLost,
                      new CRecordingTestAction("lost"));
  CRecordingTestAction::ClearRuns();
  m_ai->Update(m_owner, kQuarterSecondStep);
  EXPECT_EQ(m_ai->GetState(), CSkeletonAI::StateAttack);
  EXPECT_EQ(m_owner->GetCurrentTarget(), target);
  // The target is taken before the state changes, so its event comes first and the way out of
  // Patrol second.
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TNames{"acquired", "out of patrol"}));

  CRecordingTestAction::ClearRuns();
  CFailedTargetMessage failed(target);
  // The report names the current target, so the machine gives it up and returns to Patrol.
  m_ai->HandleMessage(m_owner, failed);
  EXPECT_EQ(m_ai->GetState(), CSkeletonAI::StatePatrol);
  EXPECT_EQ(m_owner->GetCurrentTarget(), nullptr);
  // The machine left Attack, not Patrol, so the third transition does not match this time.
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TNames{"lost"}));
}

TEST_F(SkeletonAITest, ASightingAtExactlyTheAttackRangeAttacks)
{
  struct SCase {
    float x;
    CSkeletonAI::EState state;
  };
  // With the owner at x = 200 these are distances of 100, 101, 50 and 299. The limit itself still
  // attacks, and 299 lies just inside the reach of 300.
  const SCase cases[] = {{300.0f, CSkeletonAI::StateAttack},
                         {301.0f, CSkeletonAI::StatePursue},
                         {250.0f, CSkeletonAI::StateAttack},
                         {499.0f, CSkeletonAI::StatePursue}};
  for (const SCase& c : cases) {
    CEntityMovable* target = AddFighter("Target", c.x, 200.0f, kPlayerSide);
    // Begin leads back to Patrol through Any, so each row starts from the same state whatever the
    // last one reached.
    ASSERT_TRUE(m_ai->Begin(m_owner));
    m_ai->Update(m_owner, kQuarterSecondStep);
    EXPECT_EQ(m_owner->GetCurrentTarget(), target) << c.x;
    EXPECT_EQ(m_ai->GetState(), c.state) << c.x;
    SFloatPair centre;
    target->GetCenter(centre);
    ASSERT_NE(m_owner->GetTargetingPoint(), nullptr);
    // The owner aims at the centre of the target, which need not be the point it was placed at.
    EXPECT_FLOAT_EQ(m_owner->GetTargetingPoint()->x, centre.x) << c.x;
    // Taken out before it is deleted, so that the layer does not keep a pointer to it.
    m_layer.RemovePart(target);
    delete target;
  }
}

TEST_F(SkeletonAITest, APatrolIgnoresPartsOutOfRangeOutOfTheConeOrOfOtherCategories)
{
  struct SCase {
    const char* what;
    float x;
    float y;
    std::uint32_t categories;
  };
  // Default reach: 300 pixels, a 90-degree cone round the facing (east).
  const SCase cases[] = {{"beyond the reach", 510.0f, 200.0f, kPlayerSide},
                         {"behind", 120.0f, 200.0f, kPlayerSide},
                         {"another category", 250.0f, 200.0f, kEnemySide}};
  ASSERT_TRUE(m_ai->Begin(m_owner));
  for (const SCase& c : cases) {
    CEntityMovable* part = AddFighter("Part", c.x, c.y, c.categories);
    m_ai->Update(m_owner, kQuarterSecondStep);
    EXPECT_EQ(m_ai->GetState(), CSkeletonAI::StatePatrol) << c.what;
    EXPECT_EQ(m_owner->GetCurrentTarget(), nullptr) << c.what;
    // When nothing is found the patrol AI still gets its turn in the same update.
    EXPECT_EQ(m_spies[CSkeletonAI::StatePatrol]->calls.back(), "Update") << c.what;
    m_layer.RemovePart(part);
    delete part;
  }
}

TEST_F(SkeletonAITest, InvestigateLooksRoundTheWholeConeAngle)
{
  struct SCase {
    float degrees;
    CSkeletonAI::EState state;
  };
  // A 90-degree cone: Investigate takes the whole angle either side.
  const SCase cases[] = {
      {80.0f, CSkeletonAI::StatePursue}, {85.0f, CSkeletonAI::StatePursue}, {100.0f, CSkeletonAI::StateInvestigate}};
  for (const SCase& c : cases) {
    // The factor is pi / 180.
    const float radians = c.degrees * 0.017453292f;
    // The bearing stretches vertical differences by 1 / 0.71276593.
    CEntityMovable* target = AddFighter("Target", 200.0f + 60.0f * std::cos(radians),
                                        200.0f + 60.0f * std::sin(radians) * 0.71276593f, kPlayerSide);
    ASSERT_TRUE(m_ai->Begin(m_owner));
    // Shorter than the distance to the target, so a sighting leads to Pursue and not to Attack.
    m_ai->SetAttackMaxDist(10.0f);
    // Set by hand because Investigate is entered directly here, without a chase that would have
    // left a target behind.
    m_owner->SetCurrentTarget(target);
    m_ai->SetState(m_owner, CSkeletonAI::StateInvestigate);
    m_ai->Update(m_owner, kQuarterSecondStep);
    EXPECT_EQ(m_ai->GetState(), c.state) << c.degrees;
    // A lost target stays the target while the machine investigates.
    EXPECT_EQ(m_owner->GetCurrentTarget(), target) << c.degrees;
    // Let go before the deletion, and cleared so that the next row starts without a target.
    m_owner->SetCurrentTarget(nullptr);
    m_layer.RemovePart(target);
    delete target;
  }
}

TEST_F(SkeletonAITest, PursueAttackAndInvestigateFollowSightAndRange)
{
  CEntityMovable* target = AddFighter("Target", 250.0f, 200.0f, kPlayerSide);
  ASSERT_TRUE(m_ai->Begin(m_owner));
  m_ai->Update(m_owner, kQuarterSecondStep);
  ASSERT_EQ(m_ai->GetState(), CSkeletonAI::StateAttack);
  // One Update finds the target, enters Attack and already updates its AI, so both calls come from
  // the same step.
  EXPECT_EQ(m_spies[CSkeletonAI::StateAttack]->calls, (TNames{"Begin", "Update"}));
  // Beyond the attack range but within reach: Pursue, whose AI moves on.
  target->SetPosition(400.0f, 200.0f);
  // The distance is now 200, past the attack range of 100 and within the reach of 300.
  m_ai->Update(m_owner, kQuarterSecondStep);
  EXPECT_EQ(m_ai->GetState(), CSkeletonAI::StatePursue);
  EXPECT_EQ(m_spies[CSkeletonAI::StatePursue]->calls, (TNames{"Begin", "Update"}));
  EXPECT_EQ(m_spies[CSkeletonAI::StateAttack]->messages.back(), "AI Being Deactivated");
  // Out of sight: Investigate.
  target->SetOpacity(0.0f);
  // Visibility alone decides this one; the target has not moved since the last step.
  m_ai->Update(m_owner, kQuarterSecondStep);
  EXPECT_EQ(m_ai->GetState(), CSkeletonAI::StateInvestigate);
  EXPECT_EQ(m_owner->GetCurrentTarget(), target);
  // Seen again: back to Pursue.
  target->SetOpacity(1.0f);
  m_ai->Update(m_owner, kQuarterSecondStep);
  EXPECT_EQ(m_ai->GetState(), CSkeletonAI::StatePursue);
}

TEST_F(SkeletonAITest, TheLeashDropsATargetTooFarFromHome)
{
  CEntityMovable* target = AddFighter("Target", 450.0f, 200.0f, kPlayerSide);
  ASSERT_TRUE(m_ai->Begin(m_owner));
  m_ai->SetMaxDistFromHome(100.0f);
  m_ai->AddTransition(CSkeletonTransition::TriggerEveryTime, CSkeletonAI::StateAny, CSkeletonAI::EventTargetLost,
                      new CRecordingTestAction("lost"));
  // 250 pixels from home, beyond 100 + 100.
  EXPECT_TRUE(m_ai->IsTooFarFromHome(m_owner, target));
  EXPECT_FALSE(m_ai->ConsiderTarget(m_owner, target));
  // SetTarget does not ask about the leash, whereas ConsiderTarget does. That is how the machine
  // gets a target that the next Update must drop.
  m_ai->SetTarget(m_owner, target);
  ASSERT_EQ(m_ai->GetState(), CSkeletonAI::StatePursue);
  CRecordingTestAction::ClearRuns();
  m_ai->Update(m_owner, kQuarterSecondStep);
  EXPECT_EQ(m_ai->GetState(), CSkeletonAI::StatePatrol);
  // Giving up on the leash counts as losing the target, so the same event fires as for a failed
  // one.
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TNames{"lost"}));
}

TEST_F(SkeletonAITest, TheRetreatActionRunsOnceWhenHealthFallsToTheThreshold)
{
  RecordStateActions();
  ASSERT_TRUE(m_ai->Begin(m_owner));
  CRecordingTestAction::ClearRuns();
  struct SCase {
    const char* damage;
    TNames runs;
  };
  // 100 hit points, retreat at 40 %: 59 damage is not enough, 60 is.
  const SCase cases[] = {{"59", {}}, {"60", {"Retreat start"}}, {"90", {"Retreat start"}}};
  for (const SCase& c : cases) {
    // The damage is written as a property, which sets the health without a fight. The message
    // after it just makes the machine look, and its own amount of 1 plays no part.
    m_owner->SetPropertyFromText("Cur Damage", c.damage, nullptr);
    CDamagedMessage hit(1.0f, 0, nullptr, nullptr);
    m_ai->HandleMessage(m_owner, hit);
    EXPECT_EQ(CRecordingTestAction::RunLabels(), c.runs) << c.damage;
    // The retreat is an action and not a state: the machine goes on patrolling.
    EXPECT_EQ(m_ai->GetState(), CSkeletonAI::StatePatrol) << c.damage;
  }
  EXPECT_TRUE(m_ai->HasStartedRetreat());
}

TEST_F(SkeletonAITest, AHitWhilePatrollingTargetsTheAttackerBeyondReachAndSight)
{
  // 400 pixels across and 200 down, far beyond the reach of 300, and made invisible as well, so
  // the hit is the one thing that can give it away.
  CEntityMovable* shooter = AddFighter("Shooter", 600.0f, 400.0f, kPlayerSide);
  shooter->SetOpacity(0.0f);
  ASSERT_TRUE(m_ai->Begin(m_owner));
  CDamagedMessage hit(5.0f, 0, shooter, shooter);
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, hit));
  EXPECT_EQ(m_owner->GetCurrentTarget(), shooter);
  EXPECT_EQ(m_ai->GetState(), CSkeletonAI::StatePursue);
  EXPECT_TRUE(m_ai->HasSeenTarget());
  // In Pursue a hit is not for the machine.
  CDamagedMessage again(5.0f, 0, m_owner, m_owner);
  EXPECT_FALSE(m_ai->HandleMessage(m_owner, again));
  EXPECT_EQ(m_owner->GetCurrentTarget(), shooter);
}

TEST_F(SkeletonAITest, PatrolAnswersDischargesAndCallsForHelp)
{
  CEntityMovable* near = AddFighter("Near", 260.0f, 200.0f, kPlayerSide);
  CEntityMovable* other = AddFighter("Other", 150.0f, 260.0f, kEnemySide);
  ASSERT_TRUE(m_ai->Begin(m_owner));
  struct SCase {
    const char* what;
    CLayerPart* requester;
    CLayerPart* wanted;
    CLayerPart* target;
  };
  // The fitting row comes last because the others expect no target, and a target once taken would
  // remain for the rows after it.
  const SCase cases[] = {{"the owner's own call", m_owner, near, nullptr},
                         {"a part of another category", other, other, nullptr},
                         {"no part", other, nullptr, nullptr},
                         {"a fitting part", other, near, near}};
  for (const SCase& c : cases) {
    CReinforcementsRequestMessage request(c.requester, c.wanted);
    // The machine answers true even when it takes no target, so the return value says that the
    // message was its kind and not that help was given.
    EXPECT_TRUE(m_ai->HandleMessage(m_owner, request)) << c.what;
    EXPECT_EQ(m_owner->GetCurrentTarget(), c.target) << c.what;
  }
  // Starts over in Patrol without the target that the last row left.
  ASSERT_TRUE(m_ai->Begin(m_owner));
  m_ai->SetPropertyFromText("Respond to calls for reinforcements", "0", nullptr);
  CReinforcementsRequestMessage ignored(other, near);
  // With the setting off the message is not treated as the machine's own, hence false where the
  // rows above gave true.
  EXPECT_FALSE(m_ai->HandleMessage(m_owner, ignored));
  EXPECT_EQ(m_owner->GetCurrentTarget(), nullptr);

  CWeaponDischargedMessage shot(near, nullptr);
  EXPECT_TRUE(m_ai->HandleMessage(m_owner, shot));
  // The shot names a part 60 pixels away, within the attack range, so Patrol goes straight to
  // Attack.
  EXPECT_EQ(m_owner->GetCurrentTarget(), near);
  EXPECT_EQ(m_ai->GetState(), CSkeletonAI::StateAttack);
}

TEST_F(SkeletonAITest, FailedTargetsAreFreedOneEveryOneAndAHalfSecondsAndClearedOnAttack)
{
  std::vector<CEntityMovable*> failed;
  for (const char* name : {"A", "B", "C"}) {
    // The list's own size spaces them out at y = 300, 320 and 340. Category 0 fits no target mask,
    // so the updates below never pick one of them.
    failed.push_back(AddFighter(name, 100.0f, 300.0f + 20.0f * static_cast<float>(failed.size()), 0));
  }
  ASSERT_TRUE(m_ai->Begin(m_owner));
  for (CEntityMovable* part : failed) {
    CFailedTargetMessage message(part);
    m_ai->HandleMessage(m_owner, message);
    m_ai->Update(m_owner, kQuarterSecondStep);
  }
  // Three updates of 0.25 s have passed since the first report.
  ASSERT_EQ(m_ai->GetFailedTargets().GetCount(), 3u);
  std::vector<int> freedAfter;
  // Counting starts at the three updates already made, so update + 1 is the total since the first
  // report. The limit of 24 ends the loop even if nothing is ever freed.
  for (int update = 3; update < 24 && m_ai->GetFailedTargets().GetCount() > 0; ++update) {
    const std::uint32_t before = m_ai->GetFailedTargets().GetCount();
    m_ai->Update(m_owner, kQuarterSecondStep);
    if (m_ai->GetFailedTargets().GetCount() < before) {
      freedAfter.push_back(update + 1);
      // With one part left before the update the list is now empty, and there is no first entry to
      // compare.
      if (before > 1) {
        // After the first release the second part leads, and after the next one the third.
        EXPECT_EQ(m_ai->GetFailedTargets().GetPartAs<CLayerPart>(0), before == 3 ? failed[1] : failed[2]);
      }
    }
  }
  // Oldest first, at 1.5, 3.0 and 4.5 seconds.
  EXPECT_EQ(freedAfter, (std::vector<int>{6, 12, 18}));
  for (CEntityMovable* part : failed) {
    // A part that nobody listens to may have no broadcaster at all, so null counts as not
    // listening.
    EXPECT_TRUE(part->GetBroadcaster() == nullptr || !part->GetBroadcaster()->HasListener(m_ai));
  }

  for (CEntityMovable* part : failed) {
    CFailedTargetMessage message(part);
    m_ai->HandleMessage(m_owner, message);
  }
  ASSERT_EQ(m_ai->GetFailedTargets().GetCount(), 3u);
  // Confirms that the machine does listen again, so the check after the change of state means
  // something.
  ASSERT_TRUE(failed[0]->GetBroadcaster()->HasListener(m_ai));
  m_ai->SetState(m_owner, CSkeletonAI::StateAttack);
  // Entering Attack wipes the whole list at once: entries, storage, timer and the listening on
  // each part, without waiting for the 1.5 second steps.
  EXPECT_EQ(m_ai->GetFailedTargets().GetCount(), 0u);
  EXPECT_EQ(m_ai->GetFailedTargets().GetCapacity(), 0u);
  EXPECT_EQ(m_ai->GetForgetTimer(), 0.0f);
  EXPECT_TRUE(failed[0]->GetBroadcaster() == nullptr || !failed[0]->GetBroadcaster()->HasListener(m_ai));
}

TEST_F(SkeletonAITest, AFailedPartIsListedOnceAndLeavesTheListWhenDeleted)
{
  CEntityMovable* target = AddFighter("Target", 250.0f, 200.0f, kPlayerSide);
  CEntityMovable* other = AddFighter("Other", 100.0f, 400.0f, 0);
  ASSERT_TRUE(m_ai->Begin(m_owner));
  CFailedTargetMessage first(target);
  CFailedTargetMessage second(target);
  CFailedTargetMessage third(other);
  m_ai->HandleMessage(m_owner, first);
  m_ai->HandleMessage(m_owner, second);
  m_ai->HandleMessage(m_owner, third);
  // Three reports about two parts: the second report of the same part adds nothing.
  ASSERT_EQ(m_ai->GetFailedTargets().GetCount(), 2u);
  // A listed part is not chosen again while it is listed.
  m_ai->Update(m_owner, kQuarterSecondStep);
  // The part stands 50 pixels in front of the owner and would be attacked at once if it were not
  // listed.
  EXPECT_EQ(m_ai->GetState(), CSkeletonAI::StatePatrol);
  EXPECT_EQ(m_owner->GetCurrentTarget(), nullptr);

  m_layer.RemovePart(target);
  delete target;
  // The machine listens to the listed parts, so the deletion takes the entry out and the later one
  // moves up.
  ASSERT_EQ(m_ai->GetFailedTargets().GetCount(), 1u);
  EXPECT_EQ(m_ai->GetFailedTargets().GetPartAs<CLayerPart>(0), other);
  // The AI goes before the part: the part's list no longer names it.
  m_owner->RemoveAndDeleteAI(m_ai);
  // The owner has deleted the machine, so the fixture's pointer must not be used again.
  m_ai = nullptr;
  EXPECT_TRUE(other->GetBroadcaster() == nullptr || other->GetBroadcaster()->GetCount() == 0);
}

TEST_F(SkeletonAITest, TheTargetDyingOrLeavingSendsTheMachineBackToPatrol)
{
  for (const char* notice : {"Died", "Leaving Scope"}) {
    CEntityMovable* target = AddFighter("Target", 250.0f, 200.0f, kPlayerSide);
    ASSERT_TRUE(m_ai->Begin(m_owner));
    m_ai->Update(m_owner, kQuarterSecondStep);
    ASSERT_EQ(m_ai->GetState(), CSkeletonAI::StateAttack) << notice;
    // The part only announces it here and stays alive, so the change of state comes from the
    // notice and not from a deletion.
    target->Broadcast(notice);
    EXPECT_EQ(m_ai->GetState(), CSkeletonAI::StatePatrol) << notice;
    // Cleared by hand so that the owner holds no target when the part is deleted.
    m_owner->SetCurrentTarget(nullptr);
    m_layer.RemovePart(target);
    delete target;
  }
}

TEST_F(SkeletonAITest, AChainOfChangesIsCutOffAfter99PassesAndGoesOnNextUpdate)
{
  CEntityMovable* target = AddFighter("Target", 250.0f, 200.0f, kPlayerSide);
  auto* hide = new CSightToggleAI();
  // Attack hides the target as it begins and Investigate shows it again, which keeps the machine
  // changing state on each pass.
  hide->part = target;
  hide->opacity = 0.0f;
  auto* show = new CSightToggleAI();
  show->part = target;
  Replace(CSkeletonAI::StateAttack, hide);
  Replace(CSkeletonAI::StateInvestigate, show);
  ASSERT_TRUE(m_ai->Begin(m_owner));
  m_ai->SetTarget(m_owner, target);
  ASSERT_EQ(m_ai->GetState(), CSkeletonAI::StateAttack);
  // Entering Attack has just hidden the target. It is made visible again so that the measured
  // update starts from Pursue with a target in sight.
  target->SetOpacity(1.0f);
  m_ai->SetState(m_owner, CSkeletonAI::StatePursue);
  m_game.debugMessages.clear();
  // Pursue -> Attack (hidden) -> Investigate (seen) -> Pursue ...: 99 passes
  // bring it round 33 times, back to Pursue.
  m_ai->Update(m_owner, kQuarterSecondStep);
  // One warning for the whole update, not one per pass. The text is compared letter by letter.
  EXPECT_EQ(m_game.debugMessages, (TNames{"CSkeletonAI::Update() caught in infine state change loop"}));
  EXPECT_EQ(m_ai->GetState(), CSkeletonAI::StatePursue);
  m_ai->Update(m_owner, kQuarterSecondStep);
  // The second update starts from Pursue again, runs through the same 99 passes and adds one more
  // warning.
  EXPECT_EQ(m_game.debugMessages.size(), 2u);
}

TEST_F(SkeletonAITest, AnOwnerThatIsNoAnimatedEntityOnlyGetsTheWarning)
{
  CFreeRangePoly* wall = m_layer.AddPart("Wall", 100.0f, 100.0f);
  CSkeletonAI ai;
  ai.ResetProperties();
  // Begin accepts any part and enters Patrol; it is Update that needs an animated entity.
  ai.Begin(wall);
  m_game.debugMessages.clear();
  ai.Update(wall, kQuarterSecondStep);
  EXPECT_EQ(m_game.debugMessages, (TNames{"CSkeletonAIused on non-CEntityAnimated"}));
  // The warning ends the update early, so the state stays what Begin made it.
  EXPECT_EQ(ai.GetState(), CSkeletonAI::StatePatrol);
}

TEST_F(SkeletonAITest, SettingASubAIRestartsOnlyInItsOwnState)
{
  RecordStateActions();
  ASSERT_TRUE(m_ai->Begin(m_owner));
  CRecordingTestAction::ClearRuns();
  // The machine is in Patrol, so a new AI for another state is merely stored and nothing is left
  // or entered.
  m_ai->SetPursueAI(m_owner, new CMessageSpyAI());
  EXPECT_EQ(m_ai->GetState(), CSkeletonAI::StatePatrol);
  EXPECT_TRUE(CRecordingTestAction::RunLabels().empty());
  auto* patrol = new CMessageSpyAI();
  m_ai->SetPatrolAI(m_owner, patrol);
  // Replacing the AI that is in use leaves its state for Any at once. The new one does not begin
  // before the next Update.
  EXPECT_EQ(m_ai->GetState(), CSkeletonAI::StateAny);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TNames{"Patrol end"}));
  m_ai->Update(m_owner, kQuarterSecondStep);
  EXPECT_EQ(m_ai->GetState(), CSkeletonAI::StatePatrol);
  // That update enters Patrol and runs it in the same call.
  EXPECT_EQ(patrol->calls, (TNames{"Begin", "Update"}));
  m_ai->SetValidTargets(m_owner, kEnemySide);
  // A new target mask restarts the machine in the same way as a new AI for the current state.
  EXPECT_EQ(m_ai->GetState(), CSkeletonAI::StateAny);
  EXPECT_EQ(m_ai->GetTargetType().GetValidTargets(), kEnemySide);
}

TEST_F(SkeletonAITest, TheVisionConeIsTheTargetTypesReachAndAngle)
{
  float distance = 0.0f;
  float angle = 0.0f;
  m_ai->GetVisionCone(m_owner, distance, angle);
  EXPECT_FLOAT_EQ(distance, 300.0f);
  // Degrees are stored and radians returned, for the full angle and not half of it: 90 degrees
  // give about 1.5708.
  EXPECT_FLOAT_EQ(angle, 90.0f * 0.017453292f);
  m_ai->GetTargetType().SetMaxDistance(120);
  m_ai->GetTargetType().SetVisionConeDegrees(45.0f);
  m_ai->GetVisionCone(m_owner, distance, angle);
  EXPECT_FLOAT_EQ(distance, 120.0f);
  // 45 degrees in radians, so a change to the target type shows through without another step.
  EXPECT_FLOAT_EQ(angle, 0.785398f);
}

TEST(SkeletonAIs, AMachineReadFromAFileStaysOfItsClass)
{
  CSkeletonAI source;
  source.ResetProperties();
  source.SetAttackMaxDist(150.0f);
  const std::string text = ObjectToText(&source);
  // The name of the derived class must not slip into the text of a plain machine, or it would be
  // read back as the other kind.
  EXPECT_EQ(text.find("COrvaneSkeletonAI"), std::string::npos);
  // Made by name, the way a loader does it that knows nothing but the text of a file.
  std::unique_ptr<CPersistentObject> loaded(CClassRegistry::Get().CreateObject("CSkeletonAI"));
  ASSERT_NE(loaded, nullptr);
  loaded->ResetProperties();
  ObjectFromText(loaded.get(), text);
  EXPECT_EQ(loaded->GetClassInfo(), CSkeletonAI::GetStaticClassInfo());
  EXPECT_FLOAT_EQ(static_cast<CSkeletonAI*>(loaded.get())->GetAttackMaxDist(), 150.0f);
}

TEST(SkeletonAIs, DefaultSubAIsAreNamedByClass)
{
  CSkeletonAI skeleton;
  skeleton.ResetProperties();
  ASSERT_NE(skeleton.GetPursueAI(), nullptr);
  EXPECT_STREQ(skeleton.GetPursueAI()->GetClassInfo()->GetClassName(), "CChasePursueAI");
  ASSERT_NE(skeleton.GetInvestigateAI(), nullptr);
  EXPECT_STREQ(skeleton.GetInvestigateAI()->GetClassInfo()->GetClassName(), "CChaseInvestigateAI");
  ASSERT_NE(skeleton.GetAttackAI(), nullptr);
  EXPECT_STREQ(skeleton.GetAttackAI()->GetClassInfo()->GetClassName(), "CNormalAttackAI");
  // The derived machine brings another attack AI by default; the plain one above is the
  // comparison.
  COrvaneSkeletonAI game;
  game.ResetProperties();
  ASSERT_NE(game.GetAttackAI(), nullptr);
  EXPECT_STREQ(game.GetAttackAI()->GetClassInfo()->GetClassName(), "COrvaneStandGroundAttackAI");
}

// Writes down the colours of the lines drawn.
class CColourKeepingFrame : public CFrame
{
public:
  void DrawLineAntialiased(float x1, float y1, float x2, float y2, const CColor* color) override
  {
    // Taken from the argument and not from the pixels, so neither the colour depth of the frame
    // nor blending can change it. A set is enough, since the tests ask just whether a colour was
    // used.
    colours.insert({color->GetRed(), color->GetGreen(), color->GetBlue()});
    CFrame::DrawLineAntialiased(x1, y1, x2, y2, color);
  }
  std::set<std::tuple<int, int, int>> colours;
};

TEST_F(SkeletonAITest, DebugDrawingShowsTheChaseOnlyWhileThereIsOne)
{
  const std::tuple<int, int, int> arrow{200, 205, 25};
  const std::tuple<int, int, int> aim{255, 40, 40};
  const std::tuple<int, int, int> home{100, 102, 12};
  const std::tuple<int, int, int> arc{255, 100, 25};
  CEntityMovable* target = AddFighter("Target", 400.0f, 200.0f, kPlayerSide);
  ASSERT_TRUE(m_ai->Begin(m_owner));
  struct SCase {
    CSkeletonAI::EState state;
    bool aims;
    bool circles;
  };
  // The owner has a target in every row, even in Patrol, so the differences come from the state
  // alone. The aim line shows in all but Patrol, and the circles in Pursue and Attack.
  const SCase cases[] = {{CSkeletonAI::StatePatrol, false, false},
                         {CSkeletonAI::StatePursue, true, true},
                         {CSkeletonAI::StateAttack, true, true},
                         {CSkeletonAI::StateInvestigate, true, false}};
  for (const SCase& c : cases) {
    // Set again for each row, so the drawing never depends on what the last change of state did
    // with the target.
    m_owner->SetCurrentTarget(target);
    m_ai->SetState(m_owner, c.state);
    // A new frame for each row, or the colours of the earlier states would still be counted.
    CColourKeepingFrame frame;
    frame.Create(640, 480, 16);
    m_ai->DrawDebug(m_owner, &frame);
    EXPECT_TRUE(frame.colours.count(arrow)) << c.state;
    EXPECT_TRUE(frame.colours.count(arc)) << c.state;
    EXPECT_EQ(frame.colours.count(aim) != 0, c.aims) << c.state;
    EXPECT_EQ(frame.colours.count(home) != 0, c.circles) << c.state;
  }
}

// Gives these tests a group name of their own. The fixture's plain machine stays on m_owner, so
// most of them put the derived one on another fighter.
class OrvaneSkeletonAITest : public SkeletonAITest
{
};

TEST_F(OrvaneSkeletonAITest, TheStoredRangeIsIgnoredAndABareHandedCharacterStrikesWithinOnePixel)
{
  COrvaneSkeletonAI source;
  source.ResetProperties();
  source.SetAttackMaxDist(300.0f);
  CSkeletonAI plain;
  plain.ResetProperties();
  // The plain machine does write its range, which shows that the search text is right before its
  // absence is tested.
  EXPECT_NE(ObjectToText(&plain).find("Max Dist="), std::string::npos);
  const std::string text = ObjectToText(&source);
  EXPECT_EQ(text.find("Max Dist="), std::string::npos) << text;
  // A range written into the file anyway is not read.
  std::string edited = text;
  const std::size_t retreat = edited.find("Retreat when=");
  ASSERT_NE(retreat, std::string::npos) << text;
  // One past the line break before the entry. If there is none, npos + 1 wraps to 0, the start of
  // the text.
  const std::size_t lineStart = edited.rfind('\n', retreat) + 1;
  // The text between the line start and the entry is its indentation, copied so that the new line
  // looks like its neighbours.
  edited.insert(lineStart, edited.substr(lineStart, retreat - lineStart) + "Max Dist=300.000000\n");
  COrvaneSkeletonAI loaded;
  loaded.ResetProperties();
  ObjectFromText(&loaded, edited);
  // Neither the 300 set on the source nor the 300 written into the text arrives; this is the
  // default of the class.
  EXPECT_FLOAT_EQ(loaded.GetAttackMaxDist(), 200.0f);

  auto* character = AddFighter<CEntityCharacter>("Character", 100.0f, 100.0f, kEnemySide);
  auto* ai = new COrvaneSkeletonAI();
  ai->ResetProperties();
  // Without a patrol AI, nothing but the machine itself acts in the update below.
  ai->SetPatrolAI(character, nullptr);
  ai->GetTargetType().SetValidTargets(kPlayerSide);
  character->AddAI(ai);
  ASSERT_TRUE(ai->Begin(character));
  m_game.debugMessages.clear();
  ai->Update(character, kQuarterSecondStep);
  EXPECT_EQ(m_game.debugMessages, (TNames{"OrvaneSkeletonAI being used, please change this to a VraskAI"}));
  // Update works the range out anew from what the character holds, so it has to run before the
  // distances are tried.
  EXPECT_FLOAT_EQ(ai->GetAttackMaxDist(), 1.0f);
  struct SCase {
    float x;
    CSkeletonAI::EState state;
  };
  // With the character at x = 100 these are distances of 1 and 1.5, on and just past the limit.
  const SCase cases[] = {{101.0f, CSkeletonAI::StateAttack}, {101.5f, CSkeletonAI::StatePursue}};
  for (const SCase& c : cases) {
    CEntityMovable* target = AddFighter("Target", c.x, 100.0f, kPlayerSide);
    ai->SetTarget(character, target);
    EXPECT_EQ(ai->GetState(), c.state) << c.x;
    // Back to Patrol by hand, since the machine would otherwise meet the next target in the state
    // this one led to.
    ai->SetState(character, CSkeletonAI::StatePatrol);
    character->SetCurrentTarget(nullptr);
    m_layer.RemovePart(target);
    delete target;
  }
  // Discharges are not for this machine.
  CEntityMovable* shooter = AddFighter("Shooter", 120.0f, 100.0f, kPlayerSide);
  CWeaponDischargedMessage shot(shooter, nullptr);
  // The shooter fits no mask problem: it is on the targeted side and 20 pixels away, so the
  // refusal is due to the kind of message.
  EXPECT_FALSE(ai->HandleMessage(character, shot));
  EXPECT_EQ(character->GetCurrentTarget(), nullptr);
}

// The range follows the primary game item's strike reach, a quarter more
// while the item is enhanced.
TEST_F(OrvaneSkeletonAITest, ThePrimaryItemsStrikeRadiusIsTheAttackRange)
{
  WriteFile("Inventory/Item Definitions/Knife.txt",
            "COrvaneInventoryItemDefinition\r\n{\r\n\tStrike Damage Radius=60\r\n}\r\n");
  // The inventory types and the definition file are both in place before the definitions are
  // loaded, and the expected count of 1 is the knife.
  FillKitInventoryTypes();
  ASSERT_EQ(LoadInventoryDefinitions(), 1);
  auto* character = AddFighter<CEntityCharacter>("Character", 100.0f, 100.0f, kEnemySide);
  auto* knife = new COrvaneInventoryItem();
  knife->ResetProperties();
  // The knife is the one definition loaded, so its index is 0.
  knife->SetDefinitionIndex(0);
  CInventory& inventory = character->GetInventoryObject();
  inventory.AddItem(knife);
  // Carrying the item is not enough for this setup: it is also made the focused item of the
  // primary type.
  inventory.SetFocusIndex(FindInventoryType("Primary"), 0);
  auto* ai = new COrvaneSkeletonAI();
  ai->ResetProperties();
  ai->SetPatrolAI(character, nullptr);
  character->AddAI(ai);
  ASSERT_TRUE(ai->Begin(character));
  ai->Update(character, kQuarterSecondStep);
  EXPECT_FLOAT_EQ(ai->GetAttackMaxDist(), 60.0f);
  knife->SetEnhanceTime(nullptr, 5.0f);
  ai->Update(character, kQuarterSecondStep);
  // 60 * 1.25 = 75. The enhancement is set for 5 and the step takes 0.25 seconds, so it is still
  // running when the range is worked out.
  EXPECT_FLOAT_EQ(ai->GetAttackMaxDist(), 75.0f);
}

TEST_F(OrvaneSkeletonAITest, ACollisionWhilePatrollingRunsTheCollideAction)
{
  auto* ai = new COrvaneSkeletonAI();
  ai->ResetProperties();
  ai->SetPatrolAI(m_owner, nullptr);
  ai->SetCollideAction(new CRecordingTestAction("bump"));
  CEntityMovable* other = AddFighter("Other", 210.0f, 200.0f, 0);
  m_owner->AddAI(ai);
  ASSERT_TRUE(ai->Begin(m_owner));
  CRecordingTestAction::ClearRuns();
  // Called directly on this machine, so the two parts need not really touch and the fixture's
  // machine on the same owner takes no part.
  ai->OnCollide(m_owner, other, SFloatPair{205.0f, 200.0f}, SFloatPair{1.0f, 0.0f}, 0.0f);
  ASSERT_EQ(CRecordingTestAction::RunLabels(), (TNames{"bump"}));
  // The part that was hit counts as the cause, and the owner is the part the action runs for.
  EXPECT_EQ(CRecordingTestAction::Runs()[0].instigator, other);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerPart, m_owner);
  ai->SetState(m_owner, CSkeletonAI::StatePursue);
  ai->OnCollide(m_owner, other, SFloatPair{205.0f, 200.0f}, SFloatPair{1.0f, 0.0f}, 0.0f);
  // Still the one run from before: outside Patrol a collision does not run the action.
  EXPECT_EQ(CRecordingTestAction::RunLabels().size(), 1u);
}

TEST_F(OrvaneSkeletonAITest, APatrolHearsANoiseOfAnotherKindAndInvestigatesIt)
{
  struct SCase {
    const char* what;
    std::uint32_t sourceCategory;
    bool listening;
    CSkeletonAI::EState state;
  };
  // Each of the last two rows changes one thing from the first: the side of the source, or whether
  // the machine listens.
  const SCase cases[] = {{"another kind", kPlayerSide, true, CSkeletonAI::StateInvestigate},
                         {"its own kind", kEnemySide, true, CSkeletonAI::StatePatrol},
                         {"not listening", kPlayerSide, false, CSkeletonAI::StatePatrol}};
  for (const SCase& c : cases) {
    auto* listener = AddFighter("Listener", 100.0f, 100.0f, kEnemySide);
    auto* ai = new COrvaneSkeletonAI();
    ai->ResetProperties();
    ai->SetPatrolAI(listener, nullptr);
    auto* investigate = new CMessageSpyAI();
    ai->SetInvestigateAI(listener, investigate);
    ai->GetTargetType().SetValidTargets(kPlayerSide);
    ai->SetListenForTarget(c.listening);
    listener->AddAI(ai);
    // Behind the listener, out of its cone.
    CEntityMovable* source = AddFighter("Source", 40.0f, 100.0f, c.sourceCategory);
    // Low enough not to stand in the way of its own noise.
    source->ClearFlags(LayerPartFullHeight);
    // The source is 60 pixels from the listener, within the 100 given to the noise.
    m_game.saveData.GetNoiseManager().AddNoise(source, 100.0f, 1.0f);
    // No Begin was called: the machine is still in Any, and this one update enters Patrol, hears
    // the noise and moves on.
    ai->Update(listener, kQuarterSecondStep);
    EXPECT_EQ(ai->GetState(), c.state) << c.what;
    if (c.state == CSkeletonAI::StateInvestigate) {
      EXPECT_EQ(listener->GetCurrentTarget(), source) << c.what;
      SFloatPair centre;
      source->GetCenter(centre);
      ASSERT_NE(listener->GetTargetingPoint(), nullptr);
      EXPECT_FLOAT_EQ(listener->GetTargetingPoint()->x, centre.x) << c.what;
      // Investigate is entered but not yet updated in this step, unlike a sighting, where Attack
      // begins and updates at once.
      EXPECT_EQ(investigate->calls, (TNames{"Begin"})) << c.what;
    }
    // The noise goes before its source is deleted, and the next row hears none but its own.
    m_game.saveData.GetNoiseManager().Clear();
    m_layer.RemovePart(listener);
    delete listener;
    m_layer.RemovePart(source);
    delete source;
  }
}

} // namespace
