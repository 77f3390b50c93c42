// The squad member: damage and repair scaled by the difficulty and the
// member's stamina and reported to every team bar, the move states and the
// run speed, the replacement model and the network state.

#include "game/players/EntityOrvaneTeamMember.h"

#include "entities/EntityWalking.h"
#include "graphics/Model.h"
#include "graphics/Polygon2D.h"
#include "items/InventoryDefinitionTables.h"
#include "items/orvane/OrvaneCountInventoryItem.h"
#include "kernel/messages/ProcessDoneMessage.h"
#include "kit/entities/KitModels.h"
#include "kit/items/KitItemDefinitions.h"
#include "kit/missions/KitLiveStateGame.h"
#include "kit/missions/KitPlayerReports.h"
#include "missions/OrvaneInventoryItemHolder.h"
#include "missions/TeamMemberAttribute.h"
#include "net/LastCreatedPart.h"
#include "net/NetPacket.h"
#include "rules/AttributeDefinition.h"
#include "rules/CharacterLists.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Each test starts from one roster record, one member bound to it and a recorder that keeps the
// player reports as text lines. The attribute names live in a table outside the fixture, so SetUp
// fills it and TearDown cuts it down again, or the names would leak into other tests. Fields are
// destroyed in reverse order, so the squad member goes while the game and the recorder still
// exist.
class SquadMemberTest : public ModelTest::ModelFiles
{
protected:
  void SetUp() override
  {
    ModelTest::ModelFiles::SetUp();
    const char* attributes[] = {"Stealth", "Stamina", "Speed"};
    // The names have to be in place before the record is made, because a record only gets the
    // attributes known at that moment. The "lacking" case of the run speed test depends on the
    // same rule.
    GetCharacterAttributeTable().SetEntries(attributes, 3);
    ASSERT_TRUE(Kit::WriteModelOne("Squad", {{"Idle", 1}, {"Walk", 2}}, Kit::kCentredBox, "100"));
    ASSERT_TRUE(Kit::WriteWalkerModelTwo("Squad"));
    m_record = AppendKitRosterMember(m_game.state);
    m_game.state.SetPlayerReports(&m_reports);
    m_member.ResetProperties();
    // The model goes first, since the sequence is chosen by a name that the model defines. Index 0
    // then ties the member to the record appended above.
    m_member.SetModel(1);
    m_member.SetSequence("Walk");
    m_member.SetTeamMemberIndex(0);
  }
  void TearDown() override
  {
    const char* attributes[] = {"Stealth"};
    GetCharacterAttributeTable().SetEntries(attributes, 1);
    ModelTest::ModelFiles::TearDown();
  }

  // Writes through the record, so the member sees the new value at its next calculation. The name
  // must be in the attribute list, because the result of Find is used as the index without a
  // check.
  void SetAttribute(const char* name, float value)
  {
    m_record->GetAttribute(static_cast<std::uint32_t>(GetAttributeList()->Find(name)))->SetValue(value);
  }

  CKitLiveStateGame m_game;
  CKitPlayerReports m_reports;
  // Borrowed from the roster inside m_game and not freed here.
  CTeamMemberInfo* m_record = nullptr;
  CEntityOrvaneTeamMember m_member;
};

TEST_F(SquadMemberTest, DamageIsScaledByDifficultyAndDividedByStamina)
{
  struct SCase {
    int difficulty;
    float stamina;
    float amount;
    float expected;
  };
  // The damage is scaled first and then divided by 0.5 + 1.5 x stamina / 100, which gives 0.5 when
  // exhausted and 2 when fresh. Difficulty 3 at stamina 50: 9 + 9 x 0.33 = 11.97, divided by 1.25,
  // is 9.576. Difficulty 1 scales by 0.55, so 10 becomes 5.5 and then 2.75. Difficulty 6 would add
  // 1.32 times the amount, but the cap makes it 10 + 10, halved to 10.
  const SCase cases[] = {
      {1, 100.0f, 10.0f, 2.75f}, {2, 0.0f, 10.0f, 20.0f},   {3, 50.0f, 9.0f, 9.576f},
      {2, 100.0f, 10.0f, 5.0f},  {6, 100.0f, 10.0f, 10.0f}, // (n - 2) x 0.33 is capped at the amount itself
  };
  for (const SCase& c : cases) {
    // Damage adds up on the member, so each case has to start from zero.
    m_member.SetCurrentDamage(0.0f);
    m_game.difficulty = c.difficulty;
    SetAttribute("Stamina", c.stamina);
    m_member.TakeDamage(c.amount, CEntityDestructable::GetUnavoidableDamageType(), nullptr);
    EXPECT_NEAR(m_member.GetCurrentDamage(), c.expected, 1e-4f) << c.difficulty << " " << c.stamina;
  }
}

