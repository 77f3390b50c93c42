// The two-player session over a transport that fails on request: slots,
// admission, the count of failed sends, losses and the player list.
#include "net/TransportNetSession.h"

#include "net/NetPacket.h"
#include "net/PlayerListMessage.h"
#include "platform/NetTransport.h"

#include "kit/net/KitSessionListener.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// The state of the fake transport, kept apart from it because the session takes the transport over
// through a unique_ptr. The test keeps the wire, through which it queues events and sees what was
// sent or disconnected.
struct SFakeWire {
  std::deque<SNetTransportEvent> incoming;
  std::vector<std::pair<int, Bytes>> sent;
  std::vector<int> disconnected;
  bool failSends = false;
};

class CFakeTransport : public CNetTransport
{
public:
  explicit CFakeTransport(SFakeWire& wire) : m_wire(wire) {}
  bool Send(int peer, const std::uint8_t* data, std::size_t size) override
  {
    // A failed send leaves no trace in sent, which therefore lists only what the transport
    // accepted.
    if (m_wire.failSends) {
      return false;
    }
    m_wire.sent.emplace_back(peer, Bytes(data, data + size));
    return true;
  }
  // Hands out the queued events one per call, oldest first, and gives false once the queue is
  // empty, which tells the session that there is nothing more to read.
  bool Poll(SNetTransportEvent& event) override
  {
    if (m_wire.incoming.empty()) {
      return false;
    }
    event = m_wire.incoming.front();
    m_wire.incoming.pop_front();
    return true;
  }
  void Disconnect(int peer) override { m_wire.disconnected.push_back(peer); }
  const char* GetLastErrorText() const override { return "refused by the test"; }

private:
  SFakeWire& m_wire;
};

using CListener = Kit::CSessionListener;

// Without bytes, a received event is an empty message, which the session takes as a sign of life;
// the watch tests below rely on this.
SNetTransportEvent Event(ENetTransportEvent kind, int peer, Bytes bytes = {})
{
  SNetTransportEvent event;
  event.kind = kind;
  event.peer = peer;
  event.bytes = std::move(bytes);
  return event;
}

// The greeting comes from the session's own writer, so the tests need not repeat its layout, and
// the damaged ones below start from a good one.
Bytes Hello(const char* name)
{
  Bytes bytes;
  CTransportNetSession::WriteHello(bytes, name);
  return bytes;
}

class TransportNetSessionTest : public ::testing::Test
{
protected:
  void Host() { ASSERT_TRUE(m_session.HostSession(std::make_unique<CFakeTransport>(m_wire), "Hostess", "Game")); }
  // The connection and its greeting are both queued before the one ReceiveAll, so a single call
  // takes the joiner through both steps. The peer is the transport's number for the connection,
  // which is not the slot.
  void Connect(int peer, const Bytes& hello)
  {
    m_wire.incoming.push_back(Event(NetTransportConnected, peer));
    m_wire.incoming.push_back(Event(NetTransportReceived, peer, hello));
    m_session.ReceiveAll();
  }
  // The guest on connection 7 lands in slot 1. Later tests use 7 where they look at the wire and 1
  // where they look at the session.
  void HostWithGuest()
  {
    Host();
    Connect(7, Hello("Guest"));
    ASSERT_TRUE(m_session.IsSlotInUse(1));
  }
  // The content of the byte does not matter here; the tests look only at whether the transport
  // took it.
  void Send(int slot)
  {
    const std::uint8_t byte = 1;
    m_session.SendToSlot(&byte, 1, slot);
  }

  // Members are destroyed in reverse order, so the session goes first, while the listener and the
  // wire it refers to still exist.
  SFakeWire m_wire;
  CListener m_listener;
  CTransportNetSession m_session{&m_listener};
};

TEST_F(TransportNetSessionTest, AnIdleSessionIsAHostWithItsOwnSlotOnly)
{
  EXPECT_TRUE(m_session.IsHost());
  EXPECT_FALSE(m_session.IsRunning());
  EXPECT_TRUE(m_session.IsSlotInUse(0));
  // In no game the player's id is 0; hosting gives it one above 0, as the next test checks.
  EXPECT_EQ(m_session.GetSlotPlayerId(0), 0);
  EXPECT_FALSE(m_session.IsSlotInUse(1));
}

