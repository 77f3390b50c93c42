// A player's click on a squad member: the selection it makes, with and
// without Shift and Ctrl, and the members it leaves alone.

#include "game/Orvane.h"

#include "kit/graphics/ModelTestSupport.h"

#include "kit/kernel/KitLayer.h"

#include "entities/EntityAnimated.h"
#include "kernel/DefinitionLists.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "world/LayerGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Drives player selection through clicks and drags, then reads back who holds which member and in
// what order. The fixture sets up a game with net players 1 and 2 and a separate layer that is
// given that game as its context. Tests put members on the layer with AddMember, call
// SelectTeamMember or SelectListForPlayer for a player number, and check the result through
// Selection, FindSelectingPlayer or the player list. The model files must be written before a
// member takes model 1, and the layer is torn down before the game.
class OrvaneSelectionTest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    // A failure here ends SetUp and skips the test body, but TearDown still runs; both pointers
    // are then null, which reset() accepts.
    ASSERT_TRUE(ModelTest::WriteSquadMemberModel());
    m_game = std::make_unique<COrvane>();
    state().AddNetPlayer(1);
    state().AddNetPlayer(2);
    m_layer = std::make_unique<CKitLayer>();
    m_layer->SetGameContext(m_game.get());
  }

  void TearDown() override
  {
    // The layer was handed a raw pointer to the game, so it goes while the game still exists.
    m_layer.reset();
    m_game.reset();
    // The model table lives outside the fixture, so it is emptied here, after the members that
    // used it, and not left filled for the next test.
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  COrvaneSaveData& state() { return m_game->GetOrvaneSaveData(); }

  // The flags argument replaces the default instead of adding to it: passing 0 gives a member
  // without LayerPartVisible that is otherwise like the rest.
  CEntityAnimated* AddMember(const char* name, float x, std::uint32_t flags = LayerPartVisible)
  {
    auto* member = new CEntityAnimated();
    member->ResetProperties();
    member->SetName(name);
    member->SetModel(1);
    member->SetPosition(x, 100.0f);
    member->AssignFlags(LayerPartActive | LayerPartCollideable | LayerPartHasHitPoints | flags);
    // The qualified name calls CLayer's own AddPart even if the kit layer overrides it. EXPECT is
    // used because ASSERT cannot return from a function with a result.
    EXPECT_TRUE(m_layer->CLayer::AddPart(member));
    return member;
  }

  // Keeps the order of the selection, so comparisons with it check order as well as content: {b,
  // a} does not equal {a, b}.
  std::vector<CLayerPart*> Selection(int player)
  {
    std::vector<CLayerPart*> parts;
    for (int i = 0; i < state().GetSelections().GetSelectedCount(player); ++i) {
      parts.push_back(state().GetSelections().GetSelected(i, player));
    }
    return parts;
  }

  std::unique_ptr<COrvane> m_game;
  std::unique_ptr<CKitLayer> m_layer;
};

TEST_F(OrvaneSelectionTest, AClickReplacesTheSelectionAndCtrlToggles)
{
  CEntityAnimated* a = AddMember("A", 100);
  CEntityAnimated* b = AddMember("B", 200);
  m_game->SelectTeamMember(a, false, false, false, false, 0);
  m_game->SelectTeamMember(b, false, false, false, false, 0);
  EXPECT_EQ(Selection(0), std::vector<CLayerPart*>{b});

  m_game->SelectTeamMember(a, false, false, true, false, 0);
  // A joins behind B. The parentheses around the vector keep the comma in its braces from
  // splitting the macro's arguments.
  EXPECT_EQ(Selection(0), (std::vector<CLayerPart*>{b, a})) << "Ctrl adds";
  m_game->SelectTeamMember(b, false, false, true, false, 0);
  EXPECT_EQ(Selection(0), std::vector<CLayerPart*>{a}) << "and takes a selected one out";

  m_game->SelectTeamMember(a, false, false, false, true, 0);
  EXPECT_EQ(Selection(0), std::vector<CLayerPart*>{a}) << "a double click on the only one keeps it";
}

TEST_F(OrvaneSelectionTest, ShiftAddsOnlyOnThePlayersMap)
{
  CEntityAnimated* a = AddMember("A", 100);
  CEntityAnimated* b = AddMember("B", 200);
  // The map the player views, owned by the game.
  auto* viewed = new CKitLayer();
  m_game->AddLayer(viewed);
  m_game->GetPlayerViewTable()->AddPlayer(0);
  // Player 0 now views this map, while A and B stand on the fixture's layer.
  m_game->SetPlayerLayer(viewed, 0);
  auto* near = new CEntityAnimated();
  near->ResetProperties();
  near->SetModel(1);
  near->AssignFlags(LayerPartActive | LayerPartVisible | LayerPartHasHitPoints);
  ASSERT_TRUE(viewed->CLayer::AddPart(near));

  // A plain click takes A although she is not on the viewed map; the map matters for the Shift
  // clicks that follow.
  m_game->SelectTeamMember(a, false, false, false, false, 0);
  m_game->SelectTeamMember(near, false, true, false, false, 0);
  m_game->SelectTeamMember(b, false, true, false, false, 0);
  EXPECT_EQ(Selection(0), (std::vector<CLayerPart*>{a, near})) << "B on another map than the view is left out";
}

