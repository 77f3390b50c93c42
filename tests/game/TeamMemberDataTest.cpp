// The squad member's live roster record: found through the live game state by
// the member's roster index, and the source of its attribute factors.

#include "game/players/EntityOrvaneTeamMember.h"

#include "kit/world/KitGame.h"
#include "missions/OrvaneSaveData.h"
#include "missions/TeamMemberAttribute.h"
#include "missions/TeamMemberInfo.h"
#include "rules/AttributeDefinition.h"

#include <gtest/gtest.h>

namespace
{
// Checks how a squad member finds its saved roster record and turns one attribute of that record
// into a factor. The game double hands out its own save data as the live state, so the two records
// appended during setup are the ones the member's index selects. The member stands alone, with no
// layer around it; a test gives it an index and then reads through it.
class CRosterGame : public CKitGame
{
public:
  CLiveState* GetSaveData() override { return &saveData; }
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
      static_cast<TObjectPtr<CTeamMemberInfo>*>(roster->AppendElement(PropertyTarget(&m_game.saveData)))->Reset(info);
    }
    m_stealth = GetAttributeList()->Find("Stealth");
    // Only record 1 is written; record 0 keeps its reset value, so the two give different factors.
    m_game.saveData.GetTeam().GetRosterMember(1)->GetAttribute(static_cast<std::uint32_t>(m_stealth))->SetValue(100.0f);
    m_member.ResetProperties();
  }

  CRosterGame m_game;
  CEntityOrvaneTeamMember m_member;
  int m_stealth = -1;
};

TEST_F(TeamMemberDataTest, TheMemberReadsItsRecordByRosterIndex)
{
  m_member.SetTeamMemberIndex(1);
  EXPECT_EQ(m_member.GetTeamMemberData(), m_game.saveData.GetTeam().GetRosterMember(1));
  float factor = 0.0f;
  ASSERT_TRUE(m_member.GetAttributeFactor(m_stealth, 0.5f, true, factor));
  EXPECT_FLOAT_EQ(factor, 0.5f);
  // The same call now gives 0.75 instead of 0.5, so the factor follows the index at each call.
  m_member.SetTeamMemberIndex(0);
  ASSERT_TRUE(m_member.GetAttributeFactor(m_stealth, 0.5f, true, factor));
  EXPECT_FLOAT_EQ(factor, 0.75f);
}

TEST_F(TeamMemberDataTest, AnIndexPastTheRosterHasNoRecord)
{
  m_member.SetTeamMemberIndex(2);
  EXPECT_EQ(m_member.GetTeamMemberData(), nullptr);
  // The odd start value shows that a failed lookup leaves the output untouched.
  float factor = 7.0f;
  EXPECT_FALSE(m_member.GetAttributeFactor(m_stealth, 0.5f, true, factor));
  EXPECT_EQ(factor, 7.0f);
}

TEST_F(TeamMemberDataTest, TeamMemberIdsAreTheCurrentTeamsRosterIndices)
{
  CEntityOrvaneTeamMember other;
  other.ResetProperties();
  other.SetTeamMemberIndex(0);
  m_member.SetTeamMemberIndex(1);
  // The empty slot must be skipped: roster index 0 is found only behind it.
  m_game.saveData.GetTeam().SetCurrentTeam({&m_member, nullptr, &other});
  EXPECT_TRUE(m_game.saveData.IsTeamMemberId(0));
  EXPECT_TRUE(m_game.saveData.IsTeamMemberId(1));
  EXPECT_FALSE(m_game.saveData.IsTeamMemberId(2));
  m_game.saveData.GetTeam().SetCurrentTeam({});
  EXPECT_FALSE(m_game.saveData.IsTeamMemberId(0));
}
} // namespace
