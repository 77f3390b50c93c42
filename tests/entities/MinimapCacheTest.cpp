// The minimap cache: the points of a layer's characters and enemies, built
// at most once per validity period, and what goes to each player.

#include "kit/entities/LayerGameTestSupport.h"
#include "kit/kernel/SortList2DTestPart.h"

#include "net/MinimapPointsMessage.h"
#include "world/MinimapCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr std::uint32_t kPlayer = 1u << 0;
constexpr std::uint32_t kEnemy = 1u << 1;
constexpr std::uint32_t kDeadBodies = 1u << 2;
// The category bits above share one flag word with these two state bits, which is why the tests
// join them with a bitwise or.
constexpr std::uint32_t kShown = LayerPartVisible | LayerPartActive;
// An index into the player view table, not a player number: AddPlayer(0) takes entry 0 and
// AddPlayer(7) takes entry 1.
constexpr int kRemotePlayer = 1;

using SPoint = std::array<std::uint8_t, 3>;

class CMinimapTestGame : public CTestLayerGame
{
public:
  std::uint32_t GetDeadBodiesCategoryMask() const override { return kDeadBodies; }
  // As the game does, after the layer game's own types.
  void RegisterNetMessages(CNetPacket& hostToPlayer, CNetPacket& playerToHost) override
  {
    CTestLayerGame::RegisterNetMessages(hostToPlayer, playerToHost);
    // A packet takes no message of a type it does not know, so without this line the sending tests
    // would find an empty packet.
    hostToPlayer.RegisterMessage(&CMinimapPointsMessage::GetInstance());
  }
};

class MinimapCacheTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    m_game = std::make_unique<CMinimapTestGame>();
    m_game->SetCharacterCategoryMasks(kPlayer, kEnemy);
    m_game->GetPlayerViewTable()->AddPlayer(0);
    m_game->GetPlayerViewTable()->AddPlayer(7);
    // 1025 x 769: a byte is a quarter of a coordinate, x / 4 and y / 3.
    m_layerIndex = AddLayer(1025, 769);
  }

  void TearDown() override
  {
    // The game goes first, while what the base fixture set up is still in place.
    m_game.reset();
    CFileTest::TearDown();
  }

  int AddLayer(int width, int height)
  {
    auto* layer = new CLayer();
    layer->GetRecord().SetSize(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
    m_game->AddLayer(layer);
    return m_game->GetLayerIndex(layer);
  }

  // A negative index means the fixture's own layer; the default is -1 because a default argument
  // cannot name a non-static member.
  CGridTestPart* AddPart(float x, float y, std::uint32_t flags, int layerIndex = -1)
  {
    auto* part = new CGridTestPart("part", x, y, 2, 2);
    part->SetFlagWord(flags);
    EXPECT_TRUE(m_game->GetLayerHolder().GetAt(layerIndex < 0 ? m_layerIndex : layerIndex)->AddPart(part));
    return part;
  }

  // Cuts the cached bytes into groups of three and sorts them, so tests do not depend on the order
  // in which the cache visits parts. With a length of 0 the loop never touches the pointer, which
  // may be null.
  std::vector<SPoint> Points(int layerIndex = -1) const
  {
    const int index = layerIndex < 0 ? m_layerIndex : layerIndex;
    const std::uint8_t* bytes = GetMinimapCache().GetPoints(index);
    std::vector<SPoint> points;
    for (std::size_t i = 0; i + 3 <= GetMinimapCache().GetLength(index); i += 3) {
      points.push_back(SPoint{bytes[i], bytes[i + 1], bytes[i + 2]});
    }
    std::sort(points.begin(), points.end());
    return points;
  }

  CNetPacket& RemotePacket() { return m_game->GetPlayerViewTable()->GetAt(kRemotePlayer)->hostToPlayer; }

  void Build()
  {
    // The cache finds the layer through the current game, so a build outside this call would have
    // no layer to read.
    m_game->RunAsCurrentGame([&] { GetMinimapCache().BuildLayer(m_layerIndex); });
  }

  std::unique_ptr<CMinimapTestGame> m_game;
  int m_layerIndex = -1;
};

