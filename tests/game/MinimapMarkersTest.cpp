// The host's minimap markers: packed two bytes a marker without wrapping at
// the far edge or dividing by an empty size, sent once per change to the
// players viewing that map.

#include "game/Orvane.h"
#include "game/interface/MinimapMarkerPacking.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"

#include "kit/game/KitLoopbackGames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{

// Packing is checked on its own first, then through a host whose outgoing bytes to the client are
// read straight from its packet. Markers are added to or removed from the host's list for a map, a
// send call compares and packs them, and the result lands in the client's packet and in the report
// state of the host's own player. No frames run, so the bytes stay in the packet until a test
// takes them.
TEST(MinimapMarkerPacking, CoordinatesSpreadOverAByte)
{
  struct SCase {
    float value;
    std::uint32_t size;
    int byte;
  };
  // The rows fit value x 256 / (size - 1), cut to a whole number and held within 0 to 255: 512 x
  // 256 / 1024 is 128, 3.99 gives 0.9975 and so 0, and 1024 gives 256, held at 255. Sizes 0 and 1
  // give 0.
  const std::vector<SCase> cases = {
      {512.0f, 1025, 128},
      {1024.0f, 1025, 255},
      {1023.0f, 1025, 255},
      {0.0f, 1025, 0},
      {3.99f, 1025, 0},
      {4.0f, 1025, 1},
      {-20.0f, 1025, 0},
      {5000.0f, 1025, 255},
      {10.0f, 1, 0},
      {10.0f, 0, 0},
      {1.0f, 2, 255},
      {std::nanf(""), 1025, 0},
      {std::numeric_limits<float>::infinity(), 1025, 255},
  };
  for (const SCase& row : cases) {
    EXPECT_EQ(PackMinimapCoordinate(row.value, row.size), row.byte) << row.value << " of " << row.size;
  }
  // The old bytes are there to show that packing replaces the contents instead of adding to them.
  std::vector<std::uint8_t> bytes{9, 9, 9};
  PackMinimapMarkers({{512.0f, 0.0f}, {1024.0f, 767.0f}}, 1025, 768, bytes);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{128, 0, 255, 255}));
}

class MinimapMarkersTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(Kit::MakeLoopbackGames(m_host, m_client));
    m_map = new CLayer();
    // Sizes one above a power of two keep the sums exact: 512 of 1025 and 256 of 513 both pack to
    // 128.
    m_map->GetRecord().SetSize(1025, 513);
    m_host->AddLayer(m_map);
    m_index = m_host->GetLayerIndex(m_map);
    m_host->GetPlayerViewTable()->GetAt(0)->layerIndex = m_index;
    m_host->GetPlayerViewTable()->GetAt(1)->layerIndex = m_index;
  }
  void TearDown() override
  {
    m_client.reset();
    m_host.reset();
  }
  // Bytes the host wrote for the client since the last call.
  std::vector<std::uint8_t> TakeClientBytes()
  {
    CNetPacket& packet = m_host->GetPlayerViewTable()->GetAt(1)->hostToPlayer;
    std::vector<std::uint8_t> bytes = packet.GetBytes();
    // Emptying the packet makes the next call return only what was written after this one.
    packet.Reset();
    return bytes;
  }

  std::unique_ptr<COrvane> m_host;
  std::unique_ptr<COrvane> m_client;
  CLayer* m_map = nullptr;
  int m_index = -1;
};

TEST_F(MinimapMarkersTest, AChangeIsSentOnceToEveryPlayerOnTheMap)
{
  m_host->AddMinimapPoint({512.0f, 256.0f}, m_map);
  m_host->AddMinimapPoint({512.0f, 256.0f}, m_map);
  EXPECT_EQ(m_host->GetRoles().GetMinimap().GetPointsOfInterest(m_index).size(), 1u);
  m_host->GetRoles().GetMinimap().SendMinimapPoints(-1);
  // After the first byte comes the length of the marker bytes, low byte first: 2 for one marker, 4
  // for two.
  EXPECT_EQ(TakeClientBytes(), (std::vector<std::uint8_t>{44, 2, 0, 0, 0, 128, 128}));
  EXPECT_EQ(m_host->GetRoles().GetNetMessages().GetReportState().minimapMarkers, (std::vector<std::uint8_t>{128, 128}));
  m_host->GetRoles().GetMinimap().SendMinimapPoints(-1);
  EXPECT_TRUE(TakeClientBytes().empty());
  m_host->AddMinimapPoint({1024.0f, 512.0f}, m_map);
  m_host->GetRoles().GetMinimap().SendMinimapPoints(1);
  // The whole list is sent again, not just the added marker.
  EXPECT_EQ(TakeClientBytes(), (std::vector<std::uint8_t>{44, 4, 0, 0, 0, 128, 128, 255, 255}));
}

TEST_F(MinimapMarkersTest, RemovingTheLastMarkerSendsNothing)
{
  m_host->AddMinimapPoint({512.0f, 256.0f}, m_map);
  m_host->GetRoles().GetMinimap().SendMinimapPoints(-1);
  TakeClientBytes();
  // No marker lies at this point, so the removal must leave the list alone.
  m_host->RemoveMinimapPoint({1.0f, 1.0f}, m_map);
  m_host->RemoveMinimapPoint({512.0f, 256.0f}, m_map);
  m_host->GetRoles().GetMinimap().SendMinimapPoints(-1);
  EXPECT_TRUE(TakeClientBytes().empty());
  // An emptied list is not sent, so the last markers stay in the report state.
  EXPECT_EQ(m_host->GetRoles().GetNetMessages().GetReportState().minimapMarkers, (std::vector<std::uint8_t>{128, 128}));
}

TEST_F(MinimapMarkersTest, AMapOfOnePixelSendsZerosWithoutDividing)
{
  m_map->GetRecord().SetSize(1, 1);
  m_host->AddMinimapPoint({0.5f, 0.5f}, m_map);
  m_host->GetRoles().GetMinimap().SendMinimapPoints(1);
  EXPECT_EQ(TakeClientBytes(), (std::vector<std::uint8_t>{44, 2, 0, 0, 0, 0, 0}));
}

} // namespace
