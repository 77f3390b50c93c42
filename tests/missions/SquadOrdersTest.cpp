// The squad's markers and orders in the live game state, over two player
// records: selection markers and weapon-selection markers, stored selection
// groups, move orders with their ground markers (a refused one's marker
// times out), and a member that dies while selected and walking.

#include "missions/OrvaneSaveData.h"

#include "kit/core/FileTestSupport.h"
#include "kit/graphics/ModelTestSupport.h"
#include "kit/kernel/KitGameContext.h"
#include "kit/kernel/KitLayer.h"
#include "kit/missions/KitInterfaceMarkers.h"
#include "kit/missions/KitPlayerReports.h"
#include "kit/missions/KitRosterMember.h"
#include "kit/world/KitGame.h"

#include "ai/control/PlayerAI.h"
#include "entities/EntityAnimatedClient.h"
#include "entities/EntityWalking.h"
#include "items/CountInventoryItem.h"
#include "items/Inventory.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneEnergyWeaponInventoryItem.h"
#include "items/orvane/OrvaneInventoryItem.h"
#include "kernel/DefinitionLists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
// One update lasts a thirtieth of a second, so 14 steps pass about 0.467 seconds and 16 about
// 0.533. The refused-move test needs those two values to fall on either side of half a second.
constexpr float kStep = 1.0f / 30.0f;

// A weapon that remembers the overload it was given.
class CRecordingWeapon : public COrvaneEnergyWeaponInventoryItem
{
public:
  // Keeps the arguments and does not call the base class, so a test reads exactly what the order
  // handed over, whatever the weapon itself would make of it.
  void SetOverload(bool on, float seconds) override
  {
    overloaded = on;
    overloadTime = seconds;
  }
  // Starts as false, so a weapon that the order passed over can be told from one that was switched
  // on.
  bool overloaded = false;
  float overloadTime = 0.0f;
};

// Models 1 to 4 are the markers, 5 the members (50 hit points); item
// definitions "!None" 0, "Medkit" 1 (overridden by the scanner), "Scanner" 2.
class SquadOrdersTest : public ModelTest::ModelFiles
{
protected:
  // The squad's body model, listed before the interface markers.
  static constexpr int kMemberModel = 1;
  // These are positions in the definition table, not names. They hold as long as SetUp writes just
  // its three definition files; another file could shift them.
  static constexpr int kMedkit = 1;
  static constexpr int kScanner = 2;

