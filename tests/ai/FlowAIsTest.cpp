// The flow and waiting AIs: combinators that run child AIs together, while a
// condition holds or for a limited time, the waits, the timeout oval, the
// gravity bounce and the AI that keeps its part updated.

#include "kit/ai/KitWorld.h"

#include "ai/devices/DrawTimeoutOvalAI.h"
#include "ai/devices/PlaySequenceLoopedAI.h"
#include "ai/flow/ForceUpdatingAI.h"
#include "ai/flow/IdleAI.h"
#include "ai/flow/LimitedTimeAI.h"
#include "ai/flow/SimultaneousAIsAI.h"
#include "ai/flow/WaitAI.h"
#include "ai/flow/WhileAI.h"
#include "ai/movement/GravityAI.h"
#include "core/ClassRegistry.h"
#include "entities/EntityMovable.h"
#include "kernel/LayerPart.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/UpdateMonitorList.h"
#include "kernel/messages/AIMessage.h"
#include "kernel/messages/QueryAITypeMessage.h"
#include "kit/core/KitSaving.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/graphics/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using TNames = std::vector<std::string>;

// Puts an owner part with a spy AI on the kit's layer. Tests attach the AI they examine to the
// same owner, drive it through Step and read the outcome from the recorded action runs and the
// spies' lists.
class FlowAIsTest : public Kit::CKitWorld
{
protected:
  void SetUp() override
  {
    // The base creates the layer, so it has to run before a part can be added.
    Kit::CKitWorld::SetUp();
    m_owner = m_layer->AddPart("Owner", 100.0f, 100.0f);
    // Sees every message the owner part gets, "AI Done" among them.
    m_owner->AddAI(m_ownerSpy = new CMessageSpyAI);
  }
  // Updates the owner alone, and the owner passes the time on to its AIs. The layer is not
  // updated, so the seconds given here are all the time that passes.
  void Step(float seconds, int times = 1)
  {
    for (int i = 0; i < times; ++i) {
      m_owner->Update(seconds);
    }
  }
  // Counts runs in the list shared by all recording actions, whichever object ran them, so labels
  // within a test have to differ where it matters.
  std::size_t Count(const char* label) const
  {
    std::size_t count = 0;
    for (const std::string& run : CRecordingTestAction::RunLabels()) {
      count += run == label ? 1 : 0;
    }
    return count;
  }
  static bool Send(CLayerPart* part, const char* name)
  {
    CAIMessage message(name);
    return part->HandleMessage(message);
  }

  CLayerPart* m_owner = nullptr;
  CMessageSpyAI* m_ownerSpy = nullptr;
};

TEST_F(FlowAIsTest, AWaitRunsItsDoneActionOnceInTheUpdateThatCompletesTheTime)
{
  auto* wait = new CWaitAI;
  wait->SetTimeToWait(2.0f);
  wait->SetDoneAction(new CRecordingTestAction("done"));
  m_owner->AddAI(wait);
  EXPECT_FLOAT_EQ(wait->GetTimeLeft(), 2.0f);
  // Three steps make 1.5 seconds and leave 0.5, so the next step lands exactly on the end.
  Step(0.5f, 3);
  EXPECT_EQ(Count("done"), 0u);
  Step(0.5f);
  EXPECT_EQ(Count("done"), 1u) << "2 seconds have passed";
  EXPECT_EQ(wait->GetTimeLeft(), 0.0f);
  Step(0.5f, 4);
  EXPECT_EQ(Count("done"), 1u) << "once; the AI stays attached and idle";
  ASSERT_EQ(CRecordingTestAction::Runs().size(), 1u);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerPart, m_owner);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerAI, wait);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].instigator, m_owner);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].layer, m_layer.get());

  // Begin fills the remaining time again from the time to wait, and a single step of the full 2
  // seconds is enough to finish.
  wait->Begin(m_owner);
  Step(2.0f);
  EXPECT_EQ(Count("done"), 2u) << "begun again, it waits again";
}

