// The path query and the A* search: refused lengths, the straight line, the
// ends near, nearer and far from way points, one way point for both ends,
// cached passability, costs, first in first out among equal estimates,
// closed way points never reopened, the look-ahead of a walk and the 300-node
// cap; the map is the same after every query, found or not.
#include "kit/kernel/WayPointTestSupport.h"

#include "core/FastMath.h"
#include "entities/EntityCharacter.h"
#include "kernel/map/PathCollideChecker.h"
#include "kernel/map/PathPointListListCache.h"
#include "kernel/map/PathSearch.h"
#include "kernel/map/PointList.h"
#include "kernel/map/UnitCostPathChecker.h"
#include "kernel/map/WayPointPath.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
using CShapedCharacter = TShapedPart<CEntityCharacter>;

std::vector<SIntPair> PointsOf(const CWayPointPath& path)
{
  std::vector<SIntPair> points;
  if (const CPointList* list = path.GetList()) {
    for (std::uint32_t i = 0; i < list->GetCount(); ++i) {
      points.push_back(list->GetPoint(i));
    }
  }
  return points;
}

// The graph with the passability the searches cache left out.
SWayPointGraph LastingGraphOf(const CWayPointMap& map)
{
  SWayPointGraph graph = GraphOf(map);
  for (auto& segment : graph.segments) {
    segment[0] &= CPathLineSegment::SegmentEndsSet;
  }
  return graph;
}

// A 2048 x 2048 layer with an unnamed wall from (300, 100) to (320, 300), a
// 6 x 6 walker and a chain of way points over the wall's top, 25 apart.
class PathQueryTest : public CWayPointLayerTest
{
protected:
  void SetUp() override
  {
    CWayPointLayerTest::SetUp();
    AddObstacle(BoxPolygon(20.0f, 200.0f), 300.0f, 100.0f);
    m_walker = AddWalker(197.0f, 197.0f);
    m_map.SetMinDistBetweenWayPoints(15);
    m_map.SetMaxDistToConnect(29);
  }

  void AddChainOverTheWall()
  {
    for (int y = 200; y >= 75; y -= 25) {
      m_map.AddWayPoint({270, y});
    }
    m_map.AddWayPoint({295, 75});
    m_map.AddWayPoint({320, 75});
    for (int y = 75; y <= 200; y += 25) {
      m_map.AddWayPoint({345, y});
    }
  }

  bool Find(SIntPair from, SIntPair to, CWayPointPath& path, CPathCollideChecker& checker)
  {
    path.SetEndpoints(from, to);
    return m_map.FindPath(path, m_walker, m_layer.GetRecord().GetActivePaths(), checker);
  }

  bool Find(SIntPair from, SIntPair to, CWayPointPath& path) { return Find(from, to, path, m_unitCost); }

  CWayPointMap m_map;
  CShapedPart* m_walker = nullptr;
  CUnitCostPathChecker m_unitCost;
  CPathCollideChecker m_plain;
};

TEST_F(PathQueryTest, RequestsBeyond1600PixelsAreRefusedWithAnEmptyList)
{
  CWayPointPath path;
  EXPECT_TRUE(Find({0, 1000}, {1600, 1000}, path));
  EXPECT_EQ(path.GetLength(), 1600.0f);
  EXPECT_FALSE(Find({0, 1000}, {1600, 1001}, path));
  EXPECT_GT(path.GetLength(), 1600.0f);
  ASSERT_TRUE(path.HasPath());
  EXPECT_EQ(path.GetList()->GetCount(), 0u);
}

// A clear straight line answers the two ends, even where no way point is.
TEST_F(PathQueryTest, AClearStraightLineIsTheTwoEnds)
{
  CWayPointPath path;
  ASSERT_TRUE(Find({200, 400}, {900, 1000}, path));
  EXPECT_TRUE(PointsOf(path) == (std::vector<SIntPair>{{200, 400}, {900, 1000}}));
  EXPECT_EQ(path.GetPosToMoveIndex(), 1u);
}

