// The players' selections in the live game state: one player's selection at
// a time holds a member, the team bar is sent the selected positions, and a
// selected part that dies or goes leaves the selection.

#include "missions/OrvaneSaveData.h"

#include "kit/graphics/ModelTestSupport.h"

#include "kit/ai/MessageSpyAI.h"
#include "kit/world/KitGame.h"
#include "kit/world/KitLayer.h"

#include "entities/EntityAnimated.h"
#include "entities/EntityCharacter.h"
#include "kernel/DefinitionLists.h"
#include "kernel/messages/SelectMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class SelectionTest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    CModel model;
    model.ResetProperties();
    model.SetModelName("Member");
    model.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 10.0f));
    model.SetPropertyFromText("Hit Points", "50", nullptr);
    model.SetPropertyFromText("Bounds Poly", "-3, -3, 3, -3, 3, 3, -3, 3", nullptr);
    ASSERT_TRUE(WriteCacheFile(&model, "Cache/Models/Member.mdl16"));
    ModelTest::SetModelTable({"Member"});
    WriteFile("Damage Types/Unavoidable.txt", "CDamageTypeDefinition\r\n{\r\n\tUnavoidable damage=1\r\n}\r\n");
    unavoidable = GetDamageTypeList()->Find("Unavoidable");
    layer = std::make_unique<CKitLayer>();
    layer->SetGameContext(&game);
    state = std::make_unique<COrvaneSaveData>();
    state->AddNetPlayer(10);
    state->AddNetPlayer(20);
  }

  void TearDown() override
  {
    state.reset();
    layer.reset();
    GetModelTable().SetEntries(nullptr, 0);
    ModelTest::ModelFiles::TearDown();
  }

  // A member with 50 hit points and a spy that hears what it is told.
  template <class T = CEntityAnimated> T* AddMember(const char* name, float x)
  {
    auto* member = new T();
    member->ResetProperties();
    member->SetName(name);
    member->SetModel(1);
    member->SetPosition(x, 100.0f);
    member->AssignFlags(LayerPartActive | LayerPartVisible | LayerPartCollideable | LayerPartHasHitPoints);
    EXPECT_TRUE(layer->CLayer::AddPart(member));
    auto* spy = new CMessageSpyAI;
    member->AddAI(spy);
    spies.push_back(spy);
    return member;
  }

  static int Told(CMessageSpyAI* spy) { return static_cast<int>(spy->messages.size()); }

  CKitGame game;
  std::unique_ptr<CKitLayer> layer;
  std::unique_ptr<COrvaneSaveData> state;
  std::vector<CMessageSpyAI*> spies;
  int unavoidable = 0;
};

TEST_F(SelectionTest, SelectingForOnePlayerTakesTheMemberFromTheOther)
{
  CEntityAnimated* a = AddMember("A", 100);
  CEntityAnimated* b = AddMember("B", 200);
  state->SetCurrentTeam({a, b});
  state->SelectMemberAndSend(a, true, false, 0);
  state->SelectMemberAndSend(b, true, false, 0);
  ASSERT_EQ(state->GetSelectedCount(0), 2);
  EXPECT_EQ(state->GetSentTeamBarFlags(0).selected, 0x3);

  state->SelectMemberAndSend(a, true, true, 1);
  EXPECT_EQ(state->FindSelectionGroup(a), 1);
  EXPECT_EQ(state->GetSelectedCount(0), 1);
  EXPECT_EQ(state->GetSelected(0, 0), b);
  EXPECT_EQ(state->GetSentTeamBarFlags(0).selected, 0x2) << "player 0's selection is sent again without it";
  EXPECT_EQ(state->GetSentTeamBarFlags(0).sends, 3);
  EXPECT_EQ(state->GetSentTeamBarFlags(1).selected, 0x1);
  EXPECT_EQ(state->GetSentTeamBarFlags(1).marked, 0x1) << "the pass-through flag marks the member";
  EXPECT_EQ(spies[0]->messages, (std::vector<std::string>(3, "CSelectMessage"))) << "selected, deselected, selected";

  state->SelectMemberAndSend(a, true, false, 1);
  EXPECT_EQ(Told(spies[0]), 3) << "selecting it again for its own player changes nothing";
}