TEST_F(FlowAIsTest, TheDefaultDoneActionsReportAIDoneToTheOwner)
{
  // The class is looked up by name because a program need not link it; without it there is no
  // default action to test.
  if (CClassRegistry::Get().FindClass("CSendAIDoneMessage") == nullptr) {
    GTEST_SKIP() << "the AI-done action is not built into this program";
  }
  for (const char* className : {"CWaitAI", "CWhileAI", "CLimitedTimeAI", "CPlaySequenceLoopedAI", "CRandomWaitAI"}) {
    SCOPED_TRACE(className);
    CPersistentObject* object = CClassRegistry::Get().FindClass(className)->Create();
    // The default action is created by resetting the properties, so the field is read only after
    // this call.
    object->ResetProperties();
    // The looped sequence AI declares its closing action under another property name than the
    // other four.
    const CProperty* property = object->GetClassInfo()->FindProperty(
        std::string(className) == "CPlaySequenceLoopedAI" ? "Stop Action" : "Done Action");
    ASSERT_NE(property, nullptr);
    // Field returns an untyped address inside the object. The cast holds because both properties
    // store an object pointer.
    const auto& field = *static_cast<const CObjectPtrBase*>(property->Field(PropertyTarget(object)));
    ASSERT_NE(field.GetObject(), nullptr);
    EXPECT_STREQ(field.GetObject()->GetClassInfo()->GetClassName(), "CSendAIDoneMessage");
    delete object;
  }
  auto* wait = static_cast<CWaitAI*>(CClassRegistry::Get().FindClass("CWaitAI")->Create());
  wait->ResetProperties();
  wait->SetTimeToWait(2.0f);
  m_owner->AddAI(wait);
  // The spy on the owner must get exactly one message, when the second step completes the 2
  // seconds.
  Step(1.0f, 2);
  EXPECT_EQ(m_ownerSpy->messages, TNames{"AI Done"});
}

TEST_F(FlowAIsTest, AWhileWithAFailingConditionRestsItsChildAndRunsDoneAtEveryUpdate)
{
  auto* condition = new CRecordingTestAction("condition");
  // One answer for each of the five updates: two let the child run and three do not.
  condition->ScriptResults({true, true, false, false, false});
  auto* child = new CMessageSpyAI;
  auto* loop = new CWhileAI;
  loop->SetCondition(condition);
  loop->SetChild(child);
  loop->SetDoneAction(new CRecordingTestAction("done"));
  m_owner->AddAI(loop);
  Step(0.1f, 5);
  EXPECT_EQ(child->calls, (TNames{"Begin", "Update", "Update"}));
  // Updates 1 and 2 record only the condition; updates 3 to 5 each record the condition and then
  // the done action. Unlike a wait, the loop does not remember that it has finished, so the action
  // repeats while the condition fails.
  EXPECT_EQ(CRecordingTestAction::RunLabels(),
            (TNames{"condition", "condition", "condition", "done", "condition", "done", "condition", "done"}));

  CAIMessage ping("Ping");
  // The message goes to the loop directly, past the owner and its spy. The last update found the
  // condition false, yet the child still gets it.
  loop->HandleMessage(m_owner, ping);
  EXPECT_EQ(child->messages, TNames{"Ping"}) << "messages go to the child";
  // The query names the loop's own class, so a false answer shows that it was left to the child,
  // which does not handle it.
  CQueryAITypeMessage query(CWhileAI::GetStaticClassInfo());
  EXPECT_FALSE(loop->HandleMessage(m_owner, query)) << "the combinator does not answer for itself";
}

TEST_F(FlowAIsTest, AWhileWithoutConditionAlwaysRunsItsChild)
{
  auto* child = new CMessageSpyAI;
  auto* loop = new CWhileAI;
  // With no condition set, the loop behaves as if the condition held, and it needs no done action
  // either.
  loop->SetChild(child);
  m_owner->AddAI(loop);
  Step(0.1f, 2);
  EXPECT_EQ(child->calls, (TNames{"Begin", "Update", "Update"}));
}

