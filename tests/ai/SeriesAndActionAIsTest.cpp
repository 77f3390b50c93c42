// The series AI, which runs a list of AIs one after another on "AI Done", and
// the action AI, which runs one action and then reports that it is done.

#include "kit/ai/KitWorld.h"

#include "ai/control/PlayerAI.h"
#include "ai/flow/ActionAI.h"
#include "ai/flow/SeriesAI.h"
#include "ai/flow/WaitAI.h"
#include "core/ClassRegistry.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/AIMessage.h"
#include "kit/core/KitSaving.h"
#include "kit/core/ObjectTestHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using TNames = std::vector<std::string>;

// Follows "AI Done" reports through an owner part and checks which AI of a series, or which order
// of a player AI, is current afterwards. A report is sent to the part, which offers it to its AIs;
// a series passes it to its current AI, deactivates that one and begins the next. Spies note the
// calls and messages they get, in order, and one spy on the owner itself shows what reached the
// part. Actions are watched through a shared list of runs.
class SeriesAndActionAIsTest : public Kit::CKitWorld
{
protected:
  void SetUp() override
  {
    Kit::CKitWorld::SetUp();
    m_owner = m_layer->AddPart("Owner", 100.0f, 100.0f);
    m_owner->AddAI(m_ownerSpy = new CMessageSpyAI);
  }
  void ReportDone()
  {
    // The message goes to the part and not to a series, the way an AI reports in play, so whatever
    // is attached to the part gets it.
    CAIMessage done(CLayerPart::GetAIDoneType());
    m_owner->HandleMessage(done);
  }
  // A series of spies, not yet attached.
  CSeriesAI* MakeSeries(int count, CSeriesAI::EWhenDone whenDone)
  {
    auto* series = new CSeriesAI;
    series->SetWhenDone(whenDone);
    for (int i = 0; i < count; ++i) {
      auto* spy = new CMessageSpyAI;
      // The series owns the spies; these plain pointers are for looking at them and are valid as
      // long as the series lives.
      m_spies.push_back(spy);
      series->AppendAI(spy);
    }
    return series;
  }

  CLayerPart* m_owner = nullptr;
  CMessageSpyAI* m_ownerSpy = nullptr;
  std::vector<CMessageSpyAI*> m_spies;
};

TEST_F(SeriesAndActionAIsTest, ARepeatingSeriesDeactivatesTheLastAndBeginsTheFirstAgain)
{
  CSeriesAI* series = MakeSeries(2, CSeriesAI::WhenDoneRepeatSeries);
  m_owner->AddAI(series);
  m_owner->Update(0.1f);
  EXPECT_EQ(m_spies[0]->calls, (TNames{"Begin", "Update"}));
  EXPECT_TRUE(m_spies[1]->calls.empty());
  ReportDone();
  EXPECT_EQ(series->GetCurrentIndex(), 1u);
  // The current AI sees the report before it is deactivated, so it can still act on its own end.
  EXPECT_EQ(m_spies[0]->messages, (TNames{"AI Done", "AI Being Deactivated"}));
  // The next AI is begun within the report but has its first Update at the owner's next one.
  EXPECT_EQ(m_spies[1]->calls, TNames{"Begin"});
  ReportDone();
  EXPECT_EQ(series->GetCurrentIndex(), 0u);
  EXPECT_EQ(m_spies[1]->messages, (TNames{"AI Done", "AI Being Deactivated"}));
  // The second "Begin" shows that the first AI is started afresh rather than merely continued.
  EXPECT_EQ(m_spies[0]->calls, (TNames{"Begin", "Update", "Begin"}));
  EXPECT_EQ(m_ownerSpy->messages, (TNames{"AI Done", "AI Done"})) << "only the two reports; none from the series";
}