  // Builds the world in order of dependence: model files before the model table, definition files
  // before they are loaded, and both before the live state, which looks up its marker sequences as
  // soon as it exists.
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    std::filesystem::create_directories("Cache/Models/Interface");
    for (const char* name : Kit::kInterfaceMarkerModels) {
      ASSERT_TRUE(ModelTest::WriteModelFile(
          name, [](CModel& model) { model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 10.0f)); }));
    }
    // The 50 hit points are what the damage tests count on: 80 damage kills a member outright, and
    // 20 leaves 30 of 50, a health of 0.6. The bounds are a square of 6 by 6 around the position.
    ASSERT_TRUE(ModelTest::WriteModelFile("Member", [](CModel& model) {
      model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 10.0f));
      model.SetPropertyFromText("Hit Points", "50", nullptr);
      model.SetPropertyFromText("Bounds Poly", "-3, -3, 3, -3, 3, 3, -3, 3", nullptr);
    }));
    // The member's model goes into the table before the interface markers are listed, because
    // AddMember sets the model by the fixed index 1.
    ModelTest::SetModelTable({"Member"});
    Kit::ListInterfaceMarkers();
    WriteFile("Damage Types/Unavoidable.txt", "CDamageTypeDefinition\r\n{\r\n\tUnavoidable damage=1\r\n}\r\n");
    m_unavoidable = GetDamageTypeList()->Find("Unavoidable");
    WriteFile("Inventory/Item Definitions/!None.txt", "CInventoryItemDefinition\r\n{\r\n}\r\n");
    // Once both are discovered, a scanner stands for the medkit.
    WriteFile("Inventory/Item Definitions/Medkit.txt",
              "COrvaneInventoryItemDefinition\r\n{\r\n\tOverridden By=Scanner\r\n}\r\n");
    WriteFile("Inventory/Item Definitions/Scanner.txt", "COrvaneInventoryItemDefinition\r\n{\r\n}\r\n");
    ASSERT_EQ(LoadInventoryDefinitions(), 3);
    // The size matters to the refused move: its goal at 3900, 3900 still lies inside the layer, so
    // the refusal comes from the distance and not from the map's edge.
    m_layer = std::make_unique<CKitLayer>(4000, 4000);
    m_layer->SetGameContext(&m_game);
    m_state = std::make_unique<COrvaneSaveData>();
    m_state->GetMarkers().LoadInterfaceSequences();
    // The tests address the two records by their index, 0 and 1, and not by the numbers 10 and 20
    // given here. Other indexes, such as 2, 5 and 7, therefore stand for players that do not
    // exist.
    m_state->AddNetPlayer(10);
    m_state->AddNetPlayer(20);
  }

  // The live state goes before the layer, because its markers are parts of that layer and it still
  // listens to the members. The definition and model tables are global, so they are emptied here
  // lest the next test start with this one's entries.
  void TearDown() override
  {
    m_state.reset();
    m_layer.reset();
    GetInventoryDefinitionTable().DeleteObjects();
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  // A walking member with a player AI, in the team; with a roster index a
  // squad member.
  CEntityWalking* AddMember(const char* name, float x, int rosterIndex = -1)
  {
    // Index 0 already counts as a squad member; the default of -1 gives a plain walker, which is
    // in the team but has no roster index to report health under.
    auto* member = rosterIndex >= 0 ? new TRosterMember<CEntityWalking>(rosterIndex) : new CEntityWalking();
    member->ResetProperties();
    member->SetName(name);
    member->SetModel(kMemberModel);
    member->SetPosition(x, 100.0f);
    member->AssignFlags(LayerPartActive | LayerPartVisible | LayerPartCollideable | LayerPartHasHitPoints);
    // The qualified call runs CLayer's own AddPart, past virtual dispatch and past any function of
    // that name in CKitLayer. A test that deletes a member must first take it out of the layer
    // with RemovePart.
    EXPECT_TRUE(m_layer->CLayer::AddPart(member));
    auto* player = new CPlayerAI;
    player->ResetProperties();
    member->AddAI(player);
    // Members join in the order of the calls, and that order gives each one its bit in the team
    // bar flags: the first is 0x1, the second 0x2.
    m_state->GetTeam().AddToCurrentTeam(member);
    return member;
  }

  // Supplies a plain item for tests that need only its definition. Those that inspect the item
  // afterwards, or need a special class, pass their own to the other overload.
  static void Give(CEntityWalking* member, int definition) { Give(member, definition, new COrvaneInventoryItem); }
  // The item joins the inventory and becomes its current item.
  static void Give(CEntityWalking* member, int definition, CInventoryItem* item)
  {
    // The reset comes before the definition is set, so that it cannot undo it. ASSERT_TRUE needs a
    // void function and leaves only this one on failure; the calling test runs on.
    item->ResetProperties();
    item->SetDefinitionIndex(definition);
    ASSERT_TRUE(member->GetInventory()->AddItem(item));
  }
  // The quantity is set after Give, because Give resets the item's properties and a count set
  // earlier could be lost.
  static void GiveCounted(CEntityWalking* member, int definition, int rounds)
  {
    auto* item = new CCountInventoryItem;
    Give(member, definition, item);
    item->SetQuantity(rounds);
  }

  // Advances the live state alone. No member's own Update is called, so what changes across a
  // step, such as a marker's position or a move's timeout, is the live state's doing.
  void Steps(int count)
  {
    for (int i = 0; i < count; ++i) {
      m_state->Update(kStep);
    }
  }

  // Answers -2 both for a handle without an entity and for an entity of another class, since the
  // cast of a null pointer is null too. That keeps failure apart from -1, which elsewhere in these
  // tests stands for no marker or for every player.
  int MarkerOwner(int handle) const
  {
    const auto* marker =
        dynamic_cast<const CEntityAnimatedClient*>(m_state->GetMarkers().GetTemporaryEntityManager().GetEntity(handle));
    return marker != nullptr ? marker->GetOwnerPlayer() : -2;
  }

  CKitGame m_game;
  std::unique_ptr<CKitLayer> m_layer;
  std::unique_ptr<COrvaneSaveData> m_state;
  int m_unavoidable = 0;
};

