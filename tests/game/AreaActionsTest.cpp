// The area actions (a child action for every active part of the chosen
// categories inside a radius or touching a polygon) and the two touching
// questions, on a headless map whose parts are 8 x 8 squares.

#include "kit/ai/RecordingTestAction.h"
#include "kit/kernel/KitLayer.h"
#include "kit/kernel/SweepTestParts.h"
#include "kit/missions/KitLiveStateGame.h"
#include "missions/actions/CheckTeamTouchingAction.h"
#include "scripting/actions/logic/CheckTouchingAction.h"
#include "scripting/actions/logic/DoOnAllTouchingPolygonAction.h"
#include "scripting/actions/logic/DoOnAllWithinRadiusAction.h"

#include "kernel/LayerPart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr std::uint32_t kAreaLive = LayerPartActive | LayerPartVisible;
constexpr std::uint32_t kAreaPlayerCategory = 0x1;
constexpr std::uint32_t kAreaEnemyCategory = 0x2;

class AreaActionsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    CRecordingTestAction::ClearRuns();
    m_layer.SetGameContext(&m_game);
    m_centre = m_layer.AddPart("Centre", 300.0f, 300.0f, kAreaLive);
  }

  // A radius action around "Centre" that affects every category and records
  // its three children.
  void PrepareRadius(CDoOnAllWithinRadiusAction& action, float radius, float ratio)
  {
    action.SetCenterName("Centre");
    action.SetAffectedCategories(0);
    action.SetRadius(radius, ratio);
    action.SetActions(new CRecordingTestAction("start"), new CRecordingTestAction("touch"),
                      new CRecordingTestAction("done"));
  }

  // A part whose 8 x 8 box has its corner at the position, as a character's
  // shape moves with it.
  CLayerPart* AddMover(const char* name, float x, float y)
  {
    auto* part = new CShapedPart(name, BoxPolygon(8.0f, 8.0f), x, y);
    part->SetFlagWord(kAreaLive);
    EXPECT_TRUE(m_layer.CLayer::AddPart(part));
    return part;
  }

  bool Run(CAction& action) { return CAction::RunForObject(&action, &m_layer, m_centre, nullptr, m_centre, nullptr); }

  // The run labels, each touch run followed by the name of the part it got.
  static std::vector<std::string> Story()
  {
    std::vector<std::string> story;
    for (const CRecordingTestAction::SRun& run : CRecordingTestAction::Runs()) {
      story.push_back(run.label);
      if (run.label == "touch") {
        story.back() += std::string(" ") + run.instigator->GetName();
      }
    }
    return story;
  }

  CKitLiveStateGame m_game;
  CKitLayer m_layer;
  CLayerPart* m_centre = nullptr;
};

