/*
 * Checks which pixels a filled polygon covers, how polygons are clipped to a rectangle, and what
 * each fill does to the pixels. Points are kept in sixteenths of a pixel: AddPoint takes pixels as
 * floats, PushPoint takes the sixteenths directly. Coverage is compared with a slow exact version
 * in integers, and the vector fills with the plain ones. The choice of vector code is global
 * state, so the test that forces it also resets it.
 */
#include "graphics/Color.h"
#include "graphics/ProcessorFeatures.h"
#include "graphics/RasterPolygon.h"
#include "graphics/SpanBufferFrame.h"
#include "kit/graphics/RasterTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace RasterTest;

namespace
{

// Clears the old points first, so one polygon can be reused. Its fill type and texture survive the
// clearing, and tests rely on that by setting them before calling this.
void Square(CRasterPolygon& polygon, float left, float top, float right, float bottom)
{
  polygon.Clear();
  polygon.AddPoint(left, top);
  polygon.AddPoint(right, top);
  polygon.AddPoint(right, bottom);
  polygon.AddPoint(left, bottom);
}

TEST(RasterPolygon, SquareFillsRightAndBottomExclusive)
{
  CFrame frame;
  frame.Create(8, 8, 16);
  Fill16(frame, 0xFFFF);
  CRasterPolygon polygon;
  Square(polygon, 0, 0, 4, 4);
  // No fill type has been set, and the polygon is drawn black.
  RasterizePolygon(polygon, &frame);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(Get16(frame, x, y), x < 4 && y < 4 ? 0 : 0xFFFF) << x << "," << y;
    }
  }
}

// Whether pixel (x, y) lies in the triangle by the fill rule: its corner
// (x, y) is inside, left and top edges included, right and bottom excluded.
bool ReferenceCovers(SRasterPoint a, SRasterPoint b, SRasterPoint c, int x, int y)
{
  // Sorted by height, v[0] to v[2] is the long edge spanning the whole triangle, and v[1] splits
  // the other side into two short edges.
  SRasterPoint v[3] = {a, b, c};
  std::stable_sort(v, v + 3, [](const SRasterPoint& p, const SRasterPoint& q) { return p.y < q.y; });
  // Pixel numbers become sixteenths, and 64 bits hold the products below without overflow.
  const std::int64_t Y = 16LL * y, X = 16LL * x;
  // The top is included and the bottom excluded. A triangle of zero height always ends here, so
  // the long edge has a positive height further on.
  if (Y < v[0].y || Y >= v[2].y) {
    return false;
  }
  // x of the edge p -> q at height Y, as the fraction num / den (den > 0).
  auto compareX = [&](const SRasterPoint& p, const SRasterPoint& q) {
    const std::int64_t dy = q.y - p.y, dx = q.x - p.x;
    // Multiplying by dy avoids a division and its rounding. For the edge (0, 0)-(16, 32) at Y = 16
    // the edge is at x = 8; X = 16 gives 512 - 256 = 256, positive, so the point is to the right.
    // The sign holds because dy is positive for the edges passed in.
    return X * dy - (p.x * dy + (Y - p.y) * dx); // sign of X - edge x
  };
  // Picks the short edge that spans Y, which also keeps a horizontal edge from being used: its two
  // ends have the same y, so Y cannot lie between them.
  const SRasterPoint& s0 = Y < v[1].y ? v[0] : v[1];
  const SRasterPoint& s1 = Y < v[1].y ? v[1] : v[2];
  const std::int64_t onLong = compareX(v[0], v[2]);
  const std::int64_t onShort = compareX(s0, s1);
  // The sign tells on which side of the long edge the middle point lies. With (0, 0), (16, 16) and
  // (0, 32) it is 0 * 16 - 32 * 16 = -512: the middle point is to the right, so the long edge is
  // the left side. Three points on one line give 0, and then no pixel passes the final test.
  const std::int64_t cross = (static_cast<std::int64_t>(v[2].x) - v[0].x) * (v[1].y - v[0].y) -
                             (static_cast<std::int64_t>(v[2].y) - v[0].y) * (v[1].x - v[0].x);
  const std::int64_t leftSide = cross < 0 ? onLong : onShort;
  const std::int64_t rightSide = cross < 0 ? onShort : onLong;
  // A point exactly on the left edge counts and one exactly on the right does not, so triangles
  // sharing an edge do not both claim it.
  return leftSide >= 0 && rightSide < 0;
}