TEST_F(FlowAIsTest, ALimitedTimeAIStopsItsChildAndItsMessagesAfterTheTime)
{
  auto* child = new CMessageSpyAI("Ping");
  auto* limited = new CLimitedTimeAI;
  limited->SetChild(child);
  limited->SetMaxTime(1.0f);
  limited->SetDoneAction(new CRecordingTestAction("done"));
  m_owner->AddAI(limited);
  CAIMessage ping("Ping");
  EXPECT_TRUE(limited->HandleMessage(m_owner, ping));
  // The second step reaches the limit of 1 second. The child still gets that update, and the done
  // action runs in the same one.
  Step(0.5f, 2);
  EXPECT_EQ(Count("done"), 1u);
  EXPECT_EQ(child->calls, (TNames{"Begin", "Update", "Update"}));
  Step(0.5f);
  EXPECT_EQ(child->calls.size(), 3u) << "no more updates";
  EXPECT_EQ(Count("done"), 1u);
  CAIMessage late("Ping");
  // This spy handles every "Ping" it gets, so false means that the message was held back and not
  // merely refused.
  EXPECT_FALSE(limited->HandleMessage(m_owner, late));
  EXPECT_EQ(child->messages, TNames{"Ping"}) << "the late message never reached the child";
}

TEST_F(FlowAIsTest, SimultaneousAIsRunEveryChildAndHandleWhenAnyDoes)
{
  auto* first = new CMessageSpyAI;
  auto* second = new CMessageSpyAI("Ping");
  auto* together = new CSimultaneousAIsAI;
  together->AppendAI(first);
  // A null child must be accepted and passed over by Begin, Update and HandleMessage alike.
  together->AppendAI(nullptr);
  together->AppendAI(second);
  first->finishOnUpdate = true; // a child marking itself done keeps running
  m_owner->AddAI(together);
  Step(0.1f, 2);
  EXPECT_EQ(first->calls, (TNames{"Begin", "Update", "Update"}));
  EXPECT_EQ(second->calls, (TNames{"Begin", "Update", "Update"}));
  CAIMessage ping("Ping");
  // Only the second child handles "Ping", and that is enough for the whole. The first still sees
  // both messages although it handles neither.
  EXPECT_TRUE(together->HandleMessage(m_owner, ping));
  CAIMessage other("Other");
  EXPECT_FALSE(together->HandleMessage(m_owner, other));
  EXPECT_EQ(first->messages, (TNames{"Ping", "Other"}));
  // The registry leads a second class name to the same class, so objects stored under either name
  // can be created.
  EXPECT_EQ(CClassRegistry::Get().FindClass("CMultipleAIsAI"), CSimultaneousAIsAI::GetStaticClassInfo());
}

TEST_F(FlowAIsTest, TheTimeoutOvalKillsItsPartAfterItsSecondsUnlessTheyAreNegative)
{
  struct SCase {
    float secondsLeft;
    int stepsBeforeDeath; // -1: never
  };
  // Steps of 0.125 are exact in binary, so 0.5 seconds end at step 4 without rounding error. Zero
  // seconds end at the first update, and a negative time never ends, checked here over 20 steps or
  // 2.5 seconds.
  for (const SCase& c : {SCase{0.5f, 4}, SCase{-1.0f, -1}, SCase{0.0f, 1}}) {
    SCOPED_TRACE(c.secondsLeft);
    CLayerPart* part = m_layer->AddPart("Oval", 300.0f, 300.0f);
    auto* oval = new CDrawTimeoutOvalAI;
    oval->SetSecondsLeft(c.secondsLeft);
    part->AddAI(oval);
    int died = -1;
    for (int step = 1; step <= 20 && died < 0; ++step) {
      part->Update(0.125f);
      // Death shows as a deletion mark while the part is still in memory, so its flags can be read
      // after the update that killed it.
      if ((part->GetFlags() & LayerPartMarkedForDeletion) != 0) {
        died = step;
      }
    }
    EXPECT_EQ(died, c.stepsBeforeDeath);
  }
}

