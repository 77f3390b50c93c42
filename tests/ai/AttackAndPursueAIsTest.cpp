/*
 * Checks the attack, pursue and investigate AIs, first their class registration and then their
 * behaviour on entities in a small layer. Most behaviour tests add an owner, give it a target or a
 * targeting point, call Begin on an AI held on the stack, and step it by hand with fixed times.
 * Results are read from the final destination of the AI's move behaviour, its state and timers,
 * and the messages that a spy AI on the owner hears. Begin must come before Update or ChaseStep,
 * since it sets the first destination and the waiting time.
 */
#include "ai/alert/ChaseInvestigateAI.h"
#include "ai/alert/ChasePursueAI.h"
#include "ai/alert/InvestigateAI.h"
#include "ai/alert/PursueAI.h"
#include "ai/combat/AttackAI.h"
#include "ai/combat/ChargeAttackAI.h"
#include "ai/combat/NormalAttackAI.h"
#include "ai/combat/StandStillAttackAI.h"
#include "ai/combat/StrafeAttackAI.h"
#include "ai/flow/InactiveAI.h"
#include "ai/orvane/OrvaneStandGroundAttackAI.h"
#include "kernel/messages/InvestigateMessage.h"

#include "core/ClassRegistry.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityMovable.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/entities/KitModels.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/kernel/MessageSpyAI.h"
#include "world/LayerGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{

// Classes are looked up by name, so the test also shows that each one is registered, and that
// abstract roles and usable attacks alike descend from CAttackAI.
TEST(AttackAIs, RolesAreAbstractAndTheConcreteClassesAreAttacks)
{
  struct SCase {
    const char* name;
    bool abstract;
  };
  const SCase cases[] = {
      {"CAttackAI", true},
      {"CChargeAttackAI", true},
      {"CStrafeAttackAI", true},
      {"COrvaneAttackAI", true},
      {"CStandStillAttackAI", false},
      {"CNormalAttackAI", false},
      {"COrvaneStandGroundAttackAI", false},
  };
  for (const SCase& c : cases) {
    const CClassInfo* info = CClassRegistry::Get().FindClass(c.name);
    ASSERT_NE(info, nullptr) << c.name;
    EXPECT_EQ(info->IsAbstract(), c.abstract) << c.name;
    EXPECT_TRUE(info->IsDerivedFrom(CAttackAI::GetStaticClassInfo())) << c.name;
  }
}

TEST(AttackAIs, TheRetiredStandGroundNameLoadsTheNormalAttack)
{
  // The registry still accepts the old name but builds a CNormalAttackAI for it.
  std::unique_ptr<CPersistentObject> loaded(CClassRegistry::Get().CreateObject("CStandGroundAttackAI"));
  ASSERT_NE(loaded, nullptr);
  auto* attack = dynamic_cast<CNormalAttackAI*>(loaded.get());
  ASSERT_NE(attack, nullptr);
  CNormalAttackAI source;
  source.ResetProperties();
  source.SetMinAttackDistance(75.0f);
  std::string text = ObjectToText(&source);
  const std::size_t name = text.find("CNormalAttackAI");
  ASSERT_NE(name, std::string::npos) << text;
  // Turns the saved text into one written under the old name; the rest stays as the current class
  // wrote it.
  text.replace(name, std::string("CNormalAttackAI").size(), "CStandGroundAttackAI");
  attack->ResetProperties();
  ObjectFromText(attack, text);
  // The value shows that the properties were really read and that the object was not just created
  // with its defaults.
  EXPECT_FLOAT_EQ(attack->GetMinAttackDistance(), 75.0f);
  EXPECT_NE(attack->GetMoveBehavior(), nullptr);
}