TEST(RasterPolygon, TrianglesMatchTheFillRuleExactly)
{
  // The generator's output for a given seed is fixed by the C++ standard, so a failing round can
  // be repeated.
  std::mt19937 random(17);
  CFrame frame;
  frame.Create(40, 40, 16);
  CRasterPolygon polygon;
  polygon.fillType = RasterFillBlack;
  for (int round = 0; round < 200; ++round) {
    Fill16(frame, 0xFFFF);
    polygon.Clear();
    SRasterPoint p[3];
    for (SRasterPoint& point : p) {
      // Coordinates run from 0 to 639 sixteenths, just under 40 pixels, so corners fall between
      // pixels but stay in the frame.
      point = {static_cast<std::int32_t>(random() % (40 * 16)), static_cast<std::int32_t>(random() % (40 * 16))};
      polygon.PushPoint(point.x, point.y);
    }
    RasterizePolygon(polygon, &frame);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        ASSERT_EQ(Get16(frame, x, y) == 0, ReferenceCovers(p[0], p[1], p[2], x, y)) << round << ": " << x << "," << y;
      }
    }
  }
}

TEST(RasterPolygon, SharedEdgesAreCoveredOnce)
{
  std::mt19937 random(3);
  CFrame frame;
  frame.Create(48, 48, 16);
  CRasterPolygon polygon;
  // Halving shows how often a pixel was covered: 0xFFFF becomes 0x7BEF after one fill, and a
  // second would make it 0x39E7.
  polygon.fillType = RasterFillHalf;
  for (int round = 0; round < 100; ++round) {
    Fill16(frame, 0xFFFF);
    SRasterPoint q[4];
    for (SRasterPoint& point : q) {
      point = {static_cast<std::int32_t>(random() % (48 * 16)), static_cast<std::int32_t>(random() % (48 * 16))};
    }
    for (int t = 0; t < 2; ++t) { // triangles (0, 1, 2) and (0, 2, 3) share 0-2
      polygon.Clear();
      polygon.PushPoint(q[0].x, q[0].y);
      polygon.PushPoint(q[1 + t].x, q[1 + t].y);
      polygon.PushPoint(q[2 + t].x, q[2 + t].y);
      RasterizePolygon(polygon, &frame);
    }
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 48; ++x) {
        const std::uint16_t v = Get16(frame, x, y);
        // Random corners can fold the quad, and in the overlap two fills are right.
        if (ReferenceCovers(q[0], q[1], q[2], x, y) && ReferenceCovers(q[0], q[2], q[3], x, y)) {
          continue; // the two triangles overlap here (the quad is not convex)
        }
        // Both uncovered and covered once pass here. Gaps along the shared edge are caught by the
        // square below, where each pixel must be exactly 0x7BEF.
        ASSERT_TRUE(v == 0xFFFF || v == 0x7BEF) << round << ": " << x << "," << y;
      }
    }
  }
  // The plain square cut along its diagonal.
  Fill16(frame, 0xFFFF);
  // The triangles are (2, 2), (30, 2), (30, 30) and (2, 2), (30, 30), (2, 30), and the diagonal
  // passes exactly through pixel corners.
  for (int t = 0; t < 2; ++t) {
    polygon.Clear();
    polygon.AddPoint(2, 2);
    polygon.AddPoint(t == 0 ? 30.0f : 30.0f, t == 0 ? 2.0f : 30.0f);
    polygon.AddPoint(t == 0 ? 30.0f : 2.0f, 30.0f);
    RasterizePolygon(polygon, &frame);
  }
  for (int y = 2; y < 30; ++y) {
    for (int x = 2; x < 30; ++x) {
      ASSERT_EQ(Get16(frame, x, y), 0x7BEF) << x << "," << y;
    }
  }
}

