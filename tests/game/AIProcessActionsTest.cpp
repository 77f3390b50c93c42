// The game's AI and process actions: messages to the AIs of the targets,
// state changes, orders, an action run from another part, and temporary
// tasks taken from the processes that consoles offer, spread over time
// through the map's action queue.

#include "kit/ai/KitWorld.h"
#include "kit/ai/RecordingTestAction.h"
#include "kit/kernel/MessageSpyAI.h"
#include "scripting/actions/logic/ExecuteActionOnTarget.h"
#include "scripting/actions/orders/SendActivateAIMessage.h"
#include "scripting/actions/orders/SendInvestigateTargetMessageAction.h"
#include "scripting/actions/parts/AddTemporaryProcessAIAction.h"
#include "scripting/actions/parts/ChangeStateAction.h"
#include "scripting/actions/parts/ForceStateChangeAction.h"

#include "ai/flow/SeriesAI.h"
#include "ai/flow/TemporaryTaskAI.h"
#include "ai/flow/WaitAI.h"
#include "core/ObjectFileTable.h"
#include "items/Process.h"
#include "items/ProcessListAI.h"
#include "items/ProcessTypeListHolder.h"
#include "kernel/ActionQueue.h"
#include "kernel/LayerPart.h"
#include "kernel/messages/InvestigateMessage.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Process types "!None" 0, "Use" 1, "Scan" 2.
constexpr int kConsoleUse = 1;

// Takes the investigate messages it is told to take and keeps their point.
class CInvestigationSpyAI : public CMessageSpyAI
{
public:
  // The base class records the message first, whatever its kind, and its result is ignored. Other
  // kinds are then let pass with false, while an investigate message is counted and answered with
  // the handle flag.
  bool HandleMessage(CLayerPart* owner, CAIMessage& message) override
  {
    CMessageSpyAI::HandleMessage(owner, message);
    const auto* investigate = dynamic_cast<const CInvestigateMessage*>(&message);
    if (investigate == nullptr) {
      return false;
    }
    point = investigate->GetPoint();
    // Counted before the answer, so a message that is let pass still shows as heard.
    ++heard;
    return handle;
  }
  SFloatPair point{0.0f, 0.0f};
  int heard = 0;
  // Set to false, it makes this AI hear the message but not take it, which is how the failing send
  // is produced.
  bool handle = true;
};

// A map layer with one part, the worker, which has no AI of its own at first. Tests add consoles
// or other parts, run an action through CAction::RunForObject, and read the outcome from the
// worker's AI chain, a spy's record or the recorded runs.
class AIProcessActionsTest : public Kit::CKitWorld
{
protected:
  void SetUp() override
  {
    Kit::CKitWorld::SetUp();
    const char* types[] = {"!None", "Use", "Scan"};
    // The position in this list is the type's number, so "Use" becomes 1 and has to agree with
    // kConsoleUse. The table is global, which is why TearDown empties it.
    GetProcessTypeTable().SetEntries(types, 3);
    m_worker = m_layer->AddPart("Worker", 100.0f, 100.0f);
  }
  void TearDown() override
  {
    GetProcessTypeTable().SetEntries(nullptr, 0);
    Kit::CKitWorld::TearDown();
  }

  // A console offering "Use": one wait of the given length.
  void AddConsole(const char* name, float waitSeconds)
  {
    CLayerPart* console = m_layer->AddPart(name, 200.0f, 100.0f);
    auto* wait = new CWaitAI;
    // Defaults come first; resetting after the next line would wipe out the wait length.
    wait->ResetProperties();
    wait->SetPropertyFromText("Time To Wait", std::to_string(waitSeconds).c_str(), nullptr);
    auto* process = new CProcess;
    process->SetProcessType(kConsoleUse);
    // The new objects are nested from the inside out: wait into process, process into list, list
    // into console. Each is handed to its holder, and the test deletes none of them.
    process->AddActivity(wait);
    auto* list = new CProcessListAI;
    list->AddProcess(process);
    console->AddAI(list);
  }

  // The wait lengths of the worker's temporary tasks, newest first.
  std::vector<float> TaskWaits() const
  {
    std::vector<float> waits;
    CAIBase* ai = m_worker->GetAICount() > 0 ? m_worker->GetAI(0) : nullptr;
    // A temporary task wraps the AI that was there before it, so following GetOriginalAI from the
    // part's first AI leads from the newest task to the oldest. The walk stops at null or at an AI
    // that is not a temporary task.
    while (auto* task = dynamic_cast<CTemporaryTaskAI*>(ai)) {
      auto* series = dynamic_cast<CSeriesAI*>(task->GetTemporaryAI());
      auto* wait = series != nullptr && series->GetAICount() > 0 ? dynamic_cast<CWaitAI*>(series->GetAI(0)) : nullptr;
      // A task without a wait at the head of its series shows as -1, so it fails the comparison
      // instead of vanishing from it.
      waits.push_back(wait != nullptr ? wait->GetTimeToWait() : -1.0f);
      ai = task->GetOriginalAI();
    }
    return waits;
  }

  void RunQueueAt(double seconds)
  {
    // The time is set first because the queue decides by it which actions are due.
    m_game.SetGameTime(seconds);
    m_layer->GetRecord().GetActionQueue().RunDueActions(1.0f / 30.0f);
  }

  CLayerPart* m_worker = nullptr;
};

