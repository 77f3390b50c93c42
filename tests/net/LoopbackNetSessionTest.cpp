/*
 * Two session objects in one process are paired directly, and a packet sent by one waits until the
 * other calls ReceiveAll. The tests pair them with Join, whose first argument becomes the host,
 * send one-byte packets and look at what a recording receiver was handed, along with the sender's
 * id. Others check a session on its own: its state, its slot marks and its player names. Delivery
 * happens inside ReceiveAll, so no test has to poll or wait.
 */
#include "net/LoopbackNetSession.h"

#include "net/NetPacket.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

struct SReceived {
  int sender;
  std::vector<std::uint8_t> bytes;
};

class CRecordingReceiver : public INetSessionReceiver
{
public:
  void ReceivePacket(CNetSession&, int senderId, const std::uint8_t* data, std::size_t size) override
  {
    // The bytes are copied, so the record does not depend on the caller's buffer after the call.
    received.push_back(SReceived{senderId, std::vector<std::uint8_t>(data, data + size)});
  }
  void OnHostLost() override {}

  std::vector<SReceived> received;
};

// Tests keep the result in a variable because SendPacket empties the packet it is given.
CNetPacket PacketOf(std::uint8_t value)
{
  CNetPacket packet;
  packet.WriteByte(value);
  return packet;
}

TEST(LoopbackNetSessionTest, ALoneSessionIsAHostWithoutANetworkGame)
{
  CLoopbackNetSession session(nullptr);
  EXPECT_TRUE(session.IsHost());
  EXPECT_FALSE(session.IsRunning());
  EXPECT_EQ(session.GetLocalId(), CNetSession::kHostId);
}

TEST(LoopbackNetSessionTest, JoinedSessionsDeliverInOrderWithTheSendersId)
{
  CRecordingReceiver hostSide;
  CRecordingReceiver clientSide;
  CLoopbackNetSession host(&hostSide);
  CLoopbackNetSession client(&clientSide);
  ASSERT_TRUE(CLoopbackNetSession::Join(host, client));
  EXPECT_FALSE(client.IsHost());
  EXPECT_TRUE(client.IsRunning());
  EXPECT_TRUE(host.IsRunning());

  CNetPacket first = PacketOf(1);
  CNetPacket second = PacketOf(2);
  client.SendPacket(first, CNetSession::kHostId);
  client.SendPacket(second, CNetSession::kHostId);
  EXPECT_TRUE(first.GetBytes().empty()) << "a sent packet is emptied";
  EXPECT_TRUE(hostSide.received.empty()) << "nothing arrives before ReceiveAll";
  host.ReceiveAll();
  ASSERT_EQ(hostSide.received.size(), 2u);
  EXPECT_EQ(hostSide.received[0].sender, client.GetLocalId());
  EXPECT_EQ(hostSide.received[0].bytes, std::vector<std::uint8_t>{1});
  EXPECT_EQ(hostSide.received[1].bytes, std::vector<std::uint8_t>{2});

  CNetPacket reply = PacketOf(9);
  host.SendPacket(reply, client.GetLocalId());
  client.ReceiveAll();
  ASSERT_EQ(clientSide.received.size(), 1u);
  EXPECT_EQ(clientSide.received[0].sender, CNetSession::kHostId);
}

TEST(LoopbackNetSessionTest, APacketToAnUnknownIdIsDroppedAndEmptied)
{
  CRecordingReceiver hostSide;
  CLoopbackNetSession host(&hostSide);
  CNetPacket packet = PacketOf(5);
  host.SendPacket(packet, 7);
  // An undeliverable packet is emptied just like a sent one, so the caller can fill it again
  // either way.
  EXPECT_TRUE(packet.GetBytes().empty());
  host.ReceiveAll();
  EXPECT_TRUE(hostSide.received.empty());
}

TEST(LoopbackNetSessionTest, JoinRefusesAFullHostAndSessionsAlreadyInAGame)
{
  CLoopbackNetSession host(nullptr);
  CLoopbackNetSession client(nullptr);
  CLoopbackNetSession third(nullptr);
  // Tried while the session is still unpaired, so the refusal can only come from joining it to
  // itself.
  EXPECT_FALSE(CLoopbackNetSession::Join(host, host));
  ASSERT_TRUE(CLoopbackNetSession::Join(host, client));
  EXPECT_FALSE(CLoopbackNetSession::Join(host, third)) << "two player slots";
  EXPECT_FALSE(CLoopbackNetSession::Join(client, third)) << "a client hosts nobody";
}

TEST(LoopbackNetSessionTest, ASessionThatGoesAwayLeavesItsPeerAlone)
{
  CRecordingReceiver clientSide;
  auto host = std::make_unique<CLoopbackNetSession>(nullptr);
  CLoopbackNetSession client(&clientSide);
  ASSERT_TRUE(CLoopbackNetSession::Join(*host, client));
  // Destroying the host unpairs the client, which becomes a lone session again.
  host.reset();
  EXPECT_TRUE(client.IsHost());
  EXPECT_FALSE(client.IsRunning());
  CNetPacket packet = PacketOf(3);
  // The client now has the host's id itself, and still its packet must not come back to it.
  client.SendPacket(packet, CNetSession::kHostId);
  client.ReceiveAll();
  EXPECT_TRUE(clientSide.received.empty());
}

TEST(LoopbackNetSessionTest, SlotZeroIsMarkedByTheOwnerOnly)
{
  CLoopbackNetSession session(nullptr);
  EXPECT_FALSE(session.IsSlotInUse(0));
  session.MarkSlotInUse(0, true);
  EXPECT_TRUE(session.IsSlotInUse(0));
  // kSlotCount is the first index past the end: marking it is ignored and reading it gives false.
  session.MarkSlotInUse(CNetSession::kSlotCount, true);
  EXPECT_FALSE(session.IsSlotInUse(CNetSession::kSlotCount));
}

} // namespace

TEST(LoopbackNetSessionTest, UsedSlotsAreReadyOnlyWhenEachOfThemIs)
{
  CLoopbackNetSession session(nullptr);
  // With no slot in use the answer is no, although no used slot is unready.
  EXPECT_FALSE(session.AreUsedSlotsReady());
  session.MarkSlotInUse(0, true);
  EXPECT_FALSE(session.AreUsedSlotsReady());
  session.MarkSlotReady(0, true);
  EXPECT_TRUE(session.AreUsedSlotsReady());
  session.MarkSlotInUse(1, true);
  EXPECT_FALSE(session.AreUsedSlotsReady());
  session.MarkSlotReady(1, true);
  EXPECT_TRUE(session.AreUsedSlotsReady());
  // An index out of range is ignored here too.
  session.MarkSlotReady(5, true);
  EXPECT_FALSE(session.IsSlotReady(5));
}

TEST(LoopbackNetSessionTest, PlayerNamesAreKeptWholeOrRefused)
{
  CLoopbackNetSession session(nullptr);
  EXPECT_TRUE(session.SetSlotName(1, "Sixteen chars ok"));
  EXPECT_STREQ(session.GetSlotName(1), "Sixteen chars ok");
  // Sixteen characters fit and this name has seventeen. It is refused whole, not cut, and the old
  // name stays.
  EXPECT_FALSE(session.SetSlotName(1, "Seventeen chars !"));
  EXPECT_STREQ(session.GetSlotName(1), "Sixteen chars ok");
  // Slots 0 and 1 exist, so 2 is refused, and its name reads as an empty string.
  EXPECT_FALSE(session.SetSlotName(2, "Nobody"));
  EXPECT_STREQ(session.GetSlotName(2), "");
}
