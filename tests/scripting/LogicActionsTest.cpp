/*
 * Runs the list actions (and, or, xor) and the single-child actions (succeed, fail, not) over
 * recording children and checks the answer that comes back. The children write their labels into a
 * log shared by the whole process, so the table tests clear it before each case, build the action,
 * run it through the fixture and, for lists, compare the log too. The last test lets a child run
 * its own parent and checks that this inner run is turned down and reported.
 */
#include "kit/ai/KitWorld.h"
#include "scripting/actions/logic/AndAction.h"
#include "scripting/actions/logic/FailAction.h"
#include "scripting/actions/logic/NotAction.h"
#include "scripting/actions/logic/OrAction.h"
#include "scripting/actions/logic/SucceedAction.h"
#include "scripting/actions/logic/XOrAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using TLabels = std::vector<std::string>;

class LogicActionsTest : public Kit::CKitWorld
{
protected:
  // Only the layer is handed over; the other context arguments are null, so this suits actions
  // that need no trigger or other context. It uses the static entry point because that is where a
  // run inside a run gets refused.
  bool Run(CAction& action)
  {
    return CAction::RunForObject(&action, m_layer.get(), nullptr, nullptr, nullptr, nullptr);
  }
};

enum class ELogic { And, Or, XOr };

// Early exit is set through the concrete type before the list is held as its base. An empty
// element uses up a position without creating a child, so {1, -1, 1} gives the labels "0" and "2".
std::unique_ptr<CMultipleActionsAction> MakeList(ELogic logic, bool earlyExit, const std::vector<int>& children)
{
  std::unique_ptr<CMultipleActionsAction> list;
  switch (logic) {
  case ELogic::And: {
    auto* action = new CAndAction;
    action->SetEarlyExit(earlyExit);
    list.reset(action);
    break;
  }
  case ELogic::Or: {
    auto* action = new COrAction;
    action->SetEarlyExit(earlyExit);
    list.reset(action);
    break;
  }
  case ELogic::XOr: {
    auto* action = new CXOrAction;
    action->SetEarlyExit(earlyExit);
    list.reset(action);
    break;
  }
  }
  // 1 succeeds, 0 fails, -1 is an empty element; children are labelled by position.
  for (std::size_t i = 0; i < children.size(); ++i) {
    list->AppendAction(children[i] < 0 ? nullptr
                                       : new CRecordingTestAction(std::to_string(i).c_str(), children[i] == 1));
  }
  return list;
}

TEST_F(LogicActionsTest, ListsCombineTheirChildrensAnswers)
{
  struct SCase {
    const char* name;
    ELogic logic;
    bool earlyExit;
    std::vector<int> children;
    bool result;
    TLabels ran;
  };
  // With early exit a list stops once its answer is settled: "and" at the first failure, "or" at
  // the first success, "xor" at the second success, as {1, 1, 0} can no longer have exactly one.
  const SCase cases[] = {
      {"and: every child runs", ELogic::And, false, {0, 1}, false, {"0", "1"}},
      {"and: early exit", ELogic::And, true, {0, 1}, false, {"0"}},
      {"and: all succeed", ELogic::And, true, {1, -1, 1}, true, {"0", "2"}},
      {"and: empty", ELogic::And, false, {}, true, {}},
      {"and: only empty elements", ELogic::And, false, {-1, -1}, true, {}},
      {"or: early exit", ELogic::Or, true, {1, 0}, true, {"0"}},
      {"or: every child runs", ELogic::Or, false, {1, 0}, true, {"0", "1"}},
      {"or: all fail", ELogic::Or, true, {0, -1, 0}, false, {"0", "2"}},
      {"or: empty", ELogic::Or, false, {}, false, {}},
      {"xor: two succeed", ELogic::XOr, false, {1, 1, 0}, false, {"0", "1", "2"}},
      {"xor: early exit", ELogic::XOr, true, {1, 1, 0}, false, {"0", "1"}},
      {"xor: one succeeds", ELogic::XOr, false, {0, 1}, true, {"0", "1"}},
      {"xor: empty", ELogic::XOr, true, {}, false, {}},
  };
  for (const SCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    CRecordingTestAction::ClearRuns();
    auto list = MakeList(testCase.logic, testCase.earlyExit, testCase.children);
    EXPECT_EQ(Run(*list), testCase.result);
    EXPECT_EQ(CRecordingTestAction::RunLabels(), testCase.ran);
  }
}

TEST_F(LogicActionsTest, SingleChildFormsForceOrNegate)
{
  struct SCase {
    const char* name;
    std::unique_ptr<CAction> action;
    bool result;
  };
  // A negative child leaves the action without one; 0 gives a failing child and 1 a succeeding
  // one.
  const auto make = [](auto* action, int child) {
    if (child >= 0) {
      action->SetAction(new CRecordingTestAction("child", child == 1));
    }
    return std::unique_ptr<CAction>(action);
  };
  SCase cases[] = {
      {"succeed without a child", make(new CSucceedAction, -1), true},
      {"succeed over a failure", make(new CSucceedAction, 0), true},
      {"fail without a child", make(new CFailAction, -1), false},
      {"fail over a success", make(new CFailAction, 1), false},
      {"not without a child", make(new CNotAction, -1), true},
      {"not over a success", make(new CNotAction, 1), false},
      {"not over a failure", make(new CNotAction, 0), true},
  };
  for (SCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    CRecordingTestAction::ClearRuns();
    EXPECT_EQ(Run(*testCase.action), testCase.result);
  }
}

TEST_F(LogicActionsTest, AChildRefusedByTheGuardCountsAsFailed)
{
  // The child runs its parent again: that inner run is refused.
  CNotAction negate;
  auto* again = new CRecordingTestAction("again", true);
  // The lambda captures nothing, so it reaches the local action through this static, which is
  // valid only while the test runs.
  static CNotAction* s_negate = nullptr;
  s_negate = &negate;
  again->onRun = [](CRecordingTestAction&, const CRecordingTestAction::SRun& run) {
    EXPECT_FALSE(CAction::RunForObject(s_negate, run.layer, nullptr, nullptr, nullptr, nullptr));
  };
  negate.SetAction(again);
  EXPECT_FALSE(Run(negate)) << "its child succeeded";
  // The count is exact, so one refused run leaves two messages.
  EXPECT_EQ(m_game.debugMessages.size(), 2u) << "the refused run was reported";
}
} // namespace