TEST_F(AIProcessActionsTest, ConsolesHandOutTheirTasksOneDelayApart)
{
  AddConsole("Console1", 1.0f);
  AddConsole("Console2", 2.0f);
  AddConsole("Console3", 3.0f);
  CAddTemporaryProcessAIAction action;
  action.SetPropertyFromText("Process", "Use", nullptr);
  action.SetPropertyFromText("Who To Add From", "Console1,Console2,Console3", nullptr);
  action.SetPropertyFromText("Delay Between Adds", "2", nullptr);
  // The clock starts at 0, so with a delay of 2 the second and third tasks fall due at 2 and 4.
  m_game.SetGameTime(0.0);
  EXPECT_TRUE(CAction::RunForObject(&action, m_layer.get(), m_worker, nullptr, m_worker, nullptr));
  // The first console's task is added during the run itself, without waiting for the queue.
  EXPECT_EQ(TaskWaits(), std::vector<float>{1.0f});
  struct SStep {
    double time;
    std::vector<float> waits;
  };
  // Times just before and exactly at the due moments: nothing new at 1.9, the second task at 2.0,
  // and the same again at 3.9 and 4.0. A task due at the current time is therefore run, not held
  // over.
  const SStep steps[] = {
      {1.9, {1.0f}},
      {2.0, {2.0f, 1.0f}},
      {3.9, {2.0f, 1.0f}},
      {4.0, {3.0f, 2.0f, 1.0f}},
  };
  for (const SStep& step : steps) {
    SCOPED_TRACE(step.time);
    RunQueueAt(step.time);
    EXPECT_EQ(TaskWaits(), step.waits);
  }
}

TEST_F(AIProcessActionsTest, AProcessNobodyOffersGivesNoTask)
{
  AddConsole("Console1", 1.0f);
  CAddTemporaryProcessAIAction action;
  // "Scan" is a known process type, so the failure comes from the console not offering it rather
  // than from a bad name.
  action.SetPropertyFromText("Process", "Scan", nullptr);
  action.SetPropertyFromText("Who To Add From", "Console1", nullptr);
  EXPECT_FALSE(CAction::RunForObject(&action, m_layer.get(), m_worker, nullptr, m_worker, nullptr));
  action.SetPropertyFromText("Process", "Use", nullptr);
  // Now the process is on offer, but there is no trigger part to receive the task.
  EXPECT_FALSE(CAction::RunForObject(&action, m_layer.get(), nullptr, nullptr, m_worker, nullptr));
  EXPECT_TRUE(TaskWaits().empty());
}

TEST_F(AIProcessActionsTest, MessagesNeedATriggerPartAndAnAIThatTakesThem)
{
  CLayerPart* guard = m_layer->AddPart("Guard", 300.0f, 100.0f);
  auto* spy = new CInvestigationSpyAI;
  guard->AddAI(spy);
  CSendActivateAIMessage activate;
  activate.ResetProperties();
  activate.SetPropertyFromText("Target", "Guard", nullptr);
  // The target exists and has an AI; the missing trigger part alone stops the message before it is
  // sent.
  EXPECT_FALSE(CAction::RunForObject(&activate, m_layer.get(), nullptr, nullptr, m_worker, nullptr));
  EXPECT_TRUE(spy->messages.empty());

  // Without a current target the trigger part's targeting point is sent.
  CSendInvestigateTargetMessageAction investigate;
  investigate.ResetProperties();
  investigate.SetPropertyFromText("Target", "Guard", nullptr);
  EXPECT_TRUE(CAction::RunForObject(&investigate, m_layer.get(), m_worker, nullptr, m_worker, nullptr));
  ASSERT_EQ(spy->heard, 1);
  const SFloatPair* aim = m_worker->GetTargetingPoint();
  EXPECT_FLOAT_EQ(spy->point.x, aim->x);
  EXPECT_FLOAT_EQ(spy->point.y, aim->y);

  // An AI that lets the message pass makes the action fail.
  spy->handle = false;
  // The spy still receives the message here. The action's result depends on whether an AI took it,
  // not on delivery.
  EXPECT_FALSE(CAction::RunForObject(&investigate, m_layer.get(), m_worker, nullptr, m_worker, nullptr));
}

TEST_F(AIProcessActionsTest, RetiredAndEmptyRequestsFail)
{
  CChangeStateAction retired;
  EXPECT_FALSE(CAction::RunForObject(&retired, m_layer.get(), m_worker, nullptr, m_worker, nullptr));
  CForceStateChangeAction noState;
  noState.ResetProperties();
  EXPECT_FALSE(CAction::RunForObject(&noState, m_layer.get(), m_worker, nullptr, m_worker, nullptr));

  // The action from another part runs with that part as its trigger.
  CLayerPart* lever = m_layer->AddPart("Lever", 300.0f, 100.0f);
  CExecuteActionOnTarget remote;
  remote.ResetProperties();
  remote.SetPropertyFromText("Target", "Lever", nullptr);
  // The target is found, but there is no action to run on it yet.
  EXPECT_FALSE(CAction::RunForObject(&remote, m_layer.get(), m_worker, nullptr, m_worker, nullptr));
  // The recording action is built to return false, and the outer action passes that result on. One
  // recorded run below tells this failure apart from the earlier one, which ran nothing.
  remote.SetAction(new CRecordingTestAction("remote", false));
  EXPECT_FALSE(CAction::RunForObject(&remote, m_layer.get(), m_worker, nullptr, m_worker, nullptr));
  ASSERT_EQ(CRecordingTestAction::Runs().size(), 1u);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerPart, lever);
  // The target replaces the trigger part, while the instigator stays the part that started it all.
  EXPECT_EQ(CRecordingTestAction::Runs()[0].instigator, m_worker);
}
} // namespace