TEST_F(MinimapCacheTest, EachCharacterOrEnemyBecomesThreeBytes)
{
  struct SCase {
    const char* name;
    float x, y;
    std::uint32_t flags;
    SPoint point;
  };
  // The scale is 1024 / 256 = 4 across and 768 / 256 = 3 down, so 512,384 gives 128,128 and 100,30
  // gives 25,10. On the last column 1024 / 4 is 256, one too many for a byte, and is held at 255;
  // negative positions are held at 0. The third byte is 1 for a player and 2 for an enemy, and the
  // player wins if both bits are set.
  const SCase cases[] = {
      {"player at the origin", 0.0f, 0.0f, kShown | kPlayer, {0, 0, 1}},
      {"enemy in the middle", 512.0f, 384.0f, kShown | kEnemy, {128, 128, 2}},
      {"both bits count as a player", 100.0f, 30.0f, kShown | kPlayer | kEnemy, {25, 10, 1}},
      {"fractions truncate", 1023.9f, 767.9f, kShown | kEnemy, {255, 255, 2}},
      {"the last column and row stay on the edge", 1024.0f, 768.0f, kShown | kPlayer, {255, 255, 1}},
      {"beyond the terrain", 5000.0f, 9000.0f, kShown | kPlayer, {255, 255, 1}},
      {"before the terrain", -10.0f, -3.0f, kShown | kEnemy, {0, 0, 2}},
  };
  std::vector<SPoint> expected;
  for (const SCase& c : cases) {
    AddPart(c.x, c.y, c.flags);
    expected.push_back(c.point);
  }
  // Left out: hidden, inactive, dead, and of neither category.
  AddPart(10.0f, 10.0f, LayerPartActive | kPlayer);
  AddPart(10.0f, 10.0f, LayerPartVisible | kEnemy);
  AddPart(10.0f, 10.0f, kShown | kPlayer | kDeadBodies);
  AddPart(10.0f, 10.0f, kShown);
  // Any of the four parts at 10,10 that slipped through would show up as an extra point starting
  // 2,3, which no expected point does.
  Build();
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Points(), expected);
}

TEST_F(MinimapCacheTest, TwoPlayersWithinTheValidityPeriodAreServedByOneComputation)
{
  CGridTestPart* walker = AddPart(40.0f, 30.0f, kShown | kPlayer);
  GetMinimapCache().Tick(1.0f / 30.0f); // the first tick after a clear invalidates
  Build();
  const std::vector<SPoint> first = Points();
  ASSERT_EQ(first, (std::vector<SPoint>{{10, 10, 1}}));
  // The move would turn the point into 100,100, so an unchanged 10,10 below proves that the second
  // build did no work.
  walker->MoveTo(400.0f, 300.0f);
  GetMinimapCache().Tick(1.0f);
  Build();
  EXPECT_EQ(Points(), first) << "still current: the second player gets the same points";
  m_game->RunAsCurrentGame([&] { GetMinimapCache().SendLayer(kRemotePlayer, m_layerIndex); });
  // One byte of message type, two of count and three for the single point.
  EXPECT_EQ(RemotePacket().GetBytes().size(), 1u + 2u + 3u);
  // The points held after 1.0 second but not after 1.6, and the next build then picks up the moved
  // part.
  GetMinimapCache().Tick(0.6f);
  EXPECT_FALSE(GetMinimapCache().IsLayerValid(m_layerIndex));
  Build();
  EXPECT_EQ(Points(), (std::vector<SPoint>{{100, 100, 1}}));
}

