// The players' selections in the live game state: one player's selection at
// a time holds a member, the team bar is sent the selected positions, and a
// selected part that dies or goes leaves the selection.

#include "missions/OrvaneSaveData.h"

#include "kit/graphics/ModelTestSupport.h"

#include "kit/kernel/KitLayer.h"
#include "kit/kernel/MessageSpyAI.h"
#include "kit/world/KitGame.h"

#include "entities/EntityAnimated.h"
#include "entities/EntityCharacter.h"
#include "kernel/DefinitionLists.h"
#include "kernel/messages/SelectMessage.h"
#include "kit/core/ObjectTestHelpers.h"
#include "missions/MissionObjectiveManager.h"
#include "scripting/screenplay/GameScriptManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Two players take part: the ids 10 and 20 are what RemoveNetPlayer takes, while the selection
// calls take the indices 0 and 1. Members belong to the layer and the state merely refers to them,
// so a test that deletes one has to take it out of the layer first.
class SelectionTest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    // The base comes first because the model and the damage type are written as files. The damage
    // type is on disk before Find asks for it, since its index is what the tests pass to
    // TakeDamage.
    ModelTest::ModelFiles::SetUp();
    ASSERT_TRUE(ModelTest::WriteSquadMemberModel());
    WriteFile("Damage Types/Unavoidable.txt", "CDamageTypeDefinition\r\n{\r\n\tUnavoidable damage=1\r\n}\r\n");
    m_unavoidable = GetDamageTypeList()->Find("Unavoidable");
    m_layer = std::make_unique<CKitLayer>();
    m_layer->SetGameContext(&m_game);
    m_state = std::make_unique<COrvaneSaveData>();
    m_state->AddNetPlayer(10);
    m_state->AddNetPlayer(20);
  }

  void TearDown() override
  {
    // The state goes while the parts it listens to still exist; the layer then deletes them. A
    // test may have reset either pointer itself, and resetting an empty one does nothing.
    m_state.reset();
    m_layer.reset();
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  // A member with 50 hit points and a spy that hears what it is told.
  template <class T = CEntityAnimated> T* AddMember(const char* name, float x)
  {
    // The layer takes the member over and deletes it at its own end. m_spies keeps plain pointers
    // in the order of the AddMember calls, so m_spies[0] hears for the first member of a test.
    auto* member = new T();
    member->ResetProperties();
    member->SetName(name);
    member->SetModel(1);
    member->SetPosition(x, 100.0f);
    // The hit point flag matters here: a part without it is refused by SelectMember.
    member->AssignFlags(LayerPartActive | LayerPartVisible | LayerPartCollideable | LayerPartHasHitPoints);
    // The base class is named because the kit layer has an AddPart of its own that builds a part
    // from a name and a position. EXPECT is used since ASSERT cannot stand in a function that
    // returns a value.
    EXPECT_TRUE(m_layer->CLayer::AddPart(member));
    auto* spy = new CMessageSpyAI;
    member->AddAI(spy);
    m_spies.push_back(spy);
    return member;
  }

  // A vision cone that says when it goes.
  class CWatchedCone : public CEntityAnimated
  {
  public:
    ~CWatchedCone() override
    {
      // The flag lives in the test and must outlast the cone. A null pointer means that nobody
      // watches.
      if (gone != nullptr) {
        *gone = true;
      }
    }
    bool* gone = nullptr;
  };

  // A member that writes its name into a log when it goes.
  class CLoggedMember : public CEntityAnimated
  {
  public:
    ~CLoggedMember() override
    {
      // The name can still be read here, because the base that holds it is destroyed after this
      // body. The order of the entries is therefore the order of deletion.
      if (log != nullptr) {
        log->push_back(GetName());
      }
    }
    std::vector<std::string>* log = nullptr;
  };

  // A process that counts the times it is finished.
  class CCountedProcess : public CGameScriptManager
  {
  public:
    explicit CCountedProcess(int& finished) : m_finished(finished) {}
    void Start() override {}
    bool Update(float) override { return true; }
    void Skip() override {}
    // The process deletes itself, so it has to come from new and nobody may touch it after this
    // call. The count sits outside the object and can still be read then.
    void Finish() override
    {
      ++m_finished;
      delete this;
    }

  private:
    int& m_finished;
  };

  // A selection marker and a weapon-selection marker for the member's entry
  // in the player's selection.
  void GiveMarkers(CLayerPart* member, int player)
  {
    // The member must already be in that player's selection. Find gives -1 for a stranger, which
    // the cast would turn into the index 4294967295.
    CTemporaryEntityManager& pool = m_state->GetMarkers().GetTemporaryEntityManager();
    CCurrentSelectList& selected = m_state->GetNetPlayer(player)->GetSelectedList();
    CSelectInfo& entry = selected.GetEntry(static_cast<std::uint32_t>(selected.Find(member)));
    SFloatPair at;
    member->GetPosition(at);
    // Both markers come from the same pool and stand at the member's position, so each call of
    // this helper adds two to MarkersInUse.
    entry.SetHandle(pool.Acquire(1, CEntityAnimated::GetStaticClassInfo(), at, member, "Idle", false));
    entry.SetInventoryHandle(pool.Acquire(1, CEntityAnimated::GetStaticClassInfo(), at, member, "Idle", false));
  }

  int MarkersInUse() const
  {
    const CTemporaryEntityManager& pool = m_state->GetMarkers().GetTemporaryEntityManager();
    int used = 0;
    // The pool is walked slot by slot, as released markers leave null entries between those in
    // use.
    for (int i = 0; i < pool.GetCount(); ++i) {
      used += pool.GetEntry(i) != nullptr ? 1 : 0;
    }
    return used;
  }

  // Cast to int so that it compares with plain literals without a sign mismatch.
  static int Told(CMessageSpyAI* spy) { return static_cast<int>(spy->messages.size()); }

  CKitGame m_game;
  std::unique_ptr<CKitLayer> m_layer;
  std::unique_ptr<COrvaneSaveData> m_state;
  std::vector<CMessageSpyAI*> m_spies;
  int m_unavoidable = 0;
};

