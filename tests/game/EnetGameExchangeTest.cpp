// Two games in one process over the UDP session on 127.0.0.1: the joined
// player gets its records on the host, its commands reach the host's packet
// for it and run there, and the host's packet for it (the player list)
// reaches the client's own record.

#include "game/Orvane.h"
#include "game/players/GamePlayerTable.h"
#include "kernel/PlayerViewTable.h"
#include "net/EnetNetSession.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace
{

// Runs step about once a millisecond until done holds; false means twenty seconds passed first.
// done is asked before the first step, so a condition that already holds costs no step, and the
// deadline is looked at only between steps, so a slow step can overrun it.
bool PollUntil(const std::function<bool()>& done, const std::function<void()>& step)
{
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(EnetGameExchangeTest, CommandsAndTheHostsPacketsTravelBetweenTwoGames)
{
  COrvane host;
  COrvane client;
  auto hostSession = std::make_unique<CEnetNetSession>(nullptr);
  auto clientSession = std::make_unique<CEnetNetSession>(nullptr);
  // Taken before the moves below: the unique_ptrs are empty afterwards, and the test still needs
  // the sessions directly.
  CEnetNetSession& hostNet = *hostSession;
  CEnetNetSession& clientNet = *clientSession;
  host.SetNetSession(std::move(hostSession));
  client.SetNetSession(std::move(clientSession));
  host.GetPlayerViewTable()->AddPlayer(0);
  client.GetPlayerViewTable()->AddPlayer(0);
  hostNet.SetListenAddress("127.0.0.1");
  // Port 0 lets the system choose a free port, so the client can learn the discovery port only
  // after HostSession has bound it.
  hostNet.SetGamePort(0);
  hostNet.SetDiscoveryPort(0);
  ASSERT_TRUE(hostNet.HostSession("Hostess", "Game"));
  clientNet.SetDiscoveryPort(hostNet.GetBoundDiscoveryPort());
  {
    std::atomic<bool> stop{false};
    // The client's search and join occupy the test's own thread, so the host receives on this one
    // meanwhile. It is joined before the ASSERT, because leaving the scope with a joinable
    // std::thread ends the process.
    std::thread pump([&] {
      while (!stop) {
        hostNet.ReceiveAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    const bool found = clientNet.EnumerateSessions(2000).size() == 1;
    const bool joined = found && clientNet.JoinSession(hostNet.GetInstanceId(), "Guest");
    stop = true;
    pump.join();
    ASSERT_TRUE(joined);
  }
  CPlayerViewTable& hostTable = *host.GetPlayerViewTable();
  const auto exchange = [&] {
    client.ExchangeNetworkPackets();
    host.ExchangeNetworkPackets();
  };
  ASSERT_TRUE(PollUntil([&] { return hostTable.GetCount() == 2; }, exchange));
  EXPECT_EQ(hostTable.GetAt(1)->networkId, 1);
  EXPECT_NE(host.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(1), nullptr);

  client.SendToPlayer0(4);
  // Bytes waiting in the packet show only that the command arrived; it runs in PumpNetworkInput,
  // which leaves the 4 in inputFlags.
  ASSERT_TRUE(PollUntil([&] { return hostTable.GetAt(1)->playerToHost.GetLength() > 0; }, exchange));
  host.PumpNetworkInput();
  EXPECT_EQ(hostTable.GetAt(1)->inputFlags, 4) << "the client's command ran for record 1";

  CPlayerViewRecord& own = *client.GetPlayerViewTable()->GetAt(0);
  // The host's record 1 and the client's record 0 stand for the same player, so what is sent from
  // one arrives in the other.
  hostNet.SendPacket(hostTable.GetAt(1)->hostToPlayer, 1);
  ASSERT_TRUE(PollUntil([&] { return own.hostToPlayer.GetLength() > 0; }, exchange));
  client.DispatchAll(own.hostToPlayer, 0);
  EXPECT_STREQ(clientNet.GetSlotName(0), "Hostess");
  EXPECT_STREQ(clientNet.GetSlotName(1), "Guest");

  clientNet.CloseSession();
  ASSERT_TRUE(PollUntil([&] { return hostTable.GetCount() == 1; }, exchange));
}
} // namespace
