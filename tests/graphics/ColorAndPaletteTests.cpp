/*
 * Checks how colours are packed to 16 bits, looked up in a palette and turned into derived tables.
 * The packing tables, the inverse colour table and the 16-bit palette table are shared state: a
 * test fills them first, and calls without a palette argument then read them. Palette values hold
 * one of several kinds of data, chosen by SetKind, and the remap, blend and histogram builders
 * write into that data. Expected numbers are small enough to work out by hand, and many sit on a
 * rounding step or a tie.
 */
#include "graphics/Color.h"
#include "graphics/ColorTables.h"
#include "graphics/PaletteValue.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The packing tables start empty in every test: the engine state reset
// clears them after each one.
class PaletteStateTest : public testing::Test
{
};

TEST_F(PaletteStateTest, PackingBeforeAndAfterTheTablesAreFilled)
{
  // Without tables, packing still works but rounds differently: 4 becomes 1 in each channel,
  // 0x0821. With them, 4 * 31 / 255 is about 0.49 and gives 0 for red and blue, while green's 4 *
  // 63 / 255, about 0.99, gives 1, hence 0x0020.
  ClearChannelPackingTables();
  EXPECT_EQ(PackRGB565(4, 4, 4), 0x0821);
  FillChannelPackingTables();
  EXPECT_TRUE(AreChannelPackingTablesReady());
  EXPECT_EQ(PackRGB565(4, 4, 4), 0x0020);
  for (int v = 0; v < 256; ++v) {
    EXPECT_EQ(GetChannelPackingTables().blue5[v], static_cast<std::uint32_t>(v * 31 / 255.0 + 0.5)) << v;
    // Green entries are stored already shifted to their place in the pixel, so they are moved down
    // by 5 before comparing; blue sits at bit 0 and needs no shift.
    EXPECT_EQ(GetChannelPackingTables().green565[v] >> 5, static_cast<std::uint32_t>(v * 63 / 255.0 + 0.5)) << v;
  }
}

TEST(Color, ConstructorAndConstants)
{
  const CColor red(255, 0, 0, 255);
  EXPECT_EQ(red.GetPixel16(), 0xF800);
  EXPECT_EQ(red.GetFlags() & CColor::kGamePaletteFlag, 1u);
  EXPECT_EQ(kColorBlack.GetAlpha(), 255);
  EXPECT_EQ(kColorWhite.GetPixel16(), 0xFFFF);
  EXPECT_EQ(kColorClear.GetAlpha(), 0);
  EXPECT_EQ(kColorClear.GetRed(), 0);
}

TEST(Color, ClearKeepsTheFlagAndCurrentPaletteClearsIt)
{
  CColor colour(10, 20, 30, 40);
  // Clearing gives opaque black, with alpha 255 and not 0, unlike kColorClear.
  colour.Clear();
  EXPECT_EQ(colour.GetFlags() & 1u, 1u);
  EXPECT_EQ(colour.GetAlpha(), 255);
  EXPECT_EQ(colour.GetPixel16(), 0);
  CColor empty;
  EXPECT_EQ(empty.GetFlags(), 0u);
  empty.SetForCurrentPalette(1, 2, 3, 4);
  EXPECT_EQ(empty.GetFlags() & 1u, 0u);
}

TEST(Color, FromPaletteIndexAndBack)
{
  CPaletteValue palette;
  palette.SetKind(PaletteKindPalette);
  palette.SetEntry(7, 30, 20, 10);
  // The lookups below take no palette, so this must run first for index 7 to give its colour and
  // for the search to find it again.
  BuildInverseColorTable(palette, 1, nullptr);
  CColor colour;
  colour.SetFromPaletteIndex(7);
  EXPECT_EQ(colour.GetRed(), 30);
  EXPECT_EQ(colour.GetGreen(), 20);
  EXPECT_EQ(colour.GetBlue(), 10);
  EXPECT_EQ(colour.GetAlpha(), 255);
  EXPECT_EQ(colour.GetCachedPaletteIndex(), 7);
  CColor search;
  search.SetForCurrentPalette(30, 20, 10, 255);
  EXPECT_EQ(search.GetPaletteIndex(), 7);
  // A pure black entry never gives the transparent value 0.
  palette.SetEntry(9, 0, 0, 0);
  // The table is built again because the entry changed after the palette was set up. Value 0 means
  // transparent, so black at index 9 becomes 0x0001, the darkest blue, and index 0 stays 0.
  BuildPalette16Table(palette);
  EXPECT_EQ(GetPalette16Table()[9], 0x0001u);
  EXPECT_EQ(GetPalette16Table()[0], 0u);
}

