/*
 * Draws through proxy frames, which pass calls on to another frame with an offset, a clip or both,
 * and reads the wrapped frame's pixels back. A target point is the proxy point minus the offset,
 * and a clip is kept in target coordinates, so the offset is set before the clip unless a test is
 * about that order. The batch tests draw the same items singly into a second frame and compare. A
 * counting proxy placed under the clip shows how a batch was split on its way down.
 */
#include "graphics/Color.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/OffsetClippedProxyFrame.h"
#include "graphics/PaletteValue.h"
#include "graphics/ProxyFrame.h"
#include "graphics/RecordingFrame.h"
#include "kit/graphics/RasterTestSupport.h"

#include <gtest/gtest.h>

using namespace RasterTest;

namespace
{

// Googletest builds a new fixture for each test, so the target starts at 0 every time. Both 0x1234
// and red are nonzero at 16 bits, which lets a drawn pixel be told from an untouched one.
struct ProxyFixture : testing::Test {
  void SetUp() override
  {
    target.Create(20, 10, 16);
    Fill16(target, 0);
    source.Create(4, 4, 16);
    Fill16(source, 0x1234);
  }
  CFrame target;
  CFrame source;
  const CColor red{255, 0, 0, 255};
};

TEST_F(ProxyFixture, OffsetIsAppliedBeforeTheClip)
{
  COffsetClippedProxyFrame proxy(&target);
  proxy.SetOffset(-5, -2);              // proxy (0, 0) is target (5, 2)
  proxy.SetClipRect(CRect(0, 0, 3, 3)); // stored as target (5, 2)-(8, 5)
  // The destination becomes target (5, 2)-(9, 6), so the clip takes its last column and last row,
  // and 3 x 3 pixels are left.
  EXPECT_TRUE(proxy.Blit(&source, CRect(0, 0, 4, 4), CRect(0, 0, 4, 4), &DefaultBlitter()));
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool inside = x >= 5 && x < 8 && y >= 2 && y < 5;
      EXPECT_EQ(Get16(target, x, y), inside ? 0x1234 : 0) << x << "," << y;
    }
  }
}

TEST_F(ProxyFixture, BlitWhollyOutsideTheClipIsRefused)
{
  COffsetClippedProxyFrame proxy(&target);
  proxy.SetClipRect(CRect(0, 0, 5, 5));
  // Columns 10 to 13 exist in the target, so it is the clip ending at 5 that makes the call return
  // false, not the frame's own edge.
  EXPECT_FALSE(proxy.Blit(&source, CRect(0, 0, 4, 4), CRect(10, 0, 14, 4), &DefaultBlitter()));
  CClippingProxyFrame clipping;
  clipping.Init(&target, CRect(0, 0, 5, 5));
  EXPECT_FALSE(clipping.Blit(&source, CRect(0, 0, 4, 4), CRect(6, 6, 10, 10), &DefaultBlitter()));
  EXPECT_EQ(Get16(target, 10, 0), 0);
}

TEST_F(ProxyFixture, ClearAndFillReachTheWholeTarget)
{
  COffsetClippedProxyFrame proxy(&target);
  proxy.SetClipRect(CRect(0, 0, 2, 2));
  // Fill and FillBytes ignore the clip: pixel (19, 9) lies far outside the 2 x 2 clip and still
  // changes. Callers that want clipping use FillRect.
  proxy.Fill(&red);
  EXPECT_EQ(Get16(target, 19, 9), red.GetPixel16());
  proxy.FillBytes(0);
  EXPECT_EQ(Get16(target, 19, 9), 0);
}

