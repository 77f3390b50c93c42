// The squad member's live roster record: found through the live game state by
// the member's roster index, and the source of its attribute factors.

#include "game/EntityOrvaneTeamMember.h"

#include "kit/world/KitGame.h"
#include "missions/OrvaneSaveData.h"
#include "missions/TeamMemberAttribute.h"
#include "missions/TeamMemberInfo.h"
#include "rules/AttributeDefinition.h"

#include <gtest/gtest.h>

namespace
{
class CRosterGame : public CKitGame
{
public:
  CPersistentObject* GetSaveData() override { return &saveData; }
  COrvaneSaveData saveData;
};

class TeamMemberDataTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Two characters: the second one's stealth at 100.
    auto* roster = static_cast<CArrayProperty*>(COrvaneSaveData::GetStaticClassInfo()->FindProperty("Roster"));
    for (int i = 0; i < 2; ++i) {
      auto* info = new CTeamMemberInfo;
      info->ResetProperties();
      static_cast<TObjectPtr<CTeamMemberInfo>*>(roster->AppendElement(PropertyTarget(&game.saveData)))->Reset(info);
    }
    stealth = GetAttributeList()->Find("Stealth");
    game.saveData.GetRosterMember(1)->GetAttribute(static_cast<std::uint32_t>(stealth))->SetValue(100.0f);
    member.ResetProperties();
  }

  CRosterGame game;
  CEntityOrvaneTeamMember member;
  int stealth = -1;
};

TEST_F(TeamMemberDataTest, TheMemberReadsItsRecordByRosterIndex)
{
  member.SetTeamMemberIndex(1);
  EXPECT_EQ(member.GetTeamMemberData(), game.saveData.GetRosterMember(1));
  float factor = 0.0f;
  ASSERT_TRUE(member.GetAttributeFactor(stealth, 0.5f, true, factor));
  EXPECT_FLOAT_EQ(factor, 0.5f);
  member.SetTeamMemberIndex(0);
  ASSERT_TRUE(member.GetAttributeFactor(stealth, 0.5f, true, factor));
  EXPECT_FLOAT_EQ(factor, 0.75f);
}

TEST_F(TeamMemberDataTest, AnIndexPastTheRosterHasNoRecord)
{
  member.SetTeamMemberIndex(2);
  EXPECT_EQ(member.GetTeamMemberData(), nullptr);
  float factor = 7.0f;
  EXPECT_FALSE(member.GetAttributeFactor(stealth, 0.5f, true, factor));
  EXPECT_EQ(factor, 7.0f);
}

TEST_F(TeamMemberDataTest, TeamMemberIdsAreTheCurrentTeamsRosterIndices)
{
  CEntityOrvaneTeamMember other;
  other.ResetProperties();
  other.SetTeamMemberIndex(0);
  member.SetTeamMemberIndex(1);
  game.saveData.SetCurrentTeam({&member, nullptr, &other});
  EXPECT_TRUE(game.saveData.IsTeamMemberId(0));
  EXPECT_TRUE(game.saveData.IsTeamMemberId(1));
  EXPECT_FALSE(game.saveData.IsTeamMemberId(2));
  game.saveData.SetCurrentTeam({});
  EXPECT_FALSE(game.saveData.IsTeamMemberId(0));
}
} // namespace
