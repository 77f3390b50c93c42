// Error diffusion and the conversions of plain frames to 16 and 24 bits.

#include "graphics/ColorTables.h"
#include "graphics/DitherErrorRing.h"
#include "graphics/Frame.h"
#include "graphics/PixelFormatConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{

// Takes a mid-grey pixel and ends it with an error of e in every channel
// (quantised = adjusted + e); answers what Take gave.
float FeedPixel(CDitherErrorRing& ring, float error)
{
  // Starting from 0.5, the value after Take shows the error received: 0.5 less the weighted share
  // of each earlier error.
  float c0 = 0.5f, c1 = 0.5f, c2 = 0.5f;
  ring.Take(c0, c1, c2);
  float q0 = c0 + error, q1 = c1 + error, q2 = c2 + error;
  // False means the quantised colour was kept; a reset would discard the error being fed.
  EXPECT_FALSE(ring.Spread(q0, q1, q2));
  return c0;
}

std::uint16_t Pixel16(const CFrame& frame, int x, int y)
{
  std::uint16_t value;
  std::memcpy(&value, frame.GetPixelAddress(x, y), 2);
  return value;
}

} // namespace

TEST(DitherErrorRing, LastPixelOfARowSpreadsToTheNextRowOnly)
{
  CDitherErrorRing ring;
  ring.Init(3, 100.8f);
  FeedPixel(ring, 0.0f);
  FeedPixel(ring, 0.0f);
  // The next three pixels lose 0.07, 0.03 and 0.05, giving 0.43, 0.47 and 0.45. The fourth is back
  // at 0.5, because a below-right share would fall outside the row.
  FeedPixel(ring, 0.16f);                                        // last column
  EXPECT_FLOAT_EQ(FeedPixel(ring, 0.0f), 0.5f - 0.16f * 7 / 16); // its "next pixel" is the next row's first
  EXPECT_FLOAT_EQ(FeedPixel(ring, 0.0f), 0.5f - 0.16f * 3 / 16); // below-left
  EXPECT_FLOAT_EQ(FeedPixel(ring, 0.0f), 0.5f - 0.16f * 5 / 16); // below, nothing below-right
  EXPECT_FLOAT_EQ(FeedPixel(ring, 0.0f), 0.5f);
}

TEST(DitherErrorRing, FirstPixelOfARowSpreadsNothingBelowLeft)
{
  CDitherErrorRing ring;
  ring.Init(3, 100.8f);
  for (int i = 0; i < 3; ++i) {
    FeedPixel(ring, 0.0f);
  }
  // This is pixel 3 of the scan. Pixel 4 gives 0.43, pixel 5 ends the row untouched, and pixels 6
  // and 7, below and below-right, give 0.45 and 0.49.
  FeedPixel(ring, 0.16f); // row 1, column 0
  EXPECT_FLOAT_EQ(FeedPixel(ring, 0.0f), 0.5f - 0.16f * 7 / 16);
  EXPECT_FLOAT_EQ(FeedPixel(ring, 0.0f), 0.5f) << "the previous row's last pixel is not below-left";
  EXPECT_FLOAT_EQ(FeedPixel(ring, 0.0f), 0.5f - 0.16f * 5 / 16);
  EXPECT_FLOAT_EQ(FeedPixel(ring, 0.0f), 0.5f - 0.16f * 1 / 16);
}

TEST(DitherErrorRing, WidthOneGivesTwelveSixteenthsToTheNextPixel)
{
  CDitherErrorRing ring;
  ring.Init(1, 100.8f);
  FeedPixel(ring, 0.16f);
  // In a one-pixel row the next pixel is also the one below, so the shares 7 and 5 add up: 0.5 -
  // 0.12 = 0.38.
  EXPECT_FLOAT_EQ(FeedPixel(ring, 0.0f), 0.5f - 0.16f * 12 / 16);
}

