/*
 * Drives a layer's delayed-action queue with a hand-set game clock and checks which actions ran,
 * in what order and with what context. A test adds recording actions, moves the clock, runs a pass
 * and compares the static log of runs. Further tests cover actions added during a pass, references
 * to parts and AIs that go away, and an item without an action. The saving test loads pending
 * items into a new layer and runs them there.
 */
#include "kernel/ActionQueue.h"

#include "kernel/ActionQueueItem.h"
#include "kernel/Broadcaster.h"
#include "kernel/LayerPart.h"
#include "kit/ai/KitWorld.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/kernel/LayerReload.h"
#include "kit/scripting/TargetedTestAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using TLabels = std::vector<std::string>;

// A relay that queues a new copy of itself, due at once, whenever it runs.
void Requeue(CRecordingTestAction&, const CRecordingTestAction::SRun& run)
{
  auto* again = new CRecordingTestAction("relay");
  // Giving the copy the same callback keeps the chain going; without it the relay would stop after
  // one more run.
  again->onRun = &Requeue;
  CActionQueue::OfLayer(run.layer)->Add(0.0f, nullptr, nullptr, nullptr, nullptr, again);
}

class ActionQueueTest : public Kit::CKitWorld
{
protected:
  void SetUp() override
  {
    Kit::CKitWorld::SetUp();
    m_trigger = m_layer->AddPart("Switch", 100.0f, 100.0f);
    m_instigator = m_layer->AddPart("Hero", 200.0f, 100.0f);
    // The trigger part deletes this AI along with itself, so the pointer dangles once the part is
    // removed.
    m_triggerAI = new CMessageSpyAI;
    m_trigger->AddAI(m_triggerAI);
  }

  CActionQueue& Queue() { return m_layer->GetRecord().GetActionQueue(); }
  void Queue(float delay, const char* label, CLayerPart* target = nullptr)
  {
    Queue().Add(delay, m_instigator, m_trigger, m_triggerAI, target, new CRecordingTestAction(label));
  }
  void RunAt(double time)
  {
    m_game.SetGameTime(time);
    Queue().RunDueActions(1.0f / 30.0f);
  }

  CLayerPart* m_trigger = nullptr;
  CLayerPart* m_instigator = nullptr;
  CMessageSpyAI* m_triggerAI = nullptr;
};

// Due time decides which pass an item runs in; the order of adding decides the order inside one
// pass.
TEST_F(ActionQueueTest, DueItemsRunInTheOrderTheyWereAdded)
{
  m_game.SetGameTime(10.0);
  Queue(2.0f, "later-due, added first");
  Queue(1.0f, "earlier-due, added second");
  Queue(5.0f, "not due");
  // The items are due at 12, 11 and 15, so at 11.5 the second one alone runs, and the last still
  // waits after 13.
  RunAt(11.5);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), TLabels{"earlier-due, added second"});
  RunAt(12.0);
  RunAt(13.0);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TLabels{"earlier-due, added second", "later-due, added first"}));
  ASSERT_EQ(Queue().GetItemCount(), 1u);
  EXPECT_FLOAT_EQ(Queue().GetItem(0)->GetTimeToExecute(), 15.0f);

  CRecordingTestAction::ClearRuns();
  m_game.SetGameTime(0.0);
  // With the item left over at 15, these are due at 0, 0 and 19. One pass at 20 finds all four due
  // and runs them as added, not by due time, so the item at 15 comes first.
  Queue(0.0f, "b");
  Queue(0.0f, "a");
  m_game.SetGameTime(20.0);
  Queue(-1.0f, "c");
  RunAt(20.0);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TLabels{"not due", "b", "a", "c"}));
  EXPECT_EQ(Queue().GetItemCount(), 0u);
}

TEST_F(ActionQueueTest, ItemsRunWithTheirContextAndTheQueuesLayer)
{
  Queue(0.0f, "context");
  RunAt(0.0);
  ASSERT_EQ(CRecordingTestAction::Runs().size(), 1u);
  const CRecordingTestAction::SRun& run = CRecordingTestAction::Runs()[0];
  EXPECT_EQ(run.layer, m_layer.get());
  EXPECT_EQ(run.triggerPart, m_trigger);
  EXPECT_EQ(run.triggerAI, m_triggerAI);
  EXPECT_EQ(run.instigator, m_instigator);
}