TEST(RasterPolygon, ClippingUsesMulDivRounding)
{
  CRasterPolygon polygon;
  // These are sixteenths while the rectangle is in pixels, so its far edges lie at 160 and the
  // left edge alone cuts the triangle.
  polygon.PushPoint(-1, 0);
  polygon.PushPoint(1, 3);
  polygon.PushPoint(1, 40);
  const CRasterPolygon& clipped = ClipPolygonToRect(polygon, 0, 0, 10, 10);
  // A polygon that had to be cut comes back as another object; the input is not changed.
  ASSERT_NE(&clipped, &polygon);
  // Edge (-1, 0)-(1, 3) meets x = 0 at y = 1.5: rounded half away from zero.
  bool found = false;
  for (std::uint32_t i = 0; i < clipped.GetCount(); ++i) {
    EXPECT_GE(clipped.GetPoints()[i].x, 0);
    found = found || (clipped.GetPoints()[i].x == 0 && clipped.GetPoints()[i].y == 2);
  }
  EXPECT_TRUE(found);
  // The same crossing with y falling. The step of -1.5 is rounded to -2 before it is added, giving
  // 1, whereas rounding the final 1.5 would give 2. The result therefore depends on the edge's
  // direction.
  CRasterPolygon down;
  down.PushPoint(-1, 3);
  down.PushPoint(1, 0);
  down.PushPoint(1, 40);
  const CRasterPolygon& clippedDown = ClipPolygonToRect(down, 0, 0, 10, 10);
  found = false;
  for (std::uint32_t i = 0; i < clippedDown.GetCount(); ++i) {
    found = found || (clippedDown.GetPoints()[i].x == 0 && clippedDown.GetPoints()[i].y == 1); // 3 - 1.5 -> 3 - 2
  }
  EXPECT_TRUE(found);
}

TEST(RasterPolygon, ClippingAtTheLeftEdgeAndOnTheBorder)
{
  CRasterPolygon polygon;
  Square(polygon, -5, 2, 5, 6);
  const CRasterPolygon& clipped = ClipPolygonToRect(polygon, 0, 0, 20, 20);
  // The two left corners are replaced by two crossings at x = 0, so the count stays 4.
  ASSERT_EQ(clipped.GetCount(), 4u);
  int onEdge = 0;
  for (std::uint32_t i = 0; i < clipped.GetCount(); ++i) {
    onEdge += clipped.GetPoints()[i].x == 0 ? 1 : 0;
  }
  EXPECT_EQ(onEdge, 2);
  CRasterPolygon border;
  Square(border, 0, 0, 20, 20);
  // Touching the border is not being outside: the input itself is returned, without a copy.
  EXPECT_EQ(&ClipPolygonToRect(border, 0, 0, 20, 20), &border);
  CRasterPolygon outside;
  Square(outside, 30, 30, 40, 40);
  // Fewer than three points means there is nothing to fill.
  EXPECT_LT(ClipPolygonToRect(outside, 0, 0, 20, 20).GetCount(), 3u);
}

TEST(RasterPolygon, OutsideOrOtherDepthsLeaveTheFrame)
{
  CRasterPolygon polygon;
  Square(polygon, -50, -50, -10, -10);
  CFrame frame;
  frame.Create(8, 8, 16);
  Fill16(frame, 0x1234);
  RasterizePolygon(polygon, &frame);
  EXPECT_EQ(Get16(frame, 0, 0), 0x1234);
  Square(polygon, 0, 0, 8, 8);
  for (int depth : {24, 32}) {
    CFrame other;
    other.Create(8, 8, depth);
    // Sets all 64 pixels in one block, 192 bytes at depth 24 and 256 at depth 32, which takes the
    // rows to follow each other without padding.
    std::memset(other.GetPixelAddress(0, 0), 0x5A, static_cast<std::size_t>(64 * depth / 8));
    RasterizePolygon(polygon, &other);
    EXPECT_EQ(other.GetPixelAddress(3, 3)[0], 0x5A);
  }
  // Huge coordinates are kept in range, and the fill stays inside the frame.
  polygon.Clear();
  // Times 16 these values do not fit a 32-bit integer, so they must be limited before the
  // conversion.
  polygon.AddPoint(-1e20f, -1e20f);
  polygon.AddPoint(1e20f, 0.0f);
  polygon.AddPoint(0.0f, 1e20f);
  RasterizePolygon(polygon, &frame);
  EXPECT_EQ(Get16(frame, 1, 1), 0);
}

TEST(RasterPolygon, SixteenBitTintKnownAnswers)
{
  struct SCase {
    std::int32_t fill;
    // In these cases the tinted channel rises by 10 of its own steps, as 0x0010 to 0x001A does for
    // blue, and a full channel stays full instead of spilling into its neighbour.
    std::uint16_t in, out;
  } cases[] = {{RasterFillBlueTint, 0x001F, 0x001F}, {RasterFillBlueTint, 0x0010, 0x001A},
               {RasterFillRedTint, 0xF800, 0xF800},  {RasterFillGreenTint, 0x07E0, 0x07E0},
               {RasterFillRedTint, 0x0000, 0x5000},  {RasterFillGreenTint, 0x0000, 0x0140}};
  for (const SCase& c : cases) {
    for (bool mmx : {false, true}) {
      // An MMX register holds four 16-bit pixels, so 11 pixels make two full groups and three left
      // over, which covers the tail as well.
      std::uint16_t pixels[11];
      std::fill(std::begin(pixels), std::end(pixels), c.in);
      RasterFills::Tint16(pixels, 11, c.fill, mmx);
      for (std::uint16_t p : pixels) {
        EXPECT_EQ(p, c.out) << c.fill << " " << mmx;
      }
    }
  }
}