TEST_F(SquadOrdersTest, ASelectedMemberGetsAMarkerOfItsPlayerThatFollowsIt)
{
  CEntityWalking* a = AddMember("A", 100);
  m_state->GetSelections().SelectMember(a, true, false, 1);
  const int marker = m_state->GetSelections().GetSelectionMarker(a, 1);
  ASSERT_NE(marker, -1);
  EXPECT_EQ(MarkerOwner(marker), 1);
  // The member is moved by 40 after its marker was made, and the marker is compared after one
  // update. A marker placed just once, at selection, would still stand at the old x.
  a->SetPosition(140.0f, 100.0f);
  Steps(1);
  SFloatPair centre;
  a->GetCenter(centre);
  const CEntityAnimated* shown = m_state->GetMarkers().GetTemporaryEntityManager().GetEntity(marker);
  ASSERT_NE(shown, nullptr);
  SFloatPair at;
  shown->GetPosition(at);
  EXPECT_FLOAT_EQ(at.x, centre.x);
  // The handle is looked up with no step in between: deselecting releases the marker at once and
  // does not wait for the next update.
  m_state->GetSelections().SelectMember(a, false, false, 1);
  EXPECT_EQ(m_state->GetMarkers().GetTemporaryEntityManager().GetEntity(marker), nullptr) << "released with the entry";
}

TEST_F(SquadOrdersTest, SelectMembersSkipsWhatAnotherPlayerHasSelected)
{
  CEntityWalking* a = AddMember("A", 100);
  CEntityWalking* b = AddMember("B", 200);
  m_state->GetSelections().SelectMember(a, true, false, 0);
  // Player 1 asks for both, but player 0 already holds A, so the call gives player 1 only B.
  // Nobody is taken over from another player.
  m_state->GetSelections().SelectMembers({a, b}, true, false, 1);
  EXPECT_EQ(m_state->GetSelections().FindSelectingPlayer(a), 0);
  EXPECT_EQ(m_state->GetSelections().FindSelectingPlayer(b), 1);
  // B joined the team second, so its flag is 1 << 1 = 0x2. A's bit 0x1 is absent because the flags
  // sent to player 1 cover that player's own selection.
  EXPECT_EQ(m_state->GetSelections().GetSentTeamBarFlags(1).selected, 0x2);
  EXPECT_EQ(m_state->GetSelections().FindSelectingPlayerMember(1), b);
  // With -1 the search is not tied to one player, and it finds A, which player 0 has selected.
  EXPECT_EQ(m_state->GetSelections().FindSelectingPlayerMember(-1), a);
}

// Each change of selection or highlight is followed by one step before the weapon markers are
// checked, as the live state's update is what brings them in line.
TEST_F(SquadOrdersTest, WeaponMarkersShowOnlyWithTwoSelectedOnHoldersOfTheHighlightItem)
{
  CEntityWalking* a = AddMember("A", 100);
  CEntityWalking* b = AddMember("B", 200);
  Give(a, kScanner);
  // An added item becomes the current one, so A carries both items with the medkit in hand, while
  // B has just the scanner. The two highlights below tell these cases apart.
  Give(a, kMedkit);
  Give(b, kScanner);
  // This highlight is about carrying the item: A has a medkit and gets the marker, B has none. The
  // marker still waits until a second member is selected.
  m_state->GetMarkers().SetHighlightItem(kMedkit);
  m_state->GetSelections().SelectMember(a, true, false, 0);
  Steps(1);
  EXPECT_EQ(m_state->GetSelections().GetSelectionWeaponMarker(a, 0), -1) << "one member selected";
  m_state->GetSelections().SelectMember(b, true, false, 0);
  Steps(1);
  EXPECT_NE(m_state->GetSelections().GetSelectionWeaponMarker(a, 0), -1);
  EXPECT_EQ(m_state->GetSelections().GetSelectionWeaponMarker(b, 0), -1);
  // Without the first highlight, the second asks for the current item.
  m_state->GetMarkers().SetHighlightItem(-1);
  // A does carry a scanner, yet gets no marker, because this highlight compares the current item.
  // B's scanner is its current item, so the marker changes over to B.
  m_state->GetMarkers().SetHighlightItemClass(kScanner);
  Steps(1);
  EXPECT_EQ(m_state->GetSelections().GetSelectionWeaponMarker(a, 0), -1) << "its current item is the medkit";
  EXPECT_NE(m_state->GetSelections().GetSelectionWeaponMarker(b, 0), -1);
  m_state->GetSelections().SelectMember(a, false, false, 0);
  Steps(1);
  EXPECT_EQ(m_state->GetSelections().GetSelectionWeaponMarker(b, 0), -1) << "one member selected again";
}

