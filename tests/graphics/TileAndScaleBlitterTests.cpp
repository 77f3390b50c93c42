/*
 * Draws small frames through the tiling, scaling, resampling and lens blitters and checks which
 * source pixel reached each place. Many sources hold x + 100 y in each pixel, so a value found in
 * the destination names the column and row it came from. The usual path is Blit on the destination
 * with a source rectangle, a destination rectangle and a blitter; a few tests call the routine,
 * the step, the kernel or the lens map directly to reach cases or values that Blit hides. Each
 * test builds its own frames.
 */
#include "graphics/BlitterRegistry.h"
#include "graphics/ColorTables.h"
#include "graphics/MagnifyBlitter.h"
#include "graphics/NormalScaleBlitter.h"
#include "graphics/ResampleBlitter.h"
#include "graphics/TileBlitters.h"
#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/graphics/RasterTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace RasterTest;

namespace
{

// Source column and row of each destination pixel (source pixel = x + 100 y).
void ExpectTiles(const CFrame& dest, const std::vector<int>& columns, const std::vector<int>& rows)
{
  // The lists give the area to check, and pixels beyond them are not looked at. Column 2 of row 1,
  // for example, must read 102.
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t x = 0; x < columns.size(); ++x) {
      EXPECT_EQ(Get16(dest, static_cast<int>(x), static_cast<int>(y)), columns[x] + 100 * rows[y]) << x << "," << y;
    }
  }
}

TEST(WrapTileBlitter, RepeatsColumnsAndRows)
{
  CFrame tile, dest;
  tile.Create(3, 2, 16);
  FillCoordinates16(tile);
  dest.Create(7, 5, 16);
  // The source rectangle may be larger than the tile: it picks a window out of the endlessly
  // repeated pattern.
  ASSERT_TRUE(dest.Blit(&tile, CRect(0, 0, 7, 5), CRect(0, 0, 7, 5), &WrapTileBlitter()));
  ExpectTiles(dest, {0, 1, 2, 0, 1, 2, 0}, {0, 1, 0, 1, 0});
  // Starting at column 2 shifts the pattern, not the destination.
  ASSERT_TRUE(dest.Blit(&tile, CRect(2, 0, 9, 5), CRect(0, 0, 7, 5), &WrapTileBlitter()));
  ExpectTiles(dest, {2, 0, 1, 2, 0, 1, 2}, {0, 1, 0, 1, 0});
}

TEST(WrapTileBlitter, StartOutsideTheTileIsTakenModuloItsSize)
{
  CFrame tile, dest;
  tile.Create(3, 2, 16);
  FillCoordinates16(tile);
  dest.Create(4, 2, 16);
  // 7 mod 3 = 1 and 3 mod 2 = 1, so drawing starts at column 1, row 1.
  ASSERT_TRUE(dest.Blit(&tile, CRect(7, 3, 11, 5), CRect(0, 0, 4, 2), &WrapTileBlitter()));
  ExpectTiles(dest, {1, 2, 0, 1}, {1, 0});
}

TEST(WrapTileBlitter, ClippedDestinationMovesTheStart)
{
  CFrame tile, dest;
  tile.Create(3, 2, 16);
  FillCoordinates16(tile);
  dest.Create(4, 2, 16);
  // Two columns are cut off on the left, so the first visible pixel must show column 2 and not
  // column 0.
  ASSERT_TRUE(dest.Blit(&tile, CRect(0, 0, 6, 2), CRect(-2, 0, 4, 2), &WrapTileBlitter()));
  ExpectTiles(dest, {2, 0, 1, 2}, {0, 1});
}

TEST(MaskedTileBlitter, MasksTheColumnsByTheWidthBits)
{
  CFrame tile, dest;
  tile.Create(64, 64, 16);
  FillCoordinates16(tile);
  dest.Create(4, 1, 16);
  // For a width of 64 the mask is 63, and 100 & 63 = 36.
  ASSERT_TRUE(dest.Blit(&tile, CRect(100, 0, 104, 1), CRect(0, 0, 4, 1), &MaskedTileBlitter()));
  ExpectTiles(dest, {36, 37, 38, 39}, {0});

  CFrame wide;
  wide.Create(48, 4, 16); // width bits 5: only the first 32 columns repeat
  FillCoordinates16(wide);
  CFrame row;
  row.Create(40, 1, 16);
  ASSERT_TRUE(row.Blit(&wide, CRect(0, 0, 40, 1), CRect(0, 0, 40, 1), &MaskedTileBlitter()));
  // Column 32 starts over at 0, although the frame still has columns 32 to 47.
  EXPECT_EQ(Get16(row, 31, 0), 31);
  EXPECT_EQ(Get16(row, 32, 0), 0);
}

