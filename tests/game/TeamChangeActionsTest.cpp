// The team actions that change the squad: the whole team replaced, a member
// added or removed, a member given another model; and what loading them
// loads, so that the change reads nothing from disk while the game runs.

#include "kit/game/KitOrvaneMapGame.h"
#include "kit/missions/KitInterfaceMarkers.h"

#include "entities/EntityCharacter.h"
#include "game/actions/AddToTeamAction.h"
#include "game/actions/RemoveFromTeamAction.h"
#include "game/actions/ReplaceModelAction.h"
#include "game/actions/ReplaceTeamAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Runs squad-changing actions against a small generated world and checks the outcome in the team
// list, the model indexes and the model table. SetUp writes two extra models, fills the model
// table, writes the one map and makes the game. The tests that place members on the field start a
// game first, then hand an action and its target to Run and look for the target with InTeam. The
// remaining ones set up an action by hand and check what it stores or loads.
class TeamChangeActionsTest : public CKitOrvaneMapGame
{
protected:
  void SetUp() override
  {
    CKitOrvaneMapGame::SetUp();
    // Each model file is written before any table names the other, so
    // neither refers to an entry of a table the test replaces.
    for (const char* name : {"Horn", "Beast"}) {
      GetModelTable().SetEntries(nullptr, 0);
      ASSERT_TRUE(Kit::WriteModelOne(name, {{"Idle", 1}}, Kit::kCentredBox, "50"));
    }
    // The order fixes the indexes the tests use as plain numbers: Member is 0, Beast 1 and Horn 2.
    // Reordering the names would break the expected models further down.
    const char* models[] = {"Member", "Beast", "Horn"};
    GetModelTable().SetEntries(models, 3);
    WriteMap("Field", {Marker("Replace Spawn Point", 100, 100)});
    MakeGame();
    Kit::ListInterfaceMarkers();
  }
  CLayer* Field() { return Map(); }
  CEntityOrvaneTeamMember* AddMember(const char* name, float x)
  {
    return CKitOrvaneMapGame::AddMember(*Field(), name, x, 300);
  }
  bool InTeam(const CLayerPart* part)
  {
    // The match is by pointer, so another member of the same name does not count. The list is
    // copied once so that both iterators come from one vector.
    const std::vector<CLayerPart*> team = State().GetCurrentTeam();
    return std::find(team.begin(), team.end(), part) != team.end();
  }
  static bool Run(CAction& action, CLayerPart* target)
  {
    // The layer is taken from the target, which must therefore already stand on one. The target is
    // also the instigator, so an action aimed at $Instigator acts on it.
    return CAction::RunForObject(&action, target->GetLayer(), target, nullptr, target, nullptr);
  }
};

TEST_F(TeamChangeActionsTest, OnlySquadMembersJoinOrLeaveTheTeam)
{
  ASSERT_TRUE(m_game->StartNewGame(0, "Field", "$0,0", nullptr));
  CEntityOrvaneTeamMember* ada = AddMember("Ada", 300);
  auto* stranger = new CEntityCharacter;
  Kit::PlaceFighter(*Field(), stranger, "Stranger", 400, 300, 0);
  CAddToTeamAction add;
  add.ResetProperties();
  CRemoveFromTeamAction remove;
  remove.ResetProperties();
  struct SCase {
    const char* what;
    CAction* action;
    CLayerPart* target;
    bool result;
    bool adaInTeam;
  };
  // The rows share one squad and run in order: Ada joins in the first, is expected to be still
  // there through both refusals, and leaves in the last.
  const SCase cases[] = {
      {"a member joins", &add, ada, true, true},
      {"a stranger is refused", &add, stranger, false, true},
      {"a stranger cannot leave", &remove, stranger, false, true},
      {"the member leaves", &remove, ada, true, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Run(*c.action, c.target), c.result);
    EXPECT_EQ(InTeam(ada), c.adaInTeam);
    EXPECT_FALSE(InTeam(stranger));
  }
}

TEST_F(TeamChangeActionsTest, OutsidePlayTheNewTeamOnlyWaits)
{
  CReplaceTeamAction action;
  action.ResetProperties();
  action.SetTeamList({2, 0});
  CEntityCharacter anyone;
  anyone.ResetProperties();
  // No layer is passed and no game has been started, so the action can only leave the list with
  // the squad as pending. It still reports success, and the order 2, 0 is kept.
  EXPECT_TRUE(CAction::RunForObject(&action, nullptr, nullptr, nullptr, &anyone, nullptr));
  EXPECT_EQ(m_game->GetRoles().GetSquad().GetPendingTeam(), (std::vector<int>{2, 0}));
  EXPECT_TRUE(State().GetCurrentTeam().empty());
}