TEST_F(SeriesAndActionAIsTest, ASeriesThatDoesNothingReportsDoneOnceAndStops)
{
  CSeriesAI* series = MakeSeries(2, CSeriesAI::WhenDoneDoNothing);
  m_owner->AddAI(series);
  // Two reports use up the two AIs. The second one ends the series, which then sends a report of
  // its own to the owner.
  ReportDone();
  ReportDone();
  EXPECT_EQ(m_ownerSpy->messages, (TNames{"AI Done", "AI Done", "AI Done"})) << "the third from the series";
  EXPECT_EQ(series->GetCurrentAI(), nullptr);
  // The index stays past the last entry, which marks the series as finished and leaves it without
  // a current AI.
  EXPECT_GE(series->GetCurrentIndex(), 2u);
  ReportDone();
  // Three messages were there before and this report is the fourth; an answer from the series
  // would make five.
  EXPECT_EQ(m_ownerSpy->messages.size(), 4u) << "a finished series reports no more";
  m_owner->Update(0.1f);
  EXPECT_EQ(m_spies[1]->calls, TNames{"Begin"}) << "no AI runs any more";
  series->Begin(m_owner);
  EXPECT_EQ(series->GetCurrentIndex(), 0u) << "a later Begin starts over";
}

TEST_F(SeriesAndActionAIsTest, RestartNextBeginStartsAgainFromTheFirstAI)
{
  for (bool restart : {false, true}) {
    SCOPED_TRACE(restart);
    // The spies of the previous round were deleted with their series, so their pointers must go.
    m_spies.clear();
    // Three AIs, so that a single report moves the series on without ending it.
    CSeriesAI* series = MakeSeries(3, CSeriesAI::WhenDoneDoNothing);
    series->SetRestartNextBegin(restart);
    series->Begin(m_owner);
    CAIMessage done(CLayerPart::GetAIDoneType());
    // The series is not attached to the part, so the message is handed to it directly, with the
    // owner as an argument.
    EXPECT_TRUE(series->HandleMessage(m_owner, done));
    series->Begin(m_owner);
    // After one report the index is 1. The second Begin either keeps it or sets it back to 0,
    // depending on the flag.
    EXPECT_EQ(series->GetCurrentIndex(), restart ? 0u : 1u);
    // No part took the series over, so the test has to delete it.
    delete series;
  }
}

TEST_F(SeriesAndActionAIsTest, TwoSeriesOfOnePartBothAdvanceOnOneReport)
{
  CSeriesAI* first = MakeSeries(2, CSeriesAI::WhenDoneDoNothing);
  CSeriesAI* second = MakeSeries(3, CSeriesAI::WhenDoneDoNothing);
  m_owner->AddAI(first);
  m_owner->AddAI(second);
  // The first series must not use the report up, or the second would stay at 0. The different
  // lengths do not matter for the first step.
  ReportDone();
  EXPECT_EQ(first->GetCurrentIndex(), 1u);
  EXPECT_EQ(second->GetCurrentIndex(), 1u);
}

TEST_F(SeriesAndActionAIsTest, AWaitInASeriesMovesItOnThroughTheOwner)
{
  auto* series = new CSeriesAI;
  auto* wait = new CWaitAI;
  // 0.5 and 0.25 are exact as floats, so two updates end the wait without a rounding rest.
  wait->SetTimeToWait(0.5f);
  // What the AI-done action does: tell the owner part.
  auto* report = new CRecordingTestAction("report");
  report->onRun = [](CRecordingTestAction&, const CRecordingTestAction::SRun& run) {
    CAIMessage done(CLayerPart::GetAIDoneType());
    // The report comes back to the series while it is still updating the wait, so the series has
    // to cope with moving on in the middle of its own Update.
    run.triggerPart->HandleMessage(done);
  };
  wait->SetDoneAction(report);
  series->AppendAI(wait);
  auto* next = new CMessageSpyAI;
  series->AppendAI(next);
  m_owner->AddAI(series);
  m_owner->Update(0.25f);
  EXPECT_TRUE(next->calls.empty());
  m_owner->Update(0.25f);
  EXPECT_EQ(series->GetCurrentAI(), next);
  // The new AI has been begun but not updated within the same owner update.
  EXPECT_EQ(next->calls, TNames{"Begin"});
}