TEST_F(FlowAIsTest, ForceUpdatingKeepsItsPartMonitoredUntilDeactivated)
{
  auto* child = new CMessageSpyAI;
  auto* force = new CForceUpdatingAI;
  force->SetChild(child);
  CUpdateMonitorList& monitors = m_layer->GetSaveData()->GetMonitors();
  // Compared as a difference, so the test does not depend on what the world already monitors.
  const std::uint32_t before = monitors.GetCount();
  m_owner->AddAI(force);
  EXPECT_EQ(monitors.GetCount(), before + 1);
  Step(0.1f);
  EXPECT_EQ(child->calls, (TNames{"Begin", "Update"}));
  CAIMessage deactivated(CLayerPart::GetAIBeingDeactivatedType());
  // The AI acts on this message itself, by giving up its monitor, and also passes it to the child.
  force->HandleMessage(m_owner, deactivated);
  EXPECT_EQ(monitors.GetCount(), before) << "no longer kept updated";
  EXPECT_EQ(child->messages, TNames{"AI Being Deactivated"});
}

TEST_F(FlowAIsTest, AWaitHalfWayResumesFromItsSavedCopy)
{
  auto* wait = new CWaitAI;
  wait->SetTimeToWait(2.0f);
  wait->SetDoneAction(new CRecordingTestAction("done"));
  m_owner->AddAI(wait);
  Step(0.5f, 2);
  // Both forms are saved from the same half-finished wait. Only the copies advance, so the second
  // pass starts from the same 1 second left.
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    const std::string saved = Kit::SavedForm(wait, binary);
    CWaitAI copy;
    ASSERT_TRUE(Kit::ReloadsTheSame(&copy, saved, binary));
    EXPECT_FLOAT_EQ(copy.GetTimeLeft(), 1.0f);
    // The list of runs is shared, so the "done" of the first pass would otherwise be counted in
    // the second.
    CRecordingTestAction::ClearRuns();
    // The copy is not attached to a part, so the owner is handed in. Begin is left out on purpose,
    // since it would start the full 2 seconds again.
    copy.Update(m_owner, 0.5f);
    EXPECT_EQ(Count("done"), 0u);
    copy.Update(m_owner, 0.5f);
    EXPECT_EQ(Count("done"), 1u) << "the copy ends when the original would";
  }
}

// A movable entity whose model ("Ball": a one-frame "Idle" and a four-frame
// "Spin", at 10 frames a second) bounces back half its speed.
class EntityFlowAIsTest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    // This fixture does not build on the kit's world, so it empties the shared list of runs
    // itself.
    CRecordingTestAction::ClearRuns();
    CModel model;
    model.ResetProperties();
    model.SetModelName("Ball");
    model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 10.0f));
    model.AddSequence("Spin", ModelTest::MakeSequence(1, 4, 10.0f));
    model.SetPropertyFromText("Bounce Factor", "0.5", nullptr);
    // The file and the table entry must both exist before SetModel below picks the model by its
    // number.
    ASSERT_TRUE(WriteCacheFile(&model, "Cache/Models/Ball.mdl16"));
    ModelTest::SetModelTable({"Ball"});
    m_ball.ResetProperties();
    m_ball.SetModel(1);
  }
  void TearDown() override
  {
    // The model table is global; it is emptied so that the entry does not reach the next test.
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }
  CEntityMovable m_ball;
};

TEST_F(EntityFlowAIsTest, AFallBelowTheGroundBouncesBackWithTheModelsFactor)
{
  CGravityAI gravity;
  gravity.SetBounceAction(new CRecordingTestAction("bounce"));
  // The ball starts 4 below the ground, falling at 100. The factor 0.5 turns that into 50 upwards,
  // the height is mirrored to 4 and the sideways speed is kept.
  m_ball.SetRenderingHeightFloat(-4.0f);
  m_ball.SetVelocity(SMotionVector{3.0f, 2.0f, -100.0f});
  gravity.Update(&m_ball, 0.1f);
  EXPECT_FLOAT_EQ(m_ball.GetAccelerationRecord()->z, CGravityAI::kGravity);
  EXPECT_FLOAT_EQ(m_ball.GetVelocityRecord()->z, 50.0f);
  EXPECT_FLOAT_EQ(m_ball.GetVelocityRecord()->x, 3.0f);
  EXPECT_FLOAT_EQ(m_ball.GetHeight(), 4.0f) << "mirrored above the ground";
  EXPECT_EQ(CRecordingTestAction::RunLabels(), TNames{"bounce"});

  // The speed is still exactly 50 after another 0.1 seconds: the AI sets the acceleration and
  // leaves it to others to apply it to the velocity.
  gravity.Update(&m_ball, 0.1f);
  EXPECT_FLOAT_EQ(m_ball.GetVelocityRecord()->z, 50.0f) << "rising: no bounce";
  EXPECT_EQ(CRecordingTestAction::RunLabels().size(), 1u);
}