TEST_F(TransportNetSessionTest, TheJoinerTakesSlotOneAndOnlyItGetsTheList)
{
  Host();
  EXPECT_TRUE(m_session.IsSlotInUse(0));
  EXPECT_STREQ(m_session.GetSlotName(0), "Hostess");
  EXPECT_GT(m_session.GetSlotPlayerId(0), 0);
  EXPECT_FALSE(m_session.IsSlotInUse(1));

  Connect(7, Hello("Guest"));
  EXPECT_EQ(m_listener.joined, std::vector<int>{1});
  EXPECT_TRUE(m_session.IsSlotInUse(1));
  EXPECT_STREQ(m_session.GetSlotName(1), "Guest");
  EXPECT_NE(m_session.GetSlotPlayerId(1), m_session.GetSlotPlayerId(0));
  // The host's own record got nothing when the guest joined; the list went to slot 1 alone.
  EXPECT_EQ(m_listener.packets[0].GetLength(), 0u);
  ASSERT_GT(m_listener.packets[1].GetLength(), 0u);

  CTransportNetSession client(nullptr);
  CNetPacket& list = m_listener.packets[1];
  // The type has to be read first, because ReadPlayerListMessage starts at the body that follows
  // it. A second session serves as the client's table, so the list is checked by what it does
  // there.
  list.ReadMessageType();
  ASSERT_TRUE(ReadPlayerListMessage(list, client));
  EXPECT_STREQ(client.GetSlotName(0), "Hostess");
  EXPECT_STREQ(client.GetSlotName(1), "Guest");
  EXPECT_EQ(client.GetSlotPlayerId(1), m_session.GetSlotPlayerId(1));
}

// The sender of data is the connection it came on; a connection in no slot
// is not heard.
TEST_F(TransportNetSessionTest, DataIsFiledByTheConnectionItCameOn)
{
  HostWithGuest();
  // The leading 0 is payload and does not name the sender: the message is filed under slot 1
  // because it came on connection 7, and arrives with both bytes intact. Connection 99 was never
  // admitted, so its message is dropped.
  m_wire.incoming.push_back(Event(NetTransportReceived, 7, {0, 42}));
  m_wire.incoming.push_back(Event(NetTransportReceived, 99, {0, 43}));
  m_session.ReceiveAll();
  ASSERT_EQ(m_listener.received.size(), 1u);
  EXPECT_EQ(m_listener.received[0], (std::pair<int, Bytes>{1, {0, 42}}));
}

TEST_F(TransportNetSessionTest, OnlyOneWellFormedHelloOfThisProgramIsAdmitted)
{
  Bytes wrongProgram = Hello("Guest");
  // Flipping one bit makes the byte differ whatever its value is, so the case holds if the
  // program's mark changes. The version byte is treated the same way.
  wrongProgram[0] ^= 1;
  Bytes wrongVersion = Hello("Guest");
  wrongVersion[4] ^= 1;
  Bytes trailing = Hello("Guest");
  trailing.push_back(0);
  Bytes cut = Hello("Guest");
  cut.pop_back();
  const struct {
    const char* name;
    Bytes hello;
  } cases[] = {
      {"another program", wrongProgram},
      {"another version", wrongVersion},
      {"bytes after the name", trailing},
      {"a name cut short", cut},
      {"nothing", {}},
  };
  Host();
  int peer = 10;
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.name);
    // Each case comes on a new connection, 11 to 15, so the last entry among the disconnected can
    // only be the refusal of this case.
    Connect(++peer, entry.hello);
    EXPECT_FALSE(m_session.IsSlotInUse(1));
    EXPECT_EQ(m_wire.disconnected.back(), peer);
  }
  EXPECT_TRUE(m_listener.joined.empty());
}