TEST_F(MinimapCacheTest, ALayerWithoutCharactersOrEnemiesSendsNothing)
{
  AddPart(40.0f, 30.0f, kShown);
  Build();
  // A layer with nothing to show still counts as built, so it is not computed again within the
  // period; validity and length are separate answers.
  EXPECT_TRUE(GetMinimapCache().IsLayerValid(m_layerIndex));
  EXPECT_EQ(GetMinimapCache().GetLength(m_layerIndex), 0u);
  m_game->RunAsCurrentGame([&] { GetMinimapCache().SendLayer(kRemotePlayer, m_layerIndex); });
  EXPECT_TRUE(RemotePacket().GetBytes().empty());
}

TEST_F(MinimapCacheTest, OutOfDatePointsAreNotSent)
{
  AddPart(40.0f, 30.0f, kShown | kEnemy);
  // Nothing was built yet, and sending does not build by itself, so the packet stays empty.
  m_game->RunAsCurrentGame([&] { GetMinimapCache().SendLayer(kRemotePlayer, m_layerIndex); });
  EXPECT_TRUE(RemotePacket().GetBytes().empty());
  Build();
  m_game->RunAsCurrentGame([&] { GetMinimapCache().SendLayer(kRemotePlayer, m_layerIndex); });
  // The count is in bytes, not points, with the low byte first: one point gives 3, 0.
  const std::vector<std::uint8_t> expected = {3, 0, 10, 10, 2}; // a 16-bit count, then the point
  ASSERT_EQ(RemotePacket().GetBytes().size(), 1u + expected.size());
  // Skips the leading message type byte and compares the rest.
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), RemotePacket().GetBytes().begin() + 1));
}

TEST_F(MinimapCacheTest, ATerrainOnePixelAcrossGivesNoPoints)
{
  // Positions are scaled over the size less one, so a size of 1 leaves a span of 0 to divide by.
  // Each axis is tried alone; the layer still becomes valid, with no points.
  for (const auto& size : {std::array<int, 2>{1, 500}, std::array<int, 2>{500, 1}}) {
    const int index = AddLayer(size[0], size[1]);
    AddPart(0.0f, 0.0f, kShown | kPlayer, index);
    m_game->RunAsCurrentGame([&] { GetMinimapCache().BuildLayer(index); });
    EXPECT_TRUE(GetMinimapCache().IsLayerValid(index));
    EXPECT_EQ(GetMinimapCache().GetLength(index), 0u);
  }
}

TEST_F(MinimapCacheTest, AnEmptySlotOrAMissingGameBuildsNothing)
{
  // Called directly and not through RunAsCurrentGame, and for a slot that was never filled. The
  // cache must leave the slot invalid and without a buffer.
  GetMinimapCache().BuildLayer(m_layerIndex + 5);
  EXPECT_FALSE(GetMinimapCache().IsLayerValid(m_layerIndex + 5));
  EXPECT_EQ(GetMinimapCache().GetPoints(m_layerIndex + 5), nullptr);
}

TEST_F(MinimapCacheTest, APacketWithoutTheMessageTypeGetsNothing)
{
  CNetPacket packet;
  const std::uint8_t point[] = {1, 2, 1};
  CMinimapPointsMessage::GetInstance().Write(packet, point, 3);
  // Not even the count may be written, as the receiver could not tell what the stray bytes belong
  // to.
  EXPECT_TRUE(packet.GetBytes().empty());
}

TEST_F(MinimapCacheTest, ADamagedCountInAReceivedMessageIsRefused)
{
  CNetPacket packet;
  packet.RegisterMessage(&CMinimapPointsMessage::GetInstance());
  packet.WriteMessageType(&CMinimapPointsMessage::GetInstance());
  // Announces 6 bytes, a whole two points, while just one follows. The count is well formed in
  // itself, so it is the shortage of data that must make the read fail.
  packet.WriteShort(6);
  packet.WriteByte(1);
  EXPECT_FALSE(packet.ReadAndDispatch(0));
}

} // namespace
