// The mission actions run through the action guard: setting an objective's
// state, display state and count, adding objectives, and the two end-of-mission
// screens with their older literal texts.

#include "kit/ai/RecordingTestAction.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/missions/MissionTestSupport.h"

#include "core/ClassRegistry.h"
#include "missions/CountMissionObjective.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/MissionObjectiveManager.h"
#include "missions/RescueMissionObjective.h"
#include "missions/actions/AddMissionObjectiveAction.h"
#include "missions/actions/DisplayMissionCompletedScreenAction.h"
#include "missions/actions/DisplayMissionFailedScreenAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using MissionTest::CMissionFileTest;
using MissionTest::Manager;
using MissionTest::Objective;
using TLabels = std::vector<std::string>;

class MissionActionsTest : public CMissionFileTest
{
protected:
  void SetUp() override
  {
    CMissionFileTest::SetUp();
    // The recorded runs are static and outlive a test, so labels of an earlier test would show up
    // in the comparisons without this.
    CRecordingTestAction::ClearRuns();
  }

  void TearDown() override
  {
    // The mission table is global; missions built by one test must not be found by the next.
    GetMissionDescriptionTable().DeleteObjects();
    CMissionFileTest::TearDown();
  }

  // These are the objectives inside the live state, the ones the actions change, so a test loads
  // and checks them without going through an action.
  CMissionObjectiveManager& Objectives() { return m_state.GetMissionProgress().GetObjectives(); }
  void LoadObjectives(const std::string& text) { ObjectFromText(&Objectives(), text); }

  // An action of the class read from its text body.
  static std::unique_ptr<CAction> MakeAction(const std::string& className, const std::string& body)
  {
    // The class is created by its registered name and the cast gives null for anything that is not
    // an action, so a caller can assert on the result.
    std::unique_ptr<CAction> action(dynamic_cast<CAction*>(CClassRegistry::Get().CreateObject(className.c_str())));
    if (action) {
      // The closing brace follows the body directly, so each key line in a body has to bring its
      // own line end.
      ObjectFromText(action.get(), className + "\r\n{\r\n" + body + "}\r\n");
    }
    return action;
  }

  bool Run(CAction& action, CLayerPart* trigger = nullptr, CLayerPart* instigator = nullptr)
  {
    // The call goes through the static entry rather than the action's own method, so the guard is
    // part of what is tested. The returned value is the success of the action.
    return CAction::RunNamed(&action, m_layer.get(), trigger, nullptr, instigator, "test");
  }
};

// One run of an action: the result it must return, the status Gate must have afterwards, and the
// labels of the recorded actions in the order they ran.
struct SSetCase {
  const char* className;
  const char* body;
  bool result;
  int status;
  TLabels runs;
};

class SetObjectiveActionTest : public MissionActionsTest, public testing::WithParamInterface<SSetCase>
{
};

TEST_P(SetObjectiveActionTest, TheActionChangesTheNamedCurrentObjective)
{
  const SSetCase& c = GetParam();
  // Gate is the only required objective, so completing it also wins the mission. That is why the
  // first case expects "mission won" after "Gate won", although Crates is still open.
  LoadObjectives(Manager(Objective("CStandardMissionObjective", "Gate", true) +
                         Objective("CCountMissionObjective", "Crates", false, "Count Before Success=3\r\n")));
  std::unique_ptr<CAction> action = MakeAction(c.className, c.body);
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(Run(*action), c.result);
  CMissionObjective* gate = Objectives().FindByName("Gate");
  // Gate is checked even when the action names something else, so the cases with an unknown name
  // also prove that no other objective was changed.
  EXPECT_EQ(gate->GetStatus(), c.status);
  EXPECT_EQ(CRecordingTestAction::RunLabels(), c.runs);
}

// Status 1 is incomplete, 2 complete and 3 failed. The first case writes the name as "gate" to
// show that case is ignored. Hiding Gate succeeds but leaves its status at 1, because display and
// mission status are separate values.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetObjectiveActionTest,
    testing::Values(
        SSetCase{"CSetMissionObjectiveStatusAction", "Objective Name=gate\r\nStatus=Complete\r\n", true, 2,
                 TLabels{"Gate won", "mission won"}},
        SSetCase{"CSetMissionObjectiveStatusAction", "Objective Name=Gate\r\nStatus=Failed\r\n", true, 3,
                 TLabels{"Gate lost"}},
        // The state it already has: no action, still a success.
        SSetCase{"CSetMissionObjectiveStatusAction", "Objective Name=Gate\r\nStatus=Incomplete\r\n", true, 1,
                 TLabels{}},
        SSetCase{"CSetMissionObjectiveStatusAction", "Objective Name=Nowhere\r\nStatus=Complete\r\n", false, 1,
                 TLabels{}},
        SSetCase{"CSetMissionObjectiveDisplayStatusAction", "Objective Name=Gate\r\nDisplay Status=Hidden\r\n", true, 1,
                 TLabels{}},
        SSetCase{"CSetMissionObjectiveDisplayStatusAction", "Objective Name=Nowhere\r\n", false, 1, TLabels{}},
        // A count action on an objective of another class changes nothing.
        SSetCase{"CSetMissionObjectiveCountAction", "Objective Name=Gate\r\nCount=2\r\n", false, 1, TLabels{}},
        SSetCase{"CSetMissionObjectiveCountAction", "Objective Name=Nowhere\r\n", false, 1, TLabels{}}));

