/*
 * Checks how a target text becomes parts of a layer and what is done with them. Such a text lists
 * names, number ranges and keywords, separated by commas. CollectTargets turns it into a list in
 * the order of the text, FindSingleTarget accepts just one match, and ApplyToTargets and targeted
 * actions go through the matches one after another. The tests share one set of named parts, and
 * where a text is refused they often look at the debug messages too.
 */
#include "kernel/TargetNames.h"

#include "core/ObjectPointerList.h"
#include "kernel/Action.h"
#include "kernel/ActionQueue.h"
#include "kernel/ActionQueueItem.h"
#include "kernel/LayerPart.h"
#include "kit/ai/KitWorld.h"
#include "kit/scripting/TargetedTestAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Reported first, with the refused piece of the text as a second message.
const std::string kRangeProblem = "There is a problem with the number range target name";

class TargetNamesTest : public Kit::CKitWorld
{
protected:
  void SetUp() override
  {
    Kit::CKitWorld::SetUp();
    for (const char* name : {"Door 1", "Door 2", "Guard1", "Guard2", "Guard3"}) {
      // The parts stand 40 units apart, at x = 100 to 260, well away from the switch, so $touching
      // does not find them.
      m_layer->AddPart(name, 100.0f + 40.0f * static_cast<float>(m_placed++), 100.0f);
    }
    m_trigger = m_layer->AddPart("Switch", 500.0f, 500.0f);
    m_layer->AddPart("Mat", 504.0f, 502.0f); // overlaps the switch
    // Close to the switch but not touching it, so $touching has a part to leave out.
    m_layer->AddPart("Far Mat", 540.0f, 500.0f);
    m_instigator = m_layer->AddPart("Hero", 700.0f, 700.0f);
    // Has a keyword as its name: plain $trigger still means the switch, and the form with a blank
    // behind it reaches this part.
    m_layer->AddPart("$trigger", 800.0f, 100.0f);
  }

  // Gives the names in the order of the result list, so a test can check order and dropped repeats
  // as well as the matches.
  std::vector<std::string> Names(const char* text)
  {
    CObjectPointerList result;
    CollectTargets(m_layer.get(), text, m_trigger, m_instigator, result);
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < result.GetCount(); ++i) {
      names.emplace_back(result.GetPartAs<CLayerPart>(i)->GetName());
    }
    return names;
  }

  CLayerPart* m_trigger = nullptr;
  CLayerPart* m_instigator = nullptr;

private:
  int m_placed = 0;
};

using TNames = std::vector<std::string>;

TEST_F(TargetNamesTest, TextsNameTheirParts)
{
  struct SCase {
    const char* text;
    TNames names;
    std::vector<std::string> reports;
  };
  // Blanks before a name, doubled blanks, case and empty pieces make no difference, and a part
  // named twice keeps its first place: "Door 2,Door 1,door 2" gives Door 2, Door 1. Ranges count
  // up or down, but two equal ends are refused. A keyword may be cut short; "$t" would fit both
  // $touching and $trigger and means $touching. The last row shows that format signs are read as a
  // plain name.
  const SCase cases[] = {
      {"Door 1, Door 2", {"Door 1", "Door 2"}, {}},
      {"Door 1,  Door 2", {"Door 1", "Door 2"}, {}},
      {"Door 1,", {"Door 1"}, {}},
      {"Door 1,,Door 2", {"Door 1", "Door 2"}, {}},
      {"door  1", {"Door 1"}, {}},
      {"Door 2,Door 1,door 2", {"Door 2", "Door 1"}, {}},
      {"Guard#1-3#", {"Guard1", "Guard2", "Guard3"}, {}},
      {"Guard#3-1#", {"Guard3", "Guard2", "Guard1"}, {}},
      {"Guard#3-3#", {}, {kRangeProblem, "Guard#3-3#"}},
      {"Guard#1-3", {}, {kRangeProblem, "Guard#1-3"}},
      {"Guard#x-3#", {}, {kRangeProblem, "Guard#x-3#"}},
      // The '-' and the closing '#' are looked for inside the piece only.
      {"Guard#1,-3#", {}, {kRangeProblem, "Guard#1", kRangeProblem, "-3#"}},
      {"Guard#1-5000#", {}, {"The number range target name names too many parts", "Guard#1-5000#"}},
      {"Door 1,$touching", {"Mat"}, {}},
      {"$touching,Door 1", {"Mat", "Door 1"}, {}},
      {"$trigger", {"Switch"}, {}},
      {"$TRIGGER", {"Switch"}, {}},
      {"$trig", {"Switch"}, {}},
      {"$t", {"Mat"}, {}},
      {"$inst", {"Hero"}, {}},
      {"Door 1,$trigger,$instigator,$trigger", {"Door 1", "Switch", "Hero"}, {}},
      // A keyword with a blank behind it is a part name.
      {"$trigger ", {"$trigger"}, {}},
      {"$triggers", {}, {}},
      {"", {}, {}},
      {"   ", {}, {}},
      {"Nobody", {}, {}},
      {"%s%n%s", {}, {}},
  };
  for (const SCase& testCase : cases) {
    SCOPED_TRACE(testCase.text);
    m_game.debugMessages.clear();
    EXPECT_EQ(Names(testCase.text), testCase.names);
    EXPECT_EQ(m_game.debugMessages, testCase.reports);
  }
}