// Animated entities of a model with "Idle" and "Walk".
class AttackAITest : public ModelTest::ModelFiles
{
protected:
  // Writes the one model that AddFighter uses as model 1 and gives the layer its size before any
  // part is added.
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    ASSERT_TRUE(Kit::WriteModelOne("Fighter", {{"Idle", 1}, {"Walk", 10}}, "0, 0, 6, 0, 6, 6, 0, 6"));
    m_layer.GetRecord().SetSize(640, 480);
    ASSERT_TRUE(m_layer.GetRecord().GetParts().SetSize(640, 480));
  }

  // The layer is a member, so it is destroyed only after this has emptied the model table.
  void TearDown() override
  {
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  // Adds an entity that the layer owns from then on; the returned pointer is only for use in the
  // test. The checks inside are EXPECT, since an ASSERT cannot be used in a function that returns
  // a value.
  template <class T = CEntityAnimated> T* AddFighter(const char* name, float x, float y)
  {
    auto* fighter = new T();
    fighter->ResetProperties();
    fighter->SetName(name);
    fighter->SetModel(1);
    fighter->SetPosition(x, y);
    fighter->SetFlags(LayerPartActive | LayerPartCollideable | LayerPartVisible);
    // The sequence is looked up by name in the model, so the model has to be set before it.
    EXPECT_TRUE(fighter->SetSequence("Idle"));
    EXPECT_TRUE(m_layer.AddPart(fighter));
    return fighter;
  }

  CLayer m_layer;
};

TEST_F(AttackAITest, TheNormalAttackKeepsItsDistanceToTheTarget)
{
  struct SCase {
    float targetX;
    float expectedX;
  };
  // 100 pixels to keep: from 60 it backs 40 pixels away, from 150 it closes
  // in by 50.
  const SCase cases[] = {{260.0f, 160.0f}, {350.0f, 250.0f}, {300.0f, 200.0f}};
  for (const SCase& c : cases) {
    CEntityAnimated* owner = AddFighter("Owner", 200.0f, 200.0f);
    CEntityAnimated* target = AddFighter("Target", c.targetX, 200.0f);
    owner->SetCurrentTarget(target);
    CNormalAttackAI ai;
    ai.ResetProperties();
    ai.SetMinAttackDistance(100.0f);
    ASSERT_NE(ai.GetMoveBehavior(), nullptr);
    // Without path finding the destination depends on the distance alone, not on a search through
    // the layer.
    ai.GetMoveBehavior()->ClearMoveFlags(CEntityBehaviorMoveToPos::MoveDoPathFinding);
    ASSERT_TRUE(ai.Begin(owner));
    ai.Update(owner, 0.01f);
    EXPECT_NEAR(ai.GetMoveBehavior()->GetFinalDest().x, c.expectedX, 0.01f) << c.targetX;
    EXPECT_NEAR(ai.GetMoveBehavior()->GetFinalDest().y, 200.0f, 0.01f) << c.targetX;
    owner->SetCurrentTarget(nullptr);
    // The pair stays in the layer, so it gives up its names before the next round adds a new
    // "Owner" and "Target".
    owner->SetName("Done");
    target->SetName("Done");
  }
}

TEST_F(AttackAITest, WithoutADistanceOrAnAnimatedTargetTheNormalAttackStaysPut)
{
  CEntityAnimated* owner = AddFighter("Owner", 200.0f, 200.0f);
  CNormalAttackAI ai;
  ai.ResetProperties();
  ai.SetMinAttackDistance(100.0f);
  ai.GetMoveBehavior()->ClearMoveFlags(CEntityBehaviorMoveToPos::MoveDoPathFinding);
  ASSERT_TRUE(ai.Begin(owner));
  // Read after Begin, so that only a change made by Update would show.
  const SFloatPair before = ai.GetMoveBehavior()->GetFinalDest();
  ai.Update(owner, 0.01f);
  EXPECT_FLOAT_EQ(ai.GetMoveBehavior()->GetFinalDest().x, before.x);

  // The second case is the reverse: there is a target 60 pixels away, but no distance was set, so
  // Update must not choose a destination.
  CNormalAttackAI still;
  still.ResetProperties();
  owner->SetCurrentTarget(AddFighter("Target", 260.0f, 200.0f));
  ASSERT_TRUE(still.Begin(owner));
  still.Update(owner, 0.01f);
  EXPECT_FLOAT_EQ(still.GetMoveBehavior()->GetFinalDest().x, 0.0f);
  owner->SetCurrentTarget(nullptr);
}