TEST_F(MissionActionsTest, TwoCountActionsOfTwoCompleteACountOfThree)
{
  LoadObjectives(Manager(Objective("CCountMissionObjective", "Crates", false, "Count Before Success=3\r\n")));
  std::unique_ptr<CAction> action =
      MakeAction("CSetMissionObjectiveCountAction", "Objective Name=Crates\r\nCount=2\r\n");
  // The objective is looked up once and the pointer is used across both runs, as the action
  // changes the objective in place.
  auto* crates = dynamic_cast<CCountMissionObjective*>(Objectives().FindByName("Crates"));
  EXPECT_TRUE(Run(*action));
  EXPECT_EQ(crates->GetCurrentCount(), 2);
  EXPECT_EQ(crates->GetStatus(), CMissionObjective::StatusIncomplete);
  // The same action object can run again and adds its count each time: 0 + 2 = 2 is below 3, then
  // 2 + 2 = 4 reaches the goal and is stored as 3.
  EXPECT_TRUE(Run(*action));
  EXPECT_EQ(crates->GetCurrentCount(), 3);
  EXPECT_EQ(crates->GetStatus(), CMissionObjective::StatusComplete);
  // The win label of the objective appears once, from the second run; the objective is optional,
  // so no mission win follows.
  EXPECT_EQ(CRecordingTestAction::RunLabels(), TLabels{"Crates won"});
}

TEST_F(MissionActionsTest, AHiddenObjectiveIsStoredNotSent)
{
  LoadObjectives(Manager(Objective("CStandardMissionObjective", "Gate", true)));
  std::unique_ptr<CAction> action =
      MakeAction("CSetMissionObjectiveDisplayStatusAction", "Objective Name=Gate\r\nDisplay Status=Hidden\r\n");
  EXPECT_TRUE(Run(*action));
  EXPECT_FALSE(Objectives().FindByName("Gate")->IsVisible());
}

TEST_F(MissionActionsTest, WithoutALiveStateTheSettingActionsFail)
{
  // The context no longer leads to a live state, so there are no objectives to search and the
  // action has to report failure.
  m_context.saveData = nullptr;
  std::unique_ptr<CAction> action =
      MakeAction("CSetMissionObjectiveStatusAction", "Objective Name=Gate\r\nStatus=Complete\r\n");
  EXPECT_FALSE(Run(*action));
}

TEST_F(MissionActionsTest, AddingTwiceMakesTwoObjectivesBoundToTheirParts)
{
  // The objective inside the action serves as a template. Each run adds a new objective made from
  // it and binds $instigator to the part given to that run, so the placeholder must survive in the
  // template for the next run.
  std::unique_ptr<CAction> action =
      MakeAction("CAddMissionObjectiveAction", "Objective=CRescueMissionObjective\r\n{\r\n"
                                               "Objective Name=Find\r\nWhoToRescue=$instigator\r\n}\r\n");
  CFreeRangePoly* first = m_layer->AddPart("Scout", 0, 0);
  CFreeRangePoly* second = m_layer->AddPart("Medic", 5, 0);
  EXPECT_TRUE(Run(*action, nullptr, first));
  EXPECT_TRUE(Run(*action, nullptr, second));
  ASSERT_EQ(Objectives().GetCount(), 2);
  // Both objectives are called "Find" and a lookup by name gives the first, so the second one is
  // reached by its index.
  EXPECT_EQ(Objectives().FindByName("find"), Objectives().GetAt(0));
  EXPECT_STREQ(dynamic_cast<CRescueMissionObjective*>(Objectives().GetAt(0))->GetWhoToRescue(), "Scout");
  EXPECT_STREQ(dynamic_cast<CRescueMissionObjective*>(Objectives().GetAt(1))->GetWhoToRescue(), "Medic");
  // An added objective must belong to the manager that holds it, not to the action it came from.
  EXPECT_EQ(Objectives().GetAt(1)->GetOwner(), &Objectives());
  // The added objective takes events like any other.
  Objectives().OnEvent(m_layer.get(), CMissionObjective::EventSomeoneRescued, second);
  // Only the objective bound to Medic reacts to the rescue of Medic; the one bound to Scout stays
  // incomplete.
  EXPECT_EQ(Objectives().GetAt(1)->GetStatus(), CMissionObjective::StatusComplete);
  EXPECT_EQ(Objectives().GetAt(0)->GetStatus(), CMissionObjective::StatusIncomplete);
}