TEST_F(TransportNetSessionTest, AThirdPlayerAndJoinersWhileDisabledAreRefusedAtConnection)
{
  HostWithGuest();
  // No greeting is queued, so the refusal must come from the connection itself.
  m_wire.incoming.push_back(Event(NetTransportConnected, 8));
  m_session.ReceiveAll();
  EXPECT_EQ(m_wire.disconnected, std::vector<int>{8});
  EXPECT_EQ(m_listener.joined, std::vector<int>{1});

  CTransportNetSession other(&m_listener);
  SFakeWire wire;
  ASSERT_TRUE(other.HostSession(std::make_unique<CFakeTransport>(wire), "H", "G"));
  other.DisableJoining();
  wire.incoming.push_back(Event(NetTransportConnected, 3));
  other.ReceiveAll();
  // The second session has a wire of its own, so the refusal of connection 3 does not mix with
  // that of connection 8 above.
  EXPECT_EQ(wire.disconnected, std::vector<int>{3});
  other.EnableJoining();
  EXPECT_FALSE(other.IsJoiningDisabled());
}

TEST_F(TransportNetSessionTest, TheEleventhFailedSendFreesTheSlotAndTheTenthDoesNot)
{
  HostWithGuest();
  m_wire.failSends = true;
  for (int i = 0; i < 10; ++i) {
    Send(1);
  }
  // Ten failures in a row are still borne. The next send makes eleven, which frees the slot,
  // reports the player as having left and closes connection 7.
  EXPECT_EQ(m_session.GetSendFailures(1), 10);
  EXPECT_TRUE(m_session.IsSlotInUse(1));
  EXPECT_TRUE(m_listener.left.empty());
  Send(1);
  EXPECT_FALSE(m_session.IsSlotInUse(1));
  EXPECT_EQ(m_listener.left, std::vector<int>{1});
  EXPECT_EQ(m_wire.disconnected, std::vector<int>{7});
  // When the guest joined, this packet stayed empty; with the guest gone, the host is the one left
  // to be told of the new table.
  EXPECT_GT(m_listener.packets[0].GetLength(), 0u) << "the list goes to the host's own record";
}

TEST_F(TransportNetSessionTest, ASuccessfulSendResetsTheCount)
{
  HostWithGuest();
  m_wire.failSends = true;
  for (int i = 0; i < 9; ++i) {
    Send(1);
  }
  m_wire.failSends = false;
  Send(1);
  // One success takes the count from 9 back to 0. The ten failures that follow bring the total to
  // 19, yet only ten are in a row, so the player stays.
  EXPECT_EQ(m_session.GetSendFailures(1), 0);
  m_wire.failSends = true;
  for (int i = 0; i < 10; ++i) {
    Send(1);
  }
  EXPECT_TRUE(m_session.IsSlotInUse(1));
}

TEST_F(TransportNetSessionTest, APlayerWhoDisconnectsLeavesItsSlot)
{
  HostWithGuest();
  m_wire.incoming.push_back(Event(NetTransportDisconnected, 7));
  m_session.ReceiveAll();
  EXPECT_FALSE(m_session.IsSlotInUse(1));
  EXPECT_EQ(m_listener.left, std::vector<int>{1});
  EXPECT_TRUE(m_session.IsRunning()) << "the host goes on alone";
  // The second player comes on another connection, 9, and gets slot 1 again, so nothing of the
  // first player holds the slot.
  Connect(9, Hello("Second"));
  EXPECT_STREQ(m_session.GetSlotName(1), "Second");
}