TEST_F(AttackAITest, TheStandingAttacksRunOnlyOnAnimatedOwners)
{
  CEntityAnimated* owner = AddFighter("Owner", 200.0f, 200.0f);
  owner->SetCurrentTarget(AddFighter("Target", 260.0f, 200.0f));
  CStandStillAttackAI still;
  still.ResetProperties();
  EXPECT_TRUE(still.Begin(owner));
  still.Update(owner, 0.1f);
  // Begin refuses a null owner by returning false.
  EXPECT_FALSE(still.Begin(nullptr));

  COrvaneStandGroundAttackAI ground;
  ground.ResetProperties();
  EXPECT_TRUE(ground.IsIdle(owner));
  EXPECT_TRUE(ground.Begin(owner));
  ground.Update(owner, 0.1f);
  // Once begun, the AI has no idle state of its own to report; it must agree with its behaviour.
  EXPECT_EQ(ground.IsIdle(owner), ground.GetBehavior().IsIdle());
  EXPECT_FALSE(ground.Begin(nullptr));
  owner->SetCurrentTarget(nullptr);
}

TEST(PursueAIs, TheRolesAreAbstract)
{
  for (const char* name : {"CPursueAI", "CInvestigateAI", "CInactiveAI"}) {
    const CClassInfo* info = CClassRegistry::Get().FindClass(name);
    ASSERT_NE(info, nullptr) << name;
    EXPECT_TRUE(info->IsAbstract()) << name;
  }
  EXPECT_TRUE(CChasePursueAI::GetStaticClassInfo()->IsDerivedFrom(CPursueAI::GetStaticClassInfo()));
}

TEST_F(AttackAITest, TheChaseFollowsTheTargetAtMostOnceASecond)
{
  CEntityAnimated* owner = AddFighter("Owner", 100.0f, 200.0f);
  CEntityAnimated* target = AddFighter("Target", 300.0f, 200.0f);
  owner->SetCurrentTarget(target);
  CChasePursueAI ai;
  ai.ResetProperties();
  ai.GetMoveBehavior().ClearMoveFlags(CEntityBehaviorMoveToPos::MoveDoPathFinding);
  ASSERT_TRUE(ai.Begin(owner));
  SFloatPair centre;
  target->GetCenter(centre);
  // Begin already sets off towards the target, and it aims at the target's centre, not its
  // position.
  EXPECT_FLOAT_EQ(ai.GetMoveBehavior().GetFinalDest().x, centre.x);
  EXPECT_FLOAT_EQ(ai.GetNextTryToMove(), 1.0f);
  // The target is excused only while the way is planned.
  EXPECT_EQ(target->GetFlags() & LayerPartTemporarilyExcluded, 0u);

  target->SetPosition(350.0f, 200.0f);
  // The target has moved, but half a second is less than the one-second wait, so the old
  // destination stands. The second half completes the second and the new centre is taken. The
  // value 0.5 is exact in binary, so the sum has no rounding error.
  ai.ChaseStep(owner, 0.5f);
  EXPECT_FLOAT_EQ(ai.GetMoveBehavior().GetFinalDest().x, centre.x);
  ai.ChaseStep(owner, 0.5f);
  target->GetCenter(centre);
  EXPECT_FLOAT_EQ(ai.GetMoveBehavior().GetFinalDest().x, centre.x);

  // A target that was excluded before stays excluded.
  target->SetFlags(LayerPartTemporarilyExcluded);
  // A full second lets the AI plan again. It may lift only an exclusion it made itself, so the
  // flag set by the test must survive.
  ai.ChaseStep(owner, 1.0f);
  EXPECT_NE(target->GetFlags() & LayerPartTemporarilyExcluded, 0u);
  owner->SetCurrentTarget(nullptr);
}