TEST_F(ProxyFixture, FillRectAndPixelsAreClipped)
{
  COffsetClippedProxyFrame proxy(&target);
  proxy.SetOffset(-1, -1);
  proxy.SetClipRect(CRect(0, 0, 3, 3)); // target (1, 1)-(4, 4)
  // Moved by the offset the rectangle is (-4, -4)-(51, 51), and the clip cuts it to (1, 1)-(4, 4).
  // The last pixel filled is therefore (3, 3).
  proxy.FillRect(CRect(-5, -5, 50, 50), &red);
  EXPECT_EQ(Get16(target, 0, 0), 0);
  EXPECT_EQ(Get16(target, 1, 1), red.GetPixel16());
  EXPECT_EQ(Get16(target, 3, 3), red.GetPixel16());
  EXPECT_EQ(Get16(target, 4, 4), 0);
  // The clip's right and bottom edges are outside.
  EXPECT_FALSE(proxy.IsPixelSet(3, 0));
  // Reads outside the clip give 0 or false rather than the target's pixel.
  EXPECT_EQ(proxy.GetPixelIndex(0, 3), 0u);
  // Proxy (3, 3) is target (4, 4), which exists in the frame, so the clip alone has to stop this
  // write.
  proxy.PutPixel(3, 3, &kColorWhite);
  EXPECT_EQ(Get16(target, 4, 4), 0);
}

TEST_F(ProxyFixture, ClipStaysInTheTargetWhenTheOffsetChanges)
{
  COffsetClippedProxyFrame proxy(&target);
  proxy.SetClipRect(CRect(2, 2, 6, 6));
  // The clip was set at offset 0 and stays target (2, 2)-(6, 6). GetBounds adds the new offset to
  // report it in proxy coordinates: 2 - 10 = -8 and 6 - 10 = -4, with y unchanged.
  proxy.SetOffset(-10, 0);
  CRect bounds;
  proxy.GetBounds(bounds);
  EXPECT_EQ(bounds, CRect(-8, 2, -4, 6));
  // Saving the bounds and setting them back is the identity.
  proxy.SetClipRect(bounds);
  // Setting the bounds turns -8 back into target 2. A caller can save a clip, narrow it and
  // restore it this way as long as the offset is the same at both calls.
  CRect again;
  proxy.GetBounds(again);
  EXPECT_EQ(again, bounds);
}

TEST_F(ProxyFixture, SizesAndMemoryOfTheProxies)
{
  COffsetClippedProxyFrame proxy(&target);
  proxy.SetClipRect(CRect(10, 5, 40, 25)); // reaches past the target
  // The size is that of the clip as requested, 40 - 10 and 25 - 5, and is not cut to the 20 x 10
  // target.
  EXPECT_EQ(proxy.GetWidth(), 30);
  EXPECT_EQ(proxy.GetHeight(), 20);
  // A proxy reports the wrapped frame's memory plus 4, so summing a proxy and its frame counts the
  // pixels twice.
  EXPECT_EQ(proxy.GetMemoryUsage(), target.GetMemoryUsage() + 4);
  CProxyFrame plain(&target);
  EXPECT_EQ(plain.GetMemoryUsage(), target.GetMemoryUsage() + 4);
  EXPECT_EQ(plain.GetRealFrame(), &target);
}

TEST_F(ProxyFixture, ClipThatMissesTheFrameGivesAnEmptyBoundsAndDrawsNothing)
{
  CClippingProxyFrame clipping;
  clipping.Init(&target, CRect(30, 30, 40, 40));
  CRect bounds;
  // Cutting (30, 30)-(40, 40) to the 20 x 10 target directly would give a width of 20 - 30 = -10.
  // The bounds must come back empty instead, so that callers never see a negative size.
  clipping.GetBounds(bounds);
  EXPECT_EQ(bounds.Width(), 0);
  EXPECT_EQ(bounds.Height(), 0);
  COffsetClippedProxyFrame proxy(&target);
  proxy.SetClipRect(CRect(30, 30, 40, 40));
  EXPECT_FALSE(proxy.Blit(&source, CRect(0, 0, 4, 4), CRect(30, 30, 34, 34), &DefaultBlitter()));
  // The line runs from corner to corner of the target, so a clip treated as missing because it is
  // empty would leave pixels for the loop to find.
  proxy.DrawLine(0, 0, 19, 9, &red);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) {
      ASSERT_EQ(Get16(target, x, y), 0);
    }
  }
}

TEST_F(ProxyFixture, OffsetProxyMovesEveryCoordinate)
{
  COffsetProxyFrame offset;
  offset.SetFrame(&target);
  offset.SetOffset(3, 2);
  // The offset is subtracted on the way in: 5 - 3 = 2 and 4 - 2 = 2.
  offset.PutPixel(5, 4, &red); // target (2, 2)
  EXPECT_EQ(Get16(target, 2, 2), red.GetPixel16());
  CRect bounds;
  offset.GetBounds(bounds);
  // Bounds go the other way, with the offset added to (0, 0)-(20, 10).
  EXPECT_EQ(bounds, CRect(3, 2, 23, 12));
  EXPECT_EQ(offset.GetOffsetX(), 3);
}