TEST_F(SelectionTest, APartWithoutHitPointsIsDeselectedInstead)
{
  CEntityAnimated* a = AddMember("A", 100);
  CFreeRangePoly* plain = layer->AddPart("Plain", 300, 100);
  state->SelectMember(a, true, false, 1);
  a->TakeDamage(50.0f, unavoidable, nullptr);
  ASSERT_LE(a->GetHitPoints(), 0.0f);

  state->SelectMember(a, true, false, 1);
  EXPECT_FALSE(state->IsSelected(a, -1));
  state->SelectMember(plain, true, false, 0);
  EXPECT_FALSE(state->IsSelected(plain, 0)) << "a part without hit points at all";
  state->SelectMember(a, true, false, 5);
  state->SelectMember(nullptr, true, false, 0);
  EXPECT_EQ(state->GetSelectedCount(5), 0) << "no such player";
}

TEST_F(SelectionTest, TheTeamBarShowsTheFirstEightTeamPositions)
{
  std::vector<CLayerPart*> team;
  for (int i = 0; i < 9; ++i) {
    team.push_back(AddMember(("M" + std::to_string(i)).c_str(), 40.0f + 20.0f * static_cast<float>(i)));
  }
  team[3] = nullptr;
  state->SetCurrentTeam(team);
  CEntityAnimated* outsider = AddMember("Outsider", 600);
  for (int i : {1, 7, 8}) {
    state->SelectMember(team[static_cast<std::size_t>(i)], true, false, 0);
  }
  state->SelectMember(outsider, true, false, 0);

  state->SendSelection(team[7], true, 0);
  EXPECT_EQ(state->GetSentTeamBarFlags(0).selected, 0x82) << "position 8 and the outsider are not represented";
  EXPECT_EQ(state->GetSentTeamBarFlags(0).marked, 0x80);
  state->SendSelection(team[2], true, 0);
  EXPECT_EQ(state->GetSentTeamBarFlags(0).marked, 0) << "an unselected part is not marked";
  state->SendSelection(nullptr, false, -1);
  EXPECT_EQ(state->GetSentTeamBarFlags(1).sends, 1) << "-1 sends to every player";
  EXPECT_EQ(state->GetSentTeamBarFlags(1).selected, 0);
}

TEST_F(SelectionTest, ClearingTellsEverySelectedPart)
{
  CEntityAnimated* a = AddMember("A", 100);
  CEntityAnimated* b = AddMember("B", 200);
  state->SelectMember(a, true, false, 1);
  state->SelectMember(b, true, false, 1);
  state->ClearSelection(1);
  EXPECT_EQ(state->GetSelectedCount(1), 0);
  EXPECT_EQ(spies[0]->messages.size(), 2u);
  EXPECT_EQ(spies[1]->messages.size(), 2u);
  state->ClearSelection(7);
}

TEST_F(SelectionTest, ACharacterThatDiesLeavesTheSelection)
{
  auto* a = AddMember<CEntityCharacter>("A", 100);
  CEntityAnimated* b = AddMember("B", 200);
  state->SetCurrentTeam({a, b});
  state->SelectMember(a, true, false, 1);
  state->SelectMember(b, true, false, 1);

  a->TakeDamage(80.0f, unavoidable, nullptr);
  ASSERT_FALSE(a->IsAlive());
  EXPECT_FALSE(state->IsSelected(a, 1));
  EXPECT_EQ(state->GetSentTeamBarFlags(1).selected, 0x2) << "the selection is sent again";
  EXPECT_EQ(spies[0]->messages.back(), "CSelectMessage");
}

TEST_F(SelectionTest, APartThatGoesLeavesEverySelection)
{
  // Not filed in the layer: the test deletes it.
  auto* a = new CEntityAnimated();
  a->ResetProperties();
  a->SetModel(1);
  a->AssignFlags(LayerPartActive | LayerPartVisible | LayerPartHasHitPoints);
  state->SelectMember(a, true, false, 0);
  ASSERT_TRUE(state->IsSelected(a, 0));

  delete a;
  EXPECT_EQ(state->GetSelectedCount(0), 0);
  EXPECT_EQ(state->GetSentTeamBarFlags(0).sends, 1);
}

TEST_F(SelectionTest, AStateThatGoesFirstStopsListening)
{
  CEntityAnimated* a = AddMember("A", 100);
  state->SelectMember(a, true, false, 0);
  state.reset();
  // Deleting the part tells nobody that is gone (the sanitizer would see it).
  layer.reset();
}
} // namespace
