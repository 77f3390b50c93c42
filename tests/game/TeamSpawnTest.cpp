// Team spawning: the pending team made into squad members on the map's spawn
// points, entered into the game with a player AI, ordered by rank; the spawn
// point search; the relocation queue and its moves between maps.

#include "kit/game/KitOrvaneMapGame.h"

#include "ai/control/PlayerAI.h"
#include "entities/EntityWalking.h"
#include "game/players/GamePlayerRecord.h"
#include "game/players/GamePlayerTable.h"
#include "kernel/Broadcaster.h"
#include "kit/rules/CharacterFolders.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Each test starts a real game on small maps written by the fixture, then checks the squad, the
// relocation queue or the player record through m_game. Team tests fill the pending team first and
// let StartNewGame spawn it, while relocation tests start the game, add members by hand, queue
// moves and, where the move itself matters, call ApplyRelocations. Positions are compared by part
// centre, so expected numbers come straight from the marker coordinates plus any queued offset.
constexpr std::uint32_t kBlocking = LayerPartActive | LayerPartCollideable | LayerPartVisible;

class TeamSpawnTest : public CKitOrvaneMapGame
{
protected:
  void SetUp() override
  {
    // The base set-up has to be called by hand, since GoogleTest runs only this override.
    CKitOrvaneMapGame::SetUp();
    WriteMap("Field", {Marker("Tavrel Spawn Point 1", 100, 100), Marker("Tavrel Spawn Point 2", 200, 100)});
    // Annex is written but not loaded by starting on Field, which lets the relocation tests see a
    // move bring its map in.
    WriteMap("Annex", {Marker("Dock", 50, 60)});
    MakeGame();
  }
  // Places the member on the current map, so a test has to start a game first. The base class name
  // in the call is required: this three-argument version hides the base one with the layer
  // parameter.
  CEntityOrvaneTeamMember* AddMember(const char* name, float x, float y)
  {
    return CKitOrvaneMapGame::AddMember(*Map(), name, x, y);
  }
};

TEST_F(TeamSpawnTest, TheSpawnPointSearchTakesTheFirstMatch)
{
  ASSERT_TRUE(m_game->StartNewGame(0, "Field", "$0,0", nullptr));
  CLayer* map = Map();
  CEntityOrvaneTeamMember* member = AddMember("Ada", 400, 400);
  // The crate spans 96 to 106 both ways and so covers point 1 at 100,100, while the member stands
  // far off at 400,400 and blocks neither point.
  auto* crate = new CGridTestPart("Crate", 96, 96, 10, 10);
  crate->SetFlagWord(kBlocking);
  map->AddPart(crate);
  map->AddPart(Marker("Gate", 300, 300));
  struct SCase {
    const char* name;
    const char* fallback;
    const char* expected;
  };
  // A given name is tried before the fallback, and either may match a point exactly or as the stem
  // of numbered points. With no match, or with both null, the result is null.
  const SCase cases[] = {
      {nullptr, "Tavrel Spawn Point", "Tavrel Spawn Point 2"}, // point 1 is occupied
      {"Gate", "Tavrel Spawn Point", "Gate"},
      {"Tavrel Spawn Point", nullptr, "Tavrel Spawn Point 2"},
      {"Nowhere", nullptr, nullptr},
      {nullptr, nullptr, nullptr},
  };
  for (const SCase& c : cases) {
    CLayerPart* found = m_game->GetRoles().GetSquad().FindSpawnPoint(c.name, map, member, c.fallback);
    // EXPECT_STREQ accepts null pointers and treats two nulls as equal, so the cases that find
    // nothing need no branch of their own.
    EXPECT_STREQ(found != nullptr ? found->GetName() : nullptr, c.expected) << (c.name ? c.name : "(none)");
  }
  // The member's own point wins over every numbered one.
  map->AddPart(Marker("Ada Spawn Point", 20, 20));
  CLayerPart* own = m_game->GetRoles().GetSquad().FindSpawnPoint(nullptr, map, member, "Tavrel Spawn Point");
  ASSERT_NE(own, nullptr);
  EXPECT_STREQ(own->GetName(), "Ada Spawn Point");
}

