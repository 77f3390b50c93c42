/*
 * Checks the actions that run other actions: when a child runs, whether it runs at once or as a
 * copy in the layer's queue, and how its answers become the answer of the parent. A test builds an
 * action, runs it with a trigger, its AI and an instigator, and then looks at what was recorded,
 * queued or reported. Recorded runs are kept behind static calls, outside the action objects, so a
 * test that checks several runs one by one clears them in between.
 */
#include "kernel/ActionQueue.h"
#include "kernel/ActionQueueItem.h"
#include "kit/ai/KitWorld.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/scripting/TargetedTestAction.h"
#include "scripting/actions/logic/DelayAction.h"
#include "scripting/actions/logic/MultipleActionsAction.h"
#include "scripting/actions/logic/MultipleDelayedActionsAction.h"
#include "scripting/actions/logic/OnlyOnceAction.h"
#include "scripting/actions/logic/OnlyOnceEveryXSecondsAction.h"
#include "scripting/actions/logic/RandomAction.h"
#include "scripting/actions/logic/RepeatAction.h"
#include "scripting/actions/logic/SeriesAction.h"
#include "scripting/actions/logic/ShuffledSeriesAction.h"
#include "scripting/actions/logic/WhileAction.h"
#include "scripting/actions/parts/ImpersonateAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using TLabels = std::vector<std::string>;

// The trigger, its AI and the instigator are three different objects, so a test can tell which of
// them reached a child or a queue item.
class SequencingActionsTest : public Kit::CKitWorld
{
protected:
  void SetUp() override
  {
    Kit::CKitWorld::SetUp();
    m_trigger = m_layer->AddPart("Switch", 100.0f, 100.0f);
    m_instigator = m_layer->AddPart("Hero", 200.0f, 100.0f);
    m_trigger->AddAI(m_triggerAI = new CMessageSpyAI);
  }

  bool Run(CAction& action)
  {
    return CAction::RunForObject(&action, m_layer.get(), m_trigger, m_triggerAI, m_instigator, nullptr);
  }
  CActionQueue& Queue() { return m_layer->GetRecord().GetActionQueue(); }
  // Labels and due times of the queued copies.
  std::vector<std::pair<std::string, float>> Queued()
  {
    std::vector<std::pair<std::string, float>> queued;
    for (std::uint32_t i = 0; i < Queue().GetItemCount(); ++i) {
      CActionQueueItem* item = Queue().GetItem(i);
      // An action of another class gives a null cast and the label "?", so a wrong item shows as a
      // mismatch instead of a crash.
      auto* action = dynamic_cast<CRecordingTestAction*>(item->GetAction());
      queued.emplace_back(action != nullptr ? action->GetLabel() : "?", item->GetTimeToExecute());
    }
    return queued;
  }
  static std::size_t Count(const char* label)
  {
    const TLabels labels = CRecordingTestAction::RunLabels();
    return static_cast<std::size_t>(std::count(labels.begin(), labels.end(), label));
  }

  CLayerPart* m_trigger = nullptr;
  CLayerPart* m_instigator = nullptr;
  CMessageSpyAI* m_triggerAI = nullptr;
};

using TQueued = std::vector<std::pair<std::string, float>>;

TEST_F(SequencingActionsTest, DelayQueuesACopyOfItsChildAndSucceeds)
{
  // A clock that is not 0 shows that the delay is added to the current time: 4.0 + 2.5 gives the
  // due time 6.5.
  m_game.SetGameTime(4.0);
  CDelayAction delay;
  EXPECT_TRUE(Run(delay)) << "nothing to delay";
  // The child would answer false, yet the delay answers true, because the child's answer is not
  // known when it is queued.
  auto* child = new CRecordingTestAction("child", false);
  delay.SetNextAction(child);
  delay.SetDelay(2.5f);
  EXPECT_TRUE(Run(delay)) << "the child has not run yet";
  EXPECT_TRUE(CRecordingTestAction::Runs().empty());
  EXPECT_EQ(Queued(), (TQueued{{"child", 6.5f}}));
  EXPECT_NE(Queue().GetItem(0)->GetAction(), child);
  EXPECT_EQ(Queue().GetItem(0)->GetTriggerPart(), m_trigger);
  EXPECT_EQ(Queue().GetItem(0)->GetTriggerAI(), m_triggerAI);
  EXPECT_EQ(Queue().GetItem(0)->GetInstigator(), m_instigator);
}