// Lines along the clip's edges and across its corners: each step of an
// antialiased line also shades the pixel beside it, which must not be drawn
// when it lies outside the clip.
void DrawEdgeLines(CFrameInterface& frame, const CColor& colour)
{
  // Row 4 is the last one inside the clip used below and row 5 the first outside, so half of this
  // line's shading must be dropped.
  frame.DrawLineAntialiased(-3.0f, 4.5f, 25.0f, 4.5f, &colour);   // shades rows 4 and 5
  // The same for columns: 11 is the last inside and 12 the first outside.
  frame.DrawLineAntialiased(11.5f, -3.0f, 11.5f, 14.0f, &colour); // shades columns 11 and 12
  // This line and the next slope in opposite directions, with their ends outside the clip, so they
  // enter and leave it near its corners.
  frame.DrawLineAntialiased(1.6f, 0.2f, 13.7f, 6.9f, &colour);
  frame.DrawLineAntialiased(13.4f, 1.1f, 1.2f, 5.8f, &colour);
}

struct SLineClipCase {
  const char* what;
  void (*draw)(CFrame& target, const CColor& colour); // draws the lines clipped to target (2, 2)-(12, 5)
};

TEST_F(ProxyFixture, AntialiasedLinesStayInsideTheClip)
{
  const CRect clip(2, 2, 12, 5);
  // The lambdas capture nothing, since they must convert to the plain function pointer in
  // SLineClipCase. That is why the clip is repeated in numbers in them; a change to clip has to be
  // made in each case too.
  const SLineClipCase cases[] = {
      {"clipping proxy",
       [](CFrame& target, const CColor& colour) {
         CClippingProxyFrame clipping;
         clipping.Init(&target, CRect(2, 2, 12, 5));
         DrawEdgeLines(clipping, colour);
       }},
      {"offset and clip",
       [](CFrame& target, const CColor& colour) {
         COffsetClippedProxyFrame proxy(&target);
         // With this offset, proxy (1, 1)-(11, 4) is target (2, 2)-(12, 5), the clip the other
         // cases use.
         proxy.SetOffset(-1, -1);
         proxy.SetClipRect(CRect(1, 1, 11, 4));
         COffsetProxyFrame back; // the lines in the target's coordinates again
         back.SetFrame(&proxy);
         // Cancels the inner offset: a line point (2, 2) becomes (1, 1) here and (2, 2) again in
         // the proxy below.
         back.SetOffset(1, 1);
         DrawEdgeLines(back, colour);
       }},
      {"offset proxy over a clipping proxy",
       [](CFrame& target, const CColor& colour) {
         CClippingProxyFrame clipping;
         clipping.Init(&target, CRect(2, 2, 12, 5));
         COffsetProxyFrame offset;
         offset.SetFrame(&clipping);
         // Here the clip is innermost and the offsets lie above it. The outer one adds (3, 1) and
         // this one takes it off again, so the clip sees the lines where they were given.
         offset.SetOffset(3, 1);
         COffsetProxyFrame back;
         back.SetFrame(&offset);
         back.SetOffset(-3, -1);
         DrawEdgeLines(back, colour);
       }},
      {"clip over a recording, replayed",
       [](CFrame& target, const CColor& colour) {
         CRecordingFrame recorder;
         recorder.SetFrame(&target);
         COffsetClippedProxyFrame proxy(&recorder);
         proxy.SetClipRect(CRect(2, 2, 12, 5));
         DrawEdgeLines(proxy, colour);
         recorder.EndRecording();
         // The replay does not pass through the clipping proxy, so the clip must already be part
         // of what was recorded.
         recorder.Replay();
       }},
  };
  for (const SLineClipCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, pixels left by the case before would count as drawn.
    Fill16(target, 0);
    c.draw(target, red);
    int drawn = 0;
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 20; ++x) {
        const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
        if (!inside) {
          // Inside the clip the exact shades are not compared, only counted; outside it a single
          // changed pixel fails.
          EXPECT_EQ(Get16(target, x, y), 0) << x << "," << y;
        }
        drawn += Get16(target, x, y) != 0;
      }
    }
    // Keeps a case from passing by drawing nothing. The flat line can light at most the 10 pixels
    // of row 4 in columns 2 to 11, so the other lines must have drawn too.
    EXPECT_GT(drawn, 10);
  }
}