TEST_F(AreaActionsTest, TheRadiusCountsTheVerticalDistanceByTheRatio)
{
  struct SCase {
    float dx;
    float dy;
    bool inside;
  };
  // Radius 100, ratio 0.5: the area reaches 100 to the side and 50 down.
  const SCase cases[] = {
      {90.0f, 0.0f, true}, {0.0f, 45.0f, true}, {0.0f, 60.0f, false}, {101.0f, 0.0f, false}, {-60.0f, -30.0f, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    CRecordingTestAction::ClearRuns();
    CKitLayer layer;
    CLayerPart* centre = layer.AddPart("Centre", 300.0f, 300.0f, kAreaLive);
    CLayerPart* other = layer.AddPart("Other", 300.0f + c.dx, 300.0f + c.dy, kAreaLive);
    CDoOnAllWithinRadiusAction action;
    PrepareRadius(action, 100.0f, 0.5f);
    EXPECT_TRUE(CAction::RunForObject(&action, &layer, centre, nullptr, centre, nullptr));
    bool touched = false;
    for (const CRecordingTestAction::SRun& run : CRecordingTestAction::Runs()) {
      touched = touched || run.instigator == other;
    }
    EXPECT_EQ(touched, c.inside);
  }
}

TEST_F(AreaActionsTest, WhoCountsInsideTheArea)
{
  struct SCase {
    const char* what;
    std::uint32_t affected;
    const char* nameFilter;
    const char* ignored;
    std::vector<std::string> story;
  };
  m_layer.AddPart("Guard", 320.0f, 300.0f, kAreaLive | kAreaPlayerCategory);
  m_layer.AddPart("Guard1", 340.0f, 300.0f, kAreaLive | kAreaPlayerCategory);
  m_layer.AddPart("Enemy", 280.0f, 300.0f, kAreaLive | kAreaEnemyCategory);
  m_layer.AddPart("Asleep", 300.0f, 310.0f, LayerPartVisible | kAreaPlayerCategory);
  m_layer.AddPart("Far", 900.0f, 300.0f, kAreaLive | kAreaPlayerCategory);
  const SCase cases[] = {
      {"players only", kAreaPlayerCategory, "", "", {"start", "touch Guard", "touch Guard1", "done"}},
      {"every category, the centre too",
       0,
       "",
       "",
       {"start", "touch Centre", "touch Enemy", "touch Guard", "touch Guard1", "done"}},
      {"a name filter of any case, whole names only", 0, "guard", "", {"start", "touch Guard", "done"}},
      {"one part ignored", kAreaPlayerCategory, "", "Guard1", {"start", "touch Guard", "done"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    CRecordingTestAction::ClearRuns();
    CDoOnAllWithinRadiusAction action;
    PrepareRadius(action, 100.0f, 0.5f);
    action.SetAffectedCategories(c.affected);
    action.SetNameFilter(c.nameFilter);
    action.SetIgnoreName(c.ignored);
    EXPECT_TRUE(Run(action));
    std::vector<std::string> story = Story();
    // The grid lists parts by cell; what counts is who is touched.
    std::sort(story.begin() + 1, story.end() - 1);
    EXPECT_EQ(story, c.story);
  }
}

TEST_F(AreaActionsTest, TheFrameRunsOnlyWithACentre)
{
  CDoOnAllWithinRadiusAction action;
  PrepareRadius(action, 100.0f, 0.5f);
  action.SetCenterName("Nobody");
  EXPECT_FALSE(Run(action));
  EXPECT_TRUE(Story().empty());

  CDoOnAllWithinRadiusAction withoutTouching;
  withoutTouching.SetCenterName("Centre");
  withoutTouching.SetActions(new CRecordingTestAction("start"), nullptr, new CRecordingTestAction("done"));
  EXPECT_TRUE(Run(withoutTouching));
  EXPECT_EQ(Story(), (std::vector<std::string>{"start", "done"}));
}

// A ratio of 0 gives an area without height: only parts level with the
// centre count, and nothing divides by it.
TEST_F(AreaActionsTest, ARatioOfZeroKeepsOnlyTheCentreLine)
{
  m_layer.AddPart("Level", 350.0f, 300.0f, kAreaLive);
  m_layer.AddPart("Below", 300.0f, 301.0f, kAreaLive);
  CDoOnAllWithinRadiusAction action;
  PrepareRadius(action, 100.0f, 0.0f);
  action.SetIgnoreName("Centre");
  EXPECT_TRUE(Run(action));
  EXPECT_EQ(Story(), (std::vector<std::string>{"start", "touch Level", "done"}));
}

TEST_F(AreaActionsTest, ThePolygonAreaIsTheCentresShape)
{
  // The centre's square reaches from 296 to 304.
  AddMover("Overlapping", 302.0f, 300.0f);
  AddMover("Beside", 305.0f, 300.0f);
  CDoOnAllTouchingPolygonAction action;
  action.SetCenterName("Centre");
  action.SetAffectedCategories(0);
  action.SetIgnoreName("Centre");
  action.SetActions(nullptr, new CRecordingTestAction("touch"), nullptr);
  EXPECT_TRUE(Run(action));
  EXPECT_EQ(Story(), (std::vector<std::string>{"touch Overlapping"}));
}

// The grid's boxes end where the shapes end; a part whose box only meets the
// polygon's edge still touches it, on every side.
TEST_F(AreaActionsTest, APartMeetingThePolygonsEdgeTouchesIt)
{
  AddMover("Right", 304.0f, 300.0f);
  AddMover("Below", 300.0f, 304.0f);
  AddMover("Left", 288.0f, 300.0f);
  AddMover("Above", 300.0f, 288.0f);
  CDoOnAllTouchingPolygonAction action;
  action.SetCenterName("Centre");
  action.SetAffectedCategories(0);
  action.SetIgnoreName("Centre");
  action.SetActions(nullptr, new CRecordingTestAction("touch"), nullptr);
  EXPECT_TRUE(Run(action));
  std::vector<std::string> story = Story();
  std::sort(story.begin(), story.end());
  EXPECT_EQ(story, (std::vector<std::string>{"touch Above", "touch Below", "touch Left", "touch Right"}));
}

TEST_F(AreaActionsTest, TouchingQuestions)
{
  CLayerPart* near = AddMover("Near", 302.0f, 300.0f);
  CLayerPart* away = AddMover("Away", 400.0f, 300.0f);
  CCheckTouchingAction touching;
  touching.SetPolygonName("Centre");
  touching.SetTarget("Near");
  EXPECT_TRUE(Run(touching));
  touching.SetTarget("Away");
  EXPECT_FALSE(Run(touching));
  touching.SetPolygonName("Nobody");
  touching.SetTarget("Near");
  EXPECT_FALSE(Run(touching));

  struct SCase {
    const char* what;
    std::vector<CLayerPart*> team;
    bool answer;
  };
  const SCase cases[] = {
      {"an empty team", {}, true},
      {"every member touching", {near}, true},
      {"one member outside", {near, away}, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_game.state.GetTeam().SetCurrentTeam(c.team);
    CCheckTeamTouchingAction team;
    team.SetTarget("Centre");
    EXPECT_EQ(Run(team), c.answer);
  }
}
} // namespace