TEST_F(AttackAITest, AFailedWayIsReportedAndTheNextBeginWaitsTwoSeconds)
{
  CEntityMovable* owner = AddFighter<CEntityMovable>("Owner", 100.0f, 200.0f);
  CEntityAnimated* target = AddFighter("Target", 300.0f, 200.0f);
  owner->SetCurrentTarget(target);
  auto* spy = new CMessageSpyAI();
  owner->AddAI(spy);
  CChasePursueAI ai;
  ai.ResetProperties();
  ASSERT_TRUE(ai.Begin(owner));
  // The walk ends without a way to the target (as the path search leaves it).
  ai.GetMoveBehavior().SetMoveFlags(CEntityBehaviorMoveToPos::MoveFinished |
                                    CEntityBehaviorMoveToPos::MoveFailedLastPath);
  // The flags say that the walk ended without a way, so this Update reports the failure once to
  // the owner's AIs and sets a wait of two seconds.
  ai.Update(owner, 0.1f);
  EXPECT_EQ(std::count(spy->messages.begin(), spy->messages.end(), "CFailedTargetMessage"), 1);
  EXPECT_FLOAT_EQ(ai.GetNextTryToMove(), 2.0f);

  ASSERT_TRUE(ai.Begin(owner));
  // A fresh Begin normally leaves a wait of one second, as in the chase test. After a failure it
  // keeps the two seconds, so restarting the AI does not cut the wait short.
  EXPECT_FLOAT_EQ(ai.GetNextTryToMove(), 2.0f);
  owner->SetCurrentTarget(nullptr);
}

// A movable owner whose point of interest is its own centre arrives at the
// first update.
TEST_F(AttackAITest, WithRadiusZeroTheInvestigationStartsWithoutWaitingForTheTurnAndEndsAfterItsTime)
{
  auto* owner = AddFighter<CEntityMovable>("Owner", 100.0f, 200.0f);
  SFloatPair centre;
  owner->GetCenter(centre);
  // With the owner already standing on its point of interest, no walking is needed and the state
  // changes can be counted update by update.
  owner->SetTargetingPoint(centre);
  auto* ownerSpy = new CMessageSpyAI();
  owner->AddAI(ownerSpy);
  CChaseInvestigateAI ai;
  ai.ResetProperties();
  auto* scan = new CMessageSpyAI();
  ai.SetInvestigateAI(scan);
  ASSERT_TRUE(ai.Begin(owner));
  EXPECT_EQ(ai.GetState(), CChaseInvestigateAI::StateChasing);

  ai.Update(owner, 0.1f);
  // Arriving without a target is reported as a failed target. The spy does not handle the message,
  // so the AI goes on to turn and investigate.
  EXPECT_EQ(std::count(ownerSpy->messages.begin(), ownerSpy->messages.end(), "CFailedTargetMessage"), 1);
  EXPECT_EQ(ai.GetState(), CChaseInvestigateAI::StateTurningToInvestigate);
  EXPECT_FLOAT_EQ(ai.GetCountToInvestigate(), 5.0f);
  ai.Update(owner, 0.1f);
  // The turning state lasts just one update here, and only then does the scan AI get its Begin.
  EXPECT_EQ(ai.GetState(), CChaseInvestigateAI::StateInvestigating);
  EXPECT_EQ(scan->calls, std::vector<std::string>{"Begin"});

  // Forty-nine steps of 0.1 make about 4.9 seconds, short of the five allowed. The step of 0.2
  // then brings the total to about 5.1, clear of the limit, so rounding in the sums cannot decide
  // the result.
  for (int i = 0; i < 49; ++i) {
    ai.Update(owner, 0.1f);
  }
  EXPECT_EQ(ai.GetState(), CChaseInvestigateAI::StateInvestigating);
  ai.Update(owner, 0.2f);
  EXPECT_EQ(ai.GetState(), CChaseInvestigateAI::StateDone);
  ai.Update(owner, 0.1f);
  ai.Update(owner, 0.1f);
  // Two updates in the done state give two messages: the notice is repeated while the AI stays
  // there, not sent once on entry.
  EXPECT_EQ(std::count(ownerSpy->messages.begin(), ownerSpy->messages.end(), "CDoneInvestigatingMessage"), 2);
}

