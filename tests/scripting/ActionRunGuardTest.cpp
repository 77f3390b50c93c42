/*
 * Runs actions through the entry points of CAction and checks what surrounds a run: the refusal to
 * re-enter a running action, the text of error reports and the trace of nested runs. The tests run
 * small action trees and read the outcome from the return value, the log of runs and the messages
 * the test game collects. Errors arrive in debugMessages, trace lines in printedMessages.
 */
#include "kernel/Action.h"

#include "kernel/ActionReport.h"
#include "kernel/ActionTrace.h"
#include "kit/ai/KitWorld.h"
#include "scripting/actions/logic/IfAction.h"
#include "scripting/actions/logic/MultipleActionsAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using TLines = std::vector<std::string>;

class ActionRunGuardTest : public Kit::CKitWorld
{
protected:
  void SetUp() override
  {
    Kit::CKitWorld::SetUp();
    m_trigger = m_layer->AddPart("Switch", 100.0f, 100.0f);
    m_instigator = m_layer->AddPart("Hero", 200.0f, 100.0f);
  }

  CLayerPart* m_trigger = nullptr;
  CLayerPart* m_instigator = nullptr;
};

// A run that reaches the running action again: the inner run is refused
// and reported, the outer one completes.
TEST_F(ActionRunGuardTest, CircularExecutionIsRefusedAndReported)
{
  CMessageSpyAI ai;
  CRecordingTestAction action("loop");
  // Static, so that the lambda can write it without a capture. It starts as true, so the false
  // checked below must come from the inner run.
  static bool innerResult = true;
  action.onRun = [](CRecordingTestAction& self, const CRecordingTestAction::SRun& run) {
    innerResult = CAction::RunForObject(&self, run.layer, run.triggerPart, run.triggerAI, run.instigator, nullptr);
  };
  EXPECT_TRUE(CAction::RunForObject(&action, m_layer.get(), m_trigger, &ai, m_instigator, nullptr));
  EXPECT_FALSE(innerResult);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), TLines{"loop"});
  EXPECT_EQ(m_game.debugMessages,
            (TLines{"*ERROR* Circular execution detected!",
                    "  Trigger name:Switch  Trigger AI:MessageSpyAI  Action:RecordingTestAction"}));
  // Without the callback the same object runs normally, which shows that the running mark is taken
  // off when the outer run ends.
  action.onRun = nullptr;
  EXPECT_TRUE(CAction::RunForObject(&action, m_layer.get(), m_trigger, &ai, m_instigator, nullptr)) << "runs again";
}

TEST_F(ActionRunGuardTest, ReportsNameWhatIsKnownOfTheirContext)
{
  CMessageSpyAI ai;
  CRecordingTestAction action("probe");
  m_layer->AddPart("", 300.0f, 100.0f);
  struct SCase {
    const char* name;
    const char* target;
    CLayerPart* targetPart;
    CLayerPart* triggerPart;
    CLayerPartAI* triggerAI;
    CAction* action;
    TLines messages;
  };
  // The target and trigger parts differ in the first case, so a mix-up would show. The %s in the
  // target name must come out unchanged, so the name must not be used as a format string. A null
  // part or AI leaves out its piece, and with no context at all the second line is dropped.
  const SCase cases[] = {
      {"everything",
       "Door %s",
       m_trigger,
       m_instigator,
       &ai,
       &action,
       {"message", "Target Name:Door %s  Target name:Switch  Trigger name:Hero  Trigger AI:MessageSpyAI  "
                   "Action:RecordingTestAction"}},
      {"only the action", "", nullptr, nullptr, nullptr, &action, {"message", "  Action:RecordingTestAction"}},
      {"nothing", nullptr, nullptr, nullptr, nullptr, nullptr, {"message"}},
  };
  for (const SCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    m_game.debugMessages.clear();
    ReportActionError("message", testCase.target, testCase.targetPart, testCase.triggerPart, testCase.triggerAI,
                      testCase.action, true);
    EXPECT_EQ(m_game.debugMessages, testCase.messages);
  }
  m_game.debugMessages.clear();
  ReportActionError("message", "Door", m_trigger, m_trigger, &ai, &action, false);
  EXPECT_TRUE(m_game.debugMessages.empty()) << "shown only with the flag";
}

// Each level of nesting adds two dots, and a result line follows the run it belongs to. The test
// succeeds, the then branch runs and fails, and that failure becomes the result of the whole.
TEST_F(ActionRunGuardTest, TheTraceNamesOwnersPropertiesAndResults)
{
  CActionTrace::SetTraceAll(true);
  CActionTrace::SetTraceResults(true);
  CIfAction branch;
  branch.SetActions(new CRecordingTestAction("test", true), new CRecordingTestAction("then", false), nullptr);
  // The last argument is the owner's name that starts the first line; inner lines start with the
  // class of the action that runs them, without its leading C.
  EXPECT_FALSE(CAction::RunNamed(&branch, m_layer.get(), m_trigger, nullptr, m_instigator, "COrvane"));
  EXPECT_EQ(m_game.printedMessages, (TLines{
                                        "COrvane executing [Unknown action] of type [If CRecordingTestAction ]",
                                        "..IfAction executing [If] of type [RecordingTest test ]",
                                        "..RecordingTestAction resulted in success",
                                        "..IfAction executing [Then] of type [RecordingTest then ]",
                                        "..RecordingTestAction resulted in failure",
                                        "IfAction resulted in failure",
                                    }));
}

TEST_F(ActionRunGuardTest, AnActionInTheTraceListIsTracedWithWhatItRuns)
{
  CMultipleActionsAction outer;
  auto* listed = new CMultipleActionsAction;
  listed->AppendAction(new CRecordingTestAction("inner"));
  outer.AppendAction(new CRecordingTestAction("before"));
  outer.AppendAction(listed);
  // Listing this one action traces it and what it runs, while its sibling "before" prints nothing.
  // It is the second action of outer, hence Action #2 with one level of dots; its own child gets
  // two levels.
  CActionTrace::AddToList(listed);
  EXPECT_TRUE(CAction::RunForObject(&outer, m_layer.get(), m_trigger, nullptr, m_instigator, nullptr));
  EXPECT_EQ(m_game.printedMessages,
            (TLines{"..MultipleActionsAction executing [Action #2] of type [MultipleActions 1 ]",
                    "....MultipleActionsAction executing [Action #1] of type [RecordingTest inner ]"}))
      << "the runs around it take the traced path silently, and count in the nesting";
  EXPECT_FALSE(CActionTrace::IsTracingAll()) << "the switch lasts as long as the listed action";
  // With the list empty the same tree runs again without a single trace line.
  ClearActionTraceList();
  m_game.printedMessages.clear();
  EXPECT_TRUE(CAction::RunForObject(&outer, m_layer.get(), m_trigger, nullptr, m_instigator, nullptr));
  EXPECT_TRUE(m_game.printedMessages.empty());
}

// The action that holds a child gives it the trace name of its field when running it, even though
// this test switches no trace on.
TEST_F(ActionRunGuardTest, RunsNameTheFieldThatHoldsTheAction)
{
  CIfAction branch;
  auto* test = new CRecordingTestAction("test");
  branch.SetActions(test, nullptr, nullptr);
  EXPECT_TRUE(CAction::RunForObject(&branch, m_layer.get(), m_trigger, nullptr, m_instigator, nullptr));
  EXPECT_STREQ(test->GetTraceName(), "If");
}
} // namespace
