// Every player command and host report, written by its writer on one machine,
// carried over the loopback session and drained on the other: the bytes on
// the wire (type number first) and the call the receiver makes.

#include "game/Orvane.h"
#include "game/messages/GameEventMessage.h"
#include "game/messages/OmnivexTextMessage.h"
#include "game/players/GamePlayerRecord.h"
#include "game/players/GamePlayerTable.h"
#include "graphics/Rect.h"
#include "kernel/PlayerViewTable.h"
#include "net/MenuTextMessage.h"
#include "net/MinimapPointsMessage.h"
#include "net/NetPacket.h"
#include "net/NoiseDebugMessage.h"
#include "net/ObjectiveLineMessage.h"
#include "net/PlayerReadyMessage.h"
#include "net/ReadyQueryMessage.h"
#include "net/RequestObjectivesMessage.h"

#include "kit/game/KitLoopbackGames.h"
#include "kit/game/KitMessageCases.h"
#include "kit/game/KitRecordingHandlers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Kit::SMessageCase;

// Two games in one process, joined by the loopback session. Each case follows one path: a writer
// fills a packet in the sender's player view, the exchange calls move it, the bytes are compared,
// and DispatchAll hands the messages to handlers the test can inspect.
class PlayerMessagesTableTest : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Kit::MakeLoopbackGames(m_host, m_client)); }
  void TearDown() override
  {
    // The noise points are reached through a free function and belong to neither game, so
    // resetting the games would leave them for the next test.
    ClearNoiseDebugPoints();
    m_client.reset();
    m_host.reset();
  }

  // Client record 0 to the host, drained there as player 1.
  void CarryToHost(const SMessageCase& row)
  {
    // The same player has two indexes: 0 on its own machine, 1 on the host.
    CPlayerViewRecord* own = m_client->GetPlayerViewTable()->GetAt(0);
    row.write(own->playerToHost, *m_client->GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(0));
    // The client must exchange first, to send its packet; the host's exchange then picks it up.
    m_client->ExchangeNetworkPackets();
    m_host->ExchangeNetworkPackets();
    CNetPacket& received = m_host->GetPlayerViewTable()->GetAt(1)->playerToHost;
    // The bytes are compared before DispatchAll drains the packet.
    EXPECT_EQ(received.GetBytes(), row.bytes) << row.name;
    m_host->DispatchAll(received, 1);
  }

  // Host record 1 to the client, drained there as the host's.
  void CarryToClient(const SMessageCase& row)
  {
    CPlayerViewRecord* remote = m_host->GetPlayerViewTable()->GetAt(1);
    row.write(remote->hostToPlayer, *m_host->GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(1));
    // In this direction the packet is sent explicitly to the player's network id, so only the
    // client has to exchange afterwards.
    m_host->GetNetSession()->SendPacket(remote->hostToPlayer, remote->networkId);
    m_client->ExchangeNetworkPackets();
    CNetPacket& received = m_client->GetPlayerViewTable()->GetAt(0)->hostToPlayer;
    EXPECT_EQ(received.GetBytes(), row.bytes) << row.name;
    m_client->DispatchAll(received, 0);
  }

  std::unique_ptr<COrvane> m_host;
  std::unique_ptr<COrvane> m_client;
};

TEST_F(PlayerMessagesTableTest, EveryPlayerCommandReachesTheHostForItsSender)
{
  const std::vector<SMessageCase> cases = Kit::PlayerCommandCases();
  Kit::CRecordingHandlers handlers;
  for (const SMessageCase& row : cases) {
    CarryToHost(row);
    // One recorder serves all rows, so the calls are taken after each row and compared with that
    // row alone.
    EXPECT_EQ(handlers.Take(), row.call) << row.name;
  }
}

TEST_F(PlayerMessagesTableTest, EveryHostReportReachesThePlayer)
{
  const std::vector<SMessageCase> cases = Kit::HostReportCases();
  Kit::CRecordingHandlers handlers;
  for (const SMessageCase& row : cases) {
    CarryToClient(row);
    EXPECT_EQ(handlers.Take(), row.call) << row.name;
  }
}

TEST_F(PlayerMessagesTableTest, NoisePointsAndClearingReachThePlayer)
{
  Kit::CRecordingHandlers handlers;
  // Type 43, then 0 for a point, then three little-endian floats: 1.0 is 00 00 80 3f, 2.0 is 00 00
  // 00 40 and 3.0 is 00 00 40 40. The empty call text is not compared here; the list of points
  // shows the result.
  CarryToClient({"noise",
                 [](CNetPacket& p, CGamePlayerRecord&) { CNoiseDebugMessage::GetInstance().WritePoint(p, 1, 2, 3); },
                 {43, 0, 0, 0, 0x80, 0x3f, 0, 0, 0, 0x40, 0, 0, 0x40, 0x40},
                 ""});
  ASSERT_EQ(GetNoiseDebugPoints().size(), 1u);
  EXPECT_EQ(GetNoiseDebugPoints()[0].radius, 3.0f);
  // This relies on the point added above: on an empty list the clearing would prove nothing.
  CarryToClient({"clear",
                 [](CNetPacket& p, CGamePlayerRecord&) { CNoiseDebugMessage::GetInstance().WriteClear(p); },
                 {43, 1},
                 ""});
  EXPECT_TRUE(GetNoiseDebugPoints().empty());
}

} // namespace