TEST_F(EntityFlowAIsTest, APartThatCannotMoveIsLeftAlone)
{
  CGravityAI gravity;
  gravity.SetBounceAction(new CRecordingTestAction("bounce"));
  // MakePart puts the part on no layer, so the test owns it and deletes it.
  CFreeRangePoly* still = CKitLayer::MakePart("Still", 0.0f, 0.0f);
  gravity.Update(still, 0.1f);
  EXPECT_TRUE(CRecordingTestAction::Runs().empty());
  delete still;
}

TEST_F(EntityFlowAIsTest, ALoopedSequenceRunsItsStopActionWhenAStoppedLoopEnds)
{
  CPlaySequenceLoopedAI looped;
  looped.ResetProperties();
  looped.GetBehavior().SetSequenceName("Spin");
  looped.SetStopAction(new CRecordingTestAction("stopped"));
  EXPECT_TRUE(looped.Begin(&m_ball));
  EXPECT_STREQ(m_ball.GetCurrentSequenceName(), "Spin");
  // "Spin" has four frames, so six updates are one whole cycle and two frames of the next, and no
  // stop action may run at that seam.
  for (int i = 0; i < 6; ++i) {
    looped.Update(&m_ball, 0.1f); // a frame each
  }
  EXPECT_TRUE(CRecordingTestAction::Runs().empty()) << "looping";
  CAIMessage stop("Stop Animation");
  EXPECT_TRUE(looped.HandleMessage(&m_ball, stop));
  looped.Update(&m_ball, 0.1f);
  EXPECT_TRUE(CRecordingTestAction::Runs().empty()) << "the cycle has not ended yet";
  // This is the eighth frame step, the end of the second cycle. A stop request only lets the
  // current cycle be the last, and the action waits for its end.
  looped.Update(&m_ball, 0.1f);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), TNames{"stopped"});
  // The stop action runs once, and further updates after the end do not repeat it.
  looped.Update(&m_ball, 0.1f);
  EXPECT_EQ(CRecordingTestAction::RunLabels().size(), 1u);

  CFreeRangePoly* still = CKitLayer::MakePart("Still", 0.0f, 0.0f);
  CAIMessage start("Start Animation");
  EXPECT_FALSE(looped.HandleMessage(still, start)) << "only animated entities";
  EXPECT_FALSE(looped.Begin(still));
  delete still;
}

TEST_F(EntityFlowAIsTest, AnIdleAIKeepsAnEntityInItsIdleSequence)
{
  CIdleAI idle;
  idle.ResetProperties();
  // The model has only "Idle" and "Spin", so this names no sequence of it; Begin must reach "Idle"
  // all the same.
  m_ball.SetSequence("Missing");
  EXPECT_TRUE(idle.Begin(&m_ball));
  EXPECT_STREQ(m_ball.GetCurrentSequenceName(), "Idle");
  idle.Update(&m_ball, 0.1f);
  EXPECT_STREQ(m_ball.GetCurrentSequenceName(), "Idle");
  CFreeRangePoly* still = CKitLayer::MakePart("Still", 0.0f, 0.0f);
  EXPECT_FALSE(idle.Begin(still));
  // Begin refused this part, yet an update with it must still be harmless. There is nothing to
  // compare, so getting past the call is the check.
  idle.Update(still, 0.1f);
  delete still;
}
} // namespace