TEST_F(PathQueryTest, TheEndsUseNearWayPointsTemporaryOnesOrFarOnes)
{
  AddChainOverTheWall();
  struct SCase {
    const char* what;
    SIntPair start;
    bool found;
    SIntPair first;
  };
  const SIntPair chainStart{270, 200};
  for (const SCase& c : {SCase{"3 pixels: the way point", {267, 200}, true, chainStart},
                         SCase{"10 pixels: a temporary way point", {260, 200}, true, {260, 200}},
                         SCase{"100 pixels: the nearest way point", {170, 200}, true, chainStart},
                         SCase{"120 pixels: none", {150, 200}, false, {0, 0}}}) {
    SCOPED_TRACE(c.what);
    const SWayPointGraph before = LastingGraphOf(m_map);
    CWayPointPath path;
    EXPECT_EQ(Find(c.start, {348, 200}, path), c.found);
    const std::vector<SIntPair> points = PointsOf(path);
    if (c.found) {
      ASSERT_GE(points.size(), 2u);
      EXPECT_TRUE(points.front() == c.first);
      EXPECT_TRUE(points.back() == (SIntPair{345, 200}));
      // Every leg of the way round can be walked.
      for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        EXPECT_FALSE(IsPathLineBlocked(points[i], points[i + 1], m_walker)) << i;
      }
    } else {
      EXPECT_TRUE(points.empty());
    }
    ExpectSameGraph(LastingGraphOf(m_map), before);
  }
}

TEST_F(PathQueryTest, BothEndsOnOneWayPointFind)
{
  AddChainOverTheWall();
  AddObstacle(BoxPolygon(20.0f, 20.0f), 200.0f, 240.0f);
  const SWayPointGraph before = LastingGraphOf(m_map);
  CWayPointPath path;
  EXPECT_FALSE(Find({170, 200}, {250, 290}, path));
  EXPECT_EQ(path.GetList()->GetCount(), 0u);
  ExpectSameGraph(LastingGraphOf(m_map), before);
}

// Two temporary way points near each other are removed end first, with
// every segment added for them.
TEST_F(PathQueryTest, TemporaryPointsAtBothEndsLeaveNoTrace)
{
  AddChainOverTheWall();
  const SWayPointGraph before = LastingGraphOf(m_map);
  CWayPointPath path;
  ASSERT_TRUE(Find({260, 200}, {355, 190}, path));
  EXPECT_TRUE(PointsOf(path).front() == (SIntPair{260, 200}));
  EXPECT_TRUE(PointsOf(path).back() == (SIntPair{355, 190}));
  ExpectSameGraph(LastingGraphOf(m_map), before);
  EXPECT_EQ(m_map.FindWayPointAt({260, 200}), CWayPointMap::kNotFound);
}

// A failed query leaves the map as it was too: a temporary start whose end
// finds no way point, and temporary ends on two parts of the graph that do
// not meet.
TEST_F(PathQueryTest, FailedQueriesLeaveNoTemporaryPoints)
{
  AddChainOverTheWall();
  m_map.AddWayPoint({1000, 1000});
  m_map.AddWayPoint({1020, 1000});
  struct SCase {
    const char* what;
    SIntPair start, end;
  };
  for (const SCase& c : {SCase{"no way point near the end", {260, 200}, {700, 700}},
                         SCase{"the search runs out of open nodes", {260, 200}, {1030, 1000}}}) {
    SCOPED_TRACE(c.what);
    const SWayPointGraph before = LastingGraphOf(m_map);
    CWayPointPath path;
    EXPECT_FALSE(Find(c.start, c.end, path));
    ASSERT_TRUE(path.HasPath());
    EXPECT_EQ(path.GetList()->GetCount(), 0u);
    ExpectSameGraph(LastingGraphOf(m_map), before);
    EXPECT_EQ(m_map.FindWayPointAt(c.start), CWayPointMap::kNotFound);
    EXPECT_EQ(m_map.FindWayPointAt(c.end), CWayPointMap::kNotFound);
  }
}

TEST_F(PathQueryTest, ABlockedSegmentStaysClosedAfterTheObstacleIsGone)
{
  m_map.AddWayPoint({600, 600});
  m_map.AddWayPoint({625, 600});
  CShapedPart* block = AddObstacle(BoxPolygon(4.0f, 20.0f), 610.0f, 590.0f);
  CPathPointListListCache cache;
  CWayPointPath path;
  CPointList& list = cache.AttachList(path);
  EXPECT_FALSE(FindWayPointPath(m_walker, m_map, 0, 1, list, m_unitCost));
  EXPECT_TRUE(m_map.GetSegment(0).IsPassabilityKnown());
  EXPECT_FALSE(m_map.GetSegment(0).IsPassable());
  block->ClearFlags(LayerPartActive | LayerPartCollideable);
  EXPECT_FALSE(IsPathLineBlocked({600, 600}, {625, 600}, m_walker));
  EXPECT_FALSE(FindWayPointPath(m_walker, m_map, 0, 1, list, m_unitCost));
}