TEST_F(TeamChangeActionsTest, ReplacingTheTeamSwapsTheMembers)
{
  struct SCase {
    const char* deleteOldTeam;
    bool oldMemberDies;
  };
  for (const SCase& c : {SCase{"0", false}, SCase{"1", true}}) {
    SCOPED_TRACE(c.deleteOldTeam);
    // Each case gets a new game, so the team swapped in by the first does not carry over into the
    // second.
    MakeGame(true);
    m_game->GetRoles().GetSquad().ResetTeam({0});
    ASSERT_TRUE(m_game->StartNewGame(1, "Field", "Replace Spawn Point", nullptr));
    m_game->ActivateGameMode();
    ASSERT_EQ(State().GetCurrentTeam().size(), 1u);
    CLayerPart* ada = State().GetCurrentTeam()[0];
    CReplaceTeamAction action;
    action.ResetProperties();
    // The new team follows the order of this list, not of the roster: 2 gives Cy first, then 1
    // gives Bo.
    action.SetTeamList({2, 1});
    action.SetPropertyFromText("Delete Old Team", c.deleteOldTeam, nullptr);
    EXPECT_TRUE(Run(action, ada));
    const std::vector<CLayerPart*> team = State().GetCurrentTeam();
    ASSERT_EQ(team.size(), 2u);
    EXPECT_STREQ(team[0]->GetName(), "Cy");
    EXPECT_STREQ(team[1]->GetName(), "Bo");
    EXPECT_FALSE(InTeam(ada));
    // The old member leaves the team in both cases; the property decides only whether it is marked
    // for deletion. The mark can be read here because the object still exists after the action.
    EXPECT_EQ((ada->GetFlags() & LayerPartMarkedForDeletion) != 0, c.oldMemberDies);
  }
}

TEST_F(TeamChangeActionsTest, OnlyASquadMemberTakesTheReplacementModel)
{
  ASSERT_TRUE(m_game->StartNewGame(0, "Field", "$0,0", nullptr));
  CEntityOrvaneTeamMember* ada = AddMember("Ada", 300);
  auto* stranger = new CEntityCharacter;
  Kit::PlaceFighter(*Field(), stranger, "Stranger", 400, 300, 0);
  stranger->SetModel(0);
  ada->SetModel(1);
  ada->SetSequence("Idle");
  CReplaceModelAction action;
  action.ResetProperties();
  action.SetPropertyFromText("Target", "$Instigator", nullptr);
  struct SCase {
    const char* what;
    CLayerPart* target;
    const char* replacement;
    bool result;
    int adaModel;
  };
  // Ada starts with model 1 and the rows build on each other: 1 is kept, becomes 2, then returns
  // to 1. The last row names entry 0, yet Ada ends with 1, because that entry means her own model
  // and not the model called Member.
  const SCase cases[] = {
      {"a stranger keeps its model", stranger, "Horn", false, 1},
      {"the member takes the replacement", ada, "Horn", true, 2},
      {"entry 0 gives the member its own model back", ada, "Member", true, 1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    action.SetPropertyFromText("Replacement Model", c.replacement, nullptr);
    EXPECT_EQ(Run(action, c.target), c.result);
    EXPECT_EQ(ada->GetModelIndex(), c.adaModel);
    EXPECT_EQ(stranger->GetModelIndex(), 0);
  }
}

TEST_F(TeamChangeActionsTest, LoadingTheActionsLoadsTheirModels)
{
  CReplaceModelAction model;
  model.ResetProperties();
  model.SetPropertyFromText("Replacement Model", "Horn", nullptr);
  // The model must start out unloaded, or the check after AfterLoad would prove nothing.
  ASSERT_FALSE(GetModelTable().IsItemLoaded(2));
  model.AfterLoad();
  EXPECT_TRUE(GetModelTable().IsItemLoaded(2));

  // An index the roster lacks is skipped.
  CReplaceTeamAction team;
  team.ResetProperties();
  team.SetTeamList({7, 1});
  // Emptying and refilling the table leaves a single entry that is not loaded yet. Index 7 adds
  // nothing, so it is roster member 1 that brings entry 0 in.
  GetModelTable().SetEntries(nullptr, 0);
  const char* models[] = {"Member"};
  GetModelTable().SetEntries(models, 1);
  ASSERT_FALSE(GetModelTable().IsItemLoaded(0));
  team.AfterLoad();
  EXPECT_TRUE(GetModelTable().IsItemLoaded(0));
}
} // namespace