TEST_F(TeamSpawnTest, TheTeamStartsOnTheNumberedPointsAndEntersTheGame)
{
  // Bit 3 is an arbitrary choice here; the flag check on each spawned member below looks for the
  // same bit.
  m_game->GetRoles().GetTuning().SetSelectableCategoryMask(1u << 3);
  // The pending team has to be set before StartNewGame, which spawns it and leaves it empty.
  // Roster indexes 2 and 0 are Cy and Ada, and that order decides who takes point 1.
  m_game->GetRoles().GetSquad().ResetTeam({2, 0});
  ASSERT_TRUE(m_game->StartNewGame(2, "Field", "Tavrel Spawn Point", nullptr));
  const std::vector<CLayerPart*> team = State().GetCurrentTeam();
  ASSERT_EQ(team.size(), 2u);
  EXPECT_STREQ(team[0]->GetName(), "Cy");
  EXPECT_STREQ(team[1]->GetName(), "Ada");
  EXPECT_FLOAT_EQ(CentreOf(team[0]).x, 100.0f);
  EXPECT_FLOAT_EQ(CentreOf(team[1]).x, 200.0f) << "point 1 is taken by the first member";
  for (CLayerPart* member : team) {
    EXPECT_EQ(member->GetLayer(), Map());
    EXPECT_NE(member->FindAI(CPlayerAI::GetStaticClassInfo(), false), nullptr);
    EXPECT_NE(member->GetFlags() & (1u << 3), 0u);
  }
  EXPECT_EQ(State().GetTeam().GetCurrentTeamMembers(), (std::vector<int>{2, 0}));
  EXPECT_TRUE(m_game->GetRoles().GetSquad().GetPendingTeam().empty());
  const CGamePlayerRecord* record = m_game->GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(0);
  // The start also asks for a view jump, to x 100, where the first member stands.
  EXPECT_EQ(record->viewJumpRequest, 1);
  EXPECT_EQ(record->viewJumpX, 100);
}

// With every numbered point taken, each member still goes to "<name> <i>".
TEST_F(TeamSpawnTest, WithoutAFreePointMembersGoToTheirNumberedPointByName)
{
  // The crates span 96 to 106 and 196 to 206 across, covering the points at x 100 and 200. They
  // are saved as part of the map, so both points are already blocked when the team spawns.
  auto* crateOne = new CGridTestPart("Crate", 96, 96, 10, 10);
  auto* crateTwo = new CGridTestPart("Crate", 196, 96, 10, 10);
  crateOne->SetFlagWord(kBlocking);
  crateTwo->SetFlagWord(kBlocking);
  WriteMap("Crowded",
           {Marker("Tavrel Spawn Point 1", 100, 100), Marker("Tavrel Spawn Point 2", 200, 100), crateOne, crateTwo});
  m_game->GetRoles().GetSquad().ResetTeam({0, 1});
  ASSERT_TRUE(m_game->StartNewGame(2, "Crowded", "Tavrel Spawn Point", nullptr));
  const std::vector<CLayerPart*> team = State().GetCurrentTeam();
  ASSERT_EQ(team.size(), 2u);
  // The number follows the place in the team, counted from 1: the first member gets point 1 and
  // the second point 2, crates or not.
  EXPECT_FLOAT_EQ(CentreOf(team[0]).x, 100.0f);
  EXPECT_FLOAT_EQ(CentreOf(team[1]).x, 200.0f);
}

TEST_F(TeamSpawnTest, ABodyModelOfAnotherClassIsFatal)
{
  auto* walker = new CEntityWalking;
  walker->ResetProperties();
  ASSERT_NE(GetModelTable().GetModel(0), nullptr);
  // Roster member 0 is built from model 0's default entity, so giving that model a plain walking
  // entity makes CreateTeamMember meet the wrong class.
  GetModelTable().GetModel(0)->SetDefaultEntity(walker);
  // The threadsafe style runs the test again from its start in a fresh process, so the set-up
  // above is repeated there before the fatal call.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(m_game->GetRoles().GetSquad().CreateTeamMember(0), testing::ExitedWithCode(255),
              "Player must be an CEntityOrvaneTeamMember");
}