TEST_F(PathQueryTest, TheCostOfASegmentDependsOnWhatIsInTheWay)
{
  auto* character = new CShapedCharacter("guard", BoxPolygon(10.0f, 10.0f), 700.0f, 695.0f);
  character->SetFlagWord(kWayPointObstacle);
  ASSERT_TRUE(m_layer.AddPart(character));
  AddObstacle(BoxPolygon(10.0f, 10.0f), 700.0f, 795.0f);
  struct SCase {
    SIntPair from, to;
    float plain;
  };
  for (const SCase& c : {SCase{{650, 600}, {750, 600}, 1.0f}, SCase{{650, 700}, {750, 700}, 5.0f},
                         SCase{{650, 800}, {750, 800}, 0.0f}}) {
    SCOPED_TRACE(c.from.y);
    EXPECT_EQ(m_plain.GetCost(m_walker, c.from, c.to), c.plain);
    EXPECT_EQ(m_unitCost.GetCost(m_walker, c.from, c.to), 1.0f);
  }
  // The trace of the line lets characters (movers) and named parts pass.
  EXPECT_FALSE(m_plain.IsLineBlocked(m_walker, {650, 700}, {750, 700}));
  EXPECT_TRUE(m_plain.IsLineBlocked(m_walker, {650, 800}, {750, 800}));
  AddObstacle(BoxPolygon(10.0f, 10.0f), 700.0f, 895.0f, "named");
  EXPECT_FALSE(m_plain.IsLineBlocked(m_walker, {650, 900}, {750, 900}));
}

// With the plain checker a segment with a character on it costs five times
// its length, so the search goes round; at unit cost it goes through.
TEST_F(PathQueryTest, CharactersInTheWayMakeTheSearchGoRound)
{
  auto* character = new CShapedCharacter("guard", BoxPolygon(10.0f, 10.0f), 545.0f, 995.0f);
  character->SetFlagWord(kWayPointObstacle);
  ASSERT_TRUE(m_layer.AddPart(character));
  m_map.SetMaxDistToConnect(100);
  m_map.AddWayPoint({500, 1000});
  m_map.AddWayPoint({600, 1000});
  m_map.AddWayPoint({550, 940});
  CPathPointListListCache cache;
  CWayPointPath path;
  struct SCase {
    CPathCollideChecker* checker;
    std::uint32_t count;
  };
  for (const SCase& c : {SCase{&m_unitCost, 2u}, SCase{&m_plain, 3u}}) {
    CPointList& list = cache.AttachList(path);
    ASSERT_TRUE(FindWayPointPath(m_walker, m_map, 0, 1, list, *c.checker));
    EXPECT_EQ(list.GetCount(), c.count);
  }
}

// Two routes of equal cost: the way point whose node was opened first is
// expanded first, and its route is the answer.
TEST_F(PathQueryTest, AmongEqualEstimatesTheFirstOpenedIsExpandedFirst)
{
  for (const bool upperFirst : {true, false}) {
    CWayPointMap map;
    map.SetMaxDistToConnect(40);
    map.AddWayPoint({100, 100});
    map.AddWayPoint({160, 100});
    map.AddWayPoint({130, upperFirst ? 80 : 120});
    map.AddWayPoint({130, upperFirst ? 120 : 80});
    CPathPointListListCache cache;
    CWayPointPath path;
    CPointList& list = cache.AttachList(path);
    ASSERT_TRUE(FindWayPointPath(nullptr, map, 0, 1, list, m_unitCost));
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list.GetPoint(1).y, upperFirst ? 80 : 120);
  }
}

// The table square root answers up to about 1 % short, so far from the goal
// the estimate can drop by more than a segment's length: here 40 between P
// and X, 29 apart (1152 at P, 1112 at X for 1123). X is reached through Q
// first and closed before P is expanded, and a closed way point is never
// reopened: the answer goes through Q, 1.2 pixels longer than through P.
TEST_F(PathQueryTest, AClosedWayPointIsNotReopenedForAShorterWay)
{
  const SIntPair s{100, 100};
  const SIntPair p{271, 100};
  const SIntPair q{160, 90};
  const SIntPair x{300, 100};
  const SIntPair t{1423, 100};
  EXPECT_EQ(FastSqrt(1152.0f * 1152.0f), 1152.0f);
  EXPECT_EQ(FastSqrt(1123.0f * 1123.0f), 1112.0f);
  // Each way point joins exactly the ones before it that the radius reaches:
  // s-P, s-Q, P-X, Q-X and X-t.
  CWayPointMap map;
  for (const auto& [point, radius] :
       {std::pair{s, 29u}, std::pair{p, 171u}, std::pair{q, 61u}, std::pair{x, 141u}, std::pair{t, 1123u}}) {
    map.SetMaxDistToConnect(radius);
    map.AddWayPoint(point);
  }
  ASSERT_EQ(map.GetSegmentCount(), 5u);
  CPathPointListListCache cache;
  CWayPointPath path;
  CPointList& list = cache.AttachList(path);
  ASSERT_TRUE(FindWayPointPath(nullptr, map, 0, 4, list, m_unitCost));
  ASSERT_EQ(list.GetCount(), 4u);
  EXPECT_TRUE(list.GetPoint(0) == s);
  EXPECT_TRUE(list.GetPoint(1) == q);
  EXPECT_TRUE(list.GetPoint(2) == x);
  EXPECT_TRUE(list.GetPoint(3) == t);
}