TEST_F(SelectionTest, SelectingForOnePlayerTakesTheMemberFromTheOther)
{
  CEntityAnimated* a = AddMember("A", 100);
  CEntityAnimated* b = AddMember("B", 200);
  m_state->GetTeam().SetCurrentTeam({a, b});
  m_state->SelectMemberAndSend(a, true, false, 0);
  m_state->SelectMemberAndSend(b, true, false, 0);
  ASSERT_EQ(m_state->GetSelections().GetSelectedCount(0), 2);
  // Each bit is a position in the team: a is bit 0 and b is bit 1, together 0x3.
  EXPECT_EQ(m_state->GetSelections().GetSentTeamBarFlags(0).selected, 0x3);

  // The last argument is a player index. Player 1 takes a, so player 0 is left with b alone.
  m_state->SelectMemberAndSend(a, true, true, 1);
  EXPECT_EQ(m_state->FindSelectionGroup(a), 1);
  EXPECT_EQ(m_state->GetSelections().GetSelectedCount(0), 1);
  EXPECT_EQ(m_state->GetSelections().GetSelected(0, 0), b);
  EXPECT_EQ(m_state->GetSelections().GetSentTeamBarFlags(0).selected, 0x2)
      << "player 0's selection is sent again without it";
  // Two sends for its own selections and a third when a was taken away. That last one carries 0x2,
  // the bit of b.
  EXPECT_EQ(m_state->GetSelections().GetSentTeamBarFlags(0).sends, 3);
  EXPECT_EQ(m_state->GetSelections().GetSentTeamBarFlags(1).selected, 0x1);
  EXPECT_EQ(m_state->GetSelections().GetSentTeamBarFlags(1).marked, 0x1) << "the pass-through flag marks the member";
  EXPECT_EQ(m_spies[0]->messages, (std::vector<std::string>(3, "CSelectMessage"))) << "selected, deselected, selected";

  // The spy's count shows that no second select message goes out for a member its player already
  // holds.
  m_state->SelectMemberAndSend(a, true, false, 1);
  EXPECT_EQ(Told(m_spies[0]), 3) << "selecting it again for its own player changes nothing";
}

