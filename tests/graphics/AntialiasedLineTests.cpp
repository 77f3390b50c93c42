#include "graphics/AntialiasedLine.h"
#include "graphics/Color.h"
#include "graphics/ColorTables.h"
#include "graphics/OffsetClippedProxyFrame.h"
#include "kit/graphics/GuardedFrame.h"
#include "kit/graphics/RasterTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace RasterTest;

namespace
{

const CColor kWhite(255, 255, 255, 255);

TEST(AntialiasedLine, BlendNeverReachesTheColourFully)
{
  EXPECT_EQ(BlendLinePixel16(0x0000, 31, 63, 31, 255), (30 << 11) | (62 << 5) | 30);
  EXPECT_EQ(BlendLinePixel16(0x1234, 31, 63, 31, 0), 0x1234);
  // Negative differences round down.
  EXPECT_EQ(BlendLinePixel16(0xFFFF, 0, 0, 0, 8), (30 << 11) | (61 << 5) | 30);
}

TEST(AntialiasedLine, HorizontalLineOnARowLeavesTheRowBelow)
{
  CFrame frame;
  frame.Create(16, 10, 16);
  Fill16(frame, 0);
  frame.DrawLineAntialiased(2.0f, 5.0f, 10.0f, 5.0f, &kWhite);
  for (int x = 0; x < 16; ++x) {
    const bool on = x >= 2 && x <= 10;
    EXPECT_EQ(Get16(frame, x, 5), on ? 0xF7DE : 0) << x;
    EXPECT_EQ(Get16(frame, x, 6), 0) << x;
  }
}

TEST(AntialiasedLine, DiagonalTiesAreSteppedAlongX)
{
  CFrame frame;
  frame.Create(16, 16, 16);
  Fill16(frame, 0);
  frame.DrawLineAntialiased(0.0f, 0.5f, 5.0f, 5.5f, &kWhite);
  // Along x the pair is (x, y) and (x, y + 1), each about half.
  EXPECT_NE(Get16(frame, 0, 1), 0);
  EXPECT_NE(Get16(frame, 0, 0), 0);
  EXPECT_EQ(Get16(frame, 1, 0), 0);
  EXPECT_EQ(Get16(frame, 0, 0), BlendLinePixel16(0, 31, 63, 31, 127));
  EXPECT_EQ(Get16(frame, 0, 1), BlendLinePixel16(0, 31, 63, 31, 128));
}

TEST(AntialiasedLine, ZeroLengthBlendsThePairAtItsStart)
{
  CFrame frame;
  frame.Create(8, 8, 16);
  Fill16(frame, 0);
  frame.DrawLineAntialiased(3.0f, 4.25f, 3.0f, 4.25f, &kWhite);
  EXPECT_EQ(Get16(frame, 3, 4), BlendLinePixel16(0, 31, 63, 31, 191));
  EXPECT_EQ(Get16(frame, 3, 5), BlendLinePixel16(0, 31, 63, 31, 64));
  EXPECT_EQ(Get16(frame, 4, 4), 0);
}

TEST(AntialiasedLine, OutsideAndOtherDepthsDrawNothing)
{
  CFrame frame;
  frame.Create(8, 8, 16);
  Fill16(frame, 0);
  frame.DrawLineAntialiased(20.0f, 20.0f, 40.0f, 30.0f, &kWhite);
  frame.DrawLineAntialiased(-1e30f, 3.0f, 1e30f, 3.0f, &kWhite); // huge values are clipped, not overflowed
  for (int depth : {24, 32}) {
    CFrame other;
    other.Create(8, 8, depth);
    std::memset(other.GetPixelAddress(0, 0), 0, static_cast<std::size_t>(8 * 8 * depth / 8));
    other.DrawLineAntialiased(0.0f, 0.0f, 7.0f, 7.0f, &kWhite);
    for (int i = 0; i < 8 * 8 * depth / 8; ++i) {
      ASSERT_EQ(other.GetPixelAddress(0, 0)[i], 0);
    }
  }
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(Get16(frame, x, 0), 0);
  }
}

