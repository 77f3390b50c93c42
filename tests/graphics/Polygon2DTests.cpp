// Polygons keep their derived data (edges, box, centroid, flags) as points
// change; containment, intersection and the segment and sweep functions give
// the hand-worked answers below.

#include "graphics/Polygon2D.h"

#include "graphics/Color.h"
#include "kit/graphics/RasterTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace
{

using RasterTest::Fill16;
using RasterTest::Get16;

// Appends each point through InsertPoint with index -1, so the insertion rules apply to the list
// too: a point equal to the one before it is dropped. The result stays open until Close() is
// called, unless a later point equals the first one.
CPolygon2D MakePolygon(std::initializer_list<SFloatPair> points)
{
  CPolygon2D polygon;
  for (const SFloatPair& point : points) {
    polygon.InsertPoint(point.x, point.y, -1);
  }
  return polygon;
}

// The 10 x 10 square listed clockwise on the screen (y grows downward), closed.
CPolygon2D ClockwiseSquare()
{
  // Closing repeats point 0 at the end, so the square holds 5 points and 4 edges. Tests that count
  // points or leave some out rely on that fifth point.
  CPolygon2D square = MakePolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  square.Close();
  return square;
}

std::vector<SFloatPair> PointsOf(const CPolygon2D& polygon)
{
  std::vector<SFloatPair> points;
  for (std::uint32_t i = 0; i < polygon.GetPointCount(); ++i) {
    points.push_back(polygon.GetPoint(i));
  }
  return points;
}

void ExpectPoints(const CPolygon2D& polygon, std::initializer_list<SFloatPair> expected)
{
  const std::vector<SFloatPair> points = PointsOf(polygon);
  // The sizes must agree before the loop indexes points[i]. A failing ASSERT leaves just this
  // helper, so the calling test carries on after it.
  ASSERT_EQ(points.size(), expected.size());
  std::size_t i = 0;
  for (const SFloatPair& point : expected) {
    EXPECT_EQ(points[i].x, point.x) << "point " << i;
    EXPECT_EQ(points[i].y, point.y) << "point " << i;
    ++i;
  }
}

TEST(Polygon2D, InsertPointPlacesAfterTheClampedIndex)
{
  struct SCase {
    const char* name;
    int index;
    std::initializer_list<SFloatPair> expected;
  };
  // Index i puts the new point between i and i + 1: index 0 gives (0, 0), (5, 5), (1, 0). Both -1
  // and an index past the end are taken as the last point, hence the same expected list for -1 and
  // 40.
  const SCase cases[] = {
      {"after the first", 0, {{0, 0}, {5, 5}, {1, 0}, {2, 0}}},
      {"after the middle", 1, {{0, 0}, {1, 0}, {5, 5}, {2, 0}}},
      {"-1 appends", -1, {{0, 0}, {1, 0}, {2, 0}, {5, 5}}},
      {"past the end appends", 40, {{0, 0}, {1, 0}, {2, 0}, {5, 5}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CPolygon2D polygon = MakePolygon({{0, 0}, {1, 0}, {2, 0}});
    polygon.InsertPoint(5, 5, c.index);
    ExpectPoints(polygon, c.expected);
    // Four points of an open polygon have three edges. An insertion in the middle has to split one
    // edge in two, while one at the end adds a single new edge; the count comes out the same.
    EXPECT_EQ(polygon.GetEdgeCount(), 3u);
  }
}

TEST(Polygon2D, TwentySixthPointAndRepeatedPointChangeNothing)
{
  CPolygon2D full;
  for (int i = 0; i < 25; ++i) {
    // x grows with i, so no point equals its neighbour or point 0. Otherwise a point could be
    // dropped as a repeat or close the polygon, and the count of 25 would not show the limit.
    full.InsertPoint(static_cast<float>(i), static_cast<float>(i % 3), -1);
  }
  ASSERT_EQ(full.GetPointCount(), 25u);
  // Taken before the refused insertion. (100, 100) lies far outside the 0 to 24 by 0 to 2 range of
  // the points, so the box would grow if the point reached the derived data without being stored.
  const CRect box = full.GetBounds();
  full.InsertPoint(100, 100, -1);
  EXPECT_EQ(full.GetPointCount(), 25u);
  EXPECT_EQ(full.GetBounds(), box);

  CPolygon2D polygon = MakePolygon({{0, 0}, {4, 0}, {4, 4}});
  polygon.InsertPoint(4, 0, 1); // equals the point at index 1
  ExpectPoints(polygon, {{0, 0}, {4, 0}, {4, 4}});
  polygon.InsertPoint(4, 4, 9); // equals the last point, where the index is clamped to
  ExpectPoints(polygon, {{0, 0}, {4, 0}, {4, 4}});
  polygon.InsertPoint(0, 0, -1); // equals point 0 only, not the last: closes the polygon
  EXPECT_TRUE(polygon.IsClosed());
}

TEST(Polygon2D, ClockwiseSquareHasOutwardNormalsAndTurnsOnce)
{
  const CPolygon2D square = ClockwiseSquare();
  ASSERT_EQ(square.GetEdgeCount(), 4u);
  // Each expected normal is (dy, -dx) / length of its edge. Edge 0 runs by (10, 0), which gives
  // (0, -1), up on the screen; edge 1 runs by (0, 10), which gives (1, 0), to the right. Listed
  // clockwise, that side is the outside, and the sweeps depend on it.
  const SEdge2D expected[] = {{0, -1, 10}, {1, 0, 10}, {0, 1, 10}, {-1, 0, 10}};
  for (std::uint32_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(square.GetEdge(i).normalX, expected[i].normalX) << "edge " << i;
    EXPECT_FLOAT_EQ(square.GetEdge(i).normalY, expected[i].normalY) << "edge " << i;
    EXPECT_FLOAT_EQ(square.GetEdge(i).length, expected[i].length) << "edge " << i;
  }
  EXPECT_EQ(square.GetFlags(), kPolygonTurnsOnce);

  CPolygon2D anticlockwise = MakePolygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  anticlockwise.Close();
  EXPECT_EQ(anticlockwise.GetFlags() & kPolygonTurnsOnce, 0);
  EXPECT_FLOAT_EQ(anticlockwise.GetEdge(0).normalX, 1.0f); // inward when listed this way

  // An L shape listed clockwise: one corner turns back.
  CPolygon2D notch = MakePolygon({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}});
  notch.Close();
  // The corner at (5, 5) goes from direction (-5, 0) to (0, 5), a cross product of -25, where the
  // corner at (10, 0) gives +50. The opposite sign marks the shape as not convex, but the turns
  // still add up to one full circle, so both flags are set.
  EXPECT_EQ(notch.GetFlags(), kPolygonTurnsOnce | kPolygonNotConvex);
}

TEST(Polygon2D, ZeroLengthEdgeHasTheDownwardNormal)
{
  CPolygon2D polygon;
  polygon.InsertPoint(3, 3, -1);
  // Closing a single point makes an edge from (3, 3) to itself. Its length of 0 cannot be divided
  // by, so the normal is a fixed unit vector instead of NaN; the checks are exact because nothing
  // is computed.
  polygon.Close();
  ASSERT_EQ(polygon.GetEdgeCount(), 1u);
  EXPECT_EQ(polygon.GetEdge(0).normalX, 0.0f);
  EXPECT_EQ(polygon.GetEdge(0).normalY, 1.0f);
  EXPECT_EQ(polygon.GetEdge(0).length, 0.0f);
}

TEST(Polygon2D, BoundsAndCentroid)
{
  struct SCase {
    const char* name;
    CPolygon2D polygon;
    CRect bounds;
    SFloatPair centroid;
  };
  CPolygon2D closedTriangle = MakePolygon({{0.5f, 1.2f}, {3.7f, -2.1f}, {-0.8f, 1.5f}});
  // Closing adds a fourth point, so leaving out the last one still averages the three corners: x
  // is (0.5 + 3.7 - 0.8) / 3 = 3.4 / 3 and y is (1.2 - 2.1 + 1.5) / 3 = 0.2. In the open polygons
  // below a real corner is left out instead: the "x near 0" case averages (0.06 - 0.03) / 2 =
  // 0.015, which snaps to 0, while the same average in y is kept.
  closedTriangle.Close();
  // The centroid leaves out the last point of every polygon of 2 or more
  // points (meant for the closing one), and snaps an x near 0 to 0.
  const SCase cases[] = {
      {"fractions reach out to whole pixels",
       MakePolygon({{0.5f, 1.2f}, {3.7f, -2.1f}}),
       CRect(0, -3, 4, 2),
       {0.5f, 1.2f}},
      {"one x is 1 pixel wide", MakePolygon({{4, 1}, {4, 9}, {4, 5}}), CRect(4, 1, 5, 9), {4, 5}},
      {"one point is 1 x 1", MakePolygon({{-2, 7}}), CRect(-2, 7, -1, 8), {-2, 7}},
      {"closed", closedTriangle, CRect(-1, -3, 4, 2), {3.4f / 3.0f, 0.2f}},
      {"x near 0", MakePolygon({{0.06f, 3}, {-0.03f, 6}, {0.03f, 9}}), CRect(-1, 3, 1, 9), {0.0f, 4.5f}},
      {"y near 0 stays", MakePolygon({{4, 0.06f}, {6, -0.03f}, {0, 0}}), CRect(0, -1, 6, 1), {5.0f, 0.015f}},
      {"empty", CPolygon2D(), CRect(0, 0, 0, 0), {0, 0}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.polygon.GetBounds(), c.bounds);
    // Starts at a value that no case expects, so a call that returns true without writing the
    // result fails. The empty polygon must also return true and write (0, 0).
    SFloatPair centroid{-9, -9};
    EXPECT_TRUE(c.polygon.GetCentroid(centroid));
    EXPECT_NEAR(centroid.x, c.centroid.x, 1e-5);
    EXPECT_NEAR(centroid.y, c.centroid.y, 1e-5);
  }

  CRect placed;
  // The offset becomes (3, -1) in whole pixels and the box keeps its 10 x 10 size. Cutting off the
  // fraction of 2.6 would have put the left side at 2.
  ClockwiseSquare().GetBoundsAt(SFloatPair{2.6f, -1.4f}, placed);
  EXPECT_EQ(placed, CRect(3, -1, 13, 9));
}

TEST(Polygon2D, MeanRadiusAndTranslate)
{
  CPolygon2D square = ClockwiseSquare();
  // Each corner lies 5 across and 5 down from the centre (5, 5), so the mean distance is the
  // square root of 25 + 25. With no points there is nothing to divide by, and the radius is 0.
  EXPECT_FLOAT_EQ(square.GetMeanRadius(), std::sqrt(50.0f));
  EXPECT_EQ(CPolygon2D().GetMeanRadius(), 0.0f);
  // Moving the points has to carry the box and the centroid along, from (5, 5) to (10, -15). The
  // edges keep their direction, so their normals must stay as they were.
  square.Translate(5, -20);
  EXPECT_EQ(square.GetBounds(), CRect(5, -20, 15, -10));
  SFloatPair centroid{};
  square.GetCentroid(centroid);
  EXPECT_FLOAT_EQ(centroid.x, 10.0f);
  EXPECT_FLOAT_EQ(centroid.y, -15.0f);
  EXPECT_FLOAT_EQ(square.GetEdge(1).normalX, 1.0f);
}

TEST(Polygon2D, ContainsPoint)
{
  CPolygon2D open = MakePolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  CPolygon2D closed = ClockwiseSquare();
  // The diagonal y = x is the left side of this triangle. At height 5 it is crossed at x = 5, so x
  // = 6 is inside and x = 4 outside, although both lie within the bounding box.
  CPolygon2D triangle = MakePolygon({{0, 0}, {10, 10}, {10, 0}});
  triangle.Close();
  struct SCase {
    const char* name;
    // A reference, so the table uses the polygons above without copying them. A temporary written
    // straight into the braces, as in the single point case, lives as long as the table does.
    const CPolygon2D& polygon;
    SFloatPair point;
    bool inside;
  };
  const SCase cases[] = {
      {"open polygon", open, {5, 5}, false},
      {"closed polygon", closed, {5, 5}, true},
      {"outside the box", closed, {10.5f, 5}, false},
      // On the box edge: the walk decides (the left and top edges count, the others do not).
      {"on the left edge", closed, {0, 5}, true},
      {"on the right edge", closed, {10, 5}, false},
      {"on the bottom edge", closed, {5, 10}, false},
      // Diagonal steps are decided by where the edge crosses the height.
      {"right of the diagonal", triangle, {6, 5}, true},
      {"left of the diagonal", triangle, {4, 5}, false},
      {"single point", MakePolygon({{3, 3}}), {3, 3}, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.polygon.ContainsPoint(c.point.x, c.point.y), c.inside);
  }
  // The same point was refused while this polygon was open. Nothing but the closing edge has
  // changed, so containment depends on the polygon being closed and not just on its corners.
  open.Close();
  EXPECT_TRUE(open.ContainsPoint(5, 5));
}

TEST(Polygon2D, ContainsPointWithMargin)
{
  const CPolygon2D square = ClockwiseSquare();
  EXPECT_TRUE(square.ContainsPointWithMargin(5, 5, 0));
  // (12, 5) is 2 to the right of the right edge, so a margin of 2.5 reaches it and 1.5 does not.
  // (13, 13) is only 3 out on each axis, but its distance to the corner (10, 10) is about 4.24,
  // more than 3.5: the margin is round at corners.
  EXPECT_TRUE(square.ContainsPointWithMargin(12, 5, 2.5f));
  EXPECT_FALSE(square.ContainsPointWithMargin(12, 5, 1.5f));
  EXPECT_FALSE(square.ContainsPointWithMargin(13, 13, 3.5f)); // within the box, beyond the corner
}

TEST(Polygon2D, FindNearestPointAndEdge)
{
  const CPolygon2D square = ClockwiseSquare();
  float squared = -1;
  // The last argument is the index of a point to skip, and -1 skips none. From (1, 2) point 0 is
  // at 1 + 4 = 5 squared; with point 0 skipped, point 3 at (0, 10) wins with 1 + 64 = 65 against
  // 81 + 4 = 85 for point 1.
  EXPECT_EQ(square.FindNearestPoint(SFloatPair{1, 2}, &squared, -1), 0);
  EXPECT_FLOAT_EQ(squared, 5.0f);
  // The closing duplicate of point 0 is no candidate.
  EXPECT_EQ(square.FindNearestPoint(SFloatPair{1, 2}, &squared, 0), 3);
  EXPECT_FLOAT_EQ(squared, 65.0f);
  // Equal distances: the first wins.
  EXPECT_EQ(square.FindNearestPoint(SFloatPair{5, -1}, &squared, -1), 0);
  // The search has an upper limit on distance, so -1 can come back from a polygon that does have
  // points. Callers must check the index before using it.
  EXPECT_EQ(MakePolygon({{0, 0}}).FindNearestPoint(SFloatPair{20000, 0}, &squared, -1), -1);

  float distance = -1;
  // Edge 1 is the right side, x = 10, and lies 2 from (12, 4). From (14, 4) it is 4 away, beyond
  // the radius of 3. A single point has no edge to find, even at distance 0.
  EXPECT_EQ(square.FindEdgeWithinRadius(SFloatPair{12, 4}, 3, &distance), 1);
  EXPECT_FLOAT_EQ(distance, 2.0f);
  EXPECT_EQ(square.FindEdgeWithinRadius(SFloatPair{9, 2}, 3, &distance), 1); // 1 from edge 1, 2 from edge 0
  EXPECT_FLOAT_EQ(distance, 1.0f);
  EXPECT_EQ(square.FindEdgeWithinRadius(SFloatPair{14, 4}, 3, &distance), -1);
  EXPECT_EQ(MakePolygon({{0, 0}}).FindEdgeWithinRadius(SFloatPair{0, 0}, 3, &distance), -1);
}

TEST(Polygon2D, IntersectsAt)
{
  const CPolygon2D square = ClockwiseSquare();
  // The bar runs right through the square, from x = -5 to 15 at heights 4 to 6. Neither shape has
  // a corner inside the other, so only a test of edge against edge can find the overlap.
  CPolygon2D bar = MakePolygon({{-5, 4}, {15, 4}, {15, 6}, {-5, 6}});
  bar.Close();
  // Right of the line from (8, -5) to (20, 15), which passes x = 11 at y = 0.
  CPolygon2D wedge = MakePolygon({{8, -5}, {20, -5}, {20, 15}});
  // The boxes share the strip from x = 8 to 10, but at y = 0 the wedge starts at x = 11 and
  // further down it starts further right. A test that stopped at the boxes would report a hit.
  wedge.Close();
  struct SCase {
    const char* name;
    const CPolygon2D& other;
    SFloatPair otherOffset;
    bool intersects;
  };
  const SCase cases[] = {
      {"a corner inside", square, {5, 5}, true},
      {"crossing without corners inside", bar, {0, 0}, true},
      {"apart", square, {30, 0}, false},
      {"boxes overlap, shapes apart", wedge, {0, 0}, false},
      {"a point inside", MakePolygon({{2, 3}}), {0, 0}, true},
      {"a point outside", MakePolygon({{2, 3}}), {-5, 0}, false},
      {"empty", CPolygon2D(), {0, 0}, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(square.IntersectsAt(c.other, SFloatPair{0, 0}, c.otherOffset), c.intersects);
  }
}

TEST(Polygon2D, SweptBoundsOverlapWidensByOnePixel)
{
  const CPolygon2D square = ClockwiseSquare();
  // Own box at 11..21 widened to 10..22: touches the other's 0..10 only when moved.
  EXPECT_FALSE(square.SweptBoundsOverlap(SFloatPair{11, 0}, square, SFloatPair{0, 0}, SFloatPair{0, 0}));
  // At 10.5 the widened box starts below 10, the other's right side, and overlaps it. At 11 it
  // started exactly at 10, and sides that merely touch do not count.
  EXPECT_TRUE(square.SweptBoundsOverlap(SFloatPair{10.5f, 0}, square, SFloatPair{0, 0}, SFloatPair{0, 0}));
  // The last argument is the movement of the polygon that is called. Its widened box, 29 to 41,
  // reaches back to 4 when moved by -25 and so sweeps across 0 to 10; moving 25 down leaves its x
  // range clear of the other box.
  EXPECT_TRUE(square.SweptBoundsOverlap(SFloatPair{30, 0}, square, SFloatPair{0, 0}, SFloatPair{-25, 0}));
  EXPECT_FALSE(square.SweptBoundsOverlap(SFloatPair{30, 0}, square, SFloatPair{0, 0}, SFloatPair{0, 25}));
}

TEST(Segment2D, DeltaDirectionAndGrownRect)
{
  // The movement is the end minus the start, (8, 6), so the length is 10 and the direction (0.8,
  // 0.6).
  CSegment2D segment(SFloatPair{1, 1}, SFloatPair{9, 7}, 2, true);
  EXPECT_FLOAT_EQ(segment.GetLength(), 10.0f);
  EXPECT_FLOAT_EQ(segment.GetDirection().x, 0.8f);
  EXPECT_FLOAT_EQ(segment.GetDirection().y, 0.6f);
  EXPECT_EQ(segment.GetHeightClass(), 2);
  EXPECT_TRUE(segment.GetNotify());
  EXPECT_TRUE(segment.MayCollide(nullptr, nullptr));
  CRect rect(0, 0, 10, 10);
  segment.GrowRect(rect);
  EXPECT_EQ(rect, CRect(-1, -1, 19, 17)); // right + ceil(8 + 1), bottom + ceil(6 + 1)

  // A zero movement is reported by the return value, and the direction becomes zero instead of the
  // result of a division by 0. Code that uses the direction must allow for a vector that is not of
  // unit length.
  EXPECT_FALSE(segment.SetDelta(SFloatPair{0, 0}));
  EXPECT_EQ(segment.GetDirection().x, 0.0f);
  EXPECT_TRUE(segment.SetDelta(SFloatPair{-2.5f, 0}));
  rect = CRect(0, 0, 10, 10);
  segment.GrowRect(rect);
  EXPECT_EQ(rect, CRect(-4, -1, 11, 11)); // left - ceil(2.5 + 1); y: direction 0 counts as not positive

  CSegment2D still(0, false);
  EXPECT_EQ(still.GetLength(), 0.0f);
  EXPECT_FALSE(still.GetNotify());
  // Distinct numbers in each position, so two arguments stored in each other's place would show in
  // the getters.
  still.SetHitInfo(SFloatPair{3, 4}, 0.5f, 0.1f, 0.2f, 0.3f);
  EXPECT_EQ(still.GetVelocity().y, 4.0f);
  EXPECT_EQ(still.GetMinBounceFriction(), 0.3f);
}

TEST(Polygon2D, VectorHelpers)
{
  SFloatPair zero{0, 0};
  Normalize2D(zero);
  EXPECT_EQ(zero.x, 0.0f);
  SFloatPair v{3, -4};
  Normalize2D(v);
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_FLOAT_EQ(v.y, -0.8f);
  EXPECT_EQ(AddPoint2D(SFloatPair{1, 2}, SFloatPair{3, 4}).y, 6.0f);
  EXPECT_NEAR(WrapAngle(-1.5707964f), 4.712389f, 1e-5);
  EXPECT_NEAR(WrapAngle(7.0f), 7.0f - 6.2831855f, 1e-5);
  // 6.1831855 is 0.1 short of a full turn. The plain difference is about -6.08, but the short way
  // round from there to 0.1 is +0.2. The result is the first angle minus the second, so swapping
  // them flips the sign.
  EXPECT_NEAR(AngleDifference(0.1f, 6.1831855f), 0.2f, 1e-5);
  EXPECT_NEAR(AngleDifference(6.1831855f, 0.1f), -0.2f, 1e-5);
}

TEST(SegmentFunctions, CircleTouchesSegment)
{
  // The segment from (0, 0) along +x for 10.
  struct SCase {
    const char* name;
    SFloatPair centre;
    float radius;
    bool touches;
    SFloatPair push;
    float distance;
  };
  // The push is the unit vector from the nearest point of the segment to the centre. For (13, 4)
  // the nearest point is the end (10, 0), the offset (3, 4) has length 5, and the push is (0.6,
  // 0.8). At distance 0 there is no such direction: on the line the segment's normal stands in, on
  // the last end its own direction. A distance equal to the radius is no touch.
  const SCase cases[] = {
      {"head-on from the side", {5, 3}, 5, true, {0, 1}, 3},
      {"grazing is no touch", {5, 3}, 3, false, {}, 0},
      {"before the first end", {-2, 0}, 3, true, {-1, 0}, 2},
      {"just out of reach before", {-3, 0}, 3, false, {}, 0},
      {"past the last end", {12, 0}, 3, true, {1, 0}, 2},
      {"on the line", {5, 0}, 1, true, {0, -1}, 0},
      {"exactly on the last end", {10, 0}, 1, true, {1, 0}, 0},
      {"diagonal off the last end", {13, 4}, 6, true, {0.6f, 0.8f}, 5},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SFloatPair push{-9, -9};
    float distance = -9;
    EXPECT_EQ(CircleTouchesSegment(SFloatPair{0, 0}, SFloatPair{1, 0}, 10, c.centre, c.radius, &push, &distance),
              c.touches);
    if (c.touches) {
      EXPECT_NEAR(push.x, c.push.x, 1e-6);
      EXPECT_NEAR(push.y, c.push.y, 1e-6);
      EXPECT_NEAR(distance, c.distance, 1e-6);
    } else {
      EXPECT_EQ(push.x, -9.0f); // outputs untouched
    }
  }
  // Both outputs are optional; a caller that needs just the yes or no may pass null for them.
  EXPECT_TRUE(CircleTouchesSegment(SFloatPair{0, 0}, SFloatPair{1, 0}, 10, SFloatPair{5, 3}, 5, nullptr, nullptr));
}

TEST(SegmentFunctions, RayCircleEntry)
{
  struct SCase {
    const char* name;
    SFloatPair centre;
    float entry;
  };
  // From (0, 0) along +x into circles of radius 1.
  const SCase cases[] = {
      {"head-on", {10, 0}, 9},
      {"grazing", {10, 1}, 10},
      {"parallel miss", {10, 2}, 0},
      {"behind", {-10, 0}, -11},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(RayCircleEntry(c.centre, SFloatPair{0, 0}, 1, SFloatPair{1, 0}), c.entry, 1e-5);
  }
}

TEST(SegmentFunctions, IntersectSegmentsFraction)
{
  struct SCase {
    const char* name;
    SFloatPair a0, a1, b0, b1;
    // 0 means no meeting, 1 a crossing with its fraction along the first segment, and 2 parallel
    // segments that overlap. The fraction is compared for result 1 alone, since an overlap has no
    // single crossing point.
    int result;
    float fraction;
  };
  // In the first case the segments meet at x = 4 of 10, so the fraction is 0.4. An end that just
  // touches counts, with 1.0. In the last case the lines meet at (5, 5), which is past the second
  // segment's end at (4, 6).
  const SCase cases[] = {
      {"crossing", {0, 0}, {10, 0}, {4, -5}, {4, 5}, 1, 0.4f},
      {"touching the end", {0, 0}, {10, 0}, {10, -5}, {10, 5}, 1, 1.0f},
      {"parallel overlapping", {0, 0}, {10, 0}, {5, 0}, {15, 0}, 2, 0},
      {"parallel apart", {0, 0}, {10, 0}, {0, 1}, {10, 1}, 0, 0},
      {"beyond the end", {0, 0}, {10, 0}, {12, -5}, {12, 5}, 0, 0},
      {"lines cross, segments do not", {0, 0}, {10, 10}, {0, 10}, {4, 6}, 0, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    float fraction = -1;
    EXPECT_EQ(IntersectSegmentsFraction(c.a0, c.a1, c.b0, c.b1, &fraction), c.result);
    if (c.result == 1) {
      EXPECT_NEAR(fraction, c.fraction, 1e-6);
    }
  }
}

TEST(Sweeps, FirstContactOfAMovingPolygon)
{
  const CPolygon2D square = ClockwiseSquare();
  // Listed clockwise, like the square, so that its normals point outward. The lambda lets the
  // shape be closed and still be const here.
  const CPolygon2D diamond = [] {
    CPolygon2D shape = MakePolygon({{20, 5}, {25, 0}, {30, 5}, {25, 10}});
    shape.Close();
    return shape;
  }();
  struct SCase {
    const char* name;
    CPolygon2D mover;
    SFloatPair moverAt;
    const CPolygon2D& obstacle;
    SFloatPair obstacleAt;
    SFloatPair delta;
    bool improved;
    // The part of the movement covered before contact. A smaller value is a nearer contact, so the
    // negative value of a start in contact comes before any contact met while moving.
    float fraction;
    // Worked for the square moving right: its edge at x = 10 meets the diamond's tip at x = 20
    // when it is 1 pixel away, after 9 of 20, a fraction of 0.45. Seen from the tip, contact is at
    // x = 11; adding the movement of 9 and the normal of -1 gives the expected 19.
    SFloatPair movement, normal, contact;
  };
  // For the grazed corner, the point passes 0.5 above the centre of a circle of radius 1, so it
  // enters the circle sqrt(1 - 0.25), about 0.866, before x = 100. It has then covered 5 - 0.866 =
  // 4.134 of 10 pixels, a fraction of about 0.413.
  const SCase cases[] = {
      // The edge shifted out by 1 pixel (x = 99) is met after 4 of 10.
      {"head-on",
       MakePolygon({{95, 105}}),
       {0, 0},
       square,
       {100, 100},
       {10, 0},
       true,
       0.4f,
       {4, 0},
       {-1, 0},
       {99, 105}},
      {"head-on from the other side",
       MakePolygon({{115, 105}}),
       {0, 0},
       square,
       {100, 100},
       {-10, 0},
       true,
       0.4f,
       {-4, 0},
       {1, 0},
       {111, 105}},
      // Passing 0.5 above the top edge: the corner (100, 100) is met on its 1-pixel circle.
      {"grazing a corner",
       MakePolygon({{95, 99.5f}}),
       {0, 0},
       square,
       {100, 100},
       {10, 0},
       true,
       (5.0f - std::sqrt(0.75f)) / 10.0f,
       {5.0f - std::sqrt(0.75f), 0},
       {-std::sqrt(0.75f), -0.5f},
       {100.0f - std::sqrt(0.75f), 99.5f}},
      // 0.8 left of the left edge, moving down along it past the corner (100, 100).
      {"parallel to an edge", MakePolygon({{99.2f, 100}}), {0, 0}, square, {100, 100}, {0, 10}, false, 1, {}, {}, {}},
      // Within 1.01 pixels and moving in: a fraction of 0.5 - 1 and no movement.
      {"starting in contact",
       MakePolygon({{99.5f, 105}}),
       {0, 0},
       square,
       {100, 100},
       {10, 0},
       true,
       -0.5f,
       {0, 0},
       {-1, 0},
       {99.5f, 105}},
      {"in contact, moving away",
       MakePolygon({{99.5f, 105}}),
       {0, 0},
       square,
       {100, 100},
       {-10, 0},
       false,
       1,
       {},
       {},
       {}},
      // The diamond's tip meets the square's edge: found from the diamond's side,
      // then turned round (normal and movement negated, contact moved by both).
      {"other's point against own edge, moving right",
       square,
       {0, 0},
       diamond,
       {0, 0},
       {20, 0},
       true,
       0.45f,
       {9, 0},
       {-1, 0},
       {19, 5}},
      {"other's point against own edge, moving left",
       square,
       {40, 0},
       diamond,
       {0, 0},
       {-20, 0},
       true,
       0.45f,
       {-9, 0},
       {1, 0},
       {31, 5}},
      {"boxes apart", square, {0, 0}, diamond, {0, 40}, {20, 0}, false, 1, {}, {}, {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CSegment2D segment(SFloatPair{0, 0}, c.delta, 0, false);
    CSweepHit hit;
    // Sets the fraction that counts as no contact, 1, as the cases without a hit expect. It has to
    // come before the sweep, which replaces the hit only when it finds something nearer.
    InitHitFraction(hit);
    EXPECT_EQ(c.mover.SweepAgainst(c.moverAt, c.obstacle, c.obstacleAt, segment, hit), c.improved);
    EXPECT_NEAR(hit.fraction, c.fraction, 1e-5);
    // Without a hit the other fields of the table are empty and mean nothing, so they are not
    // compared.
    if (c.improved) {
      EXPECT_NEAR(hit.movement.x, c.movement.x, 1e-4);
      EXPECT_NEAR(hit.movement.y, c.movement.y, 1e-4);
      EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-5);
      EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-5);
      EXPECT_NEAR(hit.contact.x, c.contact.x, 1e-4);
      EXPECT_NEAR(hit.contact.y, c.contact.y, 1e-4);
    }
  }
}

TEST(Sweeps, OnlyANearerContactReplacesTheHit)
{
  const CPolygon2D square = ClockwiseSquare();
  const CPolygon2D mover = MakePolygon({{95, 105}});
  const CSegment2D segment(SFloatPair{0, 0}, SFloatPair{10, 0}, 0, false);
  CSweepHit hit;
  // The contact itself lies at 0.4, as in the head-on case above, so a hit already at 0.3 is
  // nearer and must be kept. One hit can therefore be passed through sweeps against several
  // obstacles and end up with the first contact.
  hit.fraction = 0.3f;
  EXPECT_FALSE(mover.SweepAgainst(SFloatPair{0, 0}, square, SFloatPair{100, 100}, segment, hit));
  EXPECT_EQ(hit.fraction, 0.3f);
  // An obstacle needs an edge.
  hit.fraction = 1.0f;
  // The mover would pass straight over (100, 105), yet a lone point offers no edge to sweep
  // against and no hit is reported.
  EXPECT_FALSE(mover.SweepAgainst(SFloatPair{0, 0}, MakePolygon({{100, 105}}), SFloatPair{0, 0}, segment, hit));
}

// A point swept diagonally past a square's corner, in each of the four
// diagonal directions: the corner at a distance of 0.5 or 0.95 from the line
// stops it (within a pixel), at 1.2 or more it passes, and every direction
// finds the same fraction.
TEST(Sweeps, AnObliqueSweepFindsTheContactsAtTheEdgeOfItsBand)
{
  struct SCase {
    float distance;
    bool hit;
  };
  const SCase cases[] = {{0.5f, true}, {0.95f, true}, {1.2f, false}, {2.9f, false}, {3.1f, false}, {6.0f, false}};
  const CPolygon2D mover = MakePolygon({{0, 0}});
  for (const SCase& c : cases) {
    // The corner (20 + t, 20 - t) differs by 2t between x and y, so it is 2t / sqrt(2) from the
    // line y = x. Dividing the wanted distance by sqrt(2) gives t.
    const float t = c.distance / std::sqrt(2.0f);
    // The square's corner nearest the line y = x lies at (20 + t, 20 - t).
    const SFloatPair corners[] = {{20 + t, 10 - t}, {30 + t, 10 - t}, {30 + t, 20 - t}, {20 + t, 20 - t}};
    // Marks the value as not set yet. The fractions found here are either between 0.4 and 0.5 or 1
    // for a miss, so the first direction fills it in and the other three are compared with it.
    float firstFraction = -2.0f;
    for (const SFloatPair sign : {SFloatPair{1, 1}, SFloatPair{-1, 1}, SFloatPair{1, -1}, SFloatPair{-1, -1}}) {
      SCOPED_TRACE(testing::Message() << "distance " << c.distance << ", direction " << sign.x << ", " << sign.y);
      // A mirrored square keeps its turning sense (and so its outward
      // normals) with its points in the reverse order.
      std::vector<SFloatPair> points;
      for (const SFloatPair& corner : corners) {
        points.push_back(SFloatPair{corner.x * sign.x, corner.y * sign.y});
      }
      // Mirroring in one axis reverses the turning sense, which the reversed order undoes.
      // Mirroring in both is a half turn and keeps the sense, so (-1, -1) needs no change.
      if (sign.x * sign.y < 0) {
        std::reverse(points.begin(), points.end());
      }
      CPolygon2D obstacle;
      obstacle.AppendPoints(points.data(), points.size());
      obstacle.Close();
      const CSegment2D segment(SFloatPair{0, 0}, SFloatPair{40 * sign.x, 40 * sign.y}, 0, false);
      CSweepHit hit;
      InitHitFraction(hit);
      EXPECT_EQ(mover.SweepAgainst(SFloatPair{0, 0}, obstacle, SFloatPair{0, 0}, segment, hit), c.hit);
      if (firstFraction < -1.0f) {
        firstFraction = hit.fraction;
      }
      EXPECT_NEAR(hit.fraction, firstFraction, 1e-5);
      if (c.hit) {
        // The corner is level with (20, 20), half way along the movement of (40, 40), and contact
        // comes shortly before that. At a distance of 0.95 the 1-pixel circle is entered about
        // 0.31 earlier on a path of 56.6, at a fraction of about 0.494.
        EXPECT_GT(hit.fraction, 0.4f);
        EXPECT_LT(hit.fraction, 0.5f);
      }
    }
  }
}

TEST(Polygon2D, DrawsTheEdgesOfTheFirstPointsOrAMarkedPoint)
{
  const CColor white(255, 255, 255, 255);
  const CPolygon2D square = ClockwiseSquare();
  struct SCase {
    const char* name;
    int leftOut;
    bool topDrawn, rightDrawn, leftDrawn;
  };
  // The count is taken from the end of the 5 points, the closing one included. Leaving out 2 keeps
  // points 0 to 2 and so the top and right edges; leaving out 4 keeps a single point and no edge.
  const SCase cases[] = {
      {"every edge", 0, true, true, true},
      {"last 2 points left out", 2, true, true, false},
      {"all but 1 point left out", 4, false, false, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CFrame frame;
    frame.Create(30, 30, 16);
    Fill16(frame, 0);
    square.Draw(&frame, 5, 7, white, false, c.leftOut);
    // With the offset (5, 7) the square covers x 5 to 15 and y 7 to 17. The probes sit in the
    // middle of the sides, away from the corners, where a neighbouring edge could have set the
    // pixel.
    EXPECT_EQ(Get16(frame, 10, 7) != 0, c.topDrawn);
    EXPECT_EQ(Get16(frame, 15, 12) != 0, c.rightDrawn);
    EXPECT_EQ(Get16(frame, 5, 12) != 0, c.leftDrawn);
    EXPECT_EQ(Get16(frame, 10, 12), 0); // inside
  }
  CFrame frame;
  frame.Create(30, 30, 16);
  Fill16(frame, 0);
  // A polygon of one point has no edge, so a mark is drawn around it at (10 + 5, 11 + 4) = (15,
  // 15). The pixel checked between the centre and the outline must stay empty.
  MakePolygon({{10, 11}}).Draw(&frame, 5, 4, white, false, 0);
  EXPECT_NE(Get16(frame, 15, 15), 0);
  EXPECT_NE(Get16(frame, 10, 15), 0); // the outline 5 to the left
  EXPECT_EQ(Get16(frame, 13, 15), 0);
}

} // namespace
