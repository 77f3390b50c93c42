// The scripted moves between maps: a part keeping its offset from the part
// that triggered the move, the team moved by polygon or by selection, a
// group by name, an action run on another loaded map, and destination maps
// loaded with the action. Moves to another map wait in the game's queue.

#include "kit/game/KitOrvaneMapGame.h"

#include "game/actions/OrvaneRelocateAction.h"
#include "game/actions/OrvaneRelocateGroupAction.h"
#include "game/actions/OrvaneRelocateTeamAction.h"
#include "kit/ai/RecordingTestAction.h"
#include "kit/kernel/SweepTestParts.h"
#include "scripting/actions/view/OtherMapAction.h"
#include "world/LayerHolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Starts a game on the map Field, with a second map, Annex, that is written but not loaded. Most
// tests run an action directly, then look at the relocation queue instead of letting the moves
// happen; only the offset test applies them.
class RelocationActionsTest : public CKitOrvaneMapGame
{
protected:
  void SetUp() override
  {
    CKitOrvaneMapGame::SetUp();
    CRecordingTestAction::ClearRuns();
    WriteMap("Field", {Marker("Gate", 100, 100)});
    WriteMap("Annex", {Marker("Dock", 50, 60)});
    MakeGame();
    ASSERT_TRUE(m_game->StartNewGame(0, "Field", "$0,0", nullptr));
    State().AddNetPlayer(0);
  }
  CLayer* Field() { return Map(); }
  // Ada and Bo on the field, Cy on the annex; all three form the team.
  void MakeTeam()
  {
    CLayer* annex = m_game->LoadLayer("Annex", nullptr);
    ASSERT_NE(annex, nullptr);
    // The loaded map must be added to the game before the team uses it; LoadLayer alone is not
    // enough for the tests here.
    m_game->AddLayer(annex);
    // The order matters: the cases name members by index, 0 for Ada, 1 for Bo and 2 for Cy.
    m_team = {AddMember(*Field(), "Ada", 300, 300), AddMember(*Field(), "Bo", 500, 300),
              AddMember(*annex, "Cy", 300, 300)};
    State().GetTeam().SetCurrentTeam({m_team.begin(), m_team.end()});
  }
  // Keeps the order of the queue, so comparing with a list checks the sequence of the moves as
  // well as their parts.
  std::vector<CLayerPart*> QueuedParts() const
  {
    std::vector<CLayerPart*> parts;
    for (const COrvaneRelocations::SRelocation& record : m_game->GetRoles().GetRelocations().GetQueue()) {
      parts.push_back(record.part);
    }
    return parts;
  }
  // Runs the action as a script would, with a part that triggered it and an instigator; the
  // remaining arguments stay null.
  bool Run(CAction& action, CLayer* layer, CLayerPart* triggerPart, CLayerPart* instigator)
  {
    return CAction::RunForObject(&action, layer, triggerPart, nullptr, instigator, nullptr);
  }
  int LayerCount() { return m_game->GetLayerHolder().GetCount(); }

  std::vector<CEntityOrvaneTeamMember*> m_team;
};

TEST_F(RelocationActionsTest, ARelocatedPartKeepsItsOffsetFromTheTrigger)
{
  struct SCase {
    const char* relative;
    float expectedX;
  };
  // The target stands 40 to the right of the trigger and Dock is at x 50, so a relative move ends
  // at 50 + 40 = 90 and a plain one at 50. Both parts share y 200, so y is Dock's 60 either way.
  const SCase cases[] = {{"1", 90.0f}, {"0", 50.0f}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.relative);
    CEntityOrvaneTeamMember* trigger = AddMember(*Field(), "Trigger", 200, 200);
    CEntityOrvaneTeamMember* target = AddMember(*Field(), "Target", 240, 200);
    COrvaneRelocateAction action;
    action.ResetProperties();
    action.SetPropertyFromText("New Map Name", "Annex", nullptr);
    action.SetPropertyFromText("New Location", "Dock", nullptr);
    action.SetPropertyFromText("Relative Position", c.relative, nullptr);
    // The instigator is the part that moves; the trigger only supplies the point the offset is
    // measured from.
    EXPECT_TRUE(Run(action, Field(), trigger, target));
    EXPECT_EQ(target->GetLayer(), Field()) << "the move waits for the game's update";
    ASSERT_EQ(QueuedParts(), std::vector<CLayerPart*>{target});
    // Applying also empties the queue, which the next case needs, as it expects its own target
    // alone.
    m_game->ApplyRelocations();
    ASSERT_NE(target->GetLayer(), nullptr);
    EXPECT_STREQ(target->GetLayer()->GetPartialFileName(), "Annex");
    EXPECT_FLOAT_EQ(CentreOf(target).x, c.expectedX);
    EXPECT_FLOAT_EQ(CentreOf(target).y, 60.0f);
  }
}