TEST(TileBlitters, EightAndTwentyFourBitSourcesTile)
{
  for (int depth : {8, 24}) {
    CFrame tile, dest;
    tile.Create(2, 2, depth);
    GraphicsTest::FillRandom(tile, 3);
    dest.Create(5, 3, depth);
    ASSERT_TRUE(dest.Blit(&tile, CRect(0, 0, 5, 3), CRect(0, 0, 5, 3), &WrapTileBlitter()));
    const int bytes = depth / 8;
    // Position 4, 2 is even both ways and falls on tile pixel 0, 0; 3, 1 falls on 1, 1. Whole
    // pixels are compared, so a wrong byte count per pixel shows.
    EXPECT_EQ(std::memcmp(dest.GetPixelAddress(4, 2), tile.GetPixelAddress(0, 0), bytes), 0);
    EXPECT_EQ(std::memcmp(dest.GetPixelAddress(3, 1), tile.GetPixelAddress(1, 1), bytes), 0);
  }
}

TEST(NormalScale, HalvingTakesEverySecondPixel)
{
  CFrame source, dest;
  source.Create(64, 64, 16);
  FillCoordinates16(source);
  dest.Create(32, 32, 16);
  ASSERT_TRUE(dest.Blit(&source, CRect(0, 0, 64, 64), CRect(0, 0, 32, 32), &NormalScaleBlitter()));
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Each value is an exact source pixel: this scaler picks pixels and does not average them.
      ASSERT_EQ(Get16(dest, x, y), 2 * x + 100 * 2 * y);
    }
  }
}

TEST(NormalScale, StepIsLoweredUntilTheOutputsFit)
{
  // Steps are 16.16 fixed point: 64 / 32 = 2.0, which is 2 x 65536.
  EXPECT_EQ(ScaleStep(64, 32), 131072u);
  for (int w = 1; w < 200; ++w) {
    for (int source : {1, 3, 7, 64, 333}) {
      const std::uint32_t step = ScaleStep(source, w);
      // The position after the last output pixel may reach the source's size but not pass it. For
      // 64 to 32 it is 32 x 131072 >> 16 = 64, just at the limit.
      ASSERT_LE((static_cast<std::uint64_t>(w) * step) >> 16, static_cast<std::uint64_t>(source));
    }
  }
}

TEST(NormalScale, RectanglePastTheDestinationDrawsNothing)
{
  CFrame source, dest;
  source.Create(8, 8, 16);
  Fill16(source, 0xFFFF);
  dest.Create(16, 16, 16);
  // Blit clips its rectangles, so the routine is fetched and called by hand to give it ones that
  // stick out of the frame.
  BlitRoutine routine = NormalScaleBlitter().FindRoutine(source, dest);
  ASSERT_NE(routine, nullptr);
  routine(&source, CRect(0, 0, 8, 8), &dest, CRect(10, 0, 20, 8), &NormalScaleBlitter());
  routine(&source, CRect(0, 0, 8, 8), &dest, CRect(-1, 0, 5, 8), &NormalScaleBlitter());
  // Even the columns inside the frame, such as 10 to 15, must stay untouched: the call is dropped
  // whole. Nothing filled dest, so the test also relies on Create leaving zeros.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      ASSERT_EQ(Get16(dest, x, y), 0);
    }
  }
}

TEST(NormalScale, ClippedScalingNeverReadsPastARow)
{
  // The destination clip moves the source rectangle right; the columns that
  // would fall past the source's row repeat its last pixel.
  CFrame source, dest;
  source.Create(8, 4, 16);
  FillCoordinates16(source);
  dest.Create(16, 8, 16);
  // Eight source columns are stretched over 22, of which the first six lie left of the frame.
  ASSERT_TRUE(dest.Blit(&source, CRect(0, 0, 8, 4), CRect(-6, 0, 16, 8), &NormalScaleBlitter()));
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      ASSERT_LT(Get16(dest, x, y) % 100, 8);
    }
  }
}

TEST(NormalScale, EightBitThroughThePaletteTable)
{
  CFrame source, dest, dest8;
  source.Create(2, 2, 8);
  GraphicsTest::FillRandom(source, 5);
  dest.Create(4, 4, 16);
  dest8.Create(4, 4, 8);
  ASSERT_TRUE(dest.Blit(&source, CRect(0, 0, 2, 2), CRect(0, 0, 4, 4), &NormalScaleBlitter()));
  ASSERT_TRUE(dest8.Blit(&source, CRect(0, 0, 2, 2), CRect(0, 0, 4, 4), &NormalScaleBlitter()));
  // Destination 3 maps to source 3 x 2 / 4 = 1. A 16-bit destination gets the index looked up in
  // the palette table, while an 8-bit one gets the index itself.
  EXPECT_EQ(Get16(dest, 3, 3), GetPalette16Table()[*source.GetPixelAddress(1, 1)]);
  EXPECT_EQ(*dest8.GetPixelAddress(2, 1), *source.GetPixelAddress(1, 0));
}

