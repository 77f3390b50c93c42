// The host's reports about team members reach this machine's team-bar
// records: preloading a member makes its record once, the hover flag and the
// damage display land on the record of that member id only, and the game's
// step advances the records.

#include "frontend/hud/ClientTeamInfo.h"
#include "game/Orvane.h"
#include "game/messages/HostReportHandler.h"
#include "kit/missions/KitLiveStateGame.h"

#include <gtest/gtest.h>

namespace
{
class ClientTeamInfoReportsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    for (int i = 0; i < 3; ++i) {
      AppendKitRosterMember(m_game.GetOrvaneSaveData());
    }
  }
  void TearDown() override { DeleteClientTeamInfos(); }

  COrvane m_game;
  IHostReportHandler& m_reports = *GetHostReportHandler();
};

TEST_F(ClientTeamInfoReportsTest, APreloadedMemberGetsOneRecord)
{
  m_reports.PreloadMemberData(2);
  m_reports.PreloadMemberData(2);
  ASSERT_EQ(GetClientTeamInfoList().size(), 1u);
  EXPECT_EQ(GetClientTeamInfoList()[0]->GetMemberId(), 2);
  EXPECT_EQ(GetClientTeamInfoList()[0]->GetMember(), m_game.GetOrvaneSaveData().GetTeam().GetRosterMember(2));
}

TEST_F(ClientTeamInfoReportsTest, HoverAndDamageReachOnlyThatMembersRecord)
{
  m_reports.PreloadMemberData(0);
  m_reports.PreloadMemberData(1);
  m_reports.SetMemberInfoFlag(1, true);
  m_reports.ShowMemberDamage(1, 0.5f, true);
  // A member without a record is reported on: nothing happens.
  m_reports.SetMemberInfoFlag(2, true);
  m_reports.ShowMemberDamage(2, 0.25f, true);

  const CClientTeamInfo* other = GetClientTeamInfo(0);
  const CClientTeamInfo* hit = GetClientTeamInfo(1);
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->IsHovering());
  EXPECT_TRUE(hit->GetDisplayDamage());
  EXPECT_EQ(hit->GetPercentHps(), 0.5f);
  EXPECT_FALSE(other->IsHovering());
  EXPECT_FALSE(other->GetDisplayDamage());
  EXPECT_EQ(other->GetPercentHps(), 1.0f);
  EXPECT_EQ(GetClientTeamInfo(2), nullptr);

  m_game.UpdateClientTeamInfos(0.25f);
  EXPECT_EQ(hit->GetCurHovering(), 1.0f);
  EXPECT_EQ(other->GetCurHovering(), 0.0f);
}
} // namespace
