/*
 * Runs searches on a small layer with one wall and one walker, and checks the points, cursor and
 * links that come back. Find hands the end points, the walker and the layer's active paths to the
 * map, which fills the path object. The fixture builds a fresh layer and map for each test, so way
 * points added in one test are not there in the next.
 */
#include "SweepTestParts.h"

#include "ai/PathCollideChecker.h"
#include "ai/WayPointPath.h"
#include "world/Layer.h"
#include "world/LayerSaveData.h"
#include "world/WayPointMap.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr std::uint32_t kObstacle = LayerPartActive | LayerPartCollideable | LayerPartVisible;

// A 640 x 480 layer with a wall from (300, 100) to (320, 300) and a 6 x 6
// walker whose centre is at its position plus (3, 3).
class WayPointPathTest : public testing::Test
{
protected:
  void SetUp() override
  {
    m_layer.GetRecord().SetSize(640, 480);
    ASSERT_TRUE(m_layer.GetRecord().GetParts().SetSize(640, 480));
    m_wall = File(new CShapedPart("wall", BoxPolygon(20.0f, 200.0f), 300.0f, 100.0f), kObstacle);
    // Position 197 plus the half size of 3 puts the centre at (200, 200), where several tests
    // start their path.
    m_walker = File(new CShapedPart("walker", BoxPolygon(6.0f, 6.0f), 197.0f, 197.0f), LayerPartActive);
    m_map.ResetProperties();
    m_map.SetConnectDistance(59);
  }

  CShapedPart* File(CShapedPart* part, std::uint32_t flags)
  {
    part->SetFlagWord(flags);
    EXPECT_TRUE(m_layer.AddPart(part));
    return part;
  }

  bool Find(SFloatPair from, SFloatPair to, CWayPointPath& path)
  {
    path.SetEndpointsFromFloats(from, to);
    return m_map.FindPath(path, m_walker, m_layer.GetRecord().GetActivePaths(), GetUnitCostPathChecker());
  }

  // Way points around the wall's top end, 50 pixels apart.
  void AddWayPointsOverTheWall()
  {
    // (280, 100) and (340, 100) are 60 apart, just beyond the connect distance of 59, so the two
    // points beside the wall's top are not joined straight through it. The way round has to use
    // the higher points.
    for (const SIntPair point :
         {SIntPair{260, 60}, SIntPair{310, 50}, SIntPair{360, 60}, SIntPair{280, 100}, SIntPair{340, 100}}) {
      m_map.AddWayPoint(point);
    }
  }

  CLayer m_layer;
  CWayPointMap m_map;
  CShapedPart* m_wall = nullptr;
  CShapedPart* m_walker = nullptr;
};

TEST_F(WayPointPathTest, ClearStraightLineGivesTheTwoEnds)
{
  CWayPointPath path;
  ASSERT_TRUE(Find({200.0f, 200.0f}, {250.4f, 380.6f}, path));
  ASSERT_EQ(path.GetPoints().size(), 2u);
  // The end is rounded to the nearest whole pixel, not cut off: 250.4 gives 250 and 380.6 gives
  // 381.
  EXPECT_EQ(path.GetPoints()[1].x, 250);
  EXPECT_EQ(path.GetPoints()[1].y, 381);
}

// 1600 pixels are searched; 1600.0003 (the ends (0, 0) and (1600, 1)) are not.
TEST_F(WayPointPathTest, RequestsBeyond1600PixelsAreRefused)
{
  CWayPointPath path;
  EXPECT_TRUE(Find({0.0f, 400.0f}, {1600.0f, 400.0f}, path));
  EXPECT_FALSE(Find({0.0f, 400.0f}, {1600.0f, 401.0f}, path));
  EXPECT_FALSE(path.HasPath());
}

TEST_F(WayPointPathTest, BlockedLineGoesRoundByWayPoints)
{
  AddWayPointsOverTheWall();
  CWayPointPath path;
  ASSERT_TRUE(Find({200.0f, 200.0f}, {420.0f, 200.0f}, path));
  const auto& points = path.GetPoints();
  // The two ends alone would be the blocked line; a way round needs at least two way points
  // between them.
  ASSERT_GE(points.size(), 4u);
  CPathCollideChecker& checker = GetUnitCostPathChecker();
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const SFloatPair from{static_cast<float>(points[i].x), static_cast<float>(points[i].y)};
    const SFloatPair to{static_cast<float>(points[i + 1].x), static_cast<float>(points[i + 1].y)};
    EXPECT_TRUE(checker.IsSegmentPassable(m_walker, from, to)) << i;
  }
  EXPECT_EQ(points.front().x, 200);
  EXPECT_EQ(points.back().x, 420);
}

TEST_F(WayPointPathTest, NoWayPointsNoWayRound)
{
  CWayPointPath path;
  EXPECT_FALSE(Find({200.0f, 200.0f}, {420.0f, 200.0f}, path));
}

// The cursor skips points whose successor the walker reaches directly, and
// the list goes once the last point is passed.
TEST_F(WayPointPathTest, NextPointSkipsWhatCanBeReachedDirectly)
{
  CWayPointPath path;
  // The walker's centre is at (200, 200). It reaches (220, 200) and (260, 60) directly, but the
  // line to (420, 60) is at about y 136 where x is 300, inside the wall, so the cursor stops at 2.
  path.SetPoints({SIntPair{200, 200}, SIntPair{220, 200}, SIntPair{260, 60}, SIntPair{420, 60}});
  SFloatPair next;
  ASSERT_TRUE(path.GetNextPoint(next, m_walker));
  EXPECT_EQ(next.x, 260.0f);
  EXPECT_EQ(path.GetCursor(), 2u);
  path.Advance();
  ASSERT_TRUE(path.GetNextPoint(next, nullptr));
  EXPECT_EQ(next.x, 420.0f);
  path.Advance();
  EXPECT_FALSE(path.HasPath());
}

TEST_F(WayPointPathTest, PointIsFreeUnlessACharacterStandsThere)
{
  CPathCollideChecker checker;
  // (310, 200) is inside the wall and still counts as free, because the wall is no character.
  EXPECT_TRUE(checker.IsPointFree(m_walker, {310.0f, 200.0f}));
  EXPECT_TRUE(checker.IsPointFree(m_walker, {100.0f, 100.0f}));
}

TEST_F(WayPointPathTest, WayPointsWithinTheConnectDistanceAreJoined)
{
  const std::uint32_t a = m_map.AddWayPoint({0, 0});
  const std::uint32_t b = m_map.AddWayPoint({59, 0});
  const std::uint32_t c = m_map.AddWayPoint({118, 0});
  // b was added after a, yet a lists it: joining works in both directions. a and c are 118 apart
  // and stay unlinked.
  EXPECT_EQ(m_map.GetLinks(a), std::vector<std::uint32_t>{b});
  EXPECT_EQ(m_map.GetLinks(c), std::vector<std::uint32_t>{b});
}

} // namespace