TEST_F(SelectionTest, APartWithoutHitPointsIsDeselectedInstead)
{
  CEntityAnimated* a = AddMember("A", 100);
  CFreeRangePoly* plain = m_layer->AddPart("Plain", 300, 100);
  // Selected while still alive, so that the later call has something to undo.
  m_state->GetSelections().SelectMember(a, true, false, 1);
  // Exactly the 50 hit points of a member: zero already counts as having none left.
  a->TakeDamage(50.0f, m_unavoidable, nullptr);
  ASSERT_LE(a->GetHitPoints(), 0.0f);

  // The same call that selected it now takes it out. The -1 stands in place of a player index.
  m_state->GetSelections().SelectMember(a, true, false, 1);
  EXPECT_FALSE(m_state->GetSelections().IsSelected(a, -1));
  m_state->GetSelections().SelectMember(plain, true, false, 0);
  EXPECT_FALSE(m_state->GetSelections().IsSelected(plain, 0)) << "a part without hit points at all";
  // Neither an index beyond the two players nor a null member may reach a record; both calls
  // simply return.
  m_state->GetSelections().SelectMember(a, true, false, 5);
  m_state->GetSelections().SelectMember(nullptr, true, false, 0);
  EXPECT_EQ(m_state->GetSelections().GetSelectedCount(5), 0) << "no such player";
}

TEST_F(SelectionTest, TheTeamBarShowsTheFirstEightTeamPositions)
{
  std::vector<CLayerPart*> team;
  for (int i = 0; i < 9; ++i) {
    team.push_back(AddMember(("M" + std::to_string(i)).c_str(), 40.0f + 20.0f * static_cast<float>(i)));
  }
  // An empty slot keeps its place, so the members after it keep their positions and bits.
  team[3] = nullptr;
  m_state->GetTeam().SetCurrentTeam(team);
  CEntityAnimated* outsider = AddMember("Outsider", 600);
  // SelectMember changes the record without sending to the bar, so the sends counted below come
  // from SendSelection alone.
  for (int i : {1, 7, 8}) {
    m_state->GetSelections().SelectMember(team[static_cast<std::size_t>(i)], true, false, 0);
  }
  m_state->GetSelections().SelectMember(outsider, true, false, 0);

  m_state->GetSelections().SendSelection(team[7], true, 0);
  // Positions 1 and 7 give 0x02 + 0x80 = 0x82. Position 8 would need 0x100, which is past the
  // eight that are shown.
  EXPECT_EQ(m_state->GetSelections().GetSentTeamBarFlags(0).selected, 0x82)
      << "position 8 and the outsider are not represented";
  EXPECT_EQ(m_state->GetSelections().GetSentTeamBarFlags(0).marked, 0x80);
  // team[2] was never selected. The selected bits are sent all the same, but there is no bit to
  // mark.
  m_state->GetSelections().SendSelection(team[2], true, 0);
  EXPECT_EQ(m_state->GetSelections().GetSentTeamBarFlags(0).marked, 0) << "an unselected part is not marked";
  m_state->GetSelections().SendSelection(nullptr, false, -1);
  // This is the first send player 1 gets, as the two before it named player 0. Its selection is
  // empty, hence no bits.
  EXPECT_EQ(m_state->GetSelections().GetSentTeamBarFlags(1).sends, 1) << "-1 sends to every player";
  EXPECT_EQ(m_state->GetSelections().GetSentTeamBarFlags(1).selected, 0);
}

TEST_F(SelectionTest, ClearingTellsEverySelectedPart)
{
  CEntityAnimated* a = AddMember("A", 100);
  CEntityAnimated* b = AddMember("B", 200);
  m_state->GetSelections().SelectMember(a, true, false, 1);
  m_state->GetSelections().SelectMember(b, true, false, 1);
  m_state->GetSelections().ClearSelection(1);
  EXPECT_EQ(m_state->GetSelections().GetSelectedCount(1), 0);
  // One message for being selected and one for being deselected, for each of the two.
  EXPECT_EQ(m_spies[0]->messages.size(), 2u);
  EXPECT_EQ(m_spies[1]->messages.size(), 2u);
  // A player that does not exist is passed over without an error.
  m_state->GetSelections().ClearSelection(7);
}