// Counts the runs and single blits that reach it, drawing them all.
class CRunCountingFrame : public CProxyFrame
{
public:
  explicit CRunCountingFrame(CFrameInterface* frame) : CProxyFrame(frame) {}
  void DrawFrames(const SFramePlacement* run, int count, CBlitter* blitter) override
  {
    ++runs;
    // The base class draws the run by way of Blit below, so blits also counts the frames of a run.
    CProxyFrame::DrawFrames(run, count, blitter);
  }
  void RemapRects(const SRectRemap* run, int count) override
  {
    ++remapRuns;
    CProxyFrame::RemapRects(run, count);
  }
  bool Blit(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, CBlitter* blitter) override
  {
    ++blits;
    return CProxyFrame::Blit(source, sourceRect, destRect, blitter);
  }
  int runs = 0;
  int blits = 0;
  int remapRuns = 0;
};

// A run of frames through the offset and clip lands where drawing them one
// by one lands; the frames wholly inside the clip go on together, a frame
// the clip cuts alone.
TEST_F(ProxyFixture, RunOfFramesLandsAsFrameByFrameDrawing)
{
  CFrame glyph;
  glyph.Create(3, 4, 16);
  Fill16(glyph, 0x7BEF);
  // One odd pixel makes the glyph uneven, so a cut that copies from the wrong source position
  // shows up.
  glyph.PutPixel(1, 1, &red);
  // The null entry in the middle must be skipped without ending the run. The source is a pixel
  // wider than the glyph, so the sizes are mixed as well.
  const SFramePlacement run[] = {{&glyph, 6, 3}, {&glyph, 9, 3}, {&source, 12, 2}, {nullptr, 0, 0}, {&glyph, 16, 4}};
  // In the third-cut case the clip starts at row 3 and the source at row 2, so it is blitted
  // alone. The two glyphs before it form one run and the last glyph another: 2 runs, 4 blits. In
  // the all-outside case the lowest frame ends at row 8, where the clip begins, so nothing
  // arrives.
  const struct {
    const char* name;
    CRect clip;
    int offset;
    int runs;  // the runs that reach the target
    int blits; // every blit there, the runs' frames included
  } cases[] = {
      {"wholly inside", CRect(0, 0, 20, 10), 0, 1, 4}, {"the last cut", CRect(0, 0, 18, 10), 0, 1, 4},
      {"the third cut", CRect(0, 3, 20, 10), 0, 2, 4}, {"moved, the first cut", CRect(7, 0, 20, 10), 2, 1, 4},
      {"all outside", CRect(0, 8, 20, 10), 0, 0, 0},
  };
  for (const auto& c : cases) {
    Fill16(target, 0);
    // The counter sits between the proxy and the target, so it sees what is left after clipping.
    CRunCountingFrame counting(&target);
    COffsetClippedProxyFrame proxy(&counting);
    proxy.SetOffset(c.offset, 0);
    proxy.SetClipRect(c.clip);
    proxy.DrawFrames(run, 5, &DefaultBlitter());

    CFrame expected;
    expected.Create(20, 10, 16);
    Fill16(expected, 0);
    COffsetClippedProxyFrame oneByOne(&expected);
    oneByOne.SetOffset(c.offset, 0);
    oneByOne.SetClipRect(c.clip);
    for (const SFramePlacement& placement : run) {
      // DrawFrames skips the null entry itself; this loop has to do it by hand.
      if (placement.frame != nullptr) {
        oneByOne.DrawFrame(placement.frame, placement.x, placement.y, &DefaultBlitter());
      }
    }
    EXPECT_TRUE(SamePixels(expected, target)) << c.name;
    EXPECT_EQ(counting.runs, c.runs) << c.name;
    EXPECT_EQ(counting.blits, c.blits) << c.name;
  }
}