TEST(AntialiasedLine, LinesAtTheFrameEdgesStayInside)
{
  // Every direction and position near the edges: the far pixel of the last
  // row or column is tested, never written outside the frame (its guard
  // border) nor, drawn through a clip, outside the clip.
  GraphicsTest::CGuardedFrame guarded(9, 7, 16, 1);
  CFrame& frame = guarded.Frame();
  auto drawEverything = [](CFrameInterface& target) {
    for (float a = -2.0f; a < 11.0f; a += 0.7f) {
      for (float b = -2.0f; b < 9.0f; b += 0.9f) {
        target.DrawLineAntialiased(a, b, 8.9f - a, 6.9f - b, &kWhite);
        target.DrawLineAntialiased(a, 6.99f, b, 0.0f, &kWhite);
      }
    }
  };
  drawEverything(frame);
  EXPECT_TRUE(guarded.BorderIsIntact());
  for (const CRect& clip : {CRect(2, 1, 7, 5), CRect(0, 0, 9, 1), CRect(8, 0, 9, 7), CRect(3, 3, 3, 6)}) {
    Fill16(frame, 0x1234);
    const std::vector<std::uint8_t> before = guarded.Pixels();
    COffsetClippedProxyFrame view(&frame);
    view.SetClipRect(clip);
    drawEverything(view);
    EXPECT_TRUE(guarded.BorderIsIntact());
    EXPECT_TRUE(guarded.SameOutside(before, clip));
  }
}

TEST(AntialiasedLine, FractionalStartNeverStepsAboveTheFirstRow)
{
  // Clipped at the top, the line starts at a whole column with the minor
  // position of a fractional one and passes its end by almost a pixel: the
  // last steps fall above row 0 and must be dropped, not written before the
  // frame's pixels.
  CFrame frame;
  frame.Create(26, 36, 16);
  frame.SetOffsets(-4, 1);
  frame.Clear();
  frame.DrawLineAntialiased(-1.13f, 21.0f, 21.0f, 0.49f, &kWhite);
  std::uint16_t first;
  std::memcpy(&first, frame.GetPixelAddress(6, 16), 2);
  EXPECT_NE(first, 0); // the line is drawn
}

TEST(AntialiasedLine, EightBitDropsTheFractions)
{
  SCubePaletteScope palette;
  CFrame frame;
  frame.Create(20, 10, 8);
  std::memset(frame.GetPixelAddress(0, 0), 0, 200);
  CColor white = kWhite;
  frame.DrawLineAntialiased(10.7f, 5.2f, 15.9f, 5.9f, &white);
  EXPECT_NE(*frame.GetPixelAddress(10, 5), 0); // starts at pixel (10, 5)
  EXPECT_EQ(*frame.GetPixelAddress(10, 6), BlendLinePixel8(0, static_cast<std::uint8_t>(white.GetPaletteIndex()), 0));
  EXPECT_EQ(*frame.GetPixelAddress(9, 5), 0);
  EXPECT_EQ(*frame.GetPixelAddress(10, 5), BlendLinePixel8(0, static_cast<std::uint8_t>(white.GetPaletteIndex()), 255));
}

TEST(AntialiasedLine, ThroughAnOffsetClippedProxy)
{
  CFrame target;
  target.Create(20, 20, 16);
  Fill16(target, 0);
  COffsetClippedProxyFrame proxy(&target);
  proxy.SetOffset(-5, -5);
  proxy.SetClipRect(CRect(0, 0, 4, 20));
  proxy.DrawLineAntialiased(0.0f, 0.0f, 10.0f, 0.0f, &kWhite);
  EXPECT_NE(Get16(target, 5, 5), 0);
  EXPECT_EQ(Get16(target, 10, 5), 0); // clipped at proxy x = 4
}

} // namespace
