// A player joining and leaving a host over the loopback session: the live
// state's player records follow the session, and a joining player is sent
// only values that differ from what its new record starts with.

#include "core/ScalarProperties.h"
#include "game/Orvane.h"
#include "game/players/GamePlayerTable.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneNetSaveData.h"
#include "missions/OrvaneSaveData.h"
#include "net/LoopbackNetSession.h"
#include "net/NetPacket.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

class PlayerJoinLeaveTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    auto hostSession = std::make_unique<CLoopbackNetSession>(nullptr);
    auto clientSession = std::make_unique<CLoopbackNetSession>(nullptr);
    ASSERT_TRUE(CLoopbackNetSession::Join(*hostSession, *clientSession));
    m_clientId = clientSession->GetLocalId();
    m_clientSession = clientSession.get();
    m_host.SetNetSession(std::move(hostSession));
    m_client.SetNetSession(std::move(clientSession));
    // What each session reports as it is made and as the client joins.
    m_host.GetRoles().GetPlayers().GetPlayerTable()->OnPlayerJoined(0);
    m_client.GetRoles().GetPlayers().GetPlayerTable()->OnPlayerJoined(0);
    Join();
  }

  void Join() { m_host.GetRoles().GetPlayers().GetPlayerTable()->OnPlayerJoined(m_clientId); }
  void Leave() { m_host.GetRoles().GetPlayers().GetPlayerTable()->OnPlayerLeft(m_clientId); }

  std::vector<int> HostRosterIds()
  {
    std::vector<int> ids;
    const COrvaneSaveData& state = m_host.GetOrvaneSaveData();
    for (int i = 0; i < state.GetNetPlayerCount(); ++i) {
      ids.push_back(state.GetNetPlayer(i)->GetPlayerId());
    }
    return ids;
  }

  // Sends what the host wrote for the client; true when anything went.
  bool FlushToClient()
  {
    CNetPacket* packet =
        m_host.GetPacketToPlayer(m_host.GetRoles().GetPlayers().GetPlayerTable()->FindPlayer(m_clientId));
    EXPECT_NE(packet, nullptr);
    if (packet == nullptr) {
      return false;
    }
    m_host.GetNetSession()->SendPacket(*packet, m_clientId);
    const bool arrived = m_clientSession->GetPendingCount() > 0;
    m_client.GetNetSession()->ReceiveAll();
    return arrived;
  }

  COrvane m_host;
  COrvane m_client;
  CLoopbackNetSession* m_clientSession = nullptr;
  int m_clientId = -1;
};

TEST_F(PlayerJoinLeaveTest, TheLiveStateKeepsOneRecordPerPlayerInTheSession)
{
  const struct {
    const char* step;
    std::function<void()> run;
    std::vector<int> ids;
  } steps[] = {
      {"joined", [] {}, {0, 1}},
      {"left", [this] { Leave(); }, {0}},
      {"left twice", [this] { Leave(); }, {0}},
      {"a slot nobody holds left", [this] { m_host.GetRoles().GetPlayers().GetPlayerTable()->OnPlayerLeft(5); }, {0}},
      {"joined again", [this] { Join(); }, {0, 1}},
  };
  ASSERT_EQ(m_clientId, 1);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    step.run();
    EXPECT_EQ(HostRosterIds(), step.ids);
    EXPECT_EQ(m_host.GetRoles().GetPlayers().GetPlayerTable()->GetCount(), static_cast<int>(step.ids.size()));
  }
  EXPECT_EQ(m_client.GetOrvaneSaveData().GetNetPlayerCount(), 1) << "a client knows only itself";
}

// The host's writers keep the last value sent in the player's record; a
// player's first values equal to a new record's start values never travel,
// and a player who comes back gets a new record, so is sent everything again.
TEST_F(PlayerJoinLeaveTest, AJoiningPlayerIsSentOnlyValuesThatDifferFromItsNewRecord)
{
  const int player = 1;
  const auto flags = [this, player](std::uint8_t selected, std::uint8_t voice) {
    return [=, this] { m_host.GetRoles().GetNetMessages().SendTeamBarFlags(selected, voice, player); };
  };
  const auto cursorOverNothing = [this, player] {
    m_host.GetRoles().GetPlayerInput().UpdatePlayerCursor(5, 5, nullptr, SIntPair{0, 0}, player);
  };
  const struct {
    const char* step;
    std::function<void()> run;
    bool sent;
  } steps[] = {
      {"team-bar flags 255, 255", flags(255, 255), false},
      {"default cursor, no name", cursorOverNothing, false},
      {"team-bar flags 1, 0", flags(1, 0), true},
      {"team-bar flags 1, 0 again", flags(1, 0), false},
      {"left and joined again",
       [this] {
         Leave();
         Join();
       },
       false},
      {"team-bar flags 1, 0 to the new record", flags(1, 0), true},
      {"team-bar flags 255, 255 after a change", flags(255, 255), true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    step.run();
    EXPECT_EQ(FlushToClient(), step.sent);
  }
}

} // namespace