TEST_F(SquadOrdersTest, TwoMembersWalkToTheFirstOnesPointEachWithItsMarker)
{
  CEntityWalking* a = AddMember("A", 100);
  CEntityWalking* b = AddMember("B", 200);
  m_state->GetSelections().SelectMember(a, true, false, 0);
  m_state->GetSelections().SelectMember(b, true, false, 0);
  // The two points differ so that the markers show whose counts. The first selected member's
  // point, 300, 300, becomes the goal for both, and B's 900, 900 is ignored.
  a->SetTargetingPoint({300.0f, 300.0f});
  b->SetTargetingPoint({900.0f, 900.0f});
  m_state->GetOrders().MoveSelectionTo(0);
  const int markerA = m_state->GetOrders().GetMoveMarker(a);
  const int markerB = m_state->GetOrders().GetMoveMarker(b);
  ASSERT_NE(markerA, -1);
  ASSERT_NE(markerB, -1);
  // Both markers stand on the same spot, but each member has its own handle, so the end of one
  // move need not take away the other's marker.
  EXPECT_NE(markerA, markerB);
  for (int marker : {markerA, markerB}) {
    const CEntityAnimated* shown = m_state->GetMarkers().GetTemporaryEntityManager().GetEntity(marker);
    ASSERT_NE(shown, nullptr);
    SFloatPair at;
    shown->GetPosition(at);
    EXPECT_FLOAT_EQ(at.x, 300.0f);
    EXPECT_FLOAT_EQ(at.y, 300.0f);
  }
  // A timeout of -1 means that the entry does not run out. The 30 steps that follow last a full
  // second, twice the half second after which a refused move would be gone.
  EXPECT_EQ(m_state->GetOrders().GetMoveList().GetEntry(0).GetTimeout(), -1.0f);
  Steps(30);
  EXPECT_EQ(m_state->GetOrders().GetMoveMarker(a), markerA) << "an accepted move keeps its marker";
}

TEST_F(SquadOrdersTest, ARefusedMovesMarkerGoesAfterHalfASecond)
{
  CEntityWalking* a = AddMember("A", 100);
  // Beyond the reach of a planned walk.
  m_state->GetOrders().MoveSelectedTo(a, {3900.0f, 3900.0f});
  ASSERT_EQ(m_state->GetOrders().GetMoveList().GetCount(), 1u);
  EXPECT_FLOAT_EQ(m_state->GetOrders().GetMoveList().GetEntry(0).GetTimeout(), 0.5f);
  EXPECT_NE(m_state->GetOrders().GetMoveMarker(a), -1);
  // After 14 steps about 0.467 of the 0.5 seconds have passed and the entry is still there; two
  // more make 0.533 and it is gone. Step 15 falls on the limit itself, where rounding would
  // decide, so it is not checked.
  Steps(14);
  EXPECT_EQ(m_state->GetOrders().GetMoveList().GetCount(), 1u);
  Steps(2);
  EXPECT_EQ(m_state->GetOrders().GetMoveList().GetCount(), 0u);
  // A was never selected, so the move's marker is the one marker this test asks for, and it is
  // looked up in the pool's first slot.
  EXPECT_EQ(m_state->GetMarkers().GetTemporaryEntityManager().GetEntity(0), nullptr);
}

