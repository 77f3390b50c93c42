#pragma once
// A host game and a client game joined by the in-process loopback session,
// each knowing its players, ready for StartNewGame. The caller owns both;
// the host's packets to the client are carried by hand. The games may be of
// any class of the game object (the network screens' suites lay theirs out).

#include "game/Orvane.h"
#include "kernel/PlayerViewTable.h"
#include "net/LoopbackNetSession.h"
#include "net/NetSession.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kit
{

// The game made last is the program-wide one (GetOrvane) that the game's
// actions reach: the client unless hostMadeLast, which a test needs whose
// host runs actions.
template <class TGame>
void MakeLoopbackGames(std::unique_ptr<TGame>& host, std::unique_ptr<TGame>& client, bool hostMadeLast = false)
{
  if (hostMadeLast) {
    client = std::make_unique<TGame>();
    host = std::make_unique<TGame>();
  } else {
    host = std::make_unique<TGame>();
    client = std::make_unique<TGame>();
  }
  auto hostSession = std::make_unique<CLoopbackNetSession>(nullptr);
  auto clientSession = std::make_unique<CLoopbackNetSession>(nullptr);
  ASSERT_TRUE(CLoopbackNetSession::Join(*hostSession, *clientSession));
  const int clientId = clientSession->GetLocalId();
  host->SetNetSession(std::move(hostSession));
  client->SetNetSession(std::move(clientSession));
  host->GetPlayerViewTable()->AddPlayer(0);
  host->GetPlayerViewTable()->AddPlayer(clientId);
  client->GetPlayerViewTable()->AddPlayer(0);
}

// Both games made as by MakeLoopbackGames, then started on the map
// "Levels/<map>.qop".
template <class TGame>
void StartLoopbackGames(std::unique_ptr<TGame>& host, std::unique_ptr<TGame>& client, const char* map)
{
  ASSERT_NO_FATAL_FAILURE(MakeLoopbackGames(host, client));
  ASSERT_TRUE(host->StartNewGame(0, map, "$0,0", nullptr));
  ASSERT_TRUE(client->StartNewGame(0, map, "$0,0", nullptr));
}

// The host's packet to player 1 delivered to the client and applied there.
inline void CarryToClient(COrvane& host, COrvane& client)
{
  CPlayerViewRecord* remote = host.GetPlayerViewTable()->GetAt(1);
  host.GetNetSession()->SendPacket(remote->hostToPlayer, remote->networkId);
  remote->hostToPlayer.Reset();
  client.ExchangeNetworkPackets();
  client.DispatchAll(client.GetPlayerViewTable()->GetAt(0)->hostToPlayer, 0);
}

} // namespace Kit