TEST_F(SequencingActionsTest, DelayThatForgetsTheTriggerKeepsOnlyTheInstigator)
{
  CDelayAction delay;
  auto* child = new CTargetedTestAction; // "$Trigger"
  delay.SetNextAction(child);
  delay.SetDelay(0.0f);
  delay.SetForgetTrigger(true);
  EXPECT_TRUE(Run(delay));
  ASSERT_EQ(Queue().GetItemCount(), 1u);
  EXPECT_EQ(Queue().GetItem(0)->GetTriggerPart(), nullptr);
  EXPECT_EQ(Queue().GetItem(0)->GetTriggerAI(), nullptr);
  EXPECT_EQ(Queue().GetItem(0)->GetInstigator(), m_instigator);
  CTargetedTestAction::Applications().clear();
  Queue().RunDueActions(0.0f);
  EXPECT_TRUE(CTargetedTestAction::Applications().empty()) << "its $Trigger names nothing";
}

TEST_F(SequencingActionsTest, OnlyOnceRunsItsChildTheFirstTimeOnly)
{
  COnlyOnceAction once;
  // This failed run does not use the action up: once the same object has a child, it succeeds
  // below.
  EXPECT_FALSE(Run(once)) << "spent without a child";
  once.SetAction(new CRecordingTestAction("once", true));
  CDelayAction delay; // queues a copy of the armed action
  // The clone is taken before the first run, so it carries the armed state, and running the
  // original does not change it. That makes two runs in all, one from each.
  delay.SetNextAction(static_cast<CAction*>(once.Clone()));
  delay.SetDelay(0.0f);
  Run(delay);
  EXPECT_TRUE(Run(once));
  EXPECT_FALSE(Run(once));
  EXPECT_TRUE(once.IsSpent());
  EXPECT_EQ(Count("once"), 1u);
  Queue().RunDueActions(0.0f);
  EXPECT_EQ(Count("once"), 2u) << "the copy queued before the first run is still armed";

  COnlyOnceAction reloaded;
  ObjectFromText(&reloaded, ObjectToText(&once));
  EXPECT_FALSE(Run(reloaded)) << "spent after saving and loading too";
}

TEST_F(SequencingActionsTest, OnlyOnceEveryXSecondsKeepsItsWindow)
{
  COnlyOnceEveryXSecondsAction limited;
  limited.SetAction(new CRecordingTestAction("action", true));
  // The fail action answers true, so a false result in the table comes from the time limit and not
  // from this child.
  limited.SetFailAction(new CRecordingTestAction("fail", true));
  limited.SetMinTime(5.0f);
  struct SCall {
    double time;
    bool result;
    const char* ran;
    float nextAllowed;
  };
  // The run at 10.0 with a minimum of 5.0 moves the next allowed time to 15.0. The refused call at
  // 12.0 leaves it there, so calling again does not push the window back. The bound itself is
  // allowed: 15.0 runs, and 19.9 is too early for 20.0.
  const SCall calls[] = {{10.0, true, "action", 15.0f},
                         {12.0, false, "fail", 15.0f},
                         {15.0, true, "action", 20.0f},
                         {19.9, false, "fail", 20.0f}};
  for (const SCall& call : calls) {
    SCOPED_TRACE(call.time);
    CRecordingTestAction::ClearRuns();
    m_game.SetGameTime(call.time);
    EXPECT_EQ(Run(limited), call.result);
    EXPECT_EQ(CRecordingTestAction::RunLabels(), TLabels{call.ran});
    EXPECT_FLOAT_EQ(limited.GetNextAllowableTime(), call.nextAllowed);
  }
}