TEST(RasterPolygon, VectorTintsMatchThePlainOnes)
{
  std::mt19937 random(5);
  for (std::int32_t fill : {RasterFillBlueTint, RasterFillGreenTint, RasterFillRedTint}) {
    // Random pixels mix all three channels, which the known answers above do not.
    std::vector<std::uint16_t> a(1000), b;
    for (std::uint16_t& p : a) {
      p = static_cast<std::uint16_t>(random());
    }
    b = a;
    RasterFills::Tint16(a.data(), 1000, fill, false);
    RasterFills::Tint16(b.data(), 1000, fill, true);
    EXPECT_EQ(a, b);
  }
  // Whole polygons with the forced choice agree too.
  CFrame plain, vector;
  plain.Create(40, 30, 16);
  vector.Create(40, 30, 16);
  FillCoordinates16(plain);
  FillCoordinates16(vector);
  for (bool mmx : {false, true}) {
    // Forces the path RasterizePolygon takes, whatever the processor supports.
    OverrideHasMmx(mmx);
    CRasterPolygon polygon;
    polygon.fillType = RasterFillGreenTint;
    polygon.AddPoint(1.5f, 2.25f);
    polygon.AddPoint(38.0f, 5.0f);
    polygon.AddPoint(20.0f, 29.0f);
    RasterizePolygon(polygon, mmx ? &vector : &plain);
  }
  // The override outlives the loop and would otherwise decide the path in later tests.
  ResetHasMmxOverride();
  EXPECT_TRUE(SamePixels(plain, vector));
}

TEST(RasterPolygon, TextureTilesFromTheFrameOrigin)
{
  CFrame texture, frame;
  texture.Create(4, 4, 16);
  FillCoordinates16(texture);
  frame.Create(16, 16, 16);
  frame.SetOffsets(-3, -2); // frame coordinates start at (-3, -2)
  Fill16(frame, 0xFFFF);
  CRasterPolygon polygon;
  polygon.fillType = RasterFillTexture;
  polygon.texture = &texture;
  Square(polygon, 0, 0, 6, 6);
  RasterizePolygon(polygon, &frame);
  // Frame point (x, y) is memory (x + 3, y + 2) and shows texel (x & 3, y & 3).
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      // Point (5, 2) shows texel (1, 2), value 201, at memory (8, 4). Tiling from memory (0, 0)
      // instead would shift the pattern by (3, 2).
      ASSERT_EQ(Get16(frame, x + 3, y + 2), (x & 3) + 100 * (y & 3));
    }
  }
  EXPECT_EQ(Get16(frame, 2, 2), 0xFFFF);
}

TEST(RasterPolygon, EightBitFillsUseThePaletteTables)
{
  // Must live through the whole test, since the fills and the expected values both go through the
  // game palette.
  SCubePaletteScope palette;
  CFrame frame;
  frame.Create(8, 8, 8);
  std::memset(frame.GetPixelAddress(0, 0), 200, 64);
  CRasterPolygon polygon;
  polygon.fillType = RasterFillHalf;
  Square(polygon, 0, 0, 4, 4);
  RasterizePolygon(polygon, &frame);
  std::uint8_t r, g, b;
  GetGamePalette().GetEntry(200, r, g, b);
  // An index cannot be halved itself, so the expected one is found by halving the colour and
  // looking up the nearest entry.
  const int half = GetGamePalette().FindNearest(r >> 1, g >> 1, b >> 1, 1, 255);
  EXPECT_EQ(*frame.GetPixelAddress(1, 1), half);
  EXPECT_EQ(*frame.GetPixelAddress(5, 5), 200);
  polygon.fillType = RasterFillBlack;
  // The points are still those of the square; only the fill has changed, and it replaces the
  // halved pixels.
  RasterizePolygon(polygon, &frame);
  CColor black = kColorBlack;
  EXPECT_EQ(*frame.GetPixelAddress(1, 1), black.GetPaletteIndex());
}

} // namespace