TEST_F(AttackAITest, AHandledFailedTargetKeepsTheInvestigationChasing)
{
  auto* owner = AddFighter<CEntityMovable>("Owner", 100.0f, 200.0f);
  SFloatPair centre;
  owner->GetCenter(centre);
  owner->SetTargetingPoint(centre);
  // Given a message name, the spy answers that message as handled, which is the only thing that
  // differs from the test before in how the failure is received.
  auto* ownerSpy = new CMessageSpyAI("CFailedTargetMessage");
  owner->AddAI(ownerSpy);
  CChaseInvestigateAI ai;
  ai.ResetProperties();
  // A null scan AI is allowed; the chase works without one.
  ai.SetInvestigateAI(nullptr);
  ASSERT_TRUE(ai.Begin(owner));
  ai.Update(owner, 0.1f);
  ai.Update(owner, 0.1f);
  EXPECT_EQ(ai.GetState(), CChaseInvestigateAI::StateChasing);
  // Since the AI is still chasing and still on its point, the second update reports the failure
  // again.
  EXPECT_EQ(std::count(ownerSpy->messages.begin(), ownerSpy->messages.end(), "CFailedTargetMessage"), 2);
}

TEST_F(AttackAITest, APartOnThePointOfInterestIsExcusedOnlyDuringTheChaseStep)
{
  CEntityAnimated* owner = AddFighter("Owner", 100.0f, 200.0f);
  CEntityAnimated* sitter = AddFighter("Sitter", 300.0f, 200.0f);
  SFloatPair point;
  // The point of interest lies at the centre of another part, which would itself be in the way of
  // reaching it.
  sitter->GetCenter(point);
  owner->SetTargetingPoint(point);
  CChaseInvestigateAI ai;
  ai.ResetProperties();
  ai.SetInvestigateAI(nullptr);
  ai.GetMoveBehavior().ClearMoveFlags(CEntityBehaviorMoveToPos::MoveDoPathFinding);
  ASSERT_TRUE(ai.Begin(owner));
  EXPECT_FLOAT_EQ(ai.GetMoveBehavior().GetFinalDest().x, point.x);
  EXPECT_FLOAT_EQ(ai.GetNextTryToMove(), 1.0f);
  // Begin has made the first chase step by now, so any exclusion made for planning must have been
  // lifted again.
  EXPECT_EQ(sitter->GetFlags() & LayerPartTemporarilyExcluded, 0u);
}

TEST_F(AttackAITest, AnInvestigateMessageFromAPartCarriesTheCentreOfItsRoot)
{
  CEntityAnimated* parent = AddFighter("Parent", 120.0f, 80.0f);
  CEntityAnimated* child = AddFighter("Child", 300.0f, 300.0f);
  // The child stands far from its parent, so a message that used the child's own centre would fail
  // the checks.
  child->SetParent(parent);
  SFloatPair centre;
  parent->GetCenter(centre);
  const CInvestigateMessage message(child);
  EXPECT_FLOAT_EQ(message.GetPoint().x, centre.x);
  EXPECT_FLOAT_EQ(message.GetPoint().y, centre.y);
  EXPECT_EQ(message.GetType(), CInvestigateMessage::TypeId());
  // The cast picks the constructor that takes a part, as a bare nullptr would not say which one is
  // meant; a null part gives the point (0, 0).
  const CInvestigateMessage none(static_cast<const CLayerPart*>(nullptr));
  EXPECT_FLOAT_EQ(none.GetPoint().x, 0.0f);
  EXPECT_FLOAT_EQ(none.GetPoint().y, 0.0f);
  // The link is undone while both parts still exist, before the layer destroys them.
  child->SetParent(nullptr);
}

} // namespace