TEST_F(SequencingActionsTest, ImpersonateRunsItsChildUnderTheNamedParts)
{
  m_layer->AddPart("Twin", 300.0f, 300.0f);
  m_layer->AddPart("Twin", 400.0f, 300.0f);
  CLayerPart* console = m_layer->AddPart("Console", 500.0f, 300.0f);
  CImpersonateAction impersonate;
  impersonate.ResetProperties();
  EXPECT_TRUE(Run(impersonate)) << "nothing to run";
  impersonate.SetAction(new CRecordingTestAction("child", true));
  EXPECT_TRUE(Run(impersonate));
  ASSERT_EQ(CRecordingTestAction::Runs().size(), 1u);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerPart, m_trigger) << "the defaults change nothing";
  EXPECT_EQ(CRecordingTestAction::Runs()[0].instigator, m_instigator);

  impersonate.SetTriggerName("Twin");
  impersonate.SetInstigatorName("Console");
  CRecordingTestAction::ClearRuns();
  m_game.debugMessages.clear();
  EXPECT_TRUE(Run(impersonate));
  ASSERT_EQ(CRecordingTestAction::Runs().size(), 1u);
  // The ambiguous name leaves the child without a trigger part but does not stop it from running,
  // and the trigger AI is passed on as it was.
  EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerPart, nullptr);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerAI, m_triggerAI);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].instigator, console);
  ASSERT_FALSE(m_game.debugMessages.empty());
  EXPECT_EQ(m_game.debugMessages[0], "Multiple entities match name when only one is allowed");
}

TEST_F(SequencingActionsTest, WhileStopsAfterAHundredTests)
{
  CWhileAction loop;
  EXPECT_FALSE(Run(loop)) << "no condition";
  loop.SetCondition(new CRecordingTestAction("condition", true));
  loop.SetActionToRepeat(new CRecordingTestAction("body", true));
  EXPECT_FALSE(Run(loop));
  // A condition that keeps answering true is tested 100 times. The hundredth test ends the loop
  // before its body, so the body runs 99 times.
  EXPECT_EQ(Count("condition"), 100u);
  EXPECT_EQ(Count("body"), 99u);
  EXPECT_EQ(m_game.debugMessages, TLabels{"The while action got stuck in an infinte loop"});
}

TEST_F(SequencingActionsTest, WhileSucceedsWhenItsConditionSucceededAndThenFailed)
{
  struct SCase {
    std::initializer_list<bool> answers;
    bool withBody;
    bool result;
    std::size_t bodies;
  };
  // With {true, false} the first test lets the body run once and the second ends the loop with
  // success. With {false} the condition never held, so the loop fails. The last row shows that a
  // missing body does not prevent success.
  const SCase cases[] = {
      {{false}, true, false, 0}, {{true, false}, true, true, 1}, {{true, true, false}, false, true, 0}};
  for (const SCase& testCase : cases) {
    CRecordingTestAction::ClearRuns();
    CWhileAction loop;
    auto* condition = new CRecordingTestAction("condition");
    condition->ScriptResults(testCase.answers);
    loop.SetCondition(condition);
    if (testCase.withBody) {
      loop.SetActionToRepeat(new CRecordingTestAction("body"));
    }
    EXPECT_EQ(Run(loop), testCase.result);
    EXPECT_EQ(Count("body"), testCase.bodies);
  }
}

TEST_F(SequencingActionsTest, RepeatRunsNowOrQueuesCopies)
{
  m_game.SetGameTime(1.0);
  CRepeatAction repeat;
  EXPECT_FALSE(Run(repeat)) << "nothing to repeat";
  auto* child = new CRecordingTestAction("child");
  // Only the middle run succeeds, which shows that neither the first nor the last answer decides
  // when all runs happen at once.
  child->ScriptResults({false, true, false});
  repeat.SetActionToRepeat(child);
  repeat.SetRepetitions(0);
  EXPECT_FALSE(Run(repeat)) << "zero repetitions";
  repeat.SetRepetitions(3);
  EXPECT_TRUE(Run(repeat)) << "any run succeeding";
  EXPECT_EQ(Count("child"), 3u);

  CRecordingTestAction::ClearRuns();
  child->ScriptResults({false});
  // With a delay, just the first of the three runs happens now and gives the answer. The other two
  // are queued at 1.0 + 2.0 = 3.0 and 1.0 + 4.0 = 5.0.
  repeat.SetDelayBetween(2.0f);
  EXPECT_FALSE(Run(repeat)) << "the first run decides";
  EXPECT_EQ(Count("child"), 1u);
  EXPECT_EQ(Queued(), (TQueued{{"child", 3.0f}, {"child", 5.0f}}));
}

