/*
 * Checks drawing from front to back, where the first item to claim a pixel hides what is drawn
 * there later. CSpanCoverage keeps the free intervals of each row; CSpanBufferFrame cuts each draw
 * to them and puts the pieces on a deferred stack, which Flush paints. A frame therefore runs from
 * BeginFrame through the draws, nearest first, to Flush, and pixels are read only after that. The
 * stack, its limit and the blitters' alpha are shared between tests, so whatever changes them must
 * put them back. The last test compares whole random scenes with ordinary back-to-front painting.
 */
#include "graphics/BlitterRegistry.h"
#include "graphics/Color.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/DeferredDrawStack.h"
#include "graphics/RasterPolygon.h"
#include "graphics/SpanBufferFrame.h"
#include "graphics/TileBlitters.h"
#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/graphics/RasterTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

using namespace RasterTest;

namespace
{

const CColor kRed(255, 0, 0, 255);
const CColor kGreen(0, 255, 0, 255);

TEST(SpanCoverage, ClaimsEachPixelOnceAndRowsLeaveTheList)
{
  // Spans are half-open. A claim returns how many free pieces it obtained, and GetResults lists
  // those of the latest call, so it must be read before the next one.
  CSpanCoverage coverage;
  coverage.Init(20, 4, 0, 0, 20, 4);
  // Empty and reversed spans claim nothing and leave the row whole.
  EXPECT_EQ(coverage.ClaimRowSpan(1, 5, 5), 0);
  EXPECT_EQ(coverage.ClaimRowSpan(1, 7, 3), 0);
  ASSERT_EQ(coverage.ClaimRowSpan(1, 0, 5), 1);
  ASSERT_EQ(coverage.ClaimRowSpan(1, 5, 10), 1); // shares the edge at 5: no overlap
  EXPECT_EQ(coverage.GetResults()[0].start, 5);
  // [0, 10) is already taken, so only [10, 12) comes back.
  ASSERT_EQ(coverage.ClaimRowSpan(1, 0, 12), 1);
  EXPECT_EQ(coverage.GetResults()[0].start, 10);
  EXPECT_EQ(coverage.GetResults()[0].end, 12);
  ASSERT_EQ(coverage.ClaimRowSpan(1, 15, 17), 1); // splits [12, 20)
  // Asking does not claim: the same two pieces, [12, 15) and [17, 20), are still there for the
  // claim below.
  ASSERT_EQ(coverage.QueryRow(1, 0, 20), 2);
  EXPECT_EQ(coverage.QueryRows(0, 4), 1); // row 1 still free
  // The span is cut to the row, so ends outside the frame are allowed.
  EXPECT_EQ(coverage.ClaimRowSpan(1, -5, 30), 2);
  EXPECT_EQ(coverage.QueryRow(1, 0, 20), 0);
  EXPECT_EQ(coverage.QueryRows(1, 2), 0); // row 1 left the row list
  EXPECT_EQ(coverage.QueryRows(0, 4), 2); // [0, 1) and [2, 4)
  // Row 1 was fully claimed; after the reset it is a single free interval again.
  coverage.Reset(true);
  EXPECT_EQ(coverage.QueryRow(1, 0, 20), 1);
}

TEST(SpanCoverage, EmptyPoolLeavesIntervalsWhole)
{
  CSpanCoverage coverage;
  coverage.Init(10, 10, 0, 0, 10, 10); // 100 / 200 -> a pool of one node
  ASSERT_EQ(coverage.GetPoolSize(), 1);
  // Cutting the middle out of [0, 10) leaves two intervals, [0, 2) and [3, 10), and the second
  // needs the only spare node.
  coverage.ClaimRowSpan(0, 2, 3); // uses the node
  coverage.ClaimRowSpan(0, 5, 6); // no node: [3, 10) stays whole
  // Pixel 5 was claimed but is still listed as free, so a later claim can receive it again. When
  // the pool is empty, hidden pixels may be painted more than once.
  EXPECT_EQ(coverage.QueryRow(0, 0, 10), 2);
  EXPECT_EQ(coverage.GetResults()[1].start, 3);
  EXPECT_EQ(coverage.GetResults()[1].end, 10);
}

struct SpanFrameFixture : testing::Test {
  void SetUp() override
  {
    frame.Create(32, 16, 16);
    // 0x5555 differs from the 0x0001 that Flush gives unclaimed pixels, so the tests can tell old
    // content from filled background.
    Fill16(frame, 0x5555);
    frame.BeginFrame();
  }
  void TearDown() override { SetDeferredLimit(limit); }
  CSpanBufferFrame frame;
  // Read while the fixture is built, before a test can lower the limit; TearDown puts it back, as
  // the limit outlives the frame.
  std::size_t limit = GetDeferredLimit();
};

TEST_F(SpanFrameFixture, FormatCarriesTheDeferredMode)
{
  EXPECT_EQ(frame.GetFormat() & FrameEncodingMask, FrameEncodingSpans);
  // Immediate drawing makes the frame report itself as a plain one; the change can be undone.
  frame.SetImmediate(true);
  EXPECT_EQ(frame.GetFormat() & FrameEncodingMask, FrameEncodingPlain);
  frame.SetImmediate(false);
  EXPECT_EQ(frame.GetFormat() & FrameEncodingMask, FrameEncodingSpans);
}

TEST_F(SpanFrameFixture, OneRowFillIsOnePiece)
{
  EXPECT_TRUE(frame.FillRect(CRect(0, 0, 10, 1), &kRed));
  EXPECT_EQ(GetDeferredCount(), 1u + 5u); // marker + y, x0, x1, colour, routine
  frame.Flush();
  for (int x = 0; x < 32; ++x) {
    // Flush also paints what nobody claimed, here x from 10 to 31.
    EXPECT_EQ(Get16(frame, x, 0), x < 10 ? 0xF800 : 0x0001) << x;
  }
}

TEST_F(SpanFrameFixture, NearerFillStaysOnTop)
{
  // The call order is the depth order: the green fill gets only the pixels the red one left.
  frame.FillRect(CRect(4, 4, 12, 12), &kRed);   // nearer, first
  frame.FillRect(CRect(0, 0, 16, 16), &kGreen); // behind
  frame.Flush();
  EXPECT_EQ(Get16(frame, 5, 5), 0xF800);
  EXPECT_EQ(Get16(frame, 1, 1), 0x07E0);
  EXPECT_EQ(Get16(frame, 20, 1), 0x0001); // nothing claimed it
}

TEST_F(SpanFrameFixture, TranslucentFillIsOpaqueAndFillUncoveredCanBeOff)
{
  // Alpha 30 is ignored: the claimed pixels become full blue, 0x001F. With filling off, the others
  // keep their old content.
  const CColor faint(0, 0, 255, 30);
  frame.SetFillUncovered(false);
  frame.FillRect(CRect(0, 0, 4, 4), &faint);
  frame.Flush();
  EXPECT_EQ(Get16(frame, 1, 1), 0x001F);
  EXPECT_EQ(Get16(frame, 10, 10), 0x5555);
}

TEST_F(SpanFrameFixture, BlitIntoAClaimedRowIsDropped)
{
  CFrame sprite;
  sprite.Create(4, 1, 16);
  Fill16(sprite, 0x1234);
  // Claims the whole of row 3, so nothing can be placed there any more, while row 4 is still free.
  frame.FillRect(CRect(0, 3, 32, 4), &kRed);
  const std::size_t pieces = GetDeferredCount();
  // False tells the caller that no part was visible; the unchanged piece count shows that nothing
  // was stored either.
  EXPECT_FALSE(frame.BlitWithBlitter(&sprite, CRect(0, 0, 4, 1), CRect(2, 3, 6, 4), &TransparentMaskBlitter()));
  frame.Blit(&sprite, CRect(0, 0, 4, 1), CRect(2, 3, 6, 4), &TransparentMaskBlitter());
  EXPECT_EQ(GetDeferredCount(), pieces); // dropped
  EXPECT_TRUE(frame.BlitWithBlitter(&sprite, CRect(0, 0, 4, 1), CRect(2, 4, 6, 5), &TransparentMaskBlitter()));
  frame.Flush();
  EXPECT_EQ(Get16(frame, 2, 3), 0xF800);
  EXPECT_EQ(Get16(frame, 2, 4), 0x1234);
}

TEST_F(SpanFrameFixture, DeferredBlitKeepsItsAlpha)
{
  CFrame sprite, expected;
  GraphicsTest::MakePackedSprite16(sprite, 8, 8, 2);
  CBlitter& mask = TransparentMaskBlitter();
  mask.SetAlpha(0.5f);
  frame.Blit(&sprite, CRect(0, 0, 8, 8), CRect(2, 2, 10, 10), &mask);
  // Changed before the flush on purpose: the stored pieces must use the 0.5 in force when Blit was
  // called, and Flush must leave the blitter at 1.0 afterwards.
  mask.SetAlpha(1.0f);
  // Keeps 0x5555 around and under the sprite, the same background that the directly drawn frame
  // has.
  frame.SetFillUncovered(false);
  frame.Flush();
  EXPECT_EQ(mask.GetAlpha(), 1.0f);
  expected.Create(32, 16, 16);
  Fill16(expected, 0x5555);
  mask.SetAlpha(0.5f);
  expected.Blit(&sprite, CRect(0, 0, 8, 8), CRect(2, 2, 10, 10), &mask);
  mask.SetAlpha(1.0f);
  CFrame out;
  out.Create(32, 16, 16);
  ASSERT_TRUE(out.Blit(&frame, CRect(0, 0, 32, 16), CRect(0, 0, 32, 16), &DefaultBlitter())); // copy-out routine
  EXPECT_TRUE(SamePixels(out, expected));
}

TEST_F(SpanFrameFixture, StackRefusesInsteadOfOverflowing)
{
  // A one-row piece takes five entries besides its marker, so at most five of the sixteen rows
  // fit: a sixth would need at least 31.
  SetDeferredLimit(30);
  for (int y = 0; y < 16; ++y) {
    frame.FillRect(CRect(0, y, 32, y + 1), &kRed);
  }
  EXPECT_LE(GetDeferredCount(), 30u);
  frame.Flush();
  // When room runs out the later pieces are lost, so it is the nearest ones that survive.
  EXPECT_EQ(Get16(frame, 0, 0), 0xF800); // the first pieces made it
  EXPECT_EQ(GetDeferredCount(), 0u);
  frame.Flush(); // an empty stack flushes to nothing
}

TEST_F(SpanFrameFixture, OpaquePolygonHidesWhatIsBehindATintDoesNot)
{
  CRasterPolygon front, back;
  front.fillType = RasterFillBlack;
  front.AddPoint(0, 0);
  front.AddPoint(8, 0);
  front.AddPoint(8, 8);
  front.AddPoint(0, 8);
  back.fillType = RasterFillBlueTint;
  back.AddPoint(4, 4);
  back.AddPoint(12, 4);
  back.AddPoint(12, 12);
  back.AddPoint(4, 12);
  // Black claims its pixels, so the tint behind it has no effect at (5, 5). The tint lets the
  // later red fill through and must be applied after it, though it was drawn first: 0xF800 with 10
  // of blue added.
  RasterizePolygon(front, &frame);
  RasterizePolygon(back, &frame);
  frame.FillRect(CRect(0, 0, 32, 16), &kRed); // the far background
  frame.Flush();
  EXPECT_EQ(Get16(frame, 5, 5), 0x0000);        // black in front
  EXPECT_EQ(Get16(frame, 10, 10), 0xF800 | 10); // tinted red behind the tint
  EXPECT_EQ(Get16(frame, 20, 10), 0xF800);

  // A tint drawn first leaves what lies behind it visible (and tinted).
  frame.BeginFrame();
  RasterizePolygon(back, &frame);
  RasterizePolygon(front, &frame);
  frame.Flush();
  // The black square now lies behind the tint, so 10 is added to 0x0000.
  EXPECT_EQ(Get16(frame, 5, 5), 0x000A);
  EXPECT_EQ(Get16(frame, 2, 2), 0x0000);
}

// One random scene: what each item draws, given a frame.
struct SItem {
  // Takes the common interface, so one item can draw into the plain frame and the span frame
  // alike.
  std::function<void(CFrameInterface&)> draw;
};

std::vector<SItem> RandomScene(std::mt19937& random, CFrame& tile, CFrame& texture, CFrame& sprite)
{
  std::vector<SItem> items;
  const int count = 5 + static_cast<int>(random() % 20);
  for (int i = 0; i < count; ++i) {
    // Positions start at -10 and may lie beyond 64 x 48, so items are clipped at every edge or
    // miss the frame altogether.
    const int x = static_cast<int>(random() % 80) - 10, y = static_cast<int>(random() % 60) - 10;
    const int w = 1 + static_cast<int>(random() % 40), h = 1 + static_cast<int>(random() % 30);
    switch (random() % 5) {
    case 0: {
      // Alpha stays at 255 because the span frame paints even a translucent fill opaque.
      const CColor colour(static_cast<int>(random() % 256), static_cast<int>(random() % 256),
                          static_cast<int>(random() % 256), 255);
      items.push_back({[=](CFrameInterface& f) { f.FillRect(CRect(x, y, x + w, y + h), &colour); }});
      break;
    }
    case 1: {
      const int sx = static_cast<int>(random() % 100), sy = static_cast<int>(random() % 100);
      // Numbers are copied but the image is held by reference, so it must outlive the items. The
      // source corner can reach 99 on a 16 x 8 tile, which relies on the blitter repeating it.
      items.push_back({[=, &tile](CFrameInterface& f) {
        f.Blit(&tile, CRect(sx, sy, sx + w, sy + h), CRect(x, y, x + w, y + h), &MaskedTileBlitter());
      }});
      break;
    }
    case 2:
      items.push_back({[=, &sprite](CFrameInterface& f) {
        f.Blit(&sprite, CRect(0, 0, 12, 10), CRect(x, y, x + 12, y + 10), &TransparentMaskBlitter());
      }});
      break;
    // Takes two of the five outcomes, so polygons are the most frequent item.
    default: {
      const std::int32_t fill = static_cast<std::int32_t>(random() % 6);
      std::vector<std::pair<float, float>> points;
      const int n = 3 + static_cast<int>(random() % 3);
      for (int k = 0; k < n; ++k) {
        // Points around a circle keep the polygon convex.
        const float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(n);
        // The centre is (x + w, y + h) with radii w and h, so the shape stays between x and x +
        // 2w. The first point is (x + 2w, y + h).
        points.emplace_back(static_cast<float>(x) + static_cast<float>(w) * (1.0f + std::cos(angle)),
                            static_cast<float>(y) + static_cast<float>(h) * (1.0f + std::sin(angle)));
      }
      items.push_back({[=, &texture](CFrameInterface& f) {
        CRasterPolygon polygon;
        polygon.fillType = fill;
        polygon.texture = &texture;
        polygon.SetPoints(points);
        RasterizePolygon(polygon, &f);
      }});
    }
    }
  }
  return items;
}

TEST(SpanBufferFrame, FrontToBackEqualsPaintersOrderOnRandomScenes)
{
  // The fixed seed makes a failing round repeatable; all rounds draw on this one generator, so a
  // round depends on those before it.
  std::mt19937 random(2024);
  CFrame tile, texture, sprite;
  tile.Create(16, 8, 16);
  GraphicsTest::FillRandom(tile, 1);
  texture.Create(8, 16, 16);
  GraphicsTest::FillRandom(texture, 2);
  GraphicsTest::MakePackedSprite16(sprite, 12, 10, 3);
  for (int round = 0; round < 60; ++round) {
    const std::vector<SItem> scene = RandomScene(random, tile, texture, sprite);
    CFrame painter;
    painter.Create(64, 48, 16);
    // The same value that Flush gives unclaimed pixels, so the backgrounds agree. The span frame
    // starts from 0xABCD instead, which would show up wherever Flush missed a pixel.
    Fill16(painter, 0x0001);
    // The scene lists the nearest item first, so the painter walks it backwards and lets nearer
    // items overwrite farther ones.
    for (auto it = scene.rbegin(); it != scene.rend(); ++it) {
      it->draw(painter);
    }
    CSpanBufferFrame spans;
    spans.Create(64, 48, 16);
    Fill16(spans, 0xABCD);
    spans.BeginFrame();
    for (const SItem& item : scene) {
      item.draw(spans);
    }
    spans.Flush();
    CFrame out;
    out.Create(64, 48, 16);
    // Copies the span frame into a plain one, so that two plain frames are compared.
    ASSERT_TRUE(out.Blit(&spans, CRect(0, 0, 64, 48), CRect(0, 0, 64, 48), &DefaultBlitter()));
    ASSERT_TRUE(SamePixels(out, painter)) << "round " << round;
  }
}

} // namespace
