// The listening display: the host sends a player its noises through that
// player's packet, and the player's side keeps and draws the points.

#include "ai/noise/Noise.h"
#include "ai/noise/NoiseManager.h"
#include "core/FastMath.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "kernel/PlayerViewTable.h"
#include "kit/kernel/KitLayer.h"
#include "kit/kernel/SweepTestParts.h"
#include "kit/world/KitGame.h"
#include "missions/OrvaneSaveData.h"
#include "net/LoopbackNetSession.h"
#include "net/NetPacket.h"
#include "net/NoiseDebugMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// A game whose packets know the listening display's message.
class CListeningGame : public CKitGame
{
public:
  CLiveState* GetSaveData() override { return &saveData; }
  void RegisterNetMessages(CNetPacket& hostToPlayer, CNetPacket& playerToHost) override
  {
    // Host and client side both register through this method, so the two ends know the same
    // messages.
    CKitGame::RegisterNetMessages(hostToPlayer, playerToHost);
    hostToPlayer.RegisterMessage(&CNoiseDebugMessage::GetInstance());
  }
  COrvaneSaveData saveData;
};

// The player's side: dispatches what the host sends with the same types.
class CClientSide : public INetSessionReceiver
{
public:
  // Registers in the constructor body because both packets are members and must exist before they
  // are passed on.
  explicit CClientSide(CListeningGame& game) { game.RegisterNetMessages(m_hostToPlayer, m_playerToHost); }
  void ReceivePacket(CNetSession&, int senderId, const std::uint8_t* data, std::size_t size) override
  {
    m_hostToPlayer.SetBytes(data, size);
    // One packet can carry several messages. Each dispatch adds one entry to results, so the tests
    // can check both the number of messages and whether each was accepted.
    while (m_hostToPlayer.HasUnread()) {
      results.push_back(m_hostToPlayer.ReadAndDispatch(senderId));
    }
  }
  void OnHostLost() override {}
  std::vector<bool> results;

private:
  CNetPacket m_hostToPlayer;
  CNetPacket m_playerToHost;
};

// A sound source without a shape whose height a test can change at will, to see how height moves
// the displayed point.
class CRaisedPart : public CShapedPart
{
public:
  CRaisedPart(float x, float y) : CShapedPart("Source", PointPolygon(), x, y) { m_hasShape = false; }
  float GetHeight() const override { return height; }
  float height = 0.0f;
};

// Counts the lines drawn through it and still passes them on to the real frame. The blue flag
// starts true and stays false after the first line of another colour.
class CBlueLineCountingFrame : public CFrame
{
public:
  void DrawLineAntialiased(float x1, float y1, float x2, float y2, const CColor* color) override
  {
    ++lines;
    blue = blue && color->GetBlue() == 255 && color->GetRed() == 0 && color->GetGreen() == 0;
    CFrame::DrawLineAntialiased(x1, y1, x2, y2, color);
  }
  int lines = 0;
  bool blue = true;
};

class NoiseListeningDisplayTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The points are kept globally and outlive a test, so they are cleared both before and after
    // each one.
    ClearNoiseDebugPoints();
    m_layer.SetGameContext(&m_game);
    ASSERT_TRUE(CLoopbackNetSession::Join(m_host, m_client));
    CPlayerViewTable* table = m_game.GetPlayerViewTable();
    // Both ends get an entry in the table; SendToClient later asks it for the packet to player 1.
    table->AddPlayer(CNetSession::kHostId);
    table->AddPlayer(m_client.GetLocalId());
  }
  void TearDown() override { ClearNoiseDebugPoints(); }

  CNoiseManager& Noises() { return m_game.saveData.GetNoiseManager(); }
  // The host's step for the client's display, and the client's receipt.
  void SendToClient()
  {
    // The noises are first written into the packet for player 1, then that same packet is sent.
    // ReceiveAll lets the client take it in, which ends in CClientSide::ReceivePacket.
    m_game.saveData.GetNoise().ForwardToNoiseManager(m_game.GetPacketToPlayer(1));
    CNetPacket* packet = m_game.GetPlayerViewTable()->GetPacketToPlayer(1);
    ASSERT_NE(packet, nullptr);
    m_host.SendPacket(*packet, m_client.GetLocalId());
    m_client.ReceiveAll();
  }

  CListeningGame m_game;
  CKitLayer m_layer;
  // The order of the members matters: this one calls into m_game while it is constructed, and
  // m_client below takes its address. The host session has no receiver, since nothing is sent to
  // it here.
  CClientSide m_clientSide{m_game};
  CLoopbackNetSession m_host{nullptr};
  CLoopbackNetSession m_client{&m_clientSide};
};

