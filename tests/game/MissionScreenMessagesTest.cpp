// The messages of the screens every player passes together, between a host
// and a client joined by the loopback session: the debriefing's ready byte,
// end messages that find no open screen of their game, and host-to-player
// bytes that reach a client from a sender other than the host.

#include "kit/game/KitMissionScreens.h"

#include "frontend/messages/BriefingMessages.h"
#include "frontend/messages/DebriefingMessages.h"
#include "frontend/screens/BriefingScreen.h"
#include "kernel/PlayerViewTable.h"
#include "net/NetPacket.h"
#include "net/NetSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{

class MissionScreenMessagesTest : public CMissionScreenTest
{
protected:
  void SetUp() override
  {
    CMissionScreenTest::SetUp();
    WriteMission(Script("Script", 1, Line("One")));
    ASSERT_NO_FATAL_FAILURE(MakeJoinedGames(m_host, m_client));
  }
  void TearDown() override
  {
    m_client.reset();
    m_host.reset();
    CMissionScreenTest::TearDown();
  }

  // The message's bytes as the game's packets number it.
  std::vector<std::uint8_t> HostToPlayerBytes(CNetMessage& message)
  {
    CNetPacket hostToPlayer;
    CNetPacket playerToHost;
    m_host->RegisterNetMessages(hostToPlayer, playerToHost);
    hostToPlayer.WriteMessageType(&message);
    return hostToPlayer.GetBytes();
  }

  std::unique_ptr<COrvane> m_host;
  std::unique_ptr<COrvane> m_client;
};

struct SReadyByteCase {
  std::vector<std::uint8_t> payload;
  bool readyBefore;
  bool readyAfter;
};

TEST_F(MissionScreenMessagesTest, TheReadyByteSetsTheSendersSlotAnyValueButZeroCountingAsOne)
{
  const SReadyByteCase cases[] = {
      {{1}, false, true},
      {{0}, true, false},
      {{7}, false, true},
      {{255}, false, true},
      // Without its byte the message is not read: the slot keeps its flag.
      {{}, true, true},
      {{}, false, false},
  };
  CNetSession* session = m_host->GetNetSession();
  CNetPacket* fromClient = m_host->GetPlayerViewTable()->GetPlayerToHostPacket(1);
  ASSERT_NE(fromClient, nullptr);
  for (const SReadyByteCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.payload));
    session->MarkSlotReady(1, c.readyBefore);
    fromClient->WriteMessageType(&CDebriefingReadyMessage::GetInstance());
    for (std::uint8_t byte : c.payload) {
      fromClient->WriteByte(byte);
    }
    m_host->RunAsCurrentGame([&] { m_host->PumpNetworkInput(); });
    EXPECT_EQ(session->IsSlotReady(1), c.readyAfter);
    EXPECT_FALSE(session->IsSlotReady(0)) << "only the sender's slot";
  }
}

TEST_F(MissionScreenMessagesTest, EndMessagesWithoutAnOpenScreenOfTheGameAreDropped)
{
  std::unique_ptr<CBriefingScreen> hostScreen = Open<CBriefingScreen>(*m_host);
  // The client has no screen open: its end messages change nothing anywhere.
  for (CNetMessage* message : {static_cast<CNetMessage*>(&CEndBriefingMessage::GetInstance()),
                               static_cast<CNetMessage*>(&CDebriefingEndMessage::GetInstance())}) {
    const std::vector<std::uint8_t> bytes = HostToPlayerBytes(*message);
    m_client->GetNetSession()->TakeReceivedData(CNetSession::kHostId, bytes.data(), bytes.size());
    m_client->Render();
  }
  Step(*m_host, *hostScreen, 2);
  EXPECT_FALSE(hostScreen->IsFadingOut());
  // A screen opened afterwards starts afresh.
  std::unique_ptr<CBriefingScreen> clientScreen = Open<CBriefingScreen>(*m_client);
  Step(*m_client, *clientScreen, 2);
  EXPECT_FALSE(clientScreen->IsFadingOut());
}

struct SSenderCase {
  int sender;
  bool ends;
};

TEST_F(MissionScreenMessagesTest, AClientTakesTheEndOfTheBriefingOnlyFromTheHost)
{
  const SSenderCase cases[] = {{CNetSession::kHostId, true}, {1, false}, {2, false}};
  const std::vector<std::uint8_t> bytes = HostToPlayerBytes(CEndBriefingMessage::GetInstance());
  for (const SSenderCase& c : cases) {
    SCOPED_TRACE(c.sender);
    std::unique_ptr<CBriefingScreen> screen = Open<CBriefingScreen>(*m_client);
    Step(*m_client, *screen);
    m_client->GetNetSession()->TakeReceivedData(c.sender, bytes.data(), bytes.size());
    m_client->Render();
    Step(*m_client, *screen);
    EXPECT_EQ(screen->IsFadingOut(), c.ends);
  }
}

} // namespace