TEST_F(TargetNamesTest, MissingTriggerAndInstigatorNameNothing)
{
  CObjectPointerList result;
  CollectTargets(m_layer.get(), "$trigger,$instigator,$touching", nullptr, nullptr, result);
  EXPECT_EQ(result.GetCount(), 0u);
  // A null text adds nothing either; the list is used again and stays empty.
  CollectTargets(m_layer.get(), nullptr, m_trigger, m_instigator, result);
  EXPECT_EQ(result.GetCount(), 0u);
}

TEST_F(TargetNamesTest, ARangeInARangeCountsAgainstOneBound)
{
  // 40 x 40 names: more than the bound together, though each range is small.
  m_game.debugMessages.clear();
  EXPECT_EQ(Names("Guard#1-40##1-40#"), TNames{});
  EXPECT_FALSE(m_game.debugMessages.empty());
}

TEST_F(TargetNamesTest, FindSingleTargetWantsExactlyOnePartOfTheClass)
{
  // The names differ in case only, and the lookup ignores case, so "Twin" matches both.
  m_layer->AddPart("Twin", 900.0f, 600.0f);
  m_layer->AddPart("twin", 900.0f, 650.0f);
  CRecordingTestAction action("probe");
  struct SCase {
    const char* text;
    const CClassInfo* required;
    const char* found;
    std::vector<std::string> reports;
  };
  // A refusal gives two messages: the reason, then the details, with the trigger's name and the
  // class of the action.
  const SCase cases[] = {
      {"Door 1", nullptr, "Door 1", {}},
      {"$trigger", CLayerPart::GetStaticClassInfo(), "Switch", {}},
      {"",
       nullptr,
       nullptr,
       {"No LayerPart name specified for action", "  Trigger name:Switch  Action:RecordingTestAction"}},
      {"Nobody",
       nullptr,
       nullptr,
       {"Could not find specified LayerPart", "Target Name:Nobody  Trigger name:Switch  Action:RecordingTestAction"}},
      {"Twin",
       nullptr,
       nullptr,
       {"Multiple entities match name when only one is allowed",
        "Target Name:Twin  Trigger name:Switch  Action:RecordingTestAction"}},
      {"Door 1",
       CActionQueue::GetStaticClassInfo(),
       nullptr,
       {"Found a layerpart of the wrong type (class)",
        "Target Name:Door 1  Target name:Door 1  Trigger name:Switch  Action:RecordingTestAction"}},
  };
  for (const SCase& testCase : cases) {
    SCOPED_TRACE(testCase.text);
    m_game.debugMessages.clear();
    CLayerPart* found = FindSingleTarget(m_layer.get(), testCase.text, m_trigger, m_instigator, nullptr, &action, true,
                                         testCase.required);
    // A string cannot be built from a null pointer, so a missing part is compared as "none" on
    // both sides.
    EXPECT_EQ(found != nullptr ? std::string(found->GetName()) : std::string("none"),
              testCase.found != nullptr ? testCase.found : "none");
    EXPECT_EQ(m_game.debugMessages, testCase.reports);
  }
  m_game.debugMessages.clear();
  EXPECT_EQ(FindSingleTarget(m_layer.get(), "Twin", m_trigger, m_instigator, nullptr, &action, false, nullptr),
            nullptr);
  EXPECT_TRUE(m_game.debugMessages.empty()) << "reports only when asked to show them";
}