TEST_F(SquadMemberTest, AHitIsShownOnEveryTeamBar)
{
  SetAttribute("Stamina", 100.0f);
  m_member.TakeDamage(10.0f, CEntityDestructable::GetUnavoidableDamageType(), nullptr);
  // The 10 points are halved by full stamina, and 5 of 100 leaves the bar at 0.95. The line names
  // member 0 and the receiver -1, which stands for all players rather than one.
  EXPECT_EQ(m_reports.lines, std::vector<std::string>{"Damage(0," + std::to_string(0.95f) + ",shown) to -1"});
}

TEST_F(SquadMemberTest, ARepairOfFourAtFullStaminaRepairsTwo)
{
  SetAttribute("Stamina", 100.0f);
  m_member.SetCurrentDamage(10.0f);
  m_member.Repair(4.0f);
  // Repair uses the same divisor as damage: 4 / 2 takes 2 off the 10, leaving 8 and a bar of 0.92.
  // Unlike a hit, the report is marked quiet.
  EXPECT_FLOAT_EQ(m_member.GetCurrentDamage(), 8.0f);
  ASSERT_EQ(m_reports.lines.size(), 1u);
  EXPECT_EQ(m_reports.lines[0], "Damage(0," + std::to_string(0.92f) + ",quiet) to -1");
}

// The attribute missing from the record, or a record whose maximum is 0,
// count as fresh instead of dividing by zero.
TEST_F(SquadMemberTest, WithoutStaminaDataTheMemberCountsAsFresh)
{
  // Only the table changes here. The record made in SetUp stays, so the lookup of the name is what
  // fails.
  const char* withoutStamina[] = {"Stealth", "Speed"};
  GetCharacterAttributeTable().SetEntries(withoutStamina, 2);
  EXPECT_FLOAT_EQ(m_member.GetStaminaDivisor(), CEntityOrvaneTeamMember::kFreshStaminaDivisor);
  // Only index 0 was given a record, so index 7 tests the fallback on the record's side.
  m_member.SetTeamMemberIndex(7);
  EXPECT_FLOAT_EQ(m_member.GetStaminaDivisor(), CEntityOrvaneTeamMember::kFreshStaminaDivisor);
}

TEST_F(SquadMemberTest, ARunWithAWayBackEndsWithTheProcess)
{
  // State 3 runs and remembers a state to return to, which the finished process then restores. The
  // exact comparison of the report lines below allows one MoveState report for the run and the
  // return together.
  m_member.SetMoveState(3);
  EXPECT_EQ(m_member.GetMoveState(), 3);
  EXPECT_EQ(m_member.GetMovementSpeed(), CEntityWalking::MovementRun);
  CProcessDoneMessage done;
  EXPECT_TRUE(m_member.HandleMessage(done));
  EXPECT_EQ(m_member.GetMoveState(), 1);
  EXPECT_EQ(m_member.GetMovementSpeed(), CEntityWalking::MovementWalk);
  EXPECT_EQ(m_reports.lines, std::vector<std::string>{"MoveState to -1"});
  // The first message used up the remembered state. A second one must neither change the state nor
  // send another report.
  EXPECT_TRUE(m_member.HandleMessage(done)) << "handled, though nothing is remembered";
  EXPECT_EQ(m_member.GetMoveState(), 1);
  EXPECT_EQ(m_reports.lines.size(), 1u);
}

