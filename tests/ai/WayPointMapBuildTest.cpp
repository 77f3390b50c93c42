// Building a way-point map from way-points polygons: the tuning values, the
// rings, the spacing and joining rules with their half-open squares, doors,
// and primary polygons before secondary ones.
#include "kit/kernel/WayPointTestSupport.h"

#include "ai/devices/DoorAI.h"

#include <cmath>
#include <set>

namespace
{
using WayPointMapBuildTest = CWayPointLayerTest;

// Distance from the point to the outline of the box [left, right] x [top, bottom].
float DistanceToBoxOutline(const SIntPair& p, float left, float top, float right, float bottom)
{
  const float x = static_cast<float>(p.x);
  const float y = static_cast<float>(p.y);
  const float dx = std::max({left - x, 0.0f, x - right});
  const float dy = std::max({top - y, 0.0f, y - bottom});
  if (dx > 0.0f || dy > 0.0f) {
    return std::sqrt(dx * dx + dy * dy);
  }
  return std::min({x - left, right - x, y - top, bottom - y});
}

TEST_F(WayPointMapBuildTest, GameValuesGiveSpacing15AndConnectDistance29)
{
  AddWayPointsPolygon(MapBox(400.0f, 400.0f, 800.0f, 800.0f));
  CWayPointMap map;
  BuildWithGameValues(map);
  EXPECT_EQ(map.GetMinDistBetweenWayPoints(), 15u);
  EXPECT_EQ(map.GetMaxDistToConnect(), 29u);
  ASSERT_GT(map.GetWayPointCount(), 0u);
  for (std::uint32_t i = 0; i < map.GetWayPointCount(); ++i) {
    for (std::uint32_t j = 0; j < i; ++j) {
      const SIntPair a = map.GetWayPoint(i).GetPosition();
      const SIntPair b = map.GetWayPoint(j).GetPosition();
      ASSERT_GT((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y), 15 * 15) << i << " " << j;
    }
  }
}

// With a spacing of 1 no candidate keeps another away, so every ring shows:
// the outline, then 10, 15, ... 35 pixels off it on both sides (offsets
// below half of the band width 79.6).
TEST_F(WayPointMapBuildTest, RingsLieAtTheOutlineAndEveryStepFromTheFirstOffset)
{
  AddWayPointsPolygon(MapBox(400.0f, 400.0f, 800.0f, 800.0f));
  CWayPointMap map;
  map.Build(&m_layer, 10.0f, 1.0f, 29.85f, 79.6f, 5.0f);
  std::set<int> inside;
  std::set<int> outside;
  for (std::uint32_t i = 0; i < map.GetWayPointCount(); ++i) {
    const SIntPair p = map.GetWayPoint(i).GetPosition();
    const bool overCorner = (p.x < 400 || p.x > 800) && (p.y < 400 || p.y > 800);
    if (overCorner) {
      continue;
    }
    const bool within = p.x > 400 && p.x < 800 && p.y > 400 && p.y < 800;
    const float distance = DistanceToBoxOutline(p, 400.0f, 400.0f, 800.0f, 800.0f);
    const int ring = static_cast<int>(std::lround(distance));
    EXPECT_LT(std::fabs(distance - static_cast<float>(ring)), 0.75f) << p.x << "," << p.y;
    if (ring == 0 || within) {
      inside.insert(ring);
    }
    if (ring == 0 || !within) {
      outside.insert(ring);
    }
  }
  EXPECT_EQ(inside, (std::set<int>{0, 10, 15, 20, 25, 30, 35}));
  EXPECT_EQ(outside, (std::set<int>{0, 10, 15, 20, 25, 30, 35}));
}

// An edge of 60 with "MaxDistToConnect" 29 gets trunc(60 / 26.1) + 1 = 3
// candidates, at 0, 20 and 40 along it; its end is the next edge's first.
TEST_F(WayPointMapBuildTest, AnEdgeOfSixtyGetsThreeCandidates)
{
  AddWayPointsPolygon(MapBox(100.0f, 100.0f, 160.0f, 160.0f));
  CWayPointMap map;
  // Spacing 1 keeps every candidate; a band of 0 lays the outline alone.
  map.Build(&m_layer, 10.0f, 1.0f, 29.0f, 0.0f, 5.0f);
  const std::vector<SIntPair> expected = {{160, 100}, {160, 120}, {160, 140}, {160, 160}, {140, 160}, {120, 160},
                                          {100, 160}, {100, 140}, {100, 120}, {100, 100}, {120, 100}, {140, 100}};
  ASSERT_EQ(map.GetWayPointCount(), expected.size());
  for (std::uint32_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(map.GetWayPoint(i).GetPosition() == expected[i]) << i;
  }
}

TEST_F(WayPointMapBuildTest, SpacingUsesAHalfOpenSquare)
{
  struct SCase {
    SIntPair offset;
    bool keepsAway;
  };
  for (const SCase& c : {SCase{{-9, -12}, true}, SCase{{-15, -1}, false}, SCase{{15, 0}, false}, SCase{{-15, 0}, true},
                         SCase{{0, -15}, true}, SCase{{0, 15}, false}}) {
    SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
    CWayPointMap map;
    map.SetMaxDistToConnect(29);
    map.AddWayPoint({500 + c.offset.x, 500 + c.offset.y});
    EXPECT_EQ(map.FindNearestWayPoint({500, 500}, 15, nullptr, nullptr, false), c.keepsAway);
  }
}

TEST_F(WayPointMapBuildTest, JoiningUsesAHalfOpenSquareAndTheSquaredDistance)
{
  struct SCase {
    SIntPair offset;
    bool joined;
  };
  for (const SCase& c : {SCase{{-29, 0}, true}, SCase{{0, -29}, true}, SCase{{29, 0}, false}, SCase{{0, 29}, false},
                         SCase{{-29, -1}, false}, SCase{{-20, -20}, true}, SCase{{-21, -21}, false}}) {
    SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
    CWayPointMap map;
    map.SetMaxDistToConnect(29);
    map.AddWayPoint({500 + c.offset.x, 500 + c.offset.y});
    map.AddWayPoint({500, 500});
    EXPECT_EQ(map.GetSegmentCount(), c.joined ? 1u : 0u);
    EXPECT_EQ(map.GetWayPoint(1).GetSegments().size(), c.joined ? 1u : 0u);
  }
}

TEST_F(WayPointMapBuildTest, AJoinRecordsTheNewWayPointAsEndA)
{
  CWayPointMap map;
  map.SetMaxDistToConnect(29);
  map.AddWayPoint({0, 0});
  map.AddWayPoint({20, 0});
  ASSERT_EQ(map.GetSegmentCount(), 1u);
  const CPathLineSegment& segment = map.GetSegment(0);
  EXPECT_EQ(segment.GetAIndex(), 1u);
  EXPECT_EQ(segment.GetBIndex(), 0u);
  EXPECT_EQ(segment.GetFlags(), 1u);
  EXPECT_EQ(segment.GetLength(), 20.0f);
  EXPECT_NEAR(segment.GetAngleAToB(), 3.14159265f, 1e-3f);
  EXPECT_EQ(map.GetWayPoint(0).GetSegments(), std::vector<std::int32_t>{0});
  EXPECT_EQ(map.GetWayPoint(1).GetSegments(), std::vector<std::int32_t>{0});
}

// A door's shape never keeps way points away; any other obstacle keeps the
// rings off the outline away (the outline itself is tested with a margin of
// 0, whose query box is empty, so nothing keeps it away).
TEST_F(WayPointMapBuildTest, AWayPointUnderADoorIsKept)
{
  AddWayPointsPolygon(MapBox(100.0f, 100.0f, 400.0f, 400.0f));
  CShapedPart* door = AddObstacle(BoxPolygon(40.0f, 40.0f), 405.0f, 230.0f);
  door->AddAI(new CDoorAI());
  AddObstacle(BoxPolygon(40.0f, 40.0f), 55.0f, 230.0f);
  CWayPointMap map;
  BuildWithGameValues(map);
  const auto countWithin = [&](int left, int top, int right, int bottom) {
    int count = 0;
    for (std::uint32_t i = 0; i < map.GetWayPointCount(); ++i) {
      const SIntPair p = map.GetWayPoint(i).GetPosition();
      count += p.x > left && p.x < right && p.y > top && p.y < bottom ? 1 : 0;
    }
    return count;
  };
  EXPECT_GT(countWithin(405, 230, 445, 270), 0);
  EXPECT_EQ(countWithin(55, 230, 95, 270), 0);
}

TEST_F(WayPointMapBuildTest, PrimaryPolygonsComeBeforeSecondaryOnes)
{
  AddWayPointsPolygon(MapBox(100.0f, 100.0f, 300.0f, 300.0f), CWayPointsPolygon::InsertionSecondary);
  AddWayPointsPolygon(MapBox(1000.0f, 1000.0f, 1200.0f, 1200.0f), CWayPointsPolygon::InsertionPrimary);
  CWayPointMap map;
  BuildWithGameValues(map);
  ASSERT_GT(map.GetWayPointCount(), 0u);
  const SIntPair first = map.GetWayPoint(0).GetPosition();
  EXPECT_GE(first.x, 1000 - 40);
  const SIntPair last = map.GetWayPoint(map.GetWayPointCount() - 1).GetPosition();
  EXPECT_LE(last.x, 300 + 40);
}

TEST_F(WayPointMapBuildTest, ALayerWithoutPolygonsBuildsAnEmptyMap)
{
  AddWayPointsPolygon(PolygonOf({{10.0f, 10.0f}}));
  CWayPointMap map;
  BuildWithGameValues(map);
  EXPECT_EQ(map.GetWayPointCount(), 0u);
  EXPECT_EQ(map.GetSegmentCount(), 0u);
  EXPECT_TRUE(map.GetQuadTree().IsEmpty());
}

// A way-points polygon that is updated leaves its layer; it is never active
// or collidable, and only "Insertion Priority" is a flagged setting.
TEST_F(WayPointMapBuildTest, WayPointsPolygonsStayOutOfPlay)
{
  CWayPointsPolygon* polygon = AddWayPointsPolygon(MapBox(10.0f, 10.0f, 50.0f, 50.0f));
  EXPECT_EQ(polygon->GetFlags() & CWayPointsPolygon::kFlagsOff, 0u);
  EXPECT_NE(polygon->GetFlags() & LayerPartStationary, 0u);
  EXPECT_EQ(polygon->GetInsertionPriority(), CWayPointsPolygon::InsertionSecondary);
  const CClassInfo* info = CWayPointsPolygon::GetStaticClassInfo();
  std::vector<std::string> flagged;
  for (std::uint32_t i = 0; i < info->GetPropertyCount(); ++i) {
    if (info->GetProperty(i)->GetFlags() != 0 && std::string(info->GetProperty(i)->GetName()) != "Point" &&
        std::string(info->GetProperty(i)->GetName()) != "Polygon") {
      flagged.push_back(info->GetProperty(i)->GetName());
    }
  }
  EXPECT_NE(std::find(flagged.begin(), flagged.end(), "Insertion Priority"), flagged.end());
  for (const char* hidden : {"Name", "Active", "Visible", "Category", "Stationary"}) {
    EXPECT_EQ(std::find(flagged.begin(), flagged.end(), hidden), flagged.end()) << hidden;
  }
  polygon->Update(0.1f);
  EXPECT_NE(polygon->GetFlags() & LayerPartMarkedForDeletion, 0u);
}
} // namespace