TEST_F(SelectionTest, ACharacterThatDiesLeavesTheSelection)
{
  auto* a = AddMember<CEntityCharacter>("A", 100);
  CEntityAnimated* b = AddMember("B", 200);
  m_state->GetTeam().SetCurrentTeam({a, b});
  // Neither call sends to the team bar, so the flags read further down can only come from the
  // death.
  m_state->GetSelections().SelectMember(a, true, false, 1);
  m_state->GetSelections().SelectMember(b, true, false, 1);

  // No test code tells the state about the death: it hears of it through the listening set up by
  // the team and the selection.
  a->TakeDamage(80.0f, m_unavoidable, nullptr);
  ASSERT_FALSE(a->IsAlive());
  EXPECT_FALSE(m_state->GetSelections().IsSelected(a, 1));
  // The dead member's bit 0 is gone and b keeps bit 1. The team itself is unchanged, so the
  // positions do not shift.
  EXPECT_EQ(m_state->GetSelections().GetSentTeamBarFlags(1).selected, 0x2) << "the selection is sent again";
  EXPECT_EQ(m_spies[0]->messages.back(), "CSelectMessage");
}

TEST_F(SelectionTest, APartThatGoesLeavesEverySelection)
{
  // Not filed in the layer: the test deletes it.
  auto* a = new CEntityAnimated();
  a->ResetProperties();
  a->SetModel(1);
  a->AssignFlags(LayerPartActive | LayerPartVisible | LayerPartHasHitPoints);
  // Selecting is enough to make the state listen to the part; there is no AddListener call here.
  m_state->GetSelections().SelectMember(a, true, false, 0);
  ASSERT_TRUE(m_state->GetSelections().IsSelected(a, 0));

  delete a;
  EXPECT_EQ(m_state->GetSelections().GetSelectedCount(0), 0);
  // SelectMember sent nothing, so this one send was caused by the deletion.
  EXPECT_EQ(m_state->GetSelections().GetSentTeamBarFlags(0).sends, 1);
}

// Each row places the sender in one record directly, as the team operations
// will, and tells the state what happened to it.
TEST_F(SelectionTest, NotificationsTakeTheSenderOutOfTheRecordThatHoldsIt)
{
  enum EPlace { Selected, Moving, Alert, Cone, Team };
  struct SCase {
    const char* text;
    EPlace place;
    bool stillHeld;
  };
  // Death empties every place but the team, where the member stays until it is deleted. The two
  // spellings of the delete text show that case does not matter, and an unknown text changes
  // nothing.
  const SCase cases[] = {
      {"Died", Selected, false}, {"Died", Moving, false},     {"Died", Alert, false},    {"Died", Cone, false},
      {"Died", Team, true},      {"DELETE", Selected, false}, {"Delete", Moving, false}, {"Delete", Alert, false},
      {"Delete", Cone, false},   {"Delete", Team, false},     {"Hello", Alert, true},
  };
  COrvaneNetSaveData& player = *m_state->GetNetPlayer(1);
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.place));
    auto* part = AddMember<CEntityCharacter>("Sender", 100);
    // The records are filled directly, which skips the listening that the selection calls would
    // set up, so it is added by hand.
    part->AddListener(m_state.get());
    switch (c.place) {
    case Selected:
      player.GetSelectedList().Append(part);
      break;
    case Moving:
      m_state->GetOrders().GetMoveList().Append(part);
      break;
    case Alert:
      player.SetCurAlert(part);
      break;
    case Cone:
      player.SetVisionCone(part);
      break;
    case Team:
      part->RemoveListener(m_state.get()); // the team listens by itself
      m_state->GetTeam().SetCurrentTeam({part});
      break;
    }
    // Called directly instead of through the part, so the part is still alive and its address can
    // be compared afterwards.
    m_state->Notify(part, c.text);
    // All five places are searched whatever the row, so a part that turned up in another record
    // would be noticed too.
    const bool held = player.GetSelectedList().Find(part) != -1 ||
                      m_state->GetOrders().GetMoveList().Find(part) != -1 || player.GetCurAlert() == part ||
                      player.GetVisionCone() == part ||
                      (!m_state->GetCurrentTeam().empty() && m_state->GetCurrentTeam()[0] == part);
    EXPECT_EQ(held, c.stillHeld);
    if (c.place == Team) {
      // On a delete the slot becomes null and is not erased, which keeps the positions of the
      // other members.
      EXPECT_EQ(m_state->GetCurrentTeam().size(), 1u) << "the slot stays";
    }
    // Let go of whatever still holds it before it goes.
    m_state->GetTeam().SetCurrentTeam({});
    player.SetCurAlert(nullptr);
    player.GetSelectedList().RemoveAll();
    m_state->GetOrders().GetMoveList().RemoveAll();
    // Out of the layer first, or the layer would delete it a second time. The listener goes next,
    // so that the deletion below does not reach the state again.
    m_layer->RemovePart(part);
    part->RemoveListener(m_state.get());
    delete part;
  }
}