TEST_F(SquadMemberTest, RunningSpeedFollowsTheSpeedAttribute)
{
  struct SCase {
    const char* attributes;
    int state;
    float speed;
    float expected;
  };
  // "Speed" unknown to the game: the plain factor; known but the record
  // lacks it: its factor 1.0 + 0.5; at half its maximum: 0.5 + 0.5.
  const SCase cases[] = {{"none", 2, 0.0f, 1.0f},
                         {"lacking", 2, 0.0f, 1.5f},
                         {"half", 3, 50.0f, 1.0f},
                         {"half", 0, 50.0f, 1.0f},
                         {"full", 2, 100.0f, 1.5f}};
  for (const SCase& c : cases) {
    const std::string which = c.attributes;
    if (which == "none") {
      const char* names[] = {"Stealth", "Stamina"};
      GetCharacterAttributeTable().SetEntries(names, 2);
    } else {
      const char* names[] = {"Stealth", "Stamina", "Speed"};
      GetCharacterAttributeTable().SetEntries(names, 3);
    }
    // Rebuilds the record's attributes from the names just set, so nothing is left over from the
    // case before.
    m_game.state.GetTeam().GetRosterMember(0)->ResetProperties();
    if (which == "lacking") {
      // A record made while the game knew no "Speed".
      const char* names[] = {"Stealth", "Stamina"};
      GetCharacterAttributeTable().SetEntries(names, 2);
      m_game.state.GetTeam().GetRosterMember(0)->ResetProperties();
      const char* all[] = {"Stealth", "Stamina", "Speed"};
      // The name is known again, but the record is not reset after this, so it still has no
      // "Speed" value.
      GetCharacterAttributeTable().SetEntries(all, 3);
    } else if (which != "none") {
      SetAttribute("Speed", c.speed);
    }
    // Zero is not an expected result, so a ratio left untouched by SetMoveState would fail the
    // check.
    m_member.SetPlayRatio(0.0f);
    m_member.SetMoveState(c.state);
    EXPECT_FLOAT_EQ(m_member.GetPlayRatio(), c.expected) << which << " " << c.state;
  }
}

TEST_F(SquadMemberTest, AReplacementModelHidesTheHeadUntilCleared)
{
  m_member.SetOverlayModel(1);
  m_member.SetFacingAngle(1.0f);
  m_member.SetReplacementModel(2);
  EXPECT_EQ(m_member.GetModelIndex(), 2);
  // The member's own model is kept as the old model, which is what clearing the replacement
  // returns to.
  EXPECT_EQ(m_member.GetOldModel(), 1);
  EXPECT_STREQ(m_member.GetCurrentSequenceName(), "Walk") << "the sequence of the same name";
  EXPECT_FLOAT_EQ(m_member.GetFacing(), 1.0f);
  // A second replacement goes back to the member's own model first.
  m_member.SetReplacementModel(1);
  // Had the second replacement been stacked on the first, the old model would now be 2 and the
  // member's own model would be lost.
  EXPECT_EQ(m_member.GetOldModel(), 1);
  // Zero means no replacement: the own model returns, the old model is emptied, and the facing
  // survives the whole round.
  m_member.SetReplacementModel(0);
  EXPECT_EQ(m_member.GetModelIndex(), 1);
  EXPECT_EQ(m_member.GetOldModel(), 0);
  EXPECT_EQ(m_member.GetReplacementModel(), 0);
  EXPECT_FLOAT_EQ(m_member.GetFacing(), 1.0f);
}

TEST_F(SquadMemberTest, TheMemberBouncesLessThanItsSharedModelSays)
{
  CModel* model = m_member.GetModel();
  ASSERT_NE(model, nullptr);
  // Set on the model itself, which both entities below use through index 1. The member must
  // therefore lower the value in its own motion and not in the model.
  model->SetPropertyFromText("Bounce Factor", "0.5", nullptr);
  CEntityWalking other;
  other.ResetProperties();
  other.SetModel(1);
  // Both are cast to the base class because a braced list in a range loop needs a single element
  // type. Each gets a velocity and a pending position so that there is a motion to ask for.
  for (CEntityMovable* entity : {static_cast<CEntityMovable*>(&m_member), static_cast<CEntityMovable*>(&other)}) {
    entity->SetVelocity(3.0f, 4.0f);
    entity->SetPendingPosition(3.0f, 4.0f);
  }
  CSegment2D motion(0, false);
  m_member.GetMotion(motion);
  // A fifth of the model's 0.5.
  EXPECT_FLOAT_EQ(motion.GetBounceFactor(), 0.1f);
  other.GetMotion(motion);
  EXPECT_FLOAT_EQ(motion.GetBounceFactor(), 0.5f) << "the shared model is left as it was";
  EXPECT_FLOAT_EQ(model->GetBounceFactor(), 0.5f);
}