TEST_F(MissionActionsTest, AnAddActionWithoutObjectiveFails)
{
  // A reset action holds no objective to add, so it returns false and the list stays empty.
  CAddMissionObjectiveAction action;
  action.ResetProperties();
  EXPECT_FALSE(Run(action));
  EXPECT_EQ(Objectives().GetCount(), 0);
}

TEST_F(MissionActionsTest, TheFailedScreenSendsItsLineWithModeFalse)
{
  std::unique_ptr<CAction> action =
      MakeAction("CDisplayMissionFailedScreenAction", "Script=Beta\r\nMission Over Text=L2\r\n");
  EXPECT_TRUE(Run(*action));
  // The line L2 of the script Beta is resolved to its text before it is sent, and the flag beside
  // it is false for a failed mission.
  EXPECT_EQ(m_context.menuTexts, (std::vector<std::pair<std::string, bool>>{{"Second line.", false}}));
}

TEST_F(MissionActionsTest, TheCompletedScreenWithoutAMissionAddsNoScore)
{
  LoadObjectives(Manager(Objective("CStandardMissionObjective", "Gate", true)));
  std::unique_ptr<CAction> action =
      MakeAction("CDisplayMissionCompletedScreenAction", "Script=Beta\r\nMission Over Text=Won\r\n");
  EXPECT_TRUE(Run(*action));
  // No current mission was set, so nothing is added to the score, yet the action succeeds and the
  // text is still sent with the flag true.
  EXPECT_EQ(m_state.GetMissionProgress().GetScore(), 0);
  EXPECT_EQ(m_context.menuTexts, (std::vector<std::pair<std::string, bool>>{{"Well done.", true}}));
}

TEST_F(MissionActionsTest, TheCompletedScreenOfARunningMissionAddsItsScore)
{
  WriteFile("Levels/Mission 01/Mission 01.MDS", "CMissionDescription\r\n{\r\nMission Name=One\r\n}\r\n");
  // The table has to be built from the file before index 0 can be chosen as the current mission.
  ASSERT_EQ(CMissionDescriptionTable::Build(), 1);
  m_state.GetMissionProgress().SetCurrentMission(0);
  LoadObjectives(Manager(Objective("CStandardMissionObjective", "Side", false, "Points=15\r\n"),
                         "Base Score for Mission=200\r\n"));
  Objectives().FindByName("Side")->SetStatus(m_layer.get(), CMissionObjective::StatusComplete, false);
  CDisplayMissionCompletedScreenAction action;
  action.ResetProperties();
  EXPECT_TRUE(Run(action));
  // The base score of 200 and the 15 points of the completed optional objective give 215.
  EXPECT_EQ(m_state.GetMissionProgress().GetScore(), 215);
  // The reset action names no line, so an empty text is sent; the screen itself is not skipped.
  EXPECT_EQ(m_context.menuTexts, (std::vector<std::pair<std::string, bool>>{{"", true}}));
}

// The key is the property that older files used for the text, and lineName is the name under which
// the text must be found in the ending script.
struct SLegacyActionCase {
  const char* className;
  const char* key;
  const char* text;
  const char* lineName;
};

class EndingLegacyTextTest : public MissionActionsTest, public testing::WithParamInterface<SLegacyActionCase>
{
};

// A literal text of older files becomes a line of the ending messages.
TEST_P(EndingLegacyTextTest, TheTextIsFiledAsADialogLine)
{
  const SLegacyActionCase& c = GetParam();
  std::unique_ptr<CAction> action = MakeAction(c.className, std::string(c.key) + "=" + c.text + "\r\n");
  // Both screens share this base, so one test body can read the script and line of either.
  auto* over = dynamic_cast<CMissionOverActionBase*>(action.get());
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(over->GetScript(), ScriptIndex("Mission Ending Messages"));
  EXPECT_EQ(over->GetText(), LineIndex("Mission Ending Messages", c.lineName));
  // Filing the text as a line must not change it: the text read back through the script is the
  // literal one.
  EXPECT_STREQ(over->GetOverText(), c.text);
}

// The two names differ in kind: "Victory is ours" is found under its own words with a 1 added,
// while "The end." is found under "Ending 1", a name that does not follow from its text.
INSTANTIATE_TEST_SUITE_P(Keys, EndingLegacyTextTest,
                         testing::Values(SLegacyActionCase{"CDisplayMissionFailedScreenAction", "Failed Message",
                                                           "The end.", "Ending 1"},
                                         SLegacyActionCase{"CDisplayMissionCompletedScreenAction", "completed message",
                                                           "Victory is ours", "Victory is ours 1"}));

} // namespace
