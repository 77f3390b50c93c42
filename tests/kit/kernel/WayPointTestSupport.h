/*
 * Builds way-point scenes in a layer and compares the maps made from them. The free functions size
 * a layer and add polygons, obstacles and a walker to it; CWayPointLayerTest wraps them around a
 * 2048 x 2048 layer of its own. GraphOf copies a built map into plain vectors, and ExpectSameGraph
 * checks two such copies field by field, so a snapshot stays usable after its map changes.
 */
#pragma once
// A layer for the way-point tests: way-points polygons, unnamed obstacles (a
// named part never closes a way-point line), a small walker, and a snapshot
// of a map's whole graph and tree to compare maps with.

#include "kit/kernel/SweepTestParts.h"

#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/PathLineSegment.h"
#include "kernel/map/PathWayPoint.h"
#include "kernel/map/WayPointMap.h"
#include "kernel/map/WayPointsPolygon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

inline constexpr std::uint32_t kWayPointObstacle = LayerPartActive | LayerPartCollideable | LayerPartVisible;

inline CPolygon2D PolygonOf(std::initializer_list<SFloatPair> points)
{
  CPolygon2D polygon;
  for (const SFloatPair& point : points) {
    polygon.InsertPoint(point.x, point.y, -1);
  }
  polygon.Close();
  return polygon;
}

// A box in map coordinates, listed clockwise on the screen.
inline CPolygon2D MapBox(float left, float top, float right, float bottom)
{
  return PolygonOf({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

inline void SizeLayer(CLayer& layer, std::uint32_t width, std::uint32_t height)
{
  // The record's size and that of its part storage are set separately, so both calls must get the
  // same dimensions.
  layer.GetRecord().SetSize(width, height);
  EXPECT_TRUE(
      layer.GetRecord().GetParts().SetSize(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)));
}

inline CWayPointsPolygon* AddWayPointsPolygon(CLayer& layer, const CPolygon2D& shape,
                                              std::uint32_t priority = CWayPointsPolygon::InsertionSecondary)
{
  auto* polygon = new CWayPointsPolygon();
  polygon->ResetProperties();
  polygon->SetPolygon(shape);
  polygon->SetInsertionPriority(priority);
  // The layer owns the polygon from here on; the returned pointer is for the test to use, not to
  // delete.
  EXPECT_TRUE(layer.AddPart(polygon));
  return polygon;
}

inline CShapedPart* AddObstacle(CLayer& layer, const CPolygon2D& shape, float x, float y, const char* name = "")
{
  auto* part = new CShapedPart(name, shape, x, y);
  // The flags are set before the part is filed, so the layer meets it as active, visible and
  // collideable from the start.
  part->SetFlagWord(kWayPointObstacle);
  EXPECT_TRUE(layer.AddPart(part));
  return part;
}

// A 6 x 6 walker whose centre is its position plus (3, 3).
inline CShapedPart* AddWalker(CLayer& layer, float x, float y)
{
  auto* part = new CShapedPart("walker", BoxPolygon(6.0f, 6.0f), x, y);
  part->SetFlagWord(LayerPartActive);
  EXPECT_TRUE(layer.AddPart(part));
  return part;
}

// The game object's tuning.
inline void BuildWithGameValues(CLayer& layer, CWayPointMap& map)
{
  map.Build(&layer, 10.0f, 15.0f, 29.85f, 79.6f, 5.0f);
}

class CWayPointLayerTest : public testing::Test
{
protected:
  void SetUp() override { SizeLayer(m_layer, 2048, 2048); }

  CWayPointsPolygon* AddWayPointsPolygon(const CPolygon2D& shape,
                                         std::uint32_t priority = CWayPointsPolygon::InsertionSecondary)
  {
    // The leading :: is needed because this member hides the free function of the same name, and
    // an unqualified call with the layer as first argument would not compile.
    return ::AddWayPointsPolygon(m_layer, shape, priority);
  }
  CShapedPart* AddObstacle(const CPolygon2D& shape, float x, float y, const char* name = "")
  {
    return ::AddObstacle(m_layer, shape, x, y, name);
  }
  CShapedPart* AddWalker(float x, float y) { return ::AddWalker(m_layer, x, y); }
  void BuildWithGameValues(CWayPointMap& map) { ::BuildWithGameValues(m_layer, map); }

  CLayer m_layer;
};

// Everything of a map that a file or a query could change.
struct SWayPointGraph {
  std::uint32_t minDist = 0;
  std::uint32_t maxDist = 0;
  std::vector<SIntPair> positions;
  std::vector<std::vector<std::int32_t>> lists;
  std::vector<std::vector<std::uint32_t>> segments;
  std::vector<std::vector<std::uint32_t>> tree;
};

// The raw bits of a float, so that lengths and angles compare exactly and fit in the same integer
// rows as flags and indices. 1.0f gives 0x3F800000, while 0.0f and -0.0f count as different.
inline std::uint32_t Bits(float value)
{
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Rows follow the map's own index order, so two maps that hold the same graph numbered differently
// do not compare equal.
inline SWayPointGraph GraphOf(const CWayPointMap& map)
{
  SWayPointGraph graph;
  graph.minDist = map.GetMinDistBetweenWayPoints();
  graph.maxDist = map.GetMaxDistToConnect();
  for (std::uint32_t i = 0; i < map.GetWayPointCount(); ++i) {
    graph.positions.push_back(map.GetWayPoint(i).GetPosition());
    graph.lists.push_back(map.GetWayPoint(i).GetSegments());
  }
  for (std::uint32_t i = 0; i < map.GetSegmentCount(); ++i) {
    const CPathLineSegment& s = map.GetSegment(i);
    graph.segments.push_back({s.GetFlags(), Bits(s.GetLength()), Bits(s.GetAngleAToB()), s.GetAIndex(), s.GetBIndex()});
  }
  const CWayPointQuadTree& tree = map.GetQuadTree();
  for (std::uint32_t i = 0; i < tree.GetNodeCount(); ++i) {
    const SQuadTreeNode& node = tree.GetNode(i);
    graph.tree.push_back({static_cast<std::uint32_t>(node.x), static_cast<std::uint32_t>(node.y), node.index,
                          node.parent, node.children[0], node.children[1], node.children[2], node.children[3]});
  }
  return graph;
}

inline bool operator==(const SIntPair& a, const SIntPair& b)
{
  return a.x == b.x && a.y == b.y;
}

inline void ExpectSameGraph(const SWayPointGraph& a, const SWayPointGraph& b)
{
  // These checks are non-fatal, so one run reports each part of the graph that differs, not just
  // the first.
  EXPECT_EQ(a.minDist, b.minDist);
  EXPECT_EQ(a.maxDist, b.maxDist);
  // Compared inside EXPECT_TRUE, so a failure says that the positions differ but does not print
  // them.
  EXPECT_TRUE(a.positions == b.positions);
  EXPECT_EQ(a.lists, b.lists);
  EXPECT_EQ(a.segments, b.segments);
  EXPECT_EQ(a.tree, b.tree);
}