// A damaged number puts a vertex far outside the map: the polygon is cut to
// the map (with one map's size of room around it), so the way points and the
// work to lay them stay those of a map of its size.
TEST(WayPointMapBuildDamage, AVertexFarOutsideTheMapIsCutToIt)
{
  for (const float far : {1.0e7f, 1.0e22f, -1.0e22f}) {
    SCOPED_TRACE(far);
    CLayer layer;
    SizeLayer(layer, 1024, 1024);
    AddWayPointsPolygon(layer, PolygonOf({{224.0f, 32.0f}, {far, 32.0f}, {416.0f, 72.0f}, {224.0f, 72.0f}}),
                        CWayPointsPolygon::InsertionSecondary);
    CWayPointMap map;
    BuildWithGameValues(layer, map);
    EXPECT_GT(map.GetWayPointCount(), 0u);
    // Rings around the map's outline three times over hold fewer than this.
    EXPECT_LT(map.GetWayPointCount(), 6000u);
    for (std::uint32_t i = 0; i < map.GetWayPointCount(); ++i) {
      const SIntPair p = map.GetWayPoint(i).GetPosition();
      ASSERT_TRUE(p.x >= -1024 - 64 && p.x <= 2048 + 64 && p.y >= -1024 - 64 && p.y <= 2048 + 64) << p.x << "," << p.y;
    }
  }
}