TEST(DitherErrorRing, FarQuantisedColourResetsToTheOwnColour)
{
  CDitherErrorRing ring;
  ring.Init(4, 0.5f);
  float c0 = 0.9f, c1 = 0.9f, c2 = 0.9f;
  ring.Take(c0, c1, c2);
  float q0 = 0.0f, q1 = 0.0f, q2 = 0.0f;
  // 0 is too far from 0.9 for the limit 0.5, so Spread answers true and writes the pixel's own
  // colour back; the pixel is then quantised again and Spread called once more.
  ASSERT_TRUE(ring.Spread(q0, q1, q2));
  EXPECT_FLOAT_EQ(q0, 0.9f);
  // Quantised again from its own colour, exactly: no error is spread.
  EXPECT_FALSE(ring.Spread(q0, q1, q2));
  float n0 = 0.4f, n1 = 0.4f, n2 = 0.4f;
  ring.Take(n0, n1, n2);
  EXPECT_FLOAT_EQ(n0, 0.4f);
}

TEST(DitherErrorRing, ExactFlatColourNeverCarriesError)
{
  CDitherErrorRing ring;
  ring.Init(5, 0.5f);
  // 20 pixels make four rows of five, so an error passed sideways or down would reach a later
  // pixel.
  for (int i = 0; i < 20; ++i) {
    std::uint8_t r = 255, g = 0, b = 255;
    DitherPixel(ring, r, g, b, 31, 31, 31);
    ASSERT_EQ(r, 255);
    ASSERT_EQ(g, 0);
    ASSERT_EQ(b, 255);
  }
}

TEST(PixelFormatConversion, PlainPixelWithoutDitheringIsPacked)
{
  CFrame frame;
  frame.Create(1, 1, 24);
  const std::uint8_t bgr[] = {0, 255, 255};
  std::memcpy(frame.GetPixelAddress(0, 0), bgr, 3);
  EXPECT_TRUE(ConvertFrameTo16(frame, false));
  EXPECT_EQ(frame.GetBitDepth(), 16);
  // Red 31 in the top five bits and green 63 in the middle six give F800 + 07E0; blue adds 0.
  EXPECT_EQ(Pixel16(frame, 0, 0), 0xFFE0);
}

TEST(PixelFormatConversion, DitheredFlatColoursKeepTheirAverage)
{
  constexpr int kWidth = 16, kHeight = 16;
  CFrame frame;
  frame.Create(kWidth, kHeight, 32);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t* p = frame.GetPixelAddress(x, y);
      p[0] = 255; // blue: exact, stays
      p[1] = 100; // green and red: between two levels
      p[2] = 100;
      p[3] = 255;
    }
  }
  ConvertFrameTo16(frame, true);
  ASSERT_EQ(frame.GetBitDepth(), 16);
  double redSum = 0;
  int levelsSeen = 0;
  int lastRed = -1;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::uint16_t v = Pixel16(frame, x, y);
      ASSERT_EQ(v & 0x1F, 0x1F);
      const int red = v >> 11;
      redSum += red;
      if (red != lastRed) {
        // Counts changes along the scan, not distinct levels: 12, 13, 12 counts as 3, the first
        // because lastRed starts at -1.
        ++levelsSeen;
        lastRed = red;
      }
    }
  }
  // Truncation alone would give level trunc(100 / 255 * 31) = 12 everywhere.
  EXPECT_NEAR(redSum / (kWidth * kHeight), 100.0 / 255 * 31, 0.35);
  // An even 12 would also lie within 0.35 of 12.16, so it takes a change of level to show that
  // error was spread.
  EXPECT_GT(levelsSeen, 1);
}

TEST(PixelFormatConversion, ThirtyTwoBitPlainFramesBecomeTwentyFourBit)
{
  CFrame frame;
  frame.Create(3, 2, 32);
  for (int i = 0; i < 3 * 2 * 4; ++i) {
    frame.GetPixelData()[i] = static_cast<std::uint8_t>(i);
  }
  EXPECT_TRUE(ConvertFrameTo24(frame));
  EXPECT_EQ(frame.GetBitDepth(), 24);
  const std::uint8_t* p = frame.GetPixelAddress(2, 1);
  // Pixel (2, 1) is the sixth, so its bytes began at 5 * 4 = 20; its fourth byte, 23, is dropped.
  EXPECT_EQ(std::vector<int>({p[0], p[1], p[2]}), std::vector<int>({20, 21, 22}));
  // Other depths are left alone.
  CFrame eight;
  eight.Create(2, 2, 8);
  EXPECT_TRUE(ConvertFrameTo24(eight));
  EXPECT_EQ(eight.GetBitDepth(), 8);
}