TEST(PaletteValue, FreshRemapIsTheIdentity)
{
  CPaletteValue remap;
  remap.SetKind(PaletteKindRemap);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(remap.GetData()[i], i);
  }
  CPaletteValue palette;
  palette.SetKind(PaletteKindPalette);
  remap.BuildRemap(palette, 128, 0, 256, 0, 256, nullptr);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(remap.GetData()[i], i);
  }
}

TEST(PaletteValue, NearestSearchPrefersTheLowestIndex)
{
  CPaletteValue palette;
  palette.SetKind(PaletteKindPalette);
  // All 256 entries of 3 bytes are made black, so only the entries set below can be near the
  // colours searched for.
  std::fill(palette.GetData(), palette.GetData() + 768, 0);
  palette.SetEntry(3, 50, 60, 70);
  palette.SetEntry(7, 50, 60, 70);
  EXPECT_EQ(palette.FindNearest(50, 60, 70, 0, 256), 3);
  palette.SetEntry(10, 100, 0, 0);
  palette.SetEntry(12, 120, 0, 0);
  // Red 110 lies 10 away from both entry 10 (100) and entry 12 (120); the tie goes to the lower
  // index.
  EXPECT_EQ(palette.FindNearest(110, 0, 0, 1, 255), 10);
  CPaletteValue empty;
  EXPECT_EQ(empty.FindNearest(1, 2, 3, 0, 256), 0);
  empty.SetKind(PaletteKindBlend);
  EXPECT_EQ(empty.FindNearest(1, 2, 3, 0, 256), 0);
}

TEST(PaletteValue, BlendTableRowZeroBlendsWhite)
{
  CPaletteValue palette;
  palette.SetKind(PaletteKindPalette);
  for (int i = 0; i < 256; ++i) {
    // With a grey ramp each index equals its brightness, so a blended index can be read directly
    // as a grey level.
    palette.SetEntry(i, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i));
  }
  CPaletteValue blend;
  blend.BuildBlendTable(palette, 0.2f);
  // 0.2 * 255 + 0.8 * 100 = 131
  EXPECT_EQ(blend.GetData()[0 * 256 + 100], 131);
  // Row 50 blends its own entry: 0.2 * 50 + 0.8 * 100 = 90. Row 0 does not use its black entry,
  // which would give 80, but white.
  EXPECT_EQ(blend.GetData()[50 * 256 + 100], 90);
}

TEST(PaletteValue, HistogramCellsGiveTheirColours)
{
  CColorHistogram histogram;
  histogram.AddPixel(40, 80, 120);
  std::vector<std::uint8_t> colours(3 * 4);
  int produced = 0;
  ASSERT_EQ(BuildColourCubePalette(histogram, 4, colours.data(), produced), 0);
  EXPECT_EQ(produced, 1);
  EXPECT_EQ(colours[0], 40);
  EXPECT_EQ(colours[2], 120);
  // The histogram keeps its earlier pixel, so the second build yields two colours.
  histogram.AddPixel(200, 8, 16);
  ASSERT_EQ(BuildColourCubePalette(histogram, 4, colours.data(), produced), 0);
  EXPECT_EQ(produced, 2);
  CPaletteValue palette;
  ASSERT_EQ(palette.BuildPalette(histogram, 1, 254), 0);
  std::uint8_t r, g, b;
  // Red 255 is in neither histogram pixel, so this last entry is set by the palette build itself.
  palette.GetEntry(255, r, g, b);
  EXPECT_EQ(r, 255);
  palette.GetEntry(5, r, g, b);
  EXPECT_EQ(r + g + b, 0); // few colours leave the rest black
}

TEST(PaletteValue, SaveAndLoadRoundTrip)
{
  const std::string path = testing::TempDir() + "/palette_value_test.pal";
  CPaletteValue value;
  value.SetKind(PaletteKindRemap);
  // A fresh remap holds 3 here; the changed byte proves that the data came from the file and not
  // from SetKind.
  value.GetData()[3] = 99;
  ASSERT_TRUE(value.Save(path.c_str()));
  CPaletteValue loaded;
  ASSERT_TRUE(loaded.Load(path.c_str(), PaletteKindRemap));
  EXPECT_FALSE(loaded.Differs(value));
  EXPECT_FALSE(loaded.Load("/nonexistent/folder/x.pal", PaletteKindBlend));
  // A failed load still leaves the value with the requested kind, not the one it had before.
  EXPECT_EQ(loaded.GetKind(), PaletteKindBlend);
}

} // namespace
