// A member the client holds goes to another map: the host holds its step
// for that player from its map message on, until the client says it has the
// map. Without that answer the host's play stopped for good.

#include "kit/game/KitLoopbackMission.h"

#include "game/Orvane.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class ClientMapSwitchTest : public CKitLoopbackMission
{
protected:
  static constexpr const char* kAnnex = "Mission 01/Annex";

  void SetUp() override
  {
    CKitLoopbackMission::SetUp();
    WriteKitMissionMap("Levels/Mission 01/Annex.qop");
    // The host runs the relocation: it is the program's game.
    ASSERT_NO_FATAL_FAILURE(StartKitLoopbackMission(true));
    m_member = m_host->GetOrvaneSaveData().GetTeam().GetCurrentTeamPart(1);
    ASSERT_NE(m_member, nullptr);
    m_host->SelectTeamMember(m_member, true, false, false, false, 1);
    ASSERT_EQ(m_host->GetOrvaneSaveData().GetSelections().FindSelectingPlayer(m_member), 1);
    KitMissionFrames(2);
    ASSERT_TRUE(m_host->AllPlayersReady());
  }

  CPlayerViewRecord& HostsRecordOfClient() { return *m_host->GetPlayerViewTable()->GetAt(1); }

  CLayerPart* m_member = nullptr;
};

TEST_F(ClientMapSwitchTest, TheHostsPlayGoesOnOnceTheClientHasTheMapItsMemberWentTo)
{
  m_host->GetRoles().GetRelocations().Queue(kAnnex, "Tavrel Spawn Point 1", SIntPair{0, 0}, m_member, true);
  KitMissionFrames(1);
  ASSERT_NE(m_member->GetLayer(), nullptr);
  EXPECT_STREQ(m_member->GetLayer()->GetPartialFileName(), kAnnex);

  KitMissionFrames(4);
  EXPECT_EQ(HostsRecordOfClient().ready, 1) << "the host still waits for the client's map";
  EXPECT_TRUE(m_host->AllPlayersReady());
  ASSERT_NE(m_client->GetActiveLayer(), nullptr);
  EXPECT_STREQ(m_client->GetActiveLayer()->GetPartialFileName(), kAnnex);
  const double clock = m_host->GetClockTime();
  KitMissionFrames(3);
  EXPECT_GT(m_host->GetClockTime(), clock) << "the host's play stopped";
}

TEST_F(ClientMapSwitchTest, AMapLoadedWithoutSwitchingIsAnsweredToo)
{
  m_host->GetRoles().GetRelocations().Queue(kAnnex, "Tavrel Spawn Point 1", SIntPair{0, 0}, m_member, false);
  KitMissionFrames(5);
  EXPECT_EQ(HostsRecordOfClient().ready, 1);
  ASSERT_NE(m_client->FindLayerByFileName(kAnnex), nullptr);
  const double clock = m_host->GetClockTime();
  KitMissionFrames(3);
  EXPECT_GT(m_host->GetClockTime(), clock);
}

} // namespace
