// The minimap points message: what the host writes for a player's points and
// what the player's side hands to its minimap.

#include "net/MinimapPointsMessage.h"
#include "net/NetPacket.h"
#include "net/NetSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
std::vector<std::uint8_t> g_receivedMinimapPoints;

void KeepReceivedMinimapPoints(const std::uint8_t* bytes, std::size_t count)
{
  g_receivedMinimapPoints.assign(bytes, bytes + count);
}

class MinimapPointsMessageTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_packet.RegisterMessage(&m_message);
    g_receivedMinimapPoints.clear();
    CMinimapPointsMessage::SetReceiver(&KeepReceivedMinimapPoints);
  }
  void TearDown() override { CMinimapPointsMessage::SetReceiver(m_previousReceiver); }

  CMinimapPointsMessage& m_message = CMinimapPointsMessage::GetInstance();
  CMinimapPointsMessage::Receiver m_previousReceiver = CMinimapPointsMessage::GetReceiver();
  CNetPacket m_packet;
};

// The type, the byte count (16 bits, low byte first) and the bytes; no
// points write nothing at all.
TEST_F(MinimapPointsMessageTest, PointsTravelAsACountAndTheirBytesAndNoPointsAsNothing)
{
  const std::uint8_t points[] = {10, 20, 1, 200, 250, 2};
  const struct {
    std::size_t count;
    std::vector<std::uint8_t> written; // after the type
  } cases[] = {{0, {}}, {3, {3, 0, 10, 20, 1}}, {6, {6, 0, 10, 20, 1, 200, 250, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    CNetPacket packet;
    packet.RegisterMessage(&m_message);
    m_message.Write(packet, points, c.count);
    std::vector<std::uint8_t> expected;
    if (!c.written.empty()) {
      expected.push_back(0); // the packet's only type
      expected.insert(expected.end(), c.written.begin(), c.written.end());
    }
    EXPECT_EQ(packet.GetBytes(), expected);
  }
}

TEST_F(MinimapPointsMessageTest, TheHostsTwoTriplesReachTheMinimap)
{
  const std::uint8_t points[] = {10, 20, 1, 200, 250, 2};
  m_message.Write(m_packet, points, 6);
  EXPECT_TRUE(m_packet.ReadAndDispatch(CNetSession::kHostId));
  EXPECT_EQ(g_receivedMinimapPoints, std::vector<std::uint8_t>(points, points + 6));
}
} // namespace