// On a client the host is slot 0; losing it, by a disconnect or by too many
// failed sends, gives the table of a machine in no game (this player alone)
// and one report.
TEST_F(TransportNetSessionTest, AClientThatLosesTheHostBecomesAnIdleHostOnce)
{
  for (const bool bySends : {false, true}) {
    SCOPED_TRACE(bySends ? "failed sends" : "disconnect");
    SFakeWire wire;
    CListener listener;
    CTransportNetSession client(&listener);
    ASSERT_TRUE(client.JoinSession(std::make_unique<CFakeTransport>(wire), 4, "Guest"));
    ASSERT_EQ(wire.sent.size(), 1u);
    // Joining sends the greeting at once, on the connection number given to JoinSession, and it is
    // the only message sent so far.
    EXPECT_EQ(wire.sent[0], (std::pair<int, Bytes>{4, Hello("Guest")}));
    EXPECT_FALSE(client.IsHost());
    // The host's list names it in slot 0 and this player in slot 1.
    client.MarkSlotInUse(1, true);
    // The table is filled by hand, as the host's list would do it, so that slot 0 holds the host's
    // name when the host is lost.
    client.SetSlotName(0, "Hostess");
    client.SetSlotName(1, "Guest");
    if (bySends) {
      wire.failSends = true;
      const std::uint8_t byte = 0;
      // The loop keeps sending past the point where the host is given up, so the single report
      // expected below also shows that later sends add no second one.
      for (int i = 0; i < 12; ++i) {
        client.SendToSlot(&byte, 1, -1);
      }
    } else {
      // Data queued ahead of the disconnect is still delivered, filed under slot 0, before the
      // loss is handled.
      wire.incoming.push_back(Event(NetTransportReceived, 4, {5}));
      wire.incoming.push_back(Event(NetTransportDisconnected, 4));
      client.ReceiveAll();
      EXPECT_EQ(listener.received, (std::vector<std::pair<int, Bytes>>{{0, {5}}}));
    }
    EXPECT_EQ(listener.hostLost, 1);
    EXPECT_TRUE(client.IsHost());
    EXPECT_FALSE(client.IsRunning());
    EXPECT_TRUE(client.IsSlotInUse(0));
    EXPECT_EQ(client.GetSlotPlayerId(0), 0);
    EXPECT_STREQ(client.GetSlotName(0), "Guest") << "the lobby's list shows this player alone, not the host";
    EXPECT_FALSE(client.IsSlotInUse(1));
  }
}

TEST(PlayerNamesTest, NamesFromAnotherMachineAreCutAndCleaned)
{
  // Names keep at most 16 characters: "Seventeen chars !" has 17, so it loses its last one and
  // keeps the space before it. Control characters, here the line feed, escape and delete, each
  // become a question mark, so the length does not change. Percent signs stay as they are, so a
  // kept name must not be used as a format string.
  const struct {
    std::string given;
    std::string kept;
  } cases[] = {
      {"Sixteen chars ok", "Sixteen chars ok"},
      {"Seventeen chars !", "Seventeen chars "},
      {std::string("a\nb\x1b[2Jc\x7f", 9), "a?b?[2Jc?"},
      {"", ""},
      {"%s%n", "%s%n"},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.given);
    EXPECT_EQ(CNetSession::CleanPlayerName(entry.given.data(), entry.given.size()), entry.kept);
  }
}

TEST(PlayerListTest, AListThatDoesNotFitTheTableChangesNothing)
{
  // The bytes begin after the message type, which ReadPlayerListMessage expects to have been read
  // already.
  const struct {
    const char* name;
    Bytes wire;
    bool applied;
  } cases[] = {
      {"two players", {2, 0, 1, 5, 0, 0, 0, 1, 'H', 1, 0, 6, 0, 0, 0, 1, 'G'}, true},
      {"a count above 2", {3, 0, 1, 5, 0, 0, 0, 1, 'H', 1, 0, 6, 0, 0, 0, 1, 'G', 1, 0, 7, 0, 0, 0, 0}, false},
      {"slot 2", {1, 2, 1, 5, 0, 0, 0, 1, 'H'}, false},
      {"a name past the end", {1, 0, 1, 5, 0, 0, 0, 9, 'H'}, false},
      {"a short entry", {1, 0, 1, 5, 0}, false},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.name);
    CTransportNetSession session(nullptr);
    // The name set here shows whether a refused list left traces. In the case with three entries
    // the first two are well formed, so applying entries while reading would already have replaced
    // it.
    session.SetSlotName(0, "Before");
    CNetPacket packet;
    packet.SetBytes(entry.wire.data(), entry.wire.size());
    EXPECT_EQ(ReadPlayerListMessage(packet, session), entry.applied);
    EXPECT_STREQ(session.GetSlotName(0), entry.applied ? "H" : "Before");
    // Slot 1 is free in an idle session, so only the accepted list can have filled it.
    EXPECT_EQ(session.IsSlotInUse(1), entry.applied);
  }
}