TEST_F(SeriesAndActionAIsTest, AHalfRunSeriesResumesFromItsSavedCopy)
{
  auto* series = new CSeriesAI;
  series->SetWhenDone(CSeriesAI::WhenDoneRepeatSeries);
  for (const char* label : {"first", "second", "third"}) {
    auto* ai = new CActionAI;
    ai->SetAction(new CRecordingTestAction(label));
    series->AppendAI(ai);
  }
  m_owner->AddAI(series);
  m_owner->Update(0.1f); // "first" runs
  m_owner->Update(0.1f); // its report moves the series to the second AI
  ASSERT_EQ(series->GetCurrentIndex(), 1u);
  // The original is not updated between the rounds, so both forms are saved from the same place,
  // index 1.
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    const std::string saved = Kit::SavedForm(series, binary);
    auto* copy = new CSeriesAI;
    ASSERT_TRUE(Kit::ReloadsTheSame(copy, saved, binary));
    EXPECT_EQ(copy->GetCurrentIndex(), 1u);
    if (!binary) {
      EXPECT_NE(saved.find("Current AI=1"), std::string::npos) << saved;
    }
    // Each copy gets a part of its own, so the original series on the owner takes no part in the
    // runs counted below.
    CLayerPart* other = m_layer->AddPart(binary ? "Binary" : "Text", 300.0f, 300.0f);
    other->AddAI(copy);
    EXPECT_EQ(copy->GetCurrentIndex(), 1u) << "Begin keeps the place in the series";
    // Drops the run of "first" by the original, which leaves the list to the copy.
    CRecordingTestAction::ClearRuns();
    // The first update runs "second", the next one reports and moves the series on, and the last
    // one runs "third".
    other->Update(0.1f);
    other->Update(0.1f);
    other->Update(0.1f);
    EXPECT_EQ(CRecordingTestAction::RunLabels(), (TNames{"second", "third"}));
  }
}

TEST_F(SeriesAndActionAIsTest, AnActionAIRunsItsActionOnceThenReportsDoneAtEveryUpdate)
{
  auto* ai = new CActionAI;
  ai->SetAction(new CRecordingTestAction("act"));
  m_owner->AddAI(ai);
  m_owner->Update(0.1f);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), TNames{"act"});
  EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerAI, ai);
  EXPECT_TRUE(ai->HasExecutedAction());
  // Running the action and reporting are separate updates: nothing is sent in the update that runs
  // it.
  EXPECT_TRUE(m_ownerSpy->messages.empty());
  m_owner->Update(0.1f);
  m_owner->Update(0.1f);
  // The AI does not stop by itself. It repeats the report until something, such as a series, moves
  // on from it.
  EXPECT_EQ(m_ownerSpy->messages, (TNames{"AI Done", "AI Done"}));
  EXPECT_EQ(CRecordingTestAction::RunLabels().size(), 1u);
  // Resetting also clears the mark that the action has run, so the AI could run it again.
  ai->ResetProperties();
  EXPECT_FALSE(ai->HasExecutedAction());
}

TEST_F(SeriesAndActionAIsTest, AnActionAIWithoutActionOnlyReportsDone)
{
  m_owner->AddAI(new CActionAI);
  m_owner->Update(0.1f);
  m_owner->Update(0.1f);
  // Two updates give one report, as they do with an action, so a missing action does not change
  // the timing.
  EXPECT_EQ(m_ownerSpy->messages, TNames{"AI Done"});
}

// The player AI's queue and a series on one member: the order's one report
// moves both on. The player AI is reached by name, as the game's data does.
TEST_F(SeriesAndActionAIsTest, ASeriesAndThePlayerAIBothAdvanceOnOneReport)
{
  const CClassInfo* playerClass = CClassRegistry::Get().FindClass("CPlayerAI");
  if (playerClass == nullptr) {
    GTEST_SKIP() << "the player AI is not built into this program";
  }
  auto* player = dynamic_cast<CLayerPartAI*>(playerClass->Create());
  ASSERT_NE(player, nullptr);
  // The queue holds an action AI and a spy after it, so the player AI still has an order to move
  // to when the first is done.
  ObjectFromText(player, "CPlayerAI\r\n{\r\nAIs=Array\r\n{\r\nAI=CActionAI\r\n{\r\nAction=CRecordingTestAction\r\n{"
                         "\r\nLabel=order\r\n}\r\n}\r\nAI=CMessageSpyAI\r\n{\r\n}\r\n}\r\nCall Begin=1\r\n}\r\n");
  CSeriesAI* series = MakeSeries(2, CSeriesAI::WhenDoneDoNothing);
  m_owner->AddAI(player);
  m_owner->AddAI(series);
  m_owner->Update(0.1f);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), TNames{"order"});
  EXPECT_EQ(series->GetCurrentIndex(), 0u);
  m_owner->Update(0.1f); // the action AI reports "AI Done" to the member
  EXPECT_EQ(series->GetCurrentIndex(), 1u);
  // The player AI is held here as a plain layer part AI, so its place in the queue is read from
  // its text form.
  const std::string text = ObjectToText(player);
  EXPECT_NE(text.find("Current AI=1"), std::string::npos) << text;
}