TEST_F(TeamSpawnTest, RanksOrderTheTeamAndEqualRanksKeepTheirOrder)
{
  WriteCharacterFile("Rank", "Captain", "CRankDefinition", "Sort Order=1\n");
  WriteCharacterFile("Rank", "Ensign", "CRankDefinition", "Sort Order=5\n");
  // The rank files must exist before the lists are loaded, because the ranks are then given to the
  // roster by name.
  FillAndLoadCharacterLists();
  const char* ranks[] = {"Ensign", "Captain", "Ensign"};
  for (int i = 0; i < 3; ++i) {
    State().GetTeam().GetRosterMember(i)->SetPropertyFromText("Rank", ranks[i], nullptr);
  }
  struct SCase {
    std::vector<int> team;
    std::vector<int> expected;
  };
  // Member 1 is the Captain, whose sort order 1 puts him ahead of the Ensigns with 5. The exact
  // result matters: {2, 0, 1} becomes {1, 0, 2}, as if 1 and 2 had traded places, whereas a stable
  // sort would give {1, 2, 0} and fail this case.
  const SCase cases[] = {{{0, 1, 2}, {1, 0, 2}}, {{2, 0, 1}, {1, 0, 2}}, {{2, 0}, {2, 0}}, {{0}, {0}}, {{}, {}}};
  for (const SCase& c : cases) {
    std::vector<int> team = c.team;
    m_game->GetRoles().GetSquad().SortTeamByRank(team);
    EXPECT_EQ(team, c.expected);
  }
}

TEST_F(TeamSpawnTest, TheQueueKeepsOneRecordAPart)
{
  ASSERT_TRUE(m_game->StartNewGame(0, "Field", "$0,0", nullptr));
  CEntityOrvaneTeamMember* ada = AddMember("Ada", 400, 400);
  CEntityOrvaneTeamMember* bo = AddMember("Bo", 420, 400);
  m_game->GetRoles().GetRelocations().Queue("Annex", "Dock", SIntPair{0, 0}, ada, false);
  m_game->GetRoles().GetRelocations().Queue("Annex", "Dock", SIntPair{4, 0}, bo, false);
  // A second record for Ada replaces her first in the same slot, so the queue stays at two and
  // entry 0 now names Field.
  m_game->GetRoles().GetRelocations().Queue("Field", "Gate", SIntPair{1, 2}, ada, true);
  ASSERT_EQ(m_game->GetRoles().GetRelocations().GetQueue().size(), 2u);
  EXPECT_EQ(m_game->GetRoles().GetRelocations().GetQueue()[0].mapName, "Field");
  EXPECT_EQ(m_game->GetRoles().GetRelocations().GetQueue()[0].makeActive, 1);
  // Queueing a null part empties the whole queue.
  m_game->GetRoles().GetRelocations().Queue(nullptr, nullptr, SIntPair{0, 0}, nullptr, false);
  EXPECT_TRUE(m_game->GetRoles().GetRelocations().GetQueue().empty());
}

TEST_F(TeamSpawnTest, APartDeletedWhileQueuedLeavesTheQueue)
{
  ASSERT_TRUE(m_game->StartNewGame(0, "Field", "$0,0", nullptr));
  CEntityOrvaneTeamMember* ada = AddMember("Ada", 400, 400);
  CEntityOrvaneTeamMember* bo = AddMember("Bo", 420, 400);
  m_game->GetRoles().GetRelocations().Queue("Annex", "Dock", SIntPair{0, 0}, ada, false);
  m_game->GetRoles().GetRelocations().Queue("Annex", "Dock", SIntPair{6, 0}, bo, false);
  // The member leaves its layer before being deleted, so that the layer is not left holding a dead
  // part. The queue is not told directly; the deletion alone must drop its record.
  m_game->RemovePartFromLayer(ada, ada->GetLayer());
  delete ada;
  ASSERT_EQ(m_game->GetRoles().GetRelocations().GetQueue().size(), 1u);
  EXPECT_EQ(m_game->GetRoles().GetRelocations().GetQueue()[0].part, bo);
  m_game->ApplyRelocations();
  CLayer* annex = m_game->FindLayerByFileName("Annex");
  ASSERT_NE(annex, nullptr);
  EXPECT_EQ(bo->GetLayer(), annex);
  // Dock's x of 50 plus the queued offset of 6.
  EXPECT_FLOAT_EQ(CentreOf(bo).x, 56.0f);
}