TEST_F(SquadMemberTest, TheNetworkStateCarriesTheReplacementModel)
{
  m_member.SetReplacementModel(2);
  m_member.SetOverlayModel(1);
  CNetPacket packet;
  // The packet can only dispatch message types it knows, so registration comes before writing and
  // reading.
  CEntityOrvaneTeamMember::RegisterNetMessages(packet);
  ASSERT_TRUE(m_member.WriteNetState(packet, true));
  ASSERT_TRUE(packet.ReadAndDispatch(0));
  // Taking the part passes its ownership to the test, hence the unique_ptr. It also empties the
  // slot, which the null check at the end relies on.
  std::unique_ptr<CPersistentObject> copy(TakeLastCreatedPart());
  auto* member = dynamic_cast<CEntityOrvaneTeamMember*>(copy.get());
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member->GetReplacementModel(), 2);
  EXPECT_EQ(member->GetModelIndex(), 2);
  EXPECT_EQ(member->GetOverlayModel(), 1);

  // Cut inside the replacement model: nothing is made.
  CNetPacket cut;
  CEntityOrvaneTeamMember::RegisterNetMessages(cut);
  // Written by hand: the message type and one short, with the rest of the state left out. Reading
  // has to report failure instead of building a member from partial data.
  cut.WriteMessageType(&CEntityOrvaneTeamMember::GetCreateMessage());
  cut.WriteShort(2);
  EXPECT_FALSE(cut.ReadAndDispatch(0));
  EXPECT_EQ(TakeLastCreatedPart(), nullptr);
}

TEST_F(SquadMemberTest, TheInventoryComesFromTheRosterRecord)
{
  WriteKitItemDefinition("!None", "CInventoryItemDefinition", "");
  WriteKitItemDefinition("Key", "COrvaneInventoryItemDefinition", "");
  WriteKitItemDefinition("Medkit", "COrvaneInventoryItemDefinition", "");
  ASSERT_EQ(LoadInventoryDefinitions(), 3);
  // The inventory is reached through the class's property table. The cast is unchecked, so
  // "Inventory" must remain an array property.
  auto& items = *static_cast<CArrayProperty*>(CTeamMemberInfo::GetStaticClassInfo()->FindProperty("Inventory"));
  // A count of -1 makes a plain item, while 3 makes a counting item with that quantity.
  const std::pair<const char*, const char*> entries[] = {{"Key", "-1"}, {"Medkit", "3"}};
  for (const auto& [definition, count] : entries) {
    auto* holder = new COrvaneInventoryItemHolder;
    holder->ResetProperties();
    holder->SetPropertyFromText("Inventory Definition", definition, nullptr);
    holder->SetPropertyFromText("Count", count, nullptr);
    // AppendElement returns the address of the new slot, and the cast has to match the array's
    // element type. Reset then stores the holder in that slot.
    static_cast<TObjectPtr<COrvaneInventoryItemHolder>*>(items.AppendElement(PropertyTarget(m_record)))->Reset(holder);
  }
  m_member.BuildInventory();
  m_member.BuildInventory(); // built again, not added to
  CInventory& inventory = *m_member.GetInventory();
  // Two builds from two holders still give two items; appending would have given four.
  ASSERT_EQ(inventory.GetItemCount(), 2u);
  EXPECT_EQ(inventory.GetItem(0)->GetDefinitionIndex(), GetInventoryDefinitionList()->Find("Key"));
  EXPECT_EQ(dynamic_cast<COrvaneCountInventoryItem*>(inventory.GetItem(0)), nullptr);
  EXPECT_EQ(inventory.GetItem(1)->GetDefinitionIndex(), GetInventoryDefinitionList()->Find("Medkit"));
  ASSERT_NE(dynamic_cast<COrvaneCountInventoryItem*>(inventory.GetItem(1)), nullptr);
  EXPECT_EQ(inventory.GetItem(1)->GetQuantity(), 3);
  // Building selects nothing, so no item is current.
  EXPECT_EQ(inventory.GetCurrentIndex(), -1);
}
} // namespace
