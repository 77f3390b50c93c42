// The listening display's message: its two forms, what a player takes from
// it, and its way over the loopback session.

#include "net/NoiseDebugMessage.h"
#include "net/LoopbackNetSession.h"
#include "net/NetPacket.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// Dispatches every message of the data as the player's packets do.
class CDispatchingReceiver : public INetSessionReceiver
{
public:
  void ReceivePacket(CNetSession&, int senderId, const std::uint8_t* data, std::size_t size) override
  {
    CNetPacket packet;
    packet.RegisterMessage(&CNoiseDebugMessage::GetInstance());
    packet.SetBytes(data, size);
    // A packet can hold several messages one after another, so one result is stored per message;
    // the loopback test below sends three and expects three results.
    while (packet.HasUnread()) {
      results.push_back(packet.ReadAndDispatch(senderId));
    }
  }
  void OnHostLost() override {}
  std::vector<bool> results;
};

class NoiseDebugMessageTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The points are kept outside the fixture and reached through free functions, so they would
    // carry over from one test to the next if they were not cleared both before and after.
    ClearNoiseDebugPoints();
    m_packet.RegisterMessage(&CNoiseDebugMessage::GetInstance());
  }
  void TearDown() override { ClearNoiseDebugPoints(); }

  bool Dispatch(int sender)
  {
    bool ok = true;
    while (m_packet.HasUnread()) {
      // The dispatch stands to the left of the && so that it runs even after an earlier failure.
      // With ok first, a refused message would stop the reading and the loop would never end.
      ok = m_packet.ReadAndDispatch(sender) && ok;
    }
    return ok;
  }

  CNetPacket m_packet;
  CNoiseDebugMessage& m_message = CNoiseDebugMessage::GetInstance();
};

TEST_F(NoiseDebugMessageTest, APointTravelsAsAFlagAndThreeFloatPatterns)
{
  m_message.WritePoint(m_packet, 1.5f, -2.0f, 30.0f);
  const std::vector<std::uint8_t> bytes = m_packet.GetBytes();
  // One byte of message type, one flag byte and three floats of four bytes: 14 in all.
  ASSERT_EQ(bytes.size(), 1u + 1u + 12u);
  EXPECT_EQ(bytes[1], 0);
  float y = 0.0f;
  // y starts at byte 6, after the type, the flag and the four bytes of x. The copy avoids reading
  // a float at an unaligned address.
  std::memcpy(&y, &bytes[6], 4);
  EXPECT_EQ(y, -2.0f);
  EXPECT_TRUE(Dispatch(CNetSession::kHostId));
  ASSERT_EQ(GetNoiseDebugPoints().size(), 1u);
  EXPECT_EQ(GetNoiseDebugPoints()[0].x, 1.5f);
  EXPECT_EQ(GetNoiseDebugPoints()[0].y, -2.0f);
  EXPECT_EQ(GetNoiseDebugPoints()[0].radius, 30.0f);

  m_packet.Reset();
  m_message.WriteClear(m_packet);
  // The clearing form is the type and the flag alone, with no floats after them.
  EXPECT_EQ(m_packet.GetBytes().size(), 2u);
  EXPECT_TRUE(Dispatch(CNetSession::kHostId));
  EXPECT_TRUE(GetNoiseDebugPoints().empty());
}

TEST_F(NoiseDebugMessageTest, OnlyTheHostsWholeFiniteMessagesAreTaken)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct SCase {
    float x, y, r;
    int sender;
  };
  // Each case has a single fault: the first has good numbers but comes from sender 1, the others
  // come from sender 0 with one number that is not finite.
  const SCase cases[] = {{1.0f, 2.0f, 3.0f, 1}, {nan, 2.0f, 3.0f, 0}, {1.0f, inf, 3.0f, 0}, {1.0f, 2.0f, -inf, 0}};
  for (const SCase& c : cases) {
    m_packet.Reset();
    m_message.WritePoint(m_packet, c.x, c.y, c.r);
    EXPECT_FALSE(Dispatch(c.sender));
  }
  EXPECT_TRUE(GetNoiseDebugPoints().empty());
  // A clearing message from a client is refused too.
  AddNoiseDebugPoint(1.0f, 1.0f, 1.0f);
  m_packet.Reset();
  m_message.WriteClear(m_packet);
  // The point added above makes the refusal visible: had the message been obeyed, the list would
  // be empty.
  EXPECT_FALSE(Dispatch(1));
  EXPECT_EQ(GetNoiseDebugPoints().size(), 1u);
  // A point cut short.
  m_packet.Reset();
  m_message.WritePoint(m_packet, 1.0f, 2.0f, 3.0f);
  std::vector<std::uint8_t> cut = m_packet.GetBytes();
  // This leaves 13 of the 14 bytes, so the radius lacks its last byte. The list must still hold
  // just the earlier point, which shows that no half-read point was added.
  cut.pop_back();
  m_packet.SetBytes(cut.data(), cut.size());
  EXPECT_FALSE(Dispatch(CNetSession::kHostId));
  EXPECT_EQ(GetNoiseDebugPoints().size(), 1u);
}

TEST_F(NoiseDebugMessageTest, TheListStopsGrowingAtItsBound)
{
  for (std::size_t i = 0; i < kMaxNoiseDebugPoints + 10; ++i) {
    AddNoiseDebugPoint(static_cast<float>(i), 0.0f, 1.0f);
  }
  EXPECT_EQ(GetNoiseDebugPoints().size(), kMaxNoiseDebugPoints);
  // The last entry is the one added at the bound, so the ten later points were dropped and did not
  // push out older ones.
  EXPECT_EQ(GetNoiseDebugPoints().back().x, static_cast<float>(kMaxNoiseDebugPoints - 1));
}

TEST_F(NoiseDebugMessageTest, ThePointsReachTheClientOverTheLoopbackSession)
{
  CDispatchingReceiver hostSide;
  CDispatchingReceiver clientSide;
  CLoopbackNetSession host(&hostSide);
  CLoopbackNetSession client(&clientSide);
  ASSERT_TRUE(CLoopbackNetSession::Join(host, client));
  // Both sessions run in one process and share one list. This point is there for the clearing
  // message at the head of the packet to remove, so two points remain and not three.
  AddNoiseDebugPoint(9.0f, 9.0f, 9.0f);
  m_message.WriteClear(m_packet);
  m_message.WritePoint(m_packet, 10.0f, 20.0f, 0.1f);
  m_message.WritePoint(m_packet, 30.0f, 40.0f, 50.0f);
  host.SendPacket(m_packet, client.GetLocalId());
  client.ReceiveAll();
  EXPECT_EQ(clientSide.results, (std::vector<bool>{true, true, true}));
  ASSERT_EQ(GetNoiseDebugPoints().size(), 2u);
  // 0.1 has no exact binary form, so exact equality holds only because the float's bits travel
  // unchanged.
  EXPECT_EQ(GetNoiseDebugPoints()[0].radius, 0.1f);
  EXPECT_EQ(GetNoiseDebugPoints()[1].x, 30.0f);
}
} // namespace