TEST_F(NoiseListeningDisplayTest, TheClientGetsOnePointPerNoiseRaisedAndGrowingWithAge)
{
  auto* source = new CRaisedPart(200.0f, 150.0f);
  ASSERT_TRUE(m_layer.CLayer::AddPart(source));
  CNoise* older = Noises().AddNoise(source, 80.0f, 2.0f);
  Noises().AddNoise(nullptr, 30.0f, 1.0f);
  // The height is set only after the noise was added, so the point has to use the source's later
  // height and not the one at creation.
  source->height = 12.0f;
  // After 0.3 the older noise has 1.7 of 2.0 left and the one without a source 0.7 of 1.0.
  Noises().Update(0.3f);
  // A stale point that must be gone after the client has handled the packet.
  AddNoiseDebugPoint(1.0f, 1.0f, 1.0f);

  SendToClient();
  // Three messages arrive for two noises. Together they replace the stale point, as only two
  // points remain afterwards.
  EXPECT_EQ(m_clientSide.results, (std::vector<bool>{true, true, true}));
  const std::vector<SNoiseDebugPoint>& points = GetNoiseDebugPoints();
  ASSERT_EQ(points.size(), 2u);
  // Newest first: the noise without a source, at the map's origin.
  const float halfPi = 1.5707964f;
  EXPECT_EQ(points[0].x, 0.0f);
  // The radius grows with a sine over the elapsed share of the lifetime: 0.3 of 1.0 gives 30 *
  // sin(0.471), about 13.6.
  EXPECT_EQ(points[0].radius, 30.0f * std::sin(halfPi * (1.0f - 0.7f) / 1.0f));
  EXPECT_EQ(points[1].x, 200.0f);
  // Height is subtracted from y, so the point appears at 138 and not at 150.
  EXPECT_EQ(points[1].y, 150.0f - 12.0f);
  // The same formula with the longer lifetime: 0.3 of 2.0 is a share of 0.15, a sine factor of
  // about 0.23.
  EXPECT_EQ(points[1].radius,
            older->GetRadius() * std::sin(halfPi * (older->GetMaxTime() - older->GetTime()) / older->GetMaxTime()));
  EXPECT_GT(points[1].radius, 0.0f);

  // A second step replaces the points instead of adding to them.
  SendToClient();
  EXPECT_EQ(GetNoiseDebugPoints().size(), 2u);
}

TEST_F(NoiseListeningDisplayTest, ANoiseWithoutLifetimeIsShownAtItsFullRadius)
{
  // A lifetime of 0 would make the growth formula divide 0 by 0, so such a noise has to get its
  // full radius, 45, by another way.
  Noises().AddNoise(nullptr, 45.0f, 0.0f);
  SendToClient();
  ASSERT_EQ(GetNoiseDebugPoints().size(), 1u);
  EXPECT_EQ(GetNoiseDebugPoints()[0].radius, 45.0f);
}

TEST_F(NoiseListeningDisplayTest, EachPointIsDrawnAsFourBlueArcs)
{
  InitMathTables();
  AddNoiseDebugPoint(50.0f, 50.0f, 40.0f);
  CBlueLineCountingFrame frame;
  frame.Create(128, 128, 16);
  DrawNoiseDebugPoints(&frame);
  // Four arcs need at least one line each; how many lines make up an arc is left open.
  EXPECT_GE(frame.lines, 4);
  EXPECT_TRUE(frame.blue);
  const int one = frame.lines;
  // The second point has the same radius as the first, so it should take the same number of lines
  // and the total must be exactly double. A fresh frame starts the count at 0 again.
  AddNoiseDebugPoint(60.0f, 60.0f, 40.0f);
  CBlueLineCountingFrame twice;
  twice.Create(128, 128, 16);
  DrawNoiseDebugPoints(&twice);
  EXPECT_EQ(twice.lines, 2 * one);
}
} // namespace