TEST_F(RelocationActionsTest, TheTeamMovesByPolygonOnlyWhenSomeoneTouchesIt)
{
  MakeTeam();
  // Ada touches the pad; Cy stands at the same place on the other map.
  auto* pad = new CShapedPart("Pad", BoxPolygon(100.0f, 100.0f), 280.0f, 280.0f);
  ASSERT_TRUE(Field()->AddPart(pad));
  auto* empty = new CShapedPart("Empty", BoxPolygon(20.0f, 20.0f), 50.0f, 400.0f);
  ASSERT_TRUE(Field()->AddPart(empty));
  struct SCase {
    const char* polygon;
    bool result;
    std::vector<CLayerPart*> queued;
  };
  // Bo, at x 500, is clear of the 100 wide pad, and Cy is on another map. A polygon nobody touches
  // and a name that matches no part give the same answer: false, with nothing queued.
  const SCase cases[] = {
      {"Pad", true, {m_team[0]}},
      {"Empty", false, {}},
      {"Nowhere", false, {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.polygon);
    COrvaneRelocateTeamAction action;
    action.ResetProperties();
    action.SetPropertyFromText("New Map Name", "Annex", nullptr);
    action.SetPropertyFromText("Touching Poly", c.polygon, nullptr);
    EXPECT_EQ(Run(action, Field(), nullptr, nullptr), c.result);
    EXPECT_EQ(QueuedParts(), c.queued);
    // Queuing a null part leaves the queue empty. Without it Ada, queued by the first case, would
    // still be there when the second expects nothing.
    m_game->GetRoles().GetRelocations().Queue(nullptr, nullptr, SIntPair{0, 0}, nullptr, false);
  }
}

TEST_F(RelocationActionsTest, WithoutAPolygonTheSwitchesChooseTheMembers)
{
  MakeTeam();
  struct SCase {
    const char* what;
    const char* onlyOnThisMap;
    const char* onlySelected;
    std::vector<int> selected;
    std::vector<int> queued;
  };
  // Members are queued in team order, not in the order of selection: selecting 2 and then 0 still
  // queues 0 and then 2. The destination is Field itself, so members already on the target map are
  // queued too.
  const SCase cases[] = {
      {"defaults: the selected ones from any map", "0", "1", {2, 0}, {0, 2}},
      {"defaults with nobody selected", "0", "1", {}, {}},
      {"selected and on this map", "1", "1", {0, 2}, {0}},
      {"everyone on this map", "1", "0", {}, {0, 1}},
      {"everyone", "0", "0", {}, {0, 1, 2}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (int index : c.selected) {
      State().GetSelections().SelectMember(m_team[index], true, false, 0);
    }
    COrvaneRelocateTeamAction action;
    action.ResetProperties();
    action.SetPropertyFromText("New Map Name", "Field", nullptr);
    action.SetPropertyFromText("New Location", "Gate", nullptr);
    action.SetPropertyFromText("Only on this map", c.onlyOnThisMap, nullptr);
    action.SetPropertyFromText("Only Relocated Selected Members", c.onlySelected, nullptr);
    // Unlike the polygon form, this succeeds even when nobody qualifies, as in the second case.
    EXPECT_TRUE(Run(action, Field(), nullptr, nullptr));
    std::vector<CLayerPart*> expected;
    for (int index : c.queued) {
      expected.push_back(m_team[index]);
    }
    EXPECT_EQ(QueuedParts(), expected);
    m_game->GetRoles().GetRelocations().Queue(nullptr, nullptr, SIntPair{0, 0}, nullptr, false);
    // The selection outlives the action, so it is undone here; otherwise members would stay
    // selected in the cases that follow.
    for (int index : c.selected) {
      State().GetSelections().SelectMember(m_team[index], false, false, 0);
    }
  }
}

TEST_F(RelocationActionsTest, AGroupMovesByItsNameWhateverItsCase)
{
  MakeTeam();
  m_team[0]->SetGroupName("ALPHA");
  m_team[2]->SetGroupName("Alpha");
  m_team[1]->SetGroupName("Beta");
  struct SCase {
    const char* group;
    bool result;
    std::vector<CLayerPart*> queued;
  };
  // Ada and Cy match although they are on different maps and their names differ in case. An empty
  // name matches nobody and fails just like an unknown one.
  const SCase cases[] = {
      {"alpha", true, {m_team[0], m_team[2]}},
      {"Gamma", false, {}},
      {"", false, {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.group);
    COrvaneRelocateGroupAction action;
    action.ResetProperties();
    action.SetPropertyFromText("New Map Name", "Annex", nullptr);
    action.SetPropertyFromText("New Location", "Dock", nullptr);
    action.SetPropertyFromText("Group Name", c.group, nullptr);
    EXPECT_EQ(Run(action, Field(), nullptr, nullptr), c.result);
    EXPECT_EQ(QueuedParts(), c.queued);
    m_game->GetRoles().GetRelocations().Queue(nullptr, nullptr, SIntPair{0, 0}, nullptr, false);
  }
}

TEST_F(RelocationActionsTest, TheOtherMapActionRunsOnlyOnALoadedMap)
{
  CEntityOrvaneTeamMember* ada = AddMember(*Field(), "Ada", 300, 300);
  COtherMapAction action;
  action.ResetProperties();
  // The child is set to answer false, so the true expected further down can only come from the
  // outer action.
  auto* child = new CRecordingTestAction("there", false);
  action.SetAction(child);
  action.SetPropertyFromText("Other Map Name", "Annex", nullptr);
  EXPECT_FALSE(Run(action, Field(), ada, ada));
  EXPECT_TRUE(CRecordingTestAction::Runs().empty());
  EXPECT_EQ(m_game->FindLayerByFileName("Annex"), nullptr) << "the map is not loaded for the action";

  // Now the map is loaded and added by hand, and the same action, unchanged, finds it.
  CLayer* annex = m_game->LoadLayer("Annex", nullptr);
  ASSERT_NE(annex, nullptr);
  m_game->AddLayer(annex);
  EXPECT_TRUE(Run(action, Field(), ada, ada)) << "whatever the child answers";
  ASSERT_EQ(CRecordingTestAction::Runs().size(), 1u);
  // The child gets the other map as its layer, while the instigator is still Ada, who never left
  // Field.
  EXPECT_EQ(CRecordingTestAction::Runs()[0].layer, annex);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].instigator, ada);
  EXPECT_EQ(CRecordingTestAction::Runs()[0].triggerAI, nullptr);

  // Annex is still loaded at this point, so the failure comes from the empty name alone.
  action.SetPropertyFromText("Other Map Name", "", nullptr);
  EXPECT_FALSE(Run(action, Field(), ada, ada));
}

// Reading an action that moves parts to another map loads that map at once;
// a name that is missing or reaches outside the maps' folder loads nothing.
TEST_F(RelocationActionsTest, TheDestinationMapIsLoadedWithTheAction)
{
  struct SCase {
    const char* mapName;
    bool loaded;
  };
  const SCase cases[] = {{"Annex", true}, {"Missing", false}, {"../Levels/Annex", false}, {"", false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.mapName);
    // Counted anew for each row, because the Annex loaded by the first row stays in the game.
    const int before = LayerCount();
    COrvaneRelocateGroupAction action;
    action.ResetProperties();
    action.SetPropertyFromText("New Map Name", c.mapName, nullptr);
    // Called by hand in place of reading the action from a file; the map is loaded here, without
    // the action being run.
    action.AfterLoad();
    EXPECT_EQ(LayerCount(), before + (c.loaded ? 1 : 0));
    if (c.loaded) {
      EXPECT_NE(m_game->FindLayerByFileName(c.mapName), nullptr);
      action.AfterLoad();
      EXPECT_EQ(LayerCount(), before + 1) << "a loaded map is not loaded twice";
    }
  }
}
} // namespace
