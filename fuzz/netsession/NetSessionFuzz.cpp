// The network session's receive path, hello first: the bytes are what a
// transport reports to a host (the first byte chooses a host or a joined
// client), one event after another (connected, gone, or a message of a
// peer), read by the two-player session as it reads them in play. A host
// admits a player only on a whole hello; what an admitted player sends goes
// to its record and is read by the game's step, and what the host sends a
// client is read as the client's view reads it.

#include "FuzzGame.h"
#include "FuzzHarness.h"

#include "game/Orvane.h"
#include "kernel/PlayerViewTable.h"
#include "net/NetPacket.h"
#include "net/TransportNetSession.h"
#include "platform/NetTransport.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;

enum ESessionSide : std::size_t { SessionHost, SessionClient, SessionSideCount };
// The first byte of an event: its kind, then the peer it is about.
enum ESessionEvent : std::uint8_t { EventMessage, EventConnected, EventGone, EventOtherMessage, EventKindCount };

constexpr int kPeer = 7;
constexpr int kOtherPeer = 8;

// A transport whose events are the input's; what is sent goes nowhere.
class CFuzzTransport : public CNetTransport
{
public:
  explicit CFuzzTransport(std::deque<SNetTransportEvent> events) : m_events(std::move(events)) {}
  bool Send(int, const std::uint8_t*, std::size_t) override { return true; }
  bool Poll(SNetTransportEvent& event) override
  {
    if (m_events.empty()) {
      return false;
    }
    event = std::move(m_events.front());
    m_events.pop_front();
    return true;
  }
  void Disconnect(int) override {}
  const char* GetLastErrorText() const override { return "fuzz transport"; }

private:
  std::deque<SNetTransportEvent> m_events;
};

// The game's player table as the session's receiver, but for the loss of
// the host: the game then opens its dialog, drawn from the interface's
// pictures, which the fuzzers run without.
class CFuzzReceiver : public INetSessionReceiver
{
public:
  explicit CFuzzReceiver(CPlayerViewTable& table) : m_table(table) {}
  void ReceivePacket(CNetSession& session, int senderId, const std::uint8_t* data, std::size_t size) override
  {
    m_table.ReceivePacket(session, senderId, data, size);
  }
  void OnHostLost() override {}
  void OnPlayerJoined(int slot) override { m_table.OnPlayerJoined(slot); }
  void OnPlayerLeft(int slot) override { m_table.OnPlayerLeft(slot); }
  CNetPacket* GetHostPacketOfSlot(int slot) override { return m_table.GetHostPacketOfSlot(slot); }

private:
  CPlayerViewTable& m_table;
};

// Each event: a kind byte, then for a message a two-byte length (low byte
// first, cut at the input's end) and its bytes.
std::deque<SNetTransportEvent> ReadEvents(const std::string& bytes)
{
  std::deque<SNetTransportEvent> events;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto kind = static_cast<std::uint8_t>(static_cast<std::uint8_t>(bytes[at++]) % EventKindCount);
    SNetTransportEvent event;
    event.peer = kind == EventOtherMessage ? kOtherPeer : kPeer;
    event.kind = kind == EventConnected ? NetTransportConnected
                 : kind == EventGone    ? NetTransportDisconnected
                                        : NetTransportReceived;
    if (event.kind == NetTransportReceived) {
      std::size_t size = 0;
      for (int i = 0; i < 2 && at < bytes.size(); ++i) {
        size |= static_cast<std::size_t>(static_cast<std::uint8_t>(bytes[at++])) << (8 * i);
      }
      size = std::min(size, bytes.size() - at);
      event.bytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
      at += size;
    }
    events.push_back(std::move(event));
  }
  return events;
}

std::string Message(const Bytes& bytes, ESessionEvent kind = EventMessage)
{
  std::string event(1, static_cast<char>(kind));
  event += static_cast<char>(bytes.size() & 0xFF);
  event += static_cast<char>(bytes.size() >> 8);
  event.append(bytes.begin(), bytes.end());
  return event;
}

std::vector<std::string> NetSessionSeeds()
{
  Bytes hello;
  CTransportNetSession::WriteHello(hello, "Guest");
  const std::string host(1, static_cast<char>(SessionHost));
  const std::string client(1, static_cast<char>(SessionClient));
  const std::string connected(1, static_cast<char>(EventConnected));
  std::vector<std::string> seeds = {host + connected + Message(hello),
                                    host + connected + Message(hello) + Message({}) + std::string(1, EventGone),
                                    host + connected + Message(Bytes(hello.begin(), hello.end() - 1))};
  // A player's message of each player-to-host type after the hello, and a
  // host's message of each host-to-player type to a client.
  for (std::uint8_t type = 0; type < 32; ++type) {
    seeds.push_back(host + connected + Message(hello) + Message(Bytes{type, 1, 1, 1, 1, 1, 1, 1, 1}));
  }
  for (std::uint8_t type = 0; type < 73; ++type) {
    seeds.push_back(client + Message(Bytes{type, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
  }
  return seeds;
}

// As the client's view reads the host's messages before it draws.
void ReadHostMessages(CPlayerViewTable& table)
{
  CNetPacket& packet = table.GetAt(0)->hostToPlayer;
  SetReceivingPlayerIndex(0);
  while (packet.HasUnread() && packet.ReadAndDispatch(0)) {
  }
  packet.Reset();
}

void ResetRecords(CPlayerViewTable& table)
{
  for (int i = 0; i < table.GetCount(); ++i) {
    table.GetAt(i)->playerToHost.Reset();
    table.GetAt(i)->hostToPlayer.Reset();
  }
}

} // namespace

TAVREL_FUZZ_TARGET(netsession, &NetSessionSeeds, EFuzzFatal::Finding)
{
  std::string rest = bytes;
  const std::size_t side = TakeChoice(rest, SessionSideCount);
  COrvane& game = FuzzGame();
  CPlayerViewTable& table = *game.GetPlayerViewTable();
  // The joining player's record is made by its admission.
  table.RemovePlayer(1);
  ResetRecords(table);
  {
    CFuzzReceiver receiver(table);
    CTransportNetSession session(&receiver);
    std::uint32_t now = 0;
    session.SetClock([&now] { return now += 10; });
    auto transport = std::make_unique<CFuzzTransport>(ReadEvents(rest));
    const bool open = side == SessionHost ? session.HostSession(std::move(transport), "Host", "Game")
                                          : session.JoinSession(std::move(transport), kPeer, "Guest");
    if (open) {
      session.ReceiveAll();
      if (side == SessionHost) {
        game.PumpNetworkInput();
      } else {
        ReadHostMessages(table);
      }
      session.CloseSession();
    }
  }
  if (table.FindPlayer(1) < 0) {
    table.AddPlayer(1);
  }
  ResetRecords(table);
}