TEST_F(SelectionTest, ACharacterThatDiesWhileSelectedAndWalkingLeavesBoth)
{
  auto* a = AddMember<CEntityCharacter>("A", 100);
  m_state->GetTeam().SetCurrentTeam({a});
  m_state->GetSelections().SelectMember(a, true, false, 1);
  // Put into the move list directly, so the state is made to listen by hand just below.
  m_state->GetOrders().GetMoveList().Append(a);
  a->AddListener(m_state.get());

  a->TakeDamage(80.0f, m_unavoidable, nullptr);
  ASSERT_FALSE(a->IsAlive());
  EXPECT_FALSE(m_state->GetSelections().IsSelected(a, 1));
  // One death concerns two records, yet the team bar is sent just once.
  EXPECT_EQ(m_state->GetSelections().GetSentTeamBarFlags(1).sends, 1) << "the selection is sent again";
  EXPECT_EQ(m_state->GetOrders().GetMoveList().GetCount(), 0u);
  ASSERT_EQ(m_state->GetCurrentTeam().size(), 1u);
  EXPECT_EQ(m_state->GetCurrentTeam()[0], a) << "until the object goes";

  m_layer->RemovePart(a);
  // Death left the member in its slot; the deletion is what turns the slot into null.
  delete a;
  ASSERT_EQ(m_state->GetCurrentTeam().size(), 1u);
  EXPECT_EQ(m_state->GetCurrentTeam()[0], nullptr);
}

TEST_F(SelectionTest, TheDeleteOfAnUnrelatedObjectChangesNothing)
{
  auto* a = AddMember<CEntityCharacter>("A", 100);
  auto* stranger = AddMember<CEntityCharacter>("Stranger", 300);
  m_state->GetTeam().SetCurrentTeam({a});
  m_state->GetSelections().SelectMember(a, true, false, 0);
  // The state now refers to a from the team, a selection and an alert, so a careless removal in
  // any of them would show up in the text.
  m_state->GetNetPlayer(1)->SetCurAlert(a);
  const std::string before = ObjectToText(m_state.get());
  m_state->Notify(stranger, "Delete");
  // Comparing the whole saved text covers every stored property at once instead of record by
  // record.
  EXPECT_EQ(ObjectToText(m_state.get()), before);
  m_state->GetNetPlayer(1)->SetCurAlert(nullptr);
}

