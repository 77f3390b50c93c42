// The A* search's order among equal estimates, pinned against a plain model
// of the search: an open list kept sorted by ascending f, a node entering
// after every open node whose f is at most its own (also when its f drops),
// the first node expanded, closed way points never reopened and the
// 300-node cap. Lattice maps make ties everywhere; dearer and closed
// segments make estimates drop and nodes re-enter.
#include "kernel/map/PathCollideChecker.h"
#include "kernel/map/PathLineSegment.h"
#include "kernel/map/PathSearch.h"
#include "kernel/map/PathWayPoint.h"
#include "kernel/map/PointList.h"
#include "kernel/map/WayPointMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace
{
// Prices a segment by its two ends, the same both ways: mostly 1, some 3,
// some closed (cost 0) and some blocked.
class CPatternChecker : public CPathCollideChecker
{
public:
  explicit CPatternChecker(std::uint32_t salt) : m_salt(salt) {}

  bool IsLineBlocked(CLayerPart*, const SIntPair& from, const SIntPair& to) override
  {
    return m_salt != 0 && Mix(from, to) % 23 == 0;
  }
  float GetCost(CLayerPart*, const SIntPair& from, const SIntPair& to) override
  {
    if (m_salt == 0) {
      return 1.0f;
    }
    const std::uint32_t mix = Mix(from, to) % 11;
    return mix == 0 ? 0.0f : mix < 3 ? 3.0f : 1.0f;
  }

private:
  std::uint32_t Mix(const SIntPair& a, const SIntPair& b) const
  {
    const auto one = static_cast<std::uint32_t>(a.x * 7919 + a.y * 104729);
    const auto two = static_cast<std::uint32_t>(b.x * 7919 + b.y * 104729);
    return ((one ^ two) * 2654435761u + (one + two) * m_salt) >> 7;
  }

  std::uint32_t m_salt;
};

// The model: the search written the plain way.
bool ModelSearch(CWayPointMap& map, std::uint32_t s, std::uint32_t t, CPathCollideChecker& checker,
                 std::vector<SIntPair>& route, bool& ranOut)
{
  struct SNode {
    float g, h, f;
    std::uint32_t wayPoint;
    int parent;
    bool closed;
  };
  std::vector<SNode> nodes;
  std::map<std::uint32_t, int> nodeOf;
  std::vector<int> open;
  const auto enter = [&](int node) {
    auto at = open.begin();
    while (at != open.end() && nodes[static_cast<std::size_t>(*at)].f <= nodes[static_cast<std::size_t>(node)].f) {
      ++at;
    }
    open.insert(at, node);
  };
  ranOut = false;
  const CPathWayPoint& target = map.GetWayPoint(t);
  nodes.push_back({0.0f, CPathSearch::Distance(map.GetWayPoint(s), target), 0.0f, s, -1, false});
  nodes[0].f = nodes[0].g + nodes[0].h;
  nodeOf[s] = 0;
  open.push_back(0);
  while (!open.empty()) {
    const int node = open.front();
    const std::uint32_t i = nodes[static_cast<std::size_t>(node)].wayPoint;
    if (i == t) {
      for (int at = node; at >= 0; at = nodes[static_cast<std::size_t>(at)].parent) {
        route.push_back(map.GetWayPoint(nodes[static_cast<std::size_t>(at)].wayPoint).GetPosition());
      }
      std::reverse(route.begin(), route.end());
      return true;
    }
    open.erase(open.begin());
    nodes[static_cast<std::size_t>(node)].closed = true;
    const CPathWayPoint& here = map.GetWayPoint(i);
    for (const std::int32_t segmentIndex : here.GetSegments()) {
      const CPathLineSegment& segment = map.GetSegment(static_cast<std::uint32_t>(segmentIndex));
      const std::uint32_t j = segment.GetOtherEnd(i);
      const auto known = nodeOf.find(j);
      if (j == i || (known != nodeOf.end() && nodes[static_cast<std::size_t>(known->second)].closed)) {
        continue;
      }
      const CPathWayPoint& there = map.GetWayPoint(j);
      const float cost = checker.GetCost(nullptr, here.GetPosition(), there.GetPosition());
      if (checker.IsLineBlocked(nullptr, here.GetPosition(), there.GetPosition()) || cost <= 0.0f) {
        continue;
      }
      const float g = nodes[static_cast<std::size_t>(node)].g + segment.GetLength() * cost;
      const float h = CPathSearch::Distance(there, target);
      if (known != nodeOf.end()) {
        SNode& old = nodes[static_cast<std::size_t>(known->second)];
        if (old.f > g + h) {
          old = {g, h, g + h, j, node, false};
          open.erase(std::find(open.begin(), open.end(), known->second));
          enter(known->second);
        }
        continue;
      }
      nodes.push_back({g, h, g + h, j, node, false});
      nodeOf[j] = static_cast<int>(nodes.size() - 1);
      enter(static_cast<int>(nodes.size() - 1));
      if (nodes.size() == CPathSearch::kNodeCount) {
        ranOut = true;
        return false;
      }
    }
  }
  return false;
}

TEST(PathSearchOrderTest, TheSearchFindsTheModelsPathAmongTiesOnLatticeMaps)
{
  struct SCase {
    const char* name;
    int side;
    int spacing;
    std::uint32_t reach;
    std::uint32_t salt;
  };
  const SCase cases[] = {
      {"four neighbours at unit cost", 14, 20, 20, 0},
      {"eight neighbours at unit cost", 14, 20, 29, 0},
      {"eight neighbours, dear and closed segments", 14, 20, 29, 5},
      {"sixteen neighbours, dear and closed segments", 12, 20, 45, 9},
      {"too big for the node pool", 22, 20, 29, 3},
  };
  for (const SCase& c : cases) {
    CWayPointMap map;
    map.SetMaxDistToConnect(c.reach);
    std::uint32_t seed = 99;
    for (int y = 0; y < c.side; ++y) {
      for (int x = 0; x < c.side; ++x) {
        seed = seed * 1103515245u + 12345u;
        // A few holes make the ways round them tie too.
        if ((seed >> 16) % 9 != 0) {
          map.AddWayPoint({x * c.spacing, y * c.spacing});
        }
      }
    }
    const bool big = c.side > 20;
    if (big) {
      // Out of reach: a search for it opens the lattice until the pool is out.
      map.AddWayPoint({10000, 10000});
    }
    CPatternChecker checker(c.salt);
    CPatternChecker modelChecker(c.salt);
    const std::uint32_t count = map.GetWayPointCount();
    int found = 0;
    int ranOut = 0;
    for (int q = 0; q < 150; ++q) {
      seed = seed * 1103515245u + 12345u;
      const std::uint32_t s = (seed >> 8) % count;
      seed = seed * 1103515245u + 12345u;
      const std::uint32_t t = big && q % 5 == 0 ? count - 1 : (seed >> 8) % count;
      std::vector<SIntPair> expected;
      bool modelRanOut = false;
      const bool modelFound = ModelSearch(map, s, t, modelChecker, expected, modelRanOut);
      CPointList list;
      ASSERT_EQ(FindWayPointPath(nullptr, map, s, t, list, checker), modelFound) << c.name << " " << q;
      EXPECT_EQ(GetPathSearch().RanOutOfNodes(), modelRanOut) << c.name << " " << q;
      ASSERT_EQ(list.GetCount(), expected.size()) << c.name << " " << q;
      for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
        EXPECT_TRUE(list.GetPoint(i).x == expected[i].x && list.GetPoint(i).y == expected[i].y)
            << c.name << " " << q << " point " << i;
      }
      found += modelFound ? 1 : 0;
      ranOut += modelRanOut ? 1 : 0;
    }
    // The cases do what they are for: most searches find, and the big
    // lattice exhausts the pool.
    EXPECT_GT(found, 75) << c.name;
    if (big) {
      EXPECT_GT(ranOut, 0) << c.name;
    }
  }
}
} // namespace