TEST(Resample, KernelKnownValues)
{
  // The centre and its two neighbours add up to 8/9 + 2 x 1/18 = 1, so an even area keeps its
  // brightness at equal size.
  EXPECT_NEAR(MitchellKernel(0.0f), 8.0f / 9.0f, 1e-6);
  EXPECT_NEAR(MitchellKernel(1.0f), 1.0f / 18.0f, 1e-6);
  EXPECT_NEAR(MitchellKernel(-1.0f), 1.0f / 18.0f, 1e-6);
  EXPECT_EQ(MitchellKernel(2.0f), 0.0f);
  std::vector<std::vector<SResampleContribution>> lists;
  BuildResampleContributions(4, 4, 1.0f, lists);
  ASSERT_EQ(lists.size(), 4u);
  // The kernel reaches two pixels to each side, so output 1 draws on five inputs, and entry 2 of
  // the list is the pixel itself.
  ASSERT_EQ(lists[1].size(), 5u); // j = -1 .. 3
  EXPECT_EQ(lists[1][2].input, 1);
  EXPECT_NEAR(lists[1][2].weight, 8.0f / 9.0f, 1e-6);
  // The list for output 0 starts at j = -2, so its second entry is j = -1, reflected at the edge
  // to pixel 1.
  EXPECT_EQ(lists[0][1].input, 1); // j = -1 mirrored
}

TEST(Resample, SameSizeSoftensALine)
{
  CFrame source, dest;
  source.Create(8, 8, 16);
  Fill16(source, 0);
  for (int x = 0; x < 8; ++x) {
    Set16(source, x, 4, 0xFFFF);
  }
  dest.Create(8, 8, 16);
  ASSERT_TRUE(dest.Blit(&source, CRect(0, 0, 8, 8), CRect(0, 0, 8, 8), &ResampleBlitter()));
  const std::uint16_t centre = Get16(dest, 3, 4);
  const std::uint16_t beside = Get16(dest, 3, 3);
  EXPECT_NE(centre, 0xFFFF); // softened
  // Five-bit red is expected near 31 x 8/9 = 27.6 on the line and near 31 / 18 = 1.7 beside it.
  // The limits of 20 and 3 leave room for rounding.
  EXPECT_GT(centre >> 11, 20);
  EXPECT_GT(beside, 0); // a little spills over
  EXPECT_LT(beside >> 11, 3);
  // Row 0 is four rows away from the line, outside the kernel's reach of two.
  EXPECT_EQ(Get16(dest, 3, 0), 0);
}

TEST(Resample, ReducingAndEnlargingStayInsideTheFrames)
{
  CFrame source, small, large;
  source.Create(40, 30, 16);
  GraphicsTest::FillRandom(source, 9);
  small.Create(7, 5, 16);
  large.Create(90, 61, 16);
  EXPECT_TRUE(small.Blit(&source, CRect(0, 0, 40, 30), CRect(0, 0, 7, 5), &ResampleBlitter()));
  EXPECT_TRUE(large.Blit(&source, CRect(0, 0, 40, 30), CRect(0, 0, 90, 61), &ResampleBlitter()));
  CFrame tiny;
  tiny.Create(1, 1, 16);
  // With one source pixel, every neighbour the kernel asks for lies outside the image, so all
  // indices must be brought back to 0.
  EXPECT_TRUE(large.Blit(&tiny, CRect(0, 0, 1, 1), CRect(0, 0, 90, 61), &ResampleBlitter()));
}

TEST(Resample, TheSse2FormGivesThePlainFormsBits)
{
  // Sizes by fours and not, shrinking and growing, fewer rows or columns
  // than one group of four, and the save thumbnail's.
  struct {
    int sourceWidth, sourceHeight, destWidth, destHeight;
  } cases[] = {{640, 480, 160, 120}, {37, 23, 11, 7}, {40, 30, 90, 61}, {5, 3, 17, 9},
               {3, 2, 2, 5},         {1, 1, 6, 6},    {64, 64, 64, 64}, {33, 17, 8, 4}};
  std::uint32_t seed = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sourceWidth << "x" << c.sourceHeight << " to " << c.destWidth << "x"
                                    << c.destHeight);
    CFrame source, plain, sse2;
    source.Create(c.sourceWidth, c.sourceHeight, 16);
    // A new seed for each case gives each its own noise.
    GraphicsTest::FillRandom(source, seed++);
    // Full white and black stretches reach the packing's clamps.
    for (int x = 0; x < c.sourceWidth / 2; ++x) {
      Set16(source, x, 0, 0xFFFF);
      Set16(source, x, c.sourceHeight - 1, 0);
    }
    plain.Create(c.destWidth, c.destHeight, 16);
    sse2.Create(c.destWidth, c.destHeight, 16);
    ResampleFrame16(&source, &plain, EResampleForm::Plain);
    ResampleFrame16(&source, &sse2, EResampleForm::Sse2);
    for (int y = 0; y < c.destHeight; ++y) {
      for (int x = 0; x < c.destWidth; ++x) {
        // The two forms must agree bit for bit; no rounding difference is tolerated.
        ASSERT_EQ(Get16(sse2, x, y), Get16(plain, x, y)) << x << "," << y;
      }
    }
    // The blitter draws the same.
    CFrame blitted;
    blitted.Create(c.destWidth, c.destHeight, 16);
    ASSERT_TRUE(blitted.Blit(&source, CRect(0, 0, c.sourceWidth, c.sourceHeight),
                             CRect(0, 0, c.destWidth, c.destHeight), &ResampleBlitter()));
    // Compares all rows in one block, at two bytes per pixel, so the rows must lie one after the
    // other.
    EXPECT_EQ(std::memcmp(blitted.GetPixelAddress(0, 0), plain.GetPixelAddress(0, 0),
                          static_cast<std::size_t>(c.destWidth) * c.destHeight * 2),
              0);
  }
}