// Two members with player AIs: the thrower's order, a wait aimed at a part
// (its trigger), reports "AI Done" through its default done action when its
// time is up. Aimed at the other member, the report must leave that member's
// walk running; aimed at the thrower himself, it ends his own order.
class OrderAimedAtAMemberTest : public SeriesAndActionAIsTest
{
protected:
  void SetUp() override
  {
    SeriesAndActionAIsTest::SetUp();
    // The spy stands for the owner's walk. It never reports by itself, so that order can end only
    // through a message from elsewhere.
    m_ownerPlayer = AddPlayerAI(m_owner, m_ownerWalk = new CMessageSpyAI);
    m_thrower = m_layer->AddPart("Thrower", 200.0f, 100.0f);
    auto* wait = new CWaitAI;
    // Reset first, so that the time set next is not overwritten by the default.
    wait->ResetProperties();
    wait->SetTimeToWait(0.15f);
    m_throw = wait;
    m_throwerPlayer = AddPlayerAI(m_thrower, wait);
  }
  static CPlayerAI* AddPlayerAI(CLayerPart* part, CAIBase* order)
  {
    auto* player = new CPlayerAI;
    part->AddAI(player);
    // The player AI takes the order over, so the pointers kept by the fixture are for looking
    // only.
    EXPECT_TRUE(player->QueueOrder(order, false));
    return player;
  }
  void RunBoth(int steps)
  {
    // The owner is updated before the thrower, so a report sent by the thrower reaches the owner
    // after his update of that step.
    for (int i = 0; i < steps; ++i) {
      m_owner->Update(0.1f);
      m_thrower->Update(0.1f);
    }
  }

  CPlayerAI* m_ownerPlayer = nullptr;
  CMessageSpyAI* m_ownerWalk = nullptr;
  CLayerPart* m_thrower = nullptr;
  CPlayerAI* m_throwerPlayer = nullptr;
  CWaitAI* m_throw = nullptr;
};

TEST_F(OrderAimedAtAMemberTest, ItsEndLeavesTheOtherMembersOrderRunning)
{
  m_throw->SetTrigger(m_owner);
  // With steps of 0.1 s the wait of 0.15 s ends in the second one; the third leaves room for the
  // report.
  RunBoth(3);
  EXPECT_EQ(m_throw->GetTimeLeft(), 0.0f) << "the wait is over and has reported";
  EXPECT_EQ(m_ownerPlayer->GetOrderCount(), 1u);
  EXPECT_EQ(m_ownerPlayer->GetCurrentOrder(), m_ownerWalk) << "the aimed-at member walks on";
  // The spy on the owner proves that the report did arrive, so the walk goes on because the player
  // AI declined it and not because it was never sent.
  EXPECT_EQ(m_ownerSpy->messages, TNames{"AI Done"}) << "offered, not taken";
}

TEST_F(OrderAimedAtAMemberTest, AimedAtItsOwnMemberItEndsHisOrder)
{
  m_throw->SetTrigger(m_thrower);
  RunBoth(3);
  // The wait was his one order, so the queue is empty once his own report is accepted.
  EXPECT_EQ(m_throwerPlayer->GetOrderCount(), 0u);
  EXPECT_EQ(m_ownerPlayer->GetCurrentOrder(), m_ownerWalk);
}
} // namespace