TEST_F(SquadOrdersTest, AGroupIsStoredAndRecalled)
{
  CEntityWalking* a = AddMember("A", 100);
  CEntityWalking* b = AddMember("B", 200);
  CEntityWalking* c = AddMember("C", 300);
  m_state->GetSelections().SelectMember(a, true, false, 1);
  m_state->GetSelections().SelectMember(c, true, false, 1);
  EXPECT_EQ(m_state->GetSelections().StoreSelectionGroup(2, 1), 3);
  ASSERT_EQ(m_state->GetNetPlayer(1)->GetSelectionGroupCount(), 3u) << "groups 0 and 1 made empty";
  m_state->GetSelections().ClearSelection(1);
  // B is selected before the recall to show that a recall replaces the selection: afterwards the
  // count is 2, for A and C, and B is out.
  m_state->GetSelections().SelectMember(b, true, false, 1);
  // Only members on the player's map are selected again.
  CKitGameContext views;
  views.activeLayer = m_layer.get();
  // The layer's context is swapped for one whose active layer the test can choose, since the
  // recall compares each member's layer with it.
  m_layer->SetGameContext(&views);
  m_state->GetSelections().RecallSelectionGroup(2, 1);
  EXPECT_EQ(m_state->GetSelections().GetSelectedCount(1), 2);
  EXPECT_TRUE(m_state->GetSelections().IsSelected(a, 1));
  EXPECT_TRUE(m_state->GetSelections().IsSelected(c, 1));
  EXPECT_FALSE(m_state->GetSelections().IsSelected(b, 1));
  // A group the player lacks changes nothing.
  m_state->GetSelections().RecallSelectionGroup(7, 1);
  m_state->GetSelections().RecallSelectionGroup(0, 5);
  EXPECT_EQ(m_state->GetSelections().GetSelectedCount(1), 2);
  CKitLayer elsewhere;
  views.activeLayer = &elsewhere;
  // The recall still clears the old selection although no member qualifies, so the count drops
  // from 2 to 0. That differs from a missing group, which leaves the selection alone.
  m_state->GetSelections().RecallSelectionGroup(2, 1);
  EXPECT_EQ(m_state->GetSelections().GetSelectedCount(1), 0) << "the group's members stand on another map";
  // The views context is a local of this test, while the layer lives on until TearDown; without
  // this line the layer would keep a pointer to an object that is gone.
  m_layer->SetGameContext(&m_game);
}

TEST_F(SquadOrdersTest, AMemberThatDiesWhileSelectedAndWalkingLeavesBoth)
{
  CEntityWalking* a = AddMember("A", 100);
  m_state->SelectMemberAndSend(a, true, false, 1);
  a->SetTargetingPoint({300.0f, 300.0f});
  m_state->GetOrders().MoveSelectionTo(1);
  ASSERT_EQ(m_state->GetOrders().GetMoveList().GetCount(), 1u);
  // The count is taken after the selection was sent once, so that the check below sees just the
  // one further send that the death causes.
  const int sends = m_state->GetSelections().GetSentTeamBarFlags(1).sends;

  // 80 damage exceeds the 50 hit points. No step follows, so the selection, the move and the
  // markers must be let go within the call itself, by the news of the death.
  a->TakeDamage(80.0f, m_unavoidable, nullptr);
  ASSERT_FALSE(a->IsAlive());
  EXPECT_FALSE(m_state->GetSelections().IsSelected(a, 1));
  EXPECT_EQ(m_state->GetSelections().GetSentTeamBarFlags(1).sends, sends + 1) << "the selection is sent again";
  EXPECT_EQ(m_state->GetOrders().GetMoveList().GetCount(), 0u);
  for (int i = 0; i < m_state->GetMarkers().GetTemporaryEntityManager().GetCount(); ++i) {
    EXPECT_EQ(m_state->GetMarkers().GetTemporaryEntityManager().GetEntity(i), nullptr) << "every marker released";
  }
  // Death leaves the member in its team slot; only the deletion of the object turns that slot into
  // null. Code that walks the team must therefore expect both dead members and null entries.
  ASSERT_EQ(m_state->GetCurrentTeam().size(), 1u);
  EXPECT_EQ(m_state->GetCurrentTeam()[0], a) << "until the object goes";
  m_layer->RemovePart(a);
  delete a;
  EXPECT_EQ(m_state->GetCurrentTeam()[0], nullptr);
}

TEST_F(SquadOrdersTest, LeavingTheTeamLeavesTheSelectionAndTheMoves)
{
  CEntityWalking* a = AddMember("A", 100);
  CEntityWalking* b = AddMember("B", 200);
  // AddMember has already put A in the team, so this second call must change nothing: the size
  // stays at 2.
  m_state->GetTeam().AddToCurrentTeam(a);
  ASSERT_EQ(m_state->GetCurrentTeam().size(), 2u) << "a member joins once";
  m_state->GetSelections().SelectMember(a, true, false, 0);
  m_state->GetOrders().MoveSelectedTo(a, {300.0f, 100.0f});
  m_state->GetTeam().RemoveFromCurrentTeam(a);
  EXPECT_EQ(m_state->GetCurrentTeam(), (std::vector<CLayerPart*>{b}));
  EXPECT_FALSE(m_state->GetSelections().IsSelected(a, 0));
  EXPECT_EQ(m_state->GetOrders().GetMoveList().GetCount(), 0u);
  // A has left the team before it is deleted, so the list still holds just B. Had the team gone on
  // listening, the deletion could have touched a list that A is no longer in.
  m_layer->RemovePart(a);
  delete a;
  EXPECT_EQ(m_state->GetCurrentTeam(), (std::vector<CLayerPart*>{b})) << "no longer listened to";
}