TEST(PlayerListTest, ALongNameInAListIsCut)
{
  // The name is given as 20 letters and all 20 follow, so the list is well formed. The name is cut
  // to its first 16, a to p, and the list is not refused.
  Bytes wire = {1, 1, 0, 9, 0, 0, 0, 20};
  for (int i = 0; i < 20; ++i) {
    wire.push_back(static_cast<std::uint8_t>('a' + i));
  }
  CTransportNetSession session(nullptr);
  CNetPacket packet;
  packet.SetBytes(wire.data(), wire.size());
  ASSERT_TRUE(ReadPlayerListMessage(packet, session));
  EXPECT_STREQ(session.GetSlotName(1), "abcdefghijklmnop");
  // An idle session has slot 0 in use. The list names only slot 1, so a list replaces the whole
  // table and frees the slots it leaves out.
  EXPECT_FALSE(session.IsSlotInUse(0));
}
} // namespace

// The session's clock stood still unless a test moves it.
class SessionWatchTest : public TransportNetSessionTest
{
protected:
  void SetUp() override
  {
    // The function reads m_now at each call, so adding to m_now moves the session's time without
    // waiting. It is set before a test hosts or joins, so that the session's times all come from
    // the same clock.
    m_session.SetClock([this] { return m_now; });
  }
  // Time moves before the events are read, so a message queued ahead of this call counts as heard
  // at the new time.
  void Pass(std::uint32_t milliseconds)
  {
    m_now += milliseconds;
    m_session.ReceiveAll();
  }
  int KeepAlivesTo(int peer) const
  {
    int count = 0;
    for (const auto& [to, bytes] : m_wire.sent) {
      // A sign of life is an empty message, so messages with content, such as the player list, are
      // not counted.
      count += to == peer && bytes.empty() ? 1 : 0;
    }
    return count;
  }
  std::uint32_t m_now = 123456;
};

TEST_F(SessionWatchTest, AQuietSideSendsSignsOfLifeAndAHeardPlayerStays)
{
  HostWithGuest();
  for (int second = 0; second < 60; ++second) {
    // Every second the guest sends an empty message, which alone keeps it in its slot. The host
    // has nothing else to send, so each of the 60 steps also draws one sign of life from it.
    m_wire.incoming.push_back(Event(NetTransportReceived, 7));
    Pass(1000);
  }
  EXPECT_TRUE(m_session.IsSlotInUse(1));
  EXPECT_TRUE(m_listener.received.empty()) << "a sign of life is passed on to no one";
  EXPECT_EQ(KeepAlivesTo(7), 60);
}

TEST_F(SessionWatchTest, APlayerSilentAsLongAsAKilledOneIsGoneAndItsSlotFree)
{
  HostWithGuest();
  // The clock has not moved since the guest joined, so the silence is measured from there. One
  // millisecond short of the limit the player stays; at exactly the limit it is dropped.
  Pass(CTransportNetSession::kSilentPeerMs - 1);
  EXPECT_TRUE(m_session.IsSlotInUse(1));
  testing::internal::CaptureStderr();
  Pass(1);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(m_listener.left, std::vector<int>{1});
  EXPECT_FALSE(m_session.IsSlotInUse(1));
  EXPECT_EQ(m_wire.disconnected, std::vector<int>{7});
  EXPECT_TRUE(m_session.IsRunning()) << "the host plays on";
  EXPECT_NE(log.find("nothing heard from the player"), std::string::npos) << log;
  // A new player may take the slot.
  Connect(8, Hello("Next"));
  EXPECT_TRUE(m_session.IsSlotInUse(1));
}

TEST_F(SessionWatchTest, AClientThatHearsNothingFromItsHostLeavesTheGame)
{
  ASSERT_TRUE(m_session.JoinSession(std::make_unique<CFakeTransport>(m_wire), 3, "Guest"));
  // The host is heard after half the limit and the count of silence starts again there. The next
  // wait ends one millisecond short of the limit, though about one and a half limits have passed
  // since joining.
  Pass(CTransportNetSession::kSilentPeerMs / 2);
  m_wire.incoming.push_back(Event(NetTransportReceived, 3, {1}));
  m_session.ReceiveAll();
  Pass(CTransportNetSession::kSilentPeerMs - 1);
  EXPECT_EQ(m_listener.hostLost, 0) << "the host was heard halfway";
  Pass(1);
  EXPECT_EQ(m_listener.hostLost, 1);
  EXPECT_FALSE(m_session.IsRunning());
}

