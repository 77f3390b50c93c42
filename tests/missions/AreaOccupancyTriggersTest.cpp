// Area occupancy triggers: any-touching with its delays, every-touching with
// its checks ten times a second, team-touching against the current team.

#include "kit/missions/TriggerTestSupport.h"

#include "scripting/triggers/AnyTouchingOvalTriggerAI.h"
#include "scripting/triggers/AnyTouchingPolygonTriggerAI.h"
#include "scripting/triggers/EveryTouchingOvalTriggerAI.h"
#include "scripting/triggers/TeamTouchingPolygonTriggerAI.h"

namespace
{
using namespace TriggerTest;

// Adds a zone part at (300, 300) as the triggers' owner. The triggers are local objects that the
// tests update by hand with this owner, so time passes for them only in those calls. Parts a few
// units from the centre count as inside; (100, 100) is well outside.
class AreaOccupancy : public CTriggerWorld
{
protected:
  void SetUp() override
  {
    CTriggerWorld::SetUp();
    m_owner = m_layer->AddPart("Zone", 300.0f, 300.0f);
  }

  // The labels of the recorded actions in the order they ran, which is how the tests check both
  // count and sequence.
  static std::vector<std::string> Labels() { return CRecordingTestAction::RunLabels(); }

  CFreeRangePoly* m_owner = nullptr;
};

TEST_F(AreaOccupancy, AnyTouchingCountsItsDelaysDownByTheSteps)
{
  CAnyTouchingOvalTriggerAI any;
  any.ResetProperties();
  any.SetTriggeredBy(kPlayer);
  any.SetEnterAction(new CRecordingTestAction("Enter"), 2.0f);
  any.SetExitAction(new CRecordingTestAction("Exit"), 0.0f);
  CFreeRangePoly* member = m_layer->AddPart("Member", 100.0f, 100.0f, kLive | kPlayer);
  double time = 4.5;
  // Moves the game clock and the trigger's own step by the same amount, so the two never disagree.
  auto step = [&](double seconds) {
    time += seconds;
    m_game.SetGameTime(time);
    any.Update(m_owner, static_cast<float>(seconds));
  };
  step(0.5);
  member->MoveCenterTo(305.0f, 300.0f);
  step(0.5); // 5.5: occupied, enter scheduled
  EXPECT_TRUE(any.IsAnythingTouching());
  EXPECT_EQ(any.GetInstigator(), member);
  // The step that schedules an action does not count towards its delay: the full 2.0 is still
  // there.
  EXPECT_FLOAT_EQ(any.GetCountdown(), 2.0f);
  // Three steps bring the countdown from 2.0 to 0.5, so nothing has run yet; the fourth brings it
  // to 0.
  for (int i = 0; i < 3; ++i) {
    step(0.5); // 6.0 to 7.0
  }
  EXPECT_TRUE(Labels().empty());
  step(0.5); // 7.5: two seconds counted down
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Enter"}));
  EXPECT_EQ(CRecordingTestAction::Runs()[0].instigator, member);
  // Running the action clears both the schedule and the remembered instigator.
  EXPECT_EQ(any.GetScheduledAction(), nullptr);
  EXPECT_EQ(any.GetInstigator(), nullptr);

  // Left before the enter delay ran out: only the exit runs.
  CRecordingTestAction::ClearRuns();
  member->MoveCenterTo(100.0f, 100.0f);
  step(0.5); // exit scheduled, delay 0
  EXPECT_TRUE(Labels().empty()) << "a delay of 0 means the next step";
  member->MoveCenterTo(305.0f, 300.0f);
  step(0.5); // the exit runs, then the enter is scheduled
  member->MoveCenterTo(100.0f, 100.0f);
  step(0.5); // the exit replaces the pending enter
  // A step of its own is needed, since an exit with delay 0 runs one step after it is scheduled.
  // In clock times: exit scheduled at 8.0, run at 8.5 with the enter scheduled, enter replaced at
  // 9.0, second exit run at 9.5.
  step(0.5);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Exit", "Exit"}));
  EXPECT_EQ(CRecordingTestAction::Runs()[1].instigator, nullptr) << "the exit runs without an instigator";
}

TEST_F(AreaOccupancy, AnyTouchingWithoutCategoriesStillRunsWhatWasScheduled)
{
  CAnyTouchingPolygonTriggerAI any;
  any.ResetProperties();
  any.SetTriggeredBy(kPlayer);
  any.SetEnterAction(new CRecordingTestAction("Enter"), 1.0f);
  CFreeRangePoly* member = m_layer->AddPart("Member", 304.0f, 300.0f, kLive | kPlayer);
  any.Update(m_owner, 0.1f);
  EXPECT_TRUE(any.IsAnythingTouching());
  // Turned off only once the enter action is pending, which separates the countdown from the
  // detection.
  any.SetTriggeredBy(0);
  member->MoveCenterTo(100.0f, 100.0f);
  // A delay of 1.0 takes ten steps of 0.1; the eleventh leaves room for float rounding.
  for (int i = 0; i < 11; ++i) {
    any.Update(m_owner, 0.1f);
  }
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Enter"}));
  EXPECT_TRUE(any.IsAnythingTouching()) << "no detection without categories";
}

TEST_F(AreaOccupancy, AnyTouchingDropsADeletedInstigator)
{
  CAnyTouchingOvalTriggerAI any;
  any.ResetProperties();
  any.SetTriggeredBy(kPlayer);
  any.SetEnterAction(new CRecordingTestAction("Enter"), 1.0f);
  CFreeRangePoly* member = m_layer->AddPart("Member", 300.0f, 300.0f, kLive | kPlayer);
  any.Update(m_owner, 0.1f);
  ASSERT_EQ(any.GetInstigator(), member);
  // No update follows: the deletion itself must clear the pointer, or it would dangle.
  m_layer->RemoveAndDeletePart(member);
  EXPECT_EQ(any.GetInstigator(), nullptr);
}

TEST_F(AreaOccupancy, EveryTouchingRunsOncePerPartExitsFirstAtMostTenTimesASecond)
{
  CEveryTouchingOvalTriggerAI every;
  every.ResetProperties();
  every.SetTriggeredBy(kPlayer);
  every.SetEnterAction(new CRecordingTestAction("Enter"));
  every.SetExitAction(new CRecordingTestAction("Exit"));
  CFreeRangePoly* a = m_layer->AddPart("A", 295.0f, 300.0f, kLive | kPlayer);
  CFreeRangePoly* b = m_layer->AddPart("B", 305.0f, 300.0f, kLive | kPlayer);
  m_layer->AddPart("Enemy", 300.0f, 302.0f, kLive | kEnemy);

  every.Update(m_owner, 0.05f);
  EXPECT_TRUE(Labels().empty()) << "the first check is 0.1 s away";
  // 0.05 + 0.05 reaches the 0.1 interval, so the first check happens here. The enemy is inside too
  // but not in the category, which leaves two entries.
  every.Update(m_owner, 0.05f);
  ASSERT_EQ(Labels(), (std::vector<std::string>{"Enter", "Enter"}));
  ASSERT_EQ(every.GetTouchingCount(), 2u);
  // Matched against the trigger's own list, so the test does not prescribe whether A or B comes
  // first.
  EXPECT_EQ(CRecordingTestAction::Runs()[0].instigator, every.GetTouching(0));
  EXPECT_EQ(CRecordingTestAction::Runs()[1].instigator, every.GetTouching(1));

  // Out and back within one check interval: nothing.
  CRecordingTestAction::ClearRuns();
  a->MoveCenterTo(100.0f, 100.0f);
  // Two steps of 0.04 make 0.08, still short of a check, so the trigger never sees that A was
  // away.
  every.Update(m_owner, 0.04f);
  a->MoveCenterTo(295.0f, 300.0f);
  every.Update(m_owner, 0.04f);
  EXPECT_TRUE(Labels().empty());

  // One leaves as another arrives: the exit comes first.
  every.Update(m_owner, 0.1f);
  CFreeRangePoly* c = m_layer->AddPart("C", 300.0f, 295.0f, kLive | kPlayer);
  b->MoveCenterTo(100.0f, 100.0f);
  // Five intervals fit into this step, yet only one check runs, and the time to the next starts
  // again at the full 0.1 instead of carrying the excess over.
  every.Update(m_owner, 0.5f);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Exit", "Enter"}));
  EXPECT_EQ(CRecordingTestAction::Runs()[0].instigator, b);
  EXPECT_EQ(CRecordingTestAction::Runs()[1].instigator, c);
  EXPECT_FLOAT_EQ(every.GetCheckTime(), 0.1f);

  // A deleted part leaves the list without an exit action.
  CRecordingTestAction::ClearRuns();
  m_layer->RemoveAndDeletePart(c);
  // Only A is left: B went out by the check, C by its deletion.
  EXPECT_EQ(every.GetTouchingCount(), 1u);
  every.Update(m_owner, 0.1f);
  EXPECT_TRUE(Labels().empty());
}

TEST_F(AreaOccupancy, TeamTouchingWaitsForTheWholeTeam)
{
  CFreeRangePoly* one = m_layer->AddPart("One", 298.0f, 300.0f, kLive | kPlayer);
  CFreeRangePoly* two = m_layer->AddPart("Two", 302.0f, 300.0f, kLive | kPlayer);
  CFreeRangePoly* three = m_layer->AddPart("Three", 100.0f, 100.0f, kLive | kPlayer);
  m_game.saveData.GetTeam().SetCurrentTeam({one, two, three});
  {
    CTeamTouchingPolygonTriggerAI team;
    team.ResetProperties();
    team.SetAction(new CRecordingTestAction("All In"));
    // Two of the three members are inside, which is not enough.
    team.Update(m_owner, 0.1f);
    EXPECT_TRUE(Labels().empty());
    three->MoveCenterTo(300.0f, 302.0f);
    team.Update(m_owner, 0.1f);
    // The team is still complete on this second step, so a single label shows that the trigger has
    // used itself up.
    team.Update(m_owner, 0.1f);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"All In"})) << "once by default";
    EXPECT_FALSE(team.CanStillBeTriggered());
    // The zone itself is passed as instigator, since no single member set the trigger off.
    EXPECT_EQ(CRecordingTestAction::Runs()[0].instigator, m_owner);
    EXPECT_FALSE(team.AllowCollision(m_owner, one, nullptr));

    // A player-category part that is no member counts as well.
    CRecordingTestAction::ClearRuns();
    // One and Two stay inside and the stranger takes Three's place: three touching parts against a
    // team of three. The trigger compares numbers, not identities.
    three->MoveCenterTo(100.0f, 100.0f);
    m_layer->AddPart("Stranger", 300.0f, 298.0f, kLive | kPlayer);
    CTeamTouchingPolygonTriggerAI again;
    again.ResetProperties();
    again.SetTriggerOnlyOnce(false);
    // The false makes the action report failure, and with the once-only setting off it must run on
    // both steps all the same.
    again.SetAction(new CRecordingTestAction("Counted", false));
    again.Update(m_owner, 0.1f);
    again.Update(m_owner, 0.1f);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Counted", "Counted"})) << "every matching step, success or not";
  }
}

TEST_F(AreaOccupancy, TeamTouchingFiresAtOnceForAnEmptyTeam)
{
  // No team was set, so the number needed is 0 and the first update already meets it with nobody
  // in the zone.
  CTeamTouchingPolygonTriggerAI team;
  team.ResetProperties();
  team.SetAction(new CRecordingTestAction("Empty"));
  team.Update(m_owner, 0.1f);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Empty"}));
}

} // namespace