TEST_F(SquadOrdersTest, TheTeamBarAndMoveStateButtonsHearOfTheSelection)
{
  CKitPlayerReports reports;
  m_state->SetPlayerReports(&reports);
  AddMember("A", 100);
  CEntityWalking* b = AddMember("B", 200);
  // B is the second member, so its bit is 2, and the third argument being true puts the same bit
  // in the second number: TeamBar(2,2). The move state follows each team bar line.
  m_state->SelectMemberAndSend(b, true, true, 1);
  m_state->GetOrders().SetSelectedMovementMode(0, 1);
  // Player 7 does not exist, so this adds no line. The two MoveState lines in a row come from the
  // selection and from the call for player 1 above.
  m_state->GetOrders().SetSelectedMovementMode(0, 7);
  // A player of -1 sends to both records in turn. Player 0 has nobody selected and gets
  // TeamBar(0,0); player 1 gets TeamBar(2,0), as the second argument is now false.
  m_state->GetSelections().SendSelection(nullptr, false, -1);
  EXPECT_EQ(reports.lines,
            (std::vector<std::string>{"TeamBar(2,2) to 1", "MoveState to 1", "MoveState to 1", "TeamBar(0,0) to 0",
                                      "MoveState to 0", "TeamBar(2,0) to 1", "MoveState to 1"}));
  // The reports object ends with this test, but the live state lasts until TearDown, so its
  // pointer is taken back first.
  m_state->SetPlayerReports(nullptr);
}

TEST_F(SquadOrdersTest, EverySquadMembersHealthGoesToEveryPlayerQuietly)
{
  CKitPlayerReports reports;
  // Called with no reports attached and an empty team, it must simply do nothing.
  m_state->GetTeam().SendTeamHealth();
  m_state->SetPlayerReports(&reports);
  CEntityWalking* hurt = AddMember("Hurt", 100, 3);
  AddMember("Not a squad member", 200);
  CEntityWalking* gone = AddMember("Gone", 300, 4);
  AddMember("Well", 400, 5);
  // 20 of 50 hit points are lost, so the line for roster index 3 reads 30 / 50 = 0.6. The damage
  // itself sends nothing: the list below has only the lines of SendTeamHealth.
  hurt->TakeDamage(20.0f, m_unavoidable, nullptr);
  m_layer->RemovePart(gone);
  // Deleting this member leaves a null slot in the team, which the sending must step over, just as
  // it skips the walker that has no roster index.
  delete gone;
  m_state->GetTeam().SendTeamHealth();
  EXPECT_EQ(reports.lines, (std::vector<std::string>{"Damage(3," + std::to_string(0.6f) + ",quiet) to -1",
                                                     "Damage(5," + std::to_string(1.0f) + ",quiet) to -1"}));
  m_state->SetPlayerReports(nullptr);
}