TEST_F(SequencingActionsTest, RepeatCountsAreBounded)
{
  CRepeatAction repeat;
  repeat.SetActionToRepeat(new CRecordingTestAction("child"));
  // The largest 32-bit count is cut to the maximum of 1000, and the message gives both the number
  // asked for and the number run.
  repeat.SetRepetitions(0xFFFFFFFFu);
  EXPECT_TRUE(Run(repeat));
  EXPECT_EQ(Count("child"), CRepeatAction::kMaximumRepetitions);
  EXPECT_EQ(m_game.debugMessages, TLabels{"The repeat action asks for 4294967295 repetitions; it runs 1000"});

  CRecordingTestAction::ClearRuns();
  repeat.SetDelayBetween(1.0f);
  EXPECT_TRUE(Run(repeat));
  EXPECT_EQ(Count("child"), 1u);
  // One repetition has already run, so 999 copies are queued: the bound covers immediate and
  // queued runs together.
  EXPECT_EQ(Queue().GetItemCount(), CRepeatAction::kMaximumRepetitions - 1);
}

TEST_F(SequencingActionsTest, MultipleActionsRunEveryChildAndSucceedWhenAnyDid)
{
  CMultipleActionsAction all;
  EXPECT_FALSE(Run(all)) << "an empty list";
  all.AppendAction(new CRecordingTestAction("a", false));
  all.AppendAction(nullptr);
  // This success does not end the list: c still runs after it, and its failure does not undo the
  // result.
  all.AppendAction(new CRecordingTestAction("b", true));
  all.AppendAction(new CRecordingTestAction("c", false));
  EXPECT_TRUE(Run(all));
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TLabels{"a", "b", "c"}));
}

TEST_F(SequencingActionsTest, MultipleDelayedActionsSpreadTheirChildren)
{
  m_game.SetGameTime(2.0);
  CMultipleDelayedActionsAction spread;
  // The empty element still takes the first place, the one that runs at once, so nothing runs now
  // and the call answers false. The children keep their places: a is due at 2.0 + 1.0 and b at 2.0
  // + 2.0.
  spread.AppendAction(nullptr);
  spread.AppendAction(new CRecordingTestAction("a"));
  spread.AppendAction(new CRecordingTestAction("b"));
  EXPECT_FALSE(Run(spread));
  EXPECT_TRUE(CRecordingTestAction::Runs().empty());
  EXPECT_EQ(Queued(), (TQueued{{"a", 3.0f}, {"b", 4.0f}}));

  CMultipleDelayedActionsAction first;
  first.AppendAction(new CRecordingTestAction("now", true));
  first.AppendAction(new CRecordingTestAction("later", false));
  first.SetDelayBetweenActions(0.0f);
  EXPECT_TRUE(Run(first));
  EXPECT_EQ(CRecordingTestAction::RunLabels(), TLabels{"now"});
  EXPECT_EQ(Queue().GetItemCount(), 3u) << "a delay of 0 still queues";
}

// Calls of a series of [a, b] and what each ran and answered.
struct SSeriesCall {
  const char* ran;
  bool result;
};