TEST(Magnify, LensMapKeepsTheCentreAndStaysInside)
{
  for (int side : {1, 2, 9, 32, 33, 400}) {
    const std::vector<std::int32_t> map = BuildLensMap(side);
    const int b = side / 2;
    // The middle of the lens maps to itself: for side 9, b is 4 and the index is 4 + 9 x 4 = 40.
    EXPECT_EQ(map[static_cast<std::size_t>(b + side * b)], b + side * b) << side;
    // Entries are positions in a block of side x side pixels, so one outside that range would read
    // beyond the lens area.
    for (std::int32_t index : map) {
      ASSERT_GE(index, 0);
      ASSERT_LT(index, side * side);
    }
  }
}

TEST(Magnify, EnlargesTheBackgroundThenDrawsTheLens)
{
  CFrame lens, dest;
  lens.Create(16, 16, 16);
  Fill16(lens, 0); // all transparent: only the magnification shows
  Set16(lens, 0, 0, 0xF800);
  dest.Create(40, 40, 16);
  FillCoordinates16(dest);
  ASSERT_TRUE(dest.Blit(&lens, CRect(0, 0, 16, 16), CRect(10, 10, 26, 26), &MagnifyBlitter()));
  EXPECT_EQ(Get16(dest, 10, 10), 0xF800);        // the lens image on top
  // The lens starts at 10 and is 16 wide, so its centre is 10 + 8 = 18.
  EXPECT_EQ(Get16(dest, 18, 18), 18 + 100 * 18); // centre unchanged
  const std::vector<std::int32_t> map = BuildLensMap(16);
  // Lens pixel 5, 6 lies at 15, 16 in the frame. Its map entry is split into column and row by 16,
  // then moved by 10 to find the background pixel shown there.
  const int shown = map[5 + 16 * 6];
  // The expected value comes from the background as it was before the call, so the blitter must
  // not read places it has already overwritten.
  EXPECT_EQ(Get16(dest, 15, 16), (10 + shown % 16) + 100 * (10 + shown / 16));
  EXPECT_EQ(Get16(dest, 9, 9), 9 + 100 * 9);
}

TEST(Magnify, LargeLensGetsScratchForItsSize)
{
  CFrame lens, dest;
  lens.Create(400, 400, 16);
  Fill16(lens, 0);
  dest.Create(420, 420, 16);
  FillCoordinates16(dest);
  // The lens hangs over the top left corner by 100 pixels each way, so clipping and a 400-pixel
  // side are tried together.
  EXPECT_TRUE(dest.Blit(&lens, CRect(0, 0, 400, 400), CRect(-100, -100, 300, 300), &MagnifyBlitter()));
}

TEST(Magnify, NonSquareSourceIsOnlyMasked)
{
  CFrame lens, dest, expected;
  lens.Create(8, 4, 16);
  GraphicsTest::FillRandom(lens, 11);
  // Random pixels might contain no zero, so one is set to make sure a transparent pixel takes
  // part.
  Set16(lens, 0, 0, 0);
  dest.Create(20, 20, 16);
  FillCoordinates16(dest);
  expected.Create(20, 20, 16);
  FillCoordinates16(expected);
  dest.Blit(&lens, CRect(0, 0, 8, 4), CRect(2, 2, 10, 6), &MagnifyBlitter());
  // The plain mask blitter, run over an equal background, gives the expected picture: an 8 x 4
  // lens must be drawn without magnifying.
  expected.Blit(&lens, CRect(0, 0, 8, 4), CRect(2, 2, 10, 6), &TransparentMaskBlitter());
  EXPECT_TRUE(SamePixels(dest, expected));
}

} // namespace