TEST_F(SquadOrdersTest, MarkersLeaveAndJoinLayersWithTheirPart)
{
  CEntityWalking* a = AddMember("A", 100);
  CEntityWalking* b = AddMember("B", 200);
  CEntityWalking* idle = AddMember("Idle", 300);
  Give(a, kMedkit);
  Give(b, kMedkit);
  m_state->GetMarkers().SetHighlightItem(kMedkit);
  m_state->GetSelections().SelectMember(a, true, false, 1);
  m_state->GetSelections().SelectMember(b, true, false, 1);
  m_state->GetOrders().MoveSelectedTo(a, {300.0f, 300.0f});
  // The step is needed for the weapon marker, which exists only once the update has seen two
  // selected members and the highlight. A then has three markers, one of each kind.
  Steps(1);
  const std::vector<int> markers = {m_state->GetSelections().GetSelectionMarker(a, 1),
                                    m_state->GetSelections().GetSelectionWeaponMarker(a, 1),
                                    m_state->GetOrders().GetMoveMarker(a)};
  const CTemporaryEntityManager& pool = m_state->GetMarkers().GetTemporaryEntityManager();
  for (int marker : markers) {
    ASSERT_NE(pool.GetEntity(marker), nullptr);
    ASSERT_EQ(pool.GetEntity(marker)->GetLayer(), m_layer.get());
  }
  m_state->GetMarkers().RemoveMarkersFromLayer(a, m_layer.get());
  // The idle member is in the team but has no markers, so neither this call nor the later
  // AddMarkersToLayer for it may change anything.
  m_state->GetMarkers().RemoveMarkersFromLayer(idle, m_layer.get());
  for (int marker : markers) {
    // The entities stay in the pool under the same handles and merely have no layer, which is how
    // they can be put into another one below.
    EXPECT_EQ(pool.GetEntity(marker)->GetLayer(), nullptr);
  }
  EXPECT_EQ(pool.GetEntity(m_state->GetSelections().GetSelectionMarker(b, 1))->GetLayer(), m_layer.get())
      << "another part's";
  CKitLayer next(1000, 1000);
  m_state->GetMarkers().AddMarkersToLayer(a, &next);
  m_state->GetMarkers().AddMarkersToLayer(idle, &next);
  for (int marker : markers) {
    EXPECT_EQ(pool.GetEntity(marker)->GetLayer(), &next);
  }
  // The layer named next is a local and ends with the test, before the live state does, so the
  // markers must be off it by then.
  m_state->GetMarkers().RemoveMarkersFromLayer(a, &next);
}

TEST_F(SquadOrdersTest, AnAlertIsForgottenWhenItsCharacterDiesOrGoes)
{
  CEntityWalking* first = AddMember("First", 100);
  // This character is not in the team, so its alert has to end through the alert's own listening
  // and not through the team's.
  auto* second = new CEntityWalking();
  second->ResetProperties();
  second->SetModel(kMemberModel);
  second->AssignFlags(LayerPartActive | LayerPartHasHitPoints);
  ASSERT_TRUE(m_layer->CLayer::AddPart(second));
  m_state->GetAlertsAndVision().SetCurrentAlert(first, -1);
  EXPECT_EQ(m_state->GetAlertsAndVision().GetCurrentAlert(0), first);
  EXPECT_EQ(m_state->GetAlertsAndVision().GetCurrentAlert(1), first);
  EXPECT_EQ(m_state->GetAlertsAndVision().GetCurrentAlert(2), nullptr) << "no such player";
  m_state->GetAlertsAndVision().SetCurrentAlert(second, 1);
  EXPECT_EQ(m_state->GetAlertsAndVision().GetCurrentAlert(1), second);
  // First dies while it is player 0's alert and second is player 1's. Only player 0's entry is
  // cleared, which shows that the entries are independent.
  first->TakeDamage(80.0f, m_unavoidable, nullptr);
  EXPECT_EQ(m_state->GetAlertsAndVision().GetCurrentAlert(0), nullptr) << "died";
  EXPECT_EQ(m_state->GetAlertsAndVision().GetCurrentAlert(1), second);
  // Second is now the alert of both players, so its deletion has to clear two entries that point
  // to the same character.
  m_state->GetAlertsAndVision().SetCurrentAlert(second, 0);
  m_layer->RemovePart(second);
  delete second;
  EXPECT_EQ(m_state->GetAlertsAndVision().GetCurrentAlert(0), nullptr) << "gone, for each player it alerted";
  EXPECT_EQ(m_state->GetAlertsAndVision().GetCurrentAlert(1), nullptr);
  m_state->GetAlertsAndVision().SetCurrentAlert(first, 0);
  m_state->GetAlertsAndVision().ClearCurrentAlert(-1);
  EXPECT_EQ(m_state->GetAlertsAndVision().GetCurrentAlert(0), nullptr);
  m_layer->RemovePart(first);
  delete first;
  EXPECT_EQ(m_state->GetCurrentTeam()[0], nullptr) << "the team's listening is kept, the alert's let go";
}

