// The way points' quad tree: range queries agree with a scan of every point
// in pre-order, exact lookups (the first point at a position, also after
// removals), removal of the last leaf, and a chain as deep
// as its point count (a long straight outline) walked without recursion.
#include "kernel/map/WayPointQuadTree.h"

#include "core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
struct SPoint {
  std::int32_t x, y;
};

std::vector<std::uint32_t> Scan(const std::vector<SPoint>& points, const SQuadRect& rect)
{
  std::vector<std::uint32_t> inside;
  for (std::uint32_t i = 0; i < points.size(); ++i) {
    if (RectContainsPoint(rect, points[i].x, points[i].y)) {
      inside.push_back(i);
    }
  }
  return inside;
}

TEST(WayPointQuadTreeTest, RangeQueriesFindExactlyThePointsInTheHalfOpenRectangle)
{
  CWayPointQuadTree tree;
  std::vector<SPoint> points;
  std::uint32_t seed = 12345;
  const auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::int32_t>((seed >> 8) % static_cast<std::uint32_t>(range));
  };
  for (int i = 0; i < 2000; ++i) {
    points.push_back({next(500), next(500)});
    tree.Insert(points.back().x, points.back().y);
  }
  for (int q = 0; q < 300; ++q) {
    const std::int64_t left = next(520) - 10;
    const std::int64_t top = next(520) - 10;
    const SQuadRect rect{left, top, left + next(80), top + next(80)};
    std::vector<std::uint32_t> found;
    tree.QueryQuadTree(rect, found);
    std::vector<std::uint32_t> sorted = found;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, Scan(points, rect)) << q;
    // Pre-order: a node comes before every node below it.
    for (std::size_t i = 0; i < found.size(); ++i) {
      for (std::uint32_t at = tree.GetNode(found[i]).parent; at != SQuadTreeNode::kNone; at = tree.GetNode(at).parent) {
        const auto position = std::find(found.begin(), found.end(), at);
        EXPECT_TRUE(position == found.end() || position < found.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
}

TEST(WayPointQuadTreeTest, TheChildRuleFilesEqualCoordinatesOnTheGreaterSide)
{
  CWayPointQuadTree tree;
  tree.Insert(10, 10);
  tree.Insert(10, 10);
  tree.Insert(9, 10);
  tree.Insert(9, 9);
  tree.Insert(10, 9);
  const SQuadTreeNode& root = tree.GetNode(0);
  EXPECT_EQ(root.children[0], 1u);
  EXPECT_EQ(root.children[1], 2u);
  EXPECT_EQ(root.children[2], 3u);
  EXPECT_EQ(root.children[3], 4u);
  EXPECT_EQ(tree.FindExact(10, 10), 0u);
  EXPECT_EQ(tree.FindExact(10, 9), 4u);
  EXPECT_EQ(tree.FindExact(11, 9), CWayPointQuadTree::kNotFound);
}

// A straight outline inserted in order makes a chain as deep as its point
// count; every walk of it runs on the tree's own stack.
TEST(WayPointQuadTreeTest, AChainAsDeepAsItsPointCountIsWalkedWithoutRecursion)
{
  CWayPointQuadTree tree;
  constexpr std::int32_t kCount = 20000;
  for (std::int32_t i = 0; i < kCount; ++i) {
    tree.Insert(i, 0);
  }
  std::vector<std::uint32_t> found;
  tree.QueryQuadTree({kCount - 5, -1, kCount + 5, 1}, found);
  EXPECT_EQ(found, (std::vector<std::uint32_t>{kCount - 5, kCount - 4, kCount - 3, kCount - 2, kCount - 1}));
  EXPECT_EQ(tree.FindExact(kCount - 1, 0), static_cast<std::uint32_t>(kCount - 1));
  EXPECT_TRUE(tree.DetachQuadTreeNode(kCount - 1));
  EXPECT_EQ(tree.FindExact(kCount - 1, 0), CWayPointQuadTree::kNotFound);
  EXPECT_EQ(tree.GetNode(kCount - 2).children[0], SQuadTreeNode::kNone);
}

TEST(WayPointQuadTreeTest, AnExactLookupFindsTheFirstPointAtAPositionUntilTheLastOneThereIsDetached)
{
  CWayPointQuadTree tree;
  tree.Insert(3, 3);
  tree.Insert(7, 7);
  tree.Insert(7, 7);
  EXPECT_EQ(tree.FindExact(7, 7), 1u);
  EXPECT_TRUE(tree.DetachQuadTreeNode(2));
  EXPECT_EQ(tree.FindExact(7, 7), 1u);
  EXPECT_TRUE(tree.DetachQuadTreeNode(1));
  EXPECT_EQ(tree.FindExact(7, 7), CWayPointQuadTree::kNotFound);
  tree.Insert(7, 7);
  EXPECT_EQ(tree.FindExact(7, 7), 1u);
  tree.Clear();
  EXPECT_EQ(tree.FindExact(3, 3), CWayPointQuadTree::kNotFound);
  // Negative coordinates are positions like any other.
  tree.Insert(-1, 5);
  tree.Insert(5, -1);
  EXPECT_EQ(tree.FindExact(-1, 5), 0u);
  EXPECT_EQ(tree.FindExact(5, -1), 1u);
  EXPECT_EQ(tree.FindExact(-1, -1), CWayPointQuadTree::kNotFound);
}

TEST(WayPointQuadTreeTest, OnlyTheLastLeafCanBeDetached)
{
  CWayPointQuadTree tree;
  tree.Insert(5, 5);
  tree.Insert(6, 6);
  EXPECT_FALSE(tree.DetachQuadTreeNode(0));
  EXPECT_TRUE(tree.DetachQuadTreeNode(1));
  EXPECT_TRUE(tree.DetachQuadTreeNode(0));
  EXPECT_TRUE(tree.IsEmpty());
  EXPECT_FALSE(tree.DetachQuadTreeNode(0));
}

// Every node inside the rectangle in the tree's pre-order (node, then
// children 0, 1, 2, 3), read from the nodes themselves.
std::vector<std::uint32_t> PreOrderInside(const CWayPointQuadTree& tree, const SQuadRect& rect)
{
  std::vector<std::uint32_t> inside;
  if (tree.IsEmpty()) {
    return inside;
  }
  std::vector<std::uint32_t> pending{CWayPointQuadTree::kRoot};
  while (!pending.empty()) {
    const SQuadTreeNode& node = tree.GetNode(pending.back());
    pending.pop_back();
    if (RectContainsPoint(rect, node.x, node.y)) {
      inside.push_back(node.index);
    }
    for (int child = 3; child >= 0; --child) {
      if (node.children[child] != SQuadTreeNode::kNone) {
        pending.push_back(node.children[child]);
      }
    }
  }
  return inside;
}

// Many queries on a settled tree are answered beside it; the answers keep
// the pre-order of a walk, also for points added later (a path query's
// temporary ends, one below another, on top of existing positions), after
// they are detached again, and after a settled point is detached.
TEST(WayPointQuadTreeTest, QueriesKeepThePreOrderWhilePointsComeAndGo)
{
  CWayPointQuadTree tree;
  std::uint32_t seed = 777;
  const auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::int32_t>((seed >> 8) % static_cast<std::uint32_t>(range));
  };
  std::vector<SPoint> settled;
  for (int i = 0; i < 3000; ++i) {
    // Straight runs (chains), scattered points and repeated positions.
    if (i % 3 == 0) {
      settled.push_back({next(1500) - 200, next(1500) - 200});
    } else if (i % 3 == 1) {
      settled.push_back({settled.back().x + 25, settled.back().y});
    } else {
      settled.push_back(settled[static_cast<std::size_t>(next(i))]);
    }
    tree.Insert(settled.back().x, settled.back().y);
  }
  const auto checkQueries = [&](const char* stage) {
    for (int q = 0; q < 400; ++q) {
      const std::int64_t size = q % 10 == 0 ? 2000 : next(500);
      const std::int64_t left = next(1800) - 400;
      const std::int64_t top = next(1800) - 400;
      const SQuadRect rect{left, top, left + size, top + size};
      std::vector<std::uint32_t> found;
      tree.QueryQuadTree(rect, found);
      ASSERT_EQ(found, PreOrderInside(tree, rect)) << stage << " " << q;
    }
  };
  checkQueries("settled");
  struct SCase {
    const char* name;
    std::vector<SPoint> later;
  };
  const SCase cases[] = {
      {"one end", {{700, 700}}},
      {"two ends far apart", {{100, 100}, {1200, 900}}},
      {"the second below the first", {{500, 500}, {510, 505}}},
      {"the second beside the first", {{500, 500}, {490, 505}}},
      {"on settled points", {settled[10], settled[11], settled[10]}},
      {"outside every settled point", {{-5000, -5000}, {9000, 9000}}},
  };
  for (const SCase& c : cases) {
    for (const SPoint& point : c.later) {
      tree.Insert(point.x, point.y);
    }
    checkQueries(c.name);
    for (std::size_t i = 0; i < c.later.size(); ++i) {
      ASSERT_TRUE(tree.DetachQuadTreeNode(tree.GetNodeCount() - 1)) << c.name;
    }
    checkQueries(c.name);
  }
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(tree.DetachQuadTreeNode(tree.GetNodeCount() - 1));
    checkQueries("settled points detached");
  }
  const SPoint detached = settled[settled.size() - 2];
  tree.Insert(detached.x, detached.y);
  tree.Insert(600, 600);
  checkQueries("points added in their place");
}
} // namespace