// The pass has to look at the queue again after running an item, or the added action would wait
// for the next update.
TEST_F(ActionQueueTest, AnItemAddedWhileRunningWithNoDelayRunsInTheSameUpdate)
{
  auto* relay = new CRecordingTestAction("relay");
  relay->onRun = [](CRecordingTestAction&, const CRecordingTestAction::SRun& run) {
    CActionQueue::OfLayer(run.layer)->Add(0.0f, nullptr, nullptr, nullptr, nullptr, new CRecordingTestAction("added"));
  };
  Queue().Add(0.0f, nullptr, nullptr, nullptr, nullptr, relay);
  RunAt(1.0);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TLabels{"relay", "added"}));
  EXPECT_EQ(Queue().GetItemCount(), 0u);
}

// An endless chain must not hang the update, so a pass runs what it started with plus at most
// kMaximumAddedPerPass items added meanwhile.
TEST_F(ActionQueueTest, ARelayThatKeepsRequeuingItselfWaitsForTheNextUpdate)
{
  auto* relay = new CRecordingTestAction("relay");
  relay->onRun = &Requeue;
  Queue().Add(0.0f, nullptr, nullptr, nullptr, nullptr, relay);
  RunAt(1.0);
  EXPECT_EQ(CRecordingTestAction::Runs().size(), 1u + CActionQueue::kMaximumAddedPerPass);
  // The last run allowed queued one more copy, which is the one item put off and the 1 in the
  // message.
  EXPECT_EQ(Queue().GetItemCount(), 1u);
  ASSERT_EQ(m_game.debugMessages.size(), 1u);
  EXPECT_EQ(m_game.debugMessages[0], "The delayed-action queue put off 1 items added in one update to the next update");
  // The clock has not moved, yet the copy left over is run and a full new allowance begins: again
  // one plus the maximum, which doubles the total.
  RunAt(1.0);
  EXPECT_EQ(CRecordingTestAction::Runs().size(), 2u * (1u + CActionQueue::kMaximumAddedPerPass));
}

// The item is due at 3.5. Ten passes at 3.0 leave it alone and a pass at exactly 3.5 runs it, so
// the comparison includes equality.
TEST_F(ActionQueueTest, NothingBecomesDueWhileTheClockStands)
{
  m_game.SetGameTime(3.0);
  Queue(0.5f, "waits");
  for (int step = 0; step < 10; ++step) {
    Queue().RunDueActions(1.0f / 30.0f);
  }
  EXPECT_TRUE(CRecordingTestAction::Runs().empty());
  RunAt(3.5);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), TLabels{"waits"});
}

TEST_F(ActionQueueTest, AddWithoutAnActionAddsNothing)
{
  Queue().Add(1.0f, m_instigator, m_trigger, m_triggerAI, nullptr, nullptr);
  EXPECT_EQ(Queue().GetItemCount(), 0u);
}

TEST_F(ActionQueueTest, ReferencesToPartsAndAIsThatGoAreForgotten)
{
  Queue(1.0f, "after the trigger went");
  ASSERT_NE(m_trigger->GetBroadcaster(), nullptr);
  // An item listens to the broadcaster of its trigger part, which is how it learns that the part
  // is going.
  EXPECT_TRUE(m_trigger->GetBroadcaster()->HasListener(Queue().GetItem(0)));
  m_layer->RemoveAndDeletePart(m_trigger); // deletes its AI too
  CActionQueueItem* item = Queue().GetItem(0);
  EXPECT_EQ(item->GetTriggerPart(), nullptr);
  EXPECT_EQ(item->GetTriggerAI(), nullptr);
  EXPECT_EQ(item->GetInstigator(), m_instigator);
  // The item stays in the queue and still runs at its time, with null in place of what has gone.
  RunAt(1.0);
  ASSERT_EQ(CRecordingTestAction::Runs().size(), 1u);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerPart, nullptr);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerAI, nullptr);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].instigator, m_instigator);
}

TEST_F(ActionQueueTest, LeavingScopeDropsTheReferenceAndTheListenerEntry)
{
  Queue(1.0f, "item");
  CActionQueueItem* item = Queue().GetItem(0);
  // The part stays alive here: the broadcast text alone makes the item let go of it. With its last
  // listener gone the part has no broadcaster any more, while the trigger reference is untouched.
  m_instigator->Broadcast("Leaving Scope");
  EXPECT_EQ(item->GetInstigator(), nullptr);
  EXPECT_EQ(m_instigator->GetBroadcaster(), nullptr) << "the only listener left";
  EXPECT_EQ(item->GetTriggerPart(), m_trigger);
}