TEST_F(SquadOrdersTest, TheMemberWithAnItemPrefersOneWithRoundsLeft)
{
  CEntityWalking* empty = AddMember("Empty", 100);
  CEntityWalking* stocked = AddMember("Stocked", 200);
  CEntityWalking* carrier = AddMember("Carrier", 300);
  // Empty comes first in the team with a medkit of 0 rounds and stocked second with 2, so the
  // preference for rounds has to win over the team order.
  GiveCounted(empty, kMedkit, 0);
  GiveCounted(stocked, kMedkit, 2);
  Give(stocked, kScanner);
  GiveCounted(carrier, kMedkit, 0);
  Give(carrier, kScanner);
  for (CEntityWalking* member : {empty, stocked, carrier}) {
    m_state->GetSelections().SelectMember(member, true, false, 0);
  }
  struct SCase {
    int definition;
    CLayerPart* current;
    CLayerPart* anywhere;
  };
  // Stocked's and carrier's current items are their scanners.
  const std::vector<SCase> cases = {
      {kMedkit, empty, stocked}, {kScanner, stocked, stocked}, {0, nullptr, nullptr}, {-1, nullptr, nullptr}};
  for (const SCase& row : cases) {
    EXPECT_EQ(m_state->GetSelectedItems().FindMemberWithItem(row.definition, 0), row.current) << row.definition;
    EXPECT_EQ(m_state->GetSelectedItems().FindTeamMemberWithItem(row.definition, 0), row.anywhere) << row.definition;
  }
  EXPECT_EQ(m_state->GetSelectedItems().FindMemberWithItem(kMedkit, 1), nullptr) << "player 1 has nobody selected";
  // Once discovered, the scanner stands for the medkit.
  m_state->GetDiscovery().ResetDiscoveredItems();
  m_state->GetDiscovery().SetItemDiscovered(kMedkit, true);
  m_state->GetDiscovery().SetItemDiscovered(kScanner, true);
  EXPECT_EQ(m_state->GetSelectedItems().FindMemberWithItem(kMedkit, 0), stocked);
}

TEST_F(SquadOrdersTest, TheSelectionTakesACurrentItemWeaponSettingAndOverload)
{
  CEntityWalking* armed = AddMember("Armed", 100);
  CEntityWalking* unarmed = AddMember("Unarmed", 200);
  CEntityWalking* other = AddMember("Not selected", 300);
  auto* weapon = new CRecordingWeapon;
  Give(armed, kScanner, weapon);
  // The medkit is added last and so becomes the current item, which leaves the order below
  // something to change: it has to switch back to the weapon at index 0.
  Give(armed, kMedkit);
  Give(unarmed, kMedkit);
  auto* otherWeapon = new CRecordingWeapon;
  Give(other, kScanner, otherWeapon);
  m_state->GetSelections().SelectMember(armed, true, false, 0);
  m_state->GetSelections().SelectMember(unarmed, true, false, 0);

  m_state->GetSelectedItems().SetSelectedCurrentItem(kScanner, 0);
  EXPECT_EQ(armed->GetInventory()->GetItem(armed->GetInventory()->GetCurrentIndex()), weapon);
  EXPECT_EQ(unarmed->GetInventory()->GetCurrentIndex(), 0) << "keeps its own without a scanner";
  // A definition of -1 names no item and leaves the current one as it is, rather than emptying the
  // member's hands.
  m_state->GetSelectedItems().SetSelectedCurrentItem(-1, 0);
  EXPECT_EQ(armed->GetInventory()->GetItem(armed->GetInventory()->GetCurrentIndex()), weapon);

  // Both settings go to the current item of each selected member. Armed has the weapon in hand by
  // now; unarmed holds a medkit, which takes no weapon setting and has to be passed over.
  m_state->GetSelectedItems().SetSelectedWeaponSetting(0, 0);
  m_state->GetSelectedItems().SetSelectedOverload(true, 10.0f, 0);
  EXPECT_EQ(weapon->GetWeaponSetting(), 0);
  EXPECT_TRUE(weapon->overloaded);
  EXPECT_FLOAT_EQ(weapon->overloadTime, 10.0f);
  // The unselected member's weapon still has the setting 1 it was reset to, so the 0 read from the
  // first weapon is the order's work and not a default.
  EXPECT_EQ(otherWeapon->GetWeaponSetting(), 1);
  EXPECT_FALSE(otherWeapon->overloaded);
  m_state->GetSelectedItems().SetSelectedOverload(false, 0.0f, 0);
  EXPECT_FALSE(weapon->overloaded);
}
} // namespace