TEST_F(TargetNamesTest, ApplyToTargetsWithADelayAppliesTheFirstNowAndQueuesCopies)
{
  CTargetedTestAction action;
  CTargetedTestAction::Applications().clear();
  m_game.SetGameTime(10.0);
  CActionQueue& queue = m_layer->GetRecord().GetActionQueue();
  EXPECT_TRUE(
      CAction::ApplyToTargets(&action, m_layer.get(), "Guard#1-3#", m_trigger, nullptr, m_instigator, 0.5f, nullptr));
  EXPECT_EQ(CTargetedTestAction::AppliedNames(), TNames{"Guard1"});
  ASSERT_EQ(queue.GetItemCount(), 2u);
  const char* expectedTargets[] = {"Guard2", "Guard3"};
  // Guard1 is handled at once, at 10.0. Each further target waits another 0.5 seconds, giving 10.5
  // for Guard2 and 11.0 for Guard3.
  const float expectedTimes[] = {10.5f, 11.0f};
  for (std::uint32_t i = 0; i < 2; ++i) {
    CActionQueueItem* item = queue.GetItem(i);
    EXPECT_FLOAT_EQ(item->GetTimeToExecute(), expectedTimes[i]);
    ASSERT_NE(item->GetTargetPart(), nullptr);
    EXPECT_STREQ(item->GetTargetPart()->GetName(), expectedTargets[i]);
    EXPECT_EQ(item->GetTriggerPart(), m_trigger);
    EXPECT_EQ(item->GetInstigator(), m_instigator);
    EXPECT_NE(item->GetAction(), &action) << "each item holds its own copy";
  }
  // The copies differ from each other too, so no two items share an action object.
  EXPECT_NE(queue.GetItem(0)->GetAction(), queue.GetItem(1)->GetAction());
}

TEST_F(TargetNamesTest, TargetsOfTheWrongClassAreReportedAndSkipped)
{
  CTargetedTestAction action;
  CTargetedTestAction::Applications().clear();
  m_game.debugMessages.clear();
  // Door 1 is not a CActionQueue, so the required class rejects it before the action is applied,
  // and with nothing applied the answer is false.
  EXPECT_FALSE(CAction::ApplyToTargets(&action, m_layer.get(), "Door 1", m_trigger, nullptr, m_instigator, 0.0f,
                                       CActionQueue::GetStaticClassInfo()));
  EXPECT_TRUE(CTargetedTestAction::Applications().empty());
  EXPECT_EQ(m_game.debugMessages,
            (std::vector<std::string>{
                "Tried to use a target of type FreeRangePoly when ActionQueue or better is required.",
                "Target Name:Door 1  Target name:Door 1  Trigger name:Switch  Action:TargetedTestAction"}));
  EXPECT_FALSE(CAction::ApplyToTargets(&action, m_layer.get(), "", m_trigger, nullptr, m_instigator, 0.0f, nullptr));
}

TEST_F(TargetNamesTest, ATargetedActionSucceedsWhenAnyPartDid)
{
  m_layer->AddPart("Fail Door", 900.0f, 300.0f);
  CTargetedTestAction action;
  struct SCase {
    const char* target;
    bool result;
    TNames applied;
  };
  // The test action fails on Fail Door, yet it goes on to Door 2, and that one success makes the
  // whole run succeed. With no part found, nothing is applied and the run fails.
  const SCase cases[] = {
      {"Fail Door", false, {"Fail Door"}},
      {"Fail Door,Door 2", true, {"Fail Door", "Door 2"}},
      {"$trigger", true, {"Switch"}},
      {"Nobody", false, {}},
  };
  for (const SCase& testCase : cases) {
    SCOPED_TRACE(testCase.target);
    CTargetedTestAction::Applications().clear();
    action.SetTarget(testCase.target);
    EXPECT_EQ(CAction::Run(&action, m_layer.get(), m_trigger, nullptr, m_instigator, nullptr, nullptr),
              testCase.result);
    EXPECT_EQ(CTargetedTestAction::AppliedNames(), testCase.applied);
  }
}
} // namespace