TEST_F(SelectionTest, RemovingAPlayerReleasesItsMarkersAndVisionCone)
{
  auto* a = AddMember<CEntityCharacter>("A", 100);
  auto* cone = AddMember<CWatchedCone>("Cone", 200);
  bool coneGone = false;
  cone->gone = &coneGone;
  m_state->GetSelections().SelectMember(a, true, false, 0);
  CTemporaryEntityManager& pool = m_state->GetMarkers().GetTemporaryEntityManager();
  CSelectInfo& entry = m_state->GetNetPlayer(0)->GetSelectedList().GetEntry(0);
  entry.SetHandle(pool.Acquire(1, CEntityAnimated::GetStaticClassInfo(), {100, 90}, a, "Idle", false));
  entry.SetInventoryHandle(pool.Acquire(1, CEntityAnimated::GetStaticClassInfo(), {100, 80}, a, "Idle", false));
  ASSERT_NE(pool.GetEntry(entry.GetHandle()), nullptr);
  m_state->GetNetPlayer(0)->SetVisionCone(cone);
  // SetVisionCone was called on the record itself, so the listening is added here.
  cone->AddListener(m_state.get());

  m_state->RemoveNetPlayer(99);
  ASSERT_EQ(m_state->GetNetPlayerCount(), 2) << "no record has the id";
  // The argument is an id, not an index: 10 belongs to the record at index 0, and player 20 moves
  // from index 1 to 0.
  m_state->RemoveNetPlayer(10);
  ASSERT_EQ(m_state->GetNetPlayerCount(), 1);
  EXPECT_EQ(m_state->GetNetPlayer(0)->GetPlayerId(), 20) << "the later record moved down";
  // The record that held the handles is gone, so the pool is the one place left to see that both
  // markers were released.
  for (int i = 0; i < pool.GetCount(); ++i) {
    EXPECT_EQ(pool.GetEntry(i), nullptr) << "marker " << i;
  }
  EXPECT_TRUE(coneGone) << "taken out of its layer first: the layer's own end would see it otherwise";
}

// Leaving play lets go of everything on the maps; the players, their vision
// cones and the roster's side stay for the next mission.
TEST_F(SelectionTest, LeavingPlayLetsGoOfTheMapsButKeepsThePlayers)
{
  auto* a = AddMember<CEntityCharacter>("A", 100);
  auto* b = AddMember<CEntityCharacter>("B", 200);
  auto* walker = AddMember<CEntityCharacter>("Walker", 300);
  auto* cone = AddMember("Cone", 400);
  m_state->GetTeam().SetCurrentTeam({a, b, walker});
  m_state->GetSelections().SelectMember(a, true, false, 0);
  m_state->GetSelections().SelectMember(b, true, false, 1);
  GiveMarkers(a, 0);
  GiveMarkers(b, 1);
  auto* group = new CGroupSelectionList;
  group->Append(0);
  m_state->GetNetPlayer(0)->AppendSelectionGroup(group);
  m_state->GetNetPlayer(1)->SetCurAlert(walker);
  // The alert and the move list are both filled directly, and the state is made to listen once for
  // each, here and again after the move entry.
  walker->AddListener(m_state.get());
  CMoveInfo& move = m_state->GetOrders().GetMoveList().GetEntry(m_state->GetOrders().GetMoveList().Append(walker));
  move.SetHandle(m_state->GetMarkers().GetTemporaryEntityManager().Acquire(1, CEntityAnimated::GetStaticClassInfo(),
                                                                           {300, 120}, walker, "Idle", false));
  walker->AddListener(m_state.get());
  m_state->GetNetPlayer(1)->SetVisionCone(cone);
  // Two for a, two for b and one for the walker's move.
  ASSERT_EQ(MarkersInUse(), 5);

  m_state->ResetMissionState();
  EXPECT_EQ(MarkersInUse(), 0);
  EXPECT_TRUE(m_state->GetCurrentTeam().empty());
  EXPECT_EQ(m_state->GetOrders().GetMoveList().GetCount(), 0u);
  ASSERT_EQ(m_state->GetNetPlayerCount(), 2);
  for (int player = 0; player < 2; ++player) {
    SCOPED_TRACE(player);
    EXPECT_EQ(m_state->GetSelections().GetSelectedCount(player), 0);
    EXPECT_EQ(m_state->GetNetPlayer(player)->GetSelectionGroupCount(), 0u);
    // The alert has to go with the maps, since it points at a part that lives on them.
    EXPECT_EQ(m_state->GetNetPlayer(player)->GetCurAlert(), nullptr);
  }
  EXPECT_EQ(m_state->GetNetPlayer(1)->GetVisionCone(), cone);
  EXPECT_EQ(Told(m_spies[0]), 1) << "only the selection told it; leaving play does not deselect";
  // Both the record and the layer hold the cone. The record lets go of it so that the layer alone
  // is left to delete it.
  m_state->GetNetPlayer(1)->SetVisionCone(nullptr);
  // Nothing listens any more: the parts may outlive the state (the sanitizer
  // would see a leftover listener).
  m_state.reset();
  m_layer.reset();
}