TEST_F(PathQueryTest, ASearchNeedingMoreThan300NodesFails)
{
  CWayPointMap map;
  map.SetMaxDistToConnect(29);
  for (int i = 0; i < 400; ++i) {
    map.AddWayPoint({20 * i, 0});
  }
  CPathPointListListCache cache;
  CWayPointPath path;
  CPointList& list = cache.AttachList(path);
  ASSERT_TRUE(FindWayPointPath(nullptr, map, 0, 250, list, m_unitCost));
  EXPECT_EQ(list.GetCount(), 251u);
  EXPECT_FALSE(GetPathSearch().RanOutOfNodes());
  CPointList& again = cache.AttachList(path);
  EXPECT_FALSE(FindWayPointPath(nullptr, map, 0, 399, again, m_unitCost));
  EXPECT_TRUE(GetPathSearch().RanOutOfNodes());
  EXPECT_EQ(again.GetCount(), 0u);
}

TEST_F(PathQueryTest, APointIsBlockedUnlessACharacterStandsThere)
{
  auto* character = new CShapedCharacter("guard", BoxPolygon(10.0f, 10.0f), 700.0f, 700.0f);
  character->SetFlagWord(kWayPointObstacle);
  ASSERT_TRUE(m_layer.AddPart(character));
  EXPECT_TRUE(m_plain.IsPointBlocked(m_walker, {1000.0f, 1000.0f}));
  EXPECT_TRUE(m_plain.IsPointBlocked(m_walker, {310.0f, 200.0f}));
  EXPECT_FALSE(m_plain.IsPointBlocked(m_walker, {705.0f, 705.0f}));
}

// The walk drops the points the walker can cut past, seen from the point
// before the current one.
TEST_F(PathQueryTest, TheWalkLooksAheadFromThePointBefore)
{
  const std::vector<SIntPair> corners = {{100, 1100}, {150, 1100}, {150, 1150}, {100, 1150}};
  struct SCase {
    const char* what;
    std::vector<SFloatPair> boxes;
    std::uint32_t index;
    SFloatPair expected;
    std::uint32_t countAfter;
  };
  for (const SCase& c : {SCase{"P0 to P2 blocked", {{115.0f, 1115.0f}}, 1, {150.0f, 1100.0f}, 4},
                         SCase{"P0 to P2 free, P0 to P3 blocked", {{90.0f, 1120.0f}}, 1, {150.0f, 1150.0f}, 3},
                         SCase{"P0 to P3 free", {}, 1, {100.0f, 1150.0f}, 2},
                         SCase{"index 0 looks nowhere", {}, 0, {100.0f, 1100.0f}, 4}}) {
    SCOPED_TRACE(c.what);
    CLayer layer;
    SizeLayer(layer, 2048, 2048);
    CShapedPart* walker = ::AddWalker(layer, 0.0f, 0.0f);
    for (const SFloatPair& box : c.boxes) {
      ::AddObstacle(layer, BoxPolygon(20.0f, 10.0f), box.x, box.y);
    }
    CPathPointListListCache cache;
    CWayPointPath path;
    CPointList& list = cache.AttachList(path);
    for (const SIntPair& corner : corners) {
      list.AddPoint(corner);
    }
    path.SetPosToMoveIndex(c.index);
    SFloatPair next;
    ASSERT_TRUE(path.GetNextPoint(next, walker));
    EXPECT_EQ(next.x, c.expected.x);
    EXPECT_EQ(next.y, c.expected.y);
    EXPECT_EQ(list.GetCount(), c.countAfter);
  }
}

TEST_F(PathQueryTest, AdvancingPastTheLastPointGivesTheListBack)
{
  CPathPointListListCache cache;
  CWayPointPath path;
  CPointList& list = cache.AttachList(path);
  list.AddPoint({0, 0});
  list.AddPoint({10, 0});
  path.SetPosToMoveIndex(1);
  EXPECT_TRUE(path.Advance());
  SFloatPair next;
  EXPECT_FALSE(path.GetNextPoint(next, nullptr));
  EXPECT_FALSE(path.Advance());
  EXPECT_FALSE(path.HasPath());
  EXPECT_TRUE(list.IsAvailable());
  EXPECT_FALSE(path.Advance());
}
} // namespace