TEST_F(ActionQueueTest, AnItemWithATargetIsAppliedOrExecutedWhenTheTargetWent)
{
  CLayerPart* door = m_layer->AddPart("Door", 300.0f, 100.0f);
  CLayerPart* other = m_layer->AddPart("Other Door", 400.0f, 100.0f);
  CTargetedTestAction::Applications().clear();
  auto* first = new CTargetedTestAction;
  // This name differs from the part passed to the queue: the application to "Door" shows that a
  // living queued target wins over the action's own target name.
  first->SetTarget("Other Door");
  Queue().Add(1.0f, m_instigator, m_trigger, m_triggerAI, door, first);
  auto* second = new CTargetedTestAction;
  second->SetTarget("Other Door");
  Queue().Add(1.0f, m_instigator, m_trigger, m_triggerAI, other, second);
  m_layer->RemoveAndDeletePart(other);
  RunAt(1.0);
  // The first is applied to its target; the second lost it and resolves its
  // "Target" again, which names nothing any more.
  EXPECT_EQ(CTargetedTestAction::AppliedNames(), TLabels{"Door"});
  EXPECT_EQ(CTargetedTestAction::Applications()[0].triggerPart, m_trigger);
  EXPECT_EQ(CTargetedTestAction::Applications()[0].triggerAI, m_triggerAI);
}

TEST_F(ActionQueueTest, AnItemWithoutAnActionIsRemovedWithoutRunning)
{
  // The item has a due time but no action. It loads with a null action, and the pass has to remove
  // it without calling through that pointer.
  const std::string damaged = "CActionQueue\r\n{\r\n\tItems=Array\r\n\t{\r\n\t\tItem Count=1\r\n\t\tItem="
                              "CActionQueueItem\r\n\t\t{\r\n\t\t\tTime To Execute=0\r\n\t\t}\r\n\t}\r\n}\r\n";
  CActionQueue queue;
  ObjectFromText(&queue, damaged);
  ASSERT_EQ(queue.GetItemCount(), 1u);
  ASSERT_NE(queue.GetItem(0), nullptr);
  EXPECT_EQ(queue.GetItem(0)->GetAction(), nullptr);
  queue.RunDueActions(0.0f);
  EXPECT_EQ(queue.GetItemCount(), 0u);
}

// The parameter picks the file form: true for binary, false for text.
class ActionQueueSaveTest : public ActionQueueTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ActionQueueSaveTest, PendingItemsSurviveSavingAndRunAtTheSameTimes)
{
  const Kit::ELayerForm form = GetParam() ? Kit::ELayerForm::Binary : Kit::ELayerForm::Text;
  m_game.SetGameTime(100.0);
  Queue(1.0f, "first");
  Queue(2.5f, "second");
  CLayerPart* door = m_layer->AddPart("Door", 300.0f, 100.0f);
  auto* targeted = new CTargetedTestAction;
  Queue().Add(2.0f, m_instigator, m_trigger, m_triggerAI, door, targeted);
  m_layer->LoadWayPoints(); // a loaded layer has its way points
  const std::string saved = Kit::SaveLayer(*m_layer, form);

  // The first layer is replaced, so m_trigger, m_instigator and door no longer point at living
  // parts. From here on parts are reached through the loaded items.
  Kit::CKitWorld::TearDown();
  m_layer = std::make_unique<CKitLayer>();
  ASSERT_TRUE(Kit::LoadLayerAsFile(*m_layer, saved, form));
  EXPECT_EQ(Kit::SaveLayer(*m_layer, form), saved) << "reloads byte-identical";

  ASSERT_EQ(Queue().GetItemCount(), 3u);
  CLayerPart* loadedTrigger = Queue().GetItem(0)->GetTriggerPart();
  ASSERT_NE(loadedTrigger, nullptr);
  EXPECT_STREQ(loadedTrigger->GetName(), "Switch");
  ASSERT_NE(Queue().GetItem(0)->GetTriggerAI(), nullptr);
  ASSERT_NE(Queue().GetItem(0)->GetInstigator(), nullptr);
  EXPECT_STREQ(Queue().GetItem(0)->GetInstigator()->GetName(), "Hero");
  ASSERT_NE(loadedTrigger->GetBroadcaster(), nullptr);
  EXPECT_TRUE(loadedTrigger->GetBroadcaster()->HasListener(Queue().GetItem(0)))
      << "a reference read from the file listens to its part";

  CTargetedTestAction::Applications().clear();
  // The due times 101, 102.5 and 102 are absolute and come back unchanged. The targeted action was
  // added last but runs at 102, before "second" at 102.5.
  RunAt(100.9);
  EXPECT_TRUE(CRecordingTestAction::Runs().empty());
  RunAt(101.0);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), TLabels{"first"});
  EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerPart, loadedTrigger);
  RunAt(102.0);
  EXPECT_EQ(CTargetedTestAction::AppliedNames(), TLabels{"Door"});
  RunAt(102.5);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TLabels{"first", "second"}));
  EXPECT_EQ(Queue().GetItemCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(TextAndBinary, ActionQueueSaveTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Binary" : "Text"; });
} // namespace