TEST_F(SessionWatchTest, APlayerRefusedTooOftenIsDroppedAndEachKindLoggedOnce)
{
  // messagesBeforeRefusals is how many messages get through before the first refusal. A message
  // one byte over the size limit is refused at once, so that is 0. For the flood it is the byte
  // budget divided by the cost of a message, the number that empties the store.
  struct SCase {
    const char* kind;
    std::size_t size;
    int messagesBeforeRefusals;
    const char* logged;
  };
  const SCase cases[] = {
      {"oversized", CTransportNetSession::kMaxPlayerMessageBytes + 1, 0, "too large"},
      {"flooding", 1, static_cast<int>(CTransportNetSession::kPlayerByteBudget / CTransportNetSession::kMessageCost),
       "faster than any player"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.kind);
    // The listener is emptied in place and not replaced, because the session holds a pointer to
    // it. Closing the session lets the next case host again with slot 1 free.
    m_wire = SFakeWire{};
    m_listener = CListener{};
    m_session.CloseSession();
    HostWithGuest();
    testing::internal::CaptureStderr();
    // All at one moment: the store of bytes is never refilled.
    for (int i = 0; i < c.messagesBeforeRefusals + CTransportNetSession::kMaxRefusals; ++i) {
      m_wire.incoming.push_back(Event(NetTransportReceived, 7, Bytes(c.size, 1)));
    }
    m_session.ReceiveAll();
    // Exactly kMaxRefusals messages have been refused, which is still borne. The one queued below
    // is the first beyond it and drops the player.
    EXPECT_TRUE(m_session.IsSlotInUse(1)) << "refused, still counted in";
    EXPECT_EQ(m_listener.received.size(), static_cast<std::size_t>(c.messagesBeforeRefusals));
    m_wire.incoming.push_back(Event(NetTransportReceived, 7, Bytes(c.size, 1)));
    m_session.ReceiveAll();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(m_session.IsSlotInUse(1));
    EXPECT_EQ(m_listener.left, std::vector<int>{1});
    const std::size_t first = log.find(c.logged);
    ASSERT_NE(first, std::string::npos) << log;
    // The second search starts just past the first hit, so it finds the text only if a later
    // refusal was logged again.
    EXPECT_EQ(log.find(c.logged, first + 1), std::string::npos) << "logged once: " << log;
    EXPECT_NE(log.find("the player is dropped"), std::string::npos) << log;
  }
}

TEST_F(SessionWatchTest, ThePlayersStoreRefillsSoNormalPlayIsNeverRefused)
{
  HostWithGuest();
  // Two minutes of a player at thirty steps a second, a step's commands each.
  for (int step = 0; step < 30 * 120; ++step) {
    // 200 bytes every 33 ms is about 6 KB a second. The 3600 steps add up to nearly 119 seconds,
    // so a store that did not refill would have to hold 720000 bytes.
    m_wire.incoming.push_back(Event(NetTransportReceived, 7, Bytes(200, 1)));
    m_now += 33;
    m_session.ReceiveAll();
  }
  EXPECT_EQ(m_session.GetRefusals(1), 0);
  EXPECT_EQ(m_listener.received.size(), 30u * 120u);
}

TEST_F(SessionWatchTest, DamagedMessagesReportedByTheGameCountAndOnlyForAJoinedPlayer)
{
  HostWithGuest();
  // Slot 0 is the host itself and slot 5 holds no player. Neither call may count against the guest
  // in slot 1 or disturb the session.
  m_session.RefusePlayer(0, NetRefusalMalformed);
  m_session.RefusePlayer(5, NetRefusalMalformed);
  EXPECT_EQ(m_session.GetRefusals(1), 0);
  testing::internal::CaptureStderr();
  // The <= makes one call more than kMaxRefusals, and it is this last one that drops the player.
  // It happens inside RefusePlayer, with no ReceiveAll in between.
  for (int i = 0; i <= CTransportNetSession::kMaxRefusals; ++i) {
    m_session.RefusePlayer(1, NetRefusalMalformed);
  }
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(m_session.IsSlotInUse(1));
  EXPECT_NE(log.find("a damaged message"), std::string::npos) << log;
}