// The end of a session takes the players, the team and the process away;
// the members go last first, out of their layer.
TEST_F(SelectionTest, EndingTheSessionDeletesTheTeamLastFirstAndFinishesTheProcess)
{
  // Declared before the members that write into it, so it outlives them.
  std::vector<std::string> gone;
  std::vector<CLayerPart*> team;
  for (const char* name : {"First", "Second", "Third"}) {
    auto* member = AddMember<CLoggedMember>(name, 100);
    member->log = &gone;
    team.push_back(member);
  }
  auto* cone = AddMember<CWatchedCone>("Cone", 200);
  bool coneGone = false;
  cone->gone = &coneGone;
  m_state->GetTeam().SetCurrentTeam(team);
  m_state->GetSelections().SelectMember(team[1], true, false, 0);
  GiveMarkers(team[1], 0);
  m_state->GetNetPlayer(1)->SetVisionCone(cone);
  cone->AddListener(m_state.get());
  // The initial team is filled through its property: AppendElement gives the address of the new
  // element, and the value is written there. Just the count is checked, so the number itself does
  // not matter.
  auto& initial = *static_cast<CArrayProperty*>(COrvaneSaveData::GetStaticClassInfo()->FindProperty("Initial Team"));
  *static_cast<std::uint32_t*>(initial.AppendElement(PropertyTarget(m_state.get()))) = 2;
  ASSERT_EQ(m_state->GetTeam().GetInitialTeamCount(), 1u);
  // Called for its effect and not its result, so that there are objectives for the end of the
  // session to take away.
  m_state->GetMissionProgress().GetObjectives();
  int finished = 0;
  m_state->GetMissionProgress().SetGameScript(new CCountedProcess(finished));
  // The address merely has to differ from null; it is stored and compared but never followed as a
  // definition.
  const CInventoryItemDefinition* highlighted = reinterpret_cast<const CInventoryItemDefinition*>(&finished);
  m_state->GetMarkers().SetHighlightDefinition(0, highlighted);
  m_state->GetMarkers().SetHighlightDefinition(1, highlighted);

  // Members still in the layer would be deleted again when it goes (the
  // sanitizer would see it).
  m_state->ClearSession();
  // The order of destruction is the reverse of the team order. The deleted pointers in the local
  // team list must not be used from here on.
  EXPECT_EQ(gone, (std::vector<std::string>{"Third", "Second", "First"}));
  EXPECT_TRUE(coneGone);
  EXPECT_EQ(MarkersInUse(), 0);
  EXPECT_EQ(m_state->GetNetPlayerCount(), 0);
  EXPECT_EQ(m_state->GetTeam().GetInitialTeamCount(), 0u);
  EXPECT_TRUE(m_state->GetCurrentTeam().empty());
  EXPECT_FALSE(m_state->GetMissionProgress().HasObjectives());
  EXPECT_EQ(m_state->GetMissionProgress().GetGameScript(), nullptr);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(m_state->GetMarkers().GetHighlightDefinition(0), nullptr);
  EXPECT_EQ(m_state->GetMarkers().GetHighlightDefinition(1), nullptr);

  m_state->ClearSession();
  // Finish deletes the process, so calling it twice would work on freed memory; the state has to
  // forget the pointer when it ends.
  EXPECT_EQ(finished, 1) << "a second end finds nothing to end";
}

TEST_F(SelectionTest, AStateThatGoesFirstStopsListening)
{
  CEntityAnimated* a = AddMember("A", 100);
  m_state->GetSelections().SelectMember(a, true, false, 0);
  // The selected part is still alive in the layer, so the state has to take itself off the part's
  // listeners as it goes.
  m_state.reset();
  // Deleting the part tells nobody that is gone (the sanitizer would see it).
  m_layer.reset();
}
} // namespace