// The edges of a bevel through the offset and clip: remapped as one by one,
// a corner where two edges meet remapped by both, and what the clip leaves
// reaches the target as one run.
TEST_F(ProxyFixture, RunOfRemapsLandsAsRemapsOneByOne)
{
  CPaletteValue plusOne;
  plusOne.SetKind(PaletteKindRemap);
  CPaletteValue plusTwo;
  plusTwo.SetKind(PaletteKindRemap);
  // The cast wraps at the end of the table: entry 255 of plusOne is 0. The tests start from 5, so
  // they stay clear of the wrap.
  for (int i = 0; i < 256; ++i) {
    plusOne.GetData()[i] = static_cast<std::uint8_t>(i + 1);
    plusTwo.GetData()[i] = static_cast<std::uint8_t>(i + 2);
  }
  // The first two edges share pixel (2, 2), and no other pair overlaps. A remap reads what is
  // already there, so a corner done once or three times would get a different value.
  const SRectRemap edges[] = {{CRect(2, 2, 12, 3), &plusOne},
                              {CRect(2, 2, 3, 8), &plusOne},
                              {CRect(11, 3, 12, 7), &plusTwo},
                              {CRect(3, 7, 12, 8), &plusTwo}};
  // A clip ending at 11 drops the right edge, which is column 11, and shortens the top and bottom
  // by one pixel. A clip starting at row 3 drops the top edge, which is row 2. The remaining edges
  // must still arrive as a single run.
  const struct {
    const char* name;
    CRect clip;
    int offset;
  } cases[] = {
      {"whole", CRect(0, 0, 20, 10), 0},
      {"cut at the right", CRect(0, 0, 11, 10), 0},
      {"moved, the top edge clipped away", CRect(0, 3, 20, 10), -3},
  };
  for (const auto& c : cases) {
    CFrame shaded;
    shaded.Create(20, 10, 8);
    shaded.FillBytes(5);
    CRunCountingFrame counting(&shaded);
    COffsetClippedProxyFrame proxy(&counting);
    proxy.SetOffset(c.offset, 0);
    proxy.SetClipRect(c.clip);
    proxy.RemapRects(edges, 4);

    CFrame expected;
    expected.Create(20, 10, 8);
    expected.FillBytes(5);
    COffsetClippedProxyFrame oneByOne(&expected);
    oneByOne.SetOffset(c.offset, 0);
    oneByOne.SetClipRect(c.clip);
    for (const SRectRemap& edge : edges) {
      oneByOne.RemapRect(edge.rect, edge.map);
    }
    EXPECT_EQ(counting.remapRuns, 1) << c.name;
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(shaded.GetPixelAddress(x, y)[0], expected.GetPixelAddress(x, y)[0]) << c.name << " " << x << "," << y;
      }
    }
  }
  // The loop above compares two results with each other; these checks pin the actual values,
  // without a proxy. The corner goes 5, 6, 7 through plusOne twice, and the other two edges go
  // from 5 to 7 through plusTwo once.
  CFrame shaded;
  shaded.Create(20, 10, 8);
  shaded.FillBytes(5);
  shaded.RemapRects(edges, 4);
  EXPECT_EQ(shaded.GetPixelAddress(2, 2)[0], 7) << "the corner, remapped by both edges";
  EXPECT_EQ(shaded.GetPixelAddress(11, 7)[0], 7) << "the bottom edge alone";
  EXPECT_EQ(shaded.GetPixelAddress(11, 3)[0], 7) << "the right edge alone";
  EXPECT_EQ(shaded.GetPixelAddress(5, 5)[0], 5);
}

TEST(ProxyFrame, WithoutAnInnerFrameNothingIsDrawn)
{
  CProxyFrame proxy;
  CFrame source;
  source.Create(2, 2, 16);
  EXPECT_FALSE(proxy.Blit(&source, CRect(0, 0, 2, 2), CRect(0, 0, 2, 2), &DefaultBlitter()));
  // With no inner frame only the proxy's own 4 is left.
  EXPECT_EQ(proxy.GetMemoryUsage(), 4u);
  COffsetClippedProxyFrame empty;
  // Neither a frame nor a clip has been set, and the call must simply do nothing.
  empty.PutPixel(0, 0, &kColorWhite);
  EXPECT_FALSE(empty.IsPixelSet(0, 0));
}

} // namespace