TEST_F(SequencingActionsTest, SeriesRunsOneChildPerCall)
{
  struct SCase {
    const char* name;
    CSeriesAction::EWhenDone whenDone;
    // An empty list leaves b at its default, which is to answer true.
    std::initializer_list<bool> answersOfB;
    std::vector<SSeriesCall> calls;
  };
  // In the first row b fails at the fourth call, so the series stays on b and tries it again at
  // the fifth; after that success it starts over with a. The other rows go past the end: one runs
  // nothing and fails, the other keeps running b.
  const SCase cases[] = {
      {"repeat series",
       CSeriesAction::WhenDoneRepeatSeries,
       {true, false, true},
       {{"a", true}, {"b", true}, {"a", true}, {"b", false}, {"b", true}, {"a", true}}},
      {"do nothing", CSeriesAction::WhenDoneDoNothing, {}, {{"a", true}, {"b", true}, {"", false}, {"", false}}},
      {"repeat last",
       CSeriesAction::WhenDoneRepeatLastAction,
       {},
       {{"a", true}, {"b", true}, {"b", true}, {"b", true}}},
  };
  for (const SCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    CSeriesAction series;
    series.SetWhenDone(testCase.whenDone);
    series.AppendAction(new CRecordingTestAction("a"));
    auto* b = new CRecordingTestAction("b");
    b->ScriptResults(testCase.answersOfB);
    series.AppendAction(b);
    for (const SSeriesCall& call : testCase.calls) {
      CRecordingTestAction::ClearRuns();
      EXPECT_EQ(Run(series), call.result);
      // A list holding one empty label would not equal an empty list, so empty text is turned into
      // a list without elements.
      EXPECT_EQ(CRecordingTestAction::RunLabels(), call.ran[0] != '\0' ? TLabels{call.ran} : TLabels{});
    }
  }
}

TEST_F(SequencingActionsTest, SeriesWithoutRequiredSuccessMovesOnAfterAFailure)
{
  CSeriesAction series;
  series.SetRequireSuccessToAdvance(false);
  series.AppendAction(new CRecordingTestAction("a", false));
  series.AppendAction(nullptr);
  series.AppendAction(new CRecordingTestAction("c", true));
  EXPECT_FALSE(Run(series));
  EXPECT_FALSE(Run(series)) << "an empty element fails and is passed";
  EXPECT_TRUE(Run(series));
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TLabels{"a", "c"}));
  // One past the last of the three elements: the failed and the empty element moved the index on
  // as well.
  EXPECT_EQ(series.GetNextActionIndex(), 3u);
  CSeriesAction empty;
  EXPECT_FALSE(Run(empty));
}

TEST_F(SequencingActionsTest, AShuffledSeriesGivesAPinnedOrderUnderASeededGenerator)
{
  CShuffledSeriesAction series;
  for (const char* label : {"a", "b", "c", "d", "e"}) {
    series.AppendAction(new CRecordingTestAction(label));
  }
  for (int call = 0; call < 10; ++call) {
    Run(series);
  }
  const TLabels labels = CRecordingTestAction::RunLabels();
  // The first round keeps the order of the list, and the second is shuffled. That second half
  // depends on the generator, so a different seed or number of draws can change it.
  EXPECT_EQ(labels, (TLabels{"a", "b", "c", "d", "e", "e", "d", "c", "a", "b"}));
  // Each round of five calls runs every child once.
  for (std::size_t round = 0; round < 2; ++round) {
    TLabels once(labels.begin() + static_cast<std::ptrdiff_t>(5 * round),
                 labels.begin() + static_cast<std::ptrdiff_t>(5 * round + 5));
    std::sort(once.begin(), once.end());
    EXPECT_EQ(once, (TLabels{"a", "b", "c", "d", "e"}));
  }
  // The shuffled order is the list's own, so it is saved with the action.
  CShuffledSeriesAction reloaded;
  ObjectFromText(&reloaded, ObjectToText(&series));
  EXPECT_EQ(ObjectToText(&reloaded), ObjectToText(&series));
}

TEST_F(SequencingActionsTest, RandomRunsOneChildDrawnFromTheSharedGenerator)
{
  CRandomAction random;
  EXPECT_FALSE(Run(random)) << "an empty list";
  for (const char* label : {"a", "b", "c"}) {
    random.AppendAction(new CRecordingTestAction(label));
  }
  random.AppendAction(nullptr);
  std::vector<bool> results;
  for (int call = 0; call < 8; ++call) {
    results.push_back(Run(random));
  }
  // Eight draws gave a, a, c, three times the empty element, then b, b. An empty draw records no
  // label, so this list has five entries while the results have eight.
  EXPECT_EQ(CRecordingTestAction::RunLabels(), (TLabels{"a", "a", "c", "b", "b"}));
  EXPECT_EQ(results, (std::vector<bool>{true, true, true, false, false, false, true, true}))
      << "drawing the empty element fails";
}
} // namespace