TEST_F(OrvaneSelectionTest, MembersThatCannotBeSelectedAreLeftAlone)
{
  CEntityAnimated* mine = AddMember("Mine", 100);
  CEntityAnimated* theirs = AddMember("Theirs", 200);
  CEntityAnimated* hidden = AddMember("Hidden", 300, 0);
  CEntityAnimated* dead = AddMember("Dead", 400);
  dead->TakeDamage(50.0f, GetDamageTypeList()->Find("Unavoidable"), nullptr);
  // Makes sure the damage was enough, since otherwise the loop below would click a living member.
  ASSERT_LE(dead->GetHitPoints(), 0.0f);
  m_game->SelectTeamMember(mine, false, false, false, false, 0);
  m_game->SelectTeamMember(theirs, false, false, false, false, 1);

  // Each of these clicks must leave the selection as it was, neither adding the member nor
  // clearing "Mine".
  for (CLayerPart* member : std::vector<CLayerPart*>{theirs, dead, nullptr}) {
    m_game->SelectTeamMember(member, false, false, false, false, 0);
    EXPECT_EQ(Selection(0), std::vector<CLayerPart*>{mine});
  }
  EXPECT_EQ(Selection(1), std::vector<CLayerPart*>{theirs}) << "another player's member stays with it";
  // Comes last because, unlike the clicks in the loop, it empties the selection that the loop
  // compares with.
  m_game->SelectTeamMember(hidden, false, false, false, false, 0);
  EXPECT_TRUE(Selection(0).empty()) << "the click empties the selection; a hidden member is not selected";
}

// A member one player lets go of, however, is free for the other: a click,
// a Ctrl click or a drag of the other player then takes her.
TEST_F(OrvaneSelectionTest, AMemberTheOtherPlayerLetGoOfIsTakenByAnyOfThePlayersWays)
{
  struct SWay {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. All ways share one
    // signature, and each uses only the member it needs.
    void (*apply)(COrvane& game, CLayerPart* member, CLayerPart* other, int player);
  };
  // The click and the drag drop the held member by selecting another one in her place; the Ctrl
  // click toggles her out and leaves nothing selected.
  const std::vector<SWay> letGo = {
      {"a click on another member", [](COrvane& game, CLayerPart*, CLayerPart* other,
                                       int player) { game.SelectTeamMember(other, true, false, false, true, player); }},
      {"a Ctrl click on her", [](COrvane& game, CLayerPart* member, CLayerPart*,
                                 int player) { game.SelectTeamMember(member, true, false, true, true, player); }},
      {"a drag over another member",
       [](COrvane& game, CLayerPart*, CLayerPart* other, int player) { game.SelectListForPlayer({other}, player); }},
  };
  const std::vector<SWay> take = {
      {"a click", [](COrvane& game, CLayerPart* member, CLayerPart*,
                     int player) { game.SelectTeamMember(member, true, false, false, true, player); }},
      {"a Ctrl click", [](COrvane& game, CLayerPart* member, CLayerPart*,
                          int player) { game.SelectTeamMember(member, true, false, true, true, player); }},
      {"a drag",
       [](COrvane& game, CLayerPart* member, CLayerPart*, int player) { game.SelectListForPlayer({member}, player); }},
  };
  CEntityAnimated* hostsOwn = AddMember("Host's", 100);
  CEntityAnimated* passed = AddMember("Passed", 200);
  CEntityAnimated* clientsNext = AddMember("Client's next", 300);
  for (const SWay& release : letGo) {
    for (const SWay& taking : take) {
      SCOPED_TRACE(std::string("let go by ") + release.name + ", taken by " + taking.name);
      // The same three members serve all nine pairs of ways, so both players start each pair with
      // nothing selected.
      m_game->GetRoles().GetPlayers().ClearSelection(0);
      m_game->GetRoles().GetPlayers().ClearSelection(1);
      m_game->SelectTeamMember(hostsOwn, true, false, false, true, 0);
      m_game->SelectTeamMember(passed, true, false, false, true, 1);
      // The first try runs while player 1 still holds her and must fail; the same call after the
      // release must succeed, so the release is what makes the difference.
      taking.apply(*m_game, passed, nullptr, 0);
      ASSERT_EQ(state().GetSelections().FindSelectingPlayer(passed), 1)
          << "held by the client, she is not the host's to take";

      release.apply(*m_game, passed, clientsNext, 1);
      // -1 means that no player has her selected.
      ASSERT_EQ(state().GetSelections().FindSelectingPlayer(passed), -1) << "the client let go of her";
      taking.apply(*m_game, passed, nullptr, 0);
      EXPECT_EQ(state().GetSelections().FindSelectingPlayer(passed), 0) << "the host took her";
    }
  }
}

TEST_F(OrvaneSelectionTest, TheSelectedMemberLeadsThePlayerCharacters)
{
  CEntityAnimated* a = AddMember("A", 100);
  CEntityAnimated* b = AddMember("B", 200);
  CEntityAnimated* c = AddMember("C", 300);
  CPlayerListHolder& list = m_game->GetPlayerListHolder();
  for (CLayerPart* member : {a, b, c}) {
    list.AddPart(member);
  }
  // C starts at index 2 and trades places with A at index 0, giving C, B, A. Moving C to the front
  // and shifting the others would give C, A, B instead.
  m_game->SelectTeamMember(c, false, false, false, false, 0);
  EXPECT_EQ(list.GetAt(0), c);
  EXPECT_EQ(list.GetAt(1), b);
  EXPECT_EQ(list.GetAt(2), a) << "swapped with the first";
  // The list belongs to the game, which outlives the layer in TearDown, so it is emptied while the
  // members are still there.
  list.Clear();
}
} // namespace