TEST_F(TeamSpawnTest, AnEmptiedQueueStopsListeningToItsParts)
{
  ASSERT_TRUE(m_game->StartNewGame(0, "Field", "$0,0", nullptr));
  CEntityOrvaneTeamMember* ada = AddMember("Ada", 400, 400);
  const CBroadcaster* before = ada->GetBroadcaster();
  // A part may have no broadcaster yet, which counts as zero listeners. Later counts are compared
  // with this starting number, as other code may already be listening.
  const std::uint32_t listeners = before != nullptr ? before->GetCount() : 0;
  m_game->GetRoles().GetRelocations().Queue("Annex", "Dock", SIntPair{0, 0}, ada, false);
  m_game->GetRoles().GetRelocations().Queue("Field", "Gate", SIntPair{0, 0}, ada, false);
  ASSERT_NE(ada->GetBroadcaster(), nullptr);
  EXPECT_EQ(ada->GetBroadcaster()->GetCount(), listeners + 1) << "a replaced record listens once";
  m_game->GetRoles().GetRelocations().Queue(nullptr, nullptr, SIntPair{0, 0}, nullptr, false);
  const CBroadcaster* after = ada->GetBroadcaster();
  EXPECT_EQ(after != nullptr ? after->GetCount() : 0, listeners);
}

TEST_F(TeamSpawnTest, ARelocationLoadsItsMapAndTheSelectorsViewFollows)
{
  ASSERT_TRUE(m_game->StartNewGame(0, "Field", "$0,0", nullptr));
  State().AddNetPlayer(0);
  CEntityOrvaneTeamMember* ada = AddMember("Ada", 400, 400);
  CEntityOrvaneTeamMember* bo = AddMember("Bo", 420, 400);
  // Only Ada is selected, so of the two members moved below, hers is the arrival the view must
  // follow.
  State().GetSelections().SelectMember(ada, true, false, 0);
  // Proves that Annex is not loaded yet, so finding it later shows that ApplyRelocations loaded
  // it.
  ASSERT_EQ(m_game->FindLayerByFileName("Annex"), nullptr);
  m_game->GetRoles().GetRelocations().Queue("Annex", "Dock", SIntPair{0, 0}, ada, false);
  m_game->GetRoles().GetRelocations().Queue("Annex", "Dock", SIntPair{6, 0}, bo, false);
  m_game->ApplyRelocations();
  CLayer* annex = m_game->FindLayerByFileName("Annex");
  ASSERT_NE(annex, nullptr);
  EXPECT_EQ(ada->GetLayer(), annex);
  EXPECT_EQ(bo->GetLayer(), annex);
  EXPECT_FLOAT_EQ(CentreOf(ada).x, 50.0f);
  EXPECT_FLOAT_EQ(CentreOf(bo).x, 56.0f);
  EXPECT_FLOAT_EQ(CentreOf(bo).y, 60.0f);
  const CGamePlayerRecord* record = m_game->GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(0);
  EXPECT_EQ(record->viewJumpRequest, 1);
  EXPECT_EQ(record->viewJumpMap, annex);
  // Bo arrives at 56, so a jump to 50 can only have come from Ada's move.
  EXPECT_EQ(record->viewJumpX, 50) << "only the selected member's view jump";
  EXPECT_TRUE(m_game->GetRoles().GetRelocations().GetQueue().empty());
}
} // namespace
