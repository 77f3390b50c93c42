// The palette chart: every entry as a 16 x 16 swatch, the chosen one outlined
// and described.

#include "kit/graphics/RasterTestSupport.h"

#include "graphics/ColorTables.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/FrameLoadSteps.h"
#include "graphics/PaletteValue.h"

#include <gtest/gtest.h>

#include <cstring>

using RasterTest::Fill16;
using RasterTest::Get16;

namespace
{

// Not zero, so an untouched pixel can be told from a cleared one.
constexpr std::uint16_t kBackground = 0x0841;

// Entry i is (red, green, blue) = (i, 255 - i, i / 2).
void GiveRampPalette(CFrame& frame)
{
  frame.CreateDefaultPalette();
  for (int i = 0; i < 256; ++i) {
    frame.GetPalette().SetEntry(i, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                static_cast<std::uint8_t>(i / 2));
  }
}

// Must use the same formula as GiveRampPalette; entry 17, for example, is (17, 238, 8) before
// packing.
std::uint16_t RampPixel(int i)
{
  return PackRGB565(i, 255 - i, i / 2);
}

// Every glyph an opaque 8 x 10 cell, in 16 bits.
void MakeBlockFont(CFont& font)
{
  // Codes 32 to 125 are 94 glyphs, which is why the image below is 8 * 94 pixels wide.
  font.SetCodeRange(32, 125);
  font.SetFixedWidth(true);
  CFrame image;
  image.Create(8 * 94, 10, 32);
  std::memset(image.GetPixelAddress(0, 0), 0xFF, static_cast<std::size_t>(8 * 94) * 10 * 4);
  CFrameLoadSteps steps;
  // A lone convert step without dithering brings the glyphs to 16 bits; no crop or encode step is
  // in the list.
  steps.InsertStep(new CConvertStep(16, false));
  font.SplitGlyphs(image, &steps);
}

// The chart takes 256 x 256 pixels of the 260 x 270 frame. The 4 columns to the right show whether
// drawing spills over, and the 14 rows below leave room for the 10-pixel text.
class FramePaletteChart : public testing::Test
{
protected:
  void SetUp() override
  {
    m_frame.Create(260, 270, 16);
    Fill16(m_frame, kBackground);
    GiveRampPalette(m_frame);
  }
  CFrame m_frame;
};

TEST_F(FramePaletteChart, EveryEntryIsASwatchAtItsPlace)
{
  // 256 is one past the last entry, so the swatches are drawn but none is chosen.
  m_frame.DrawPaletteChart(256, nullptr);
  struct SCase {
    int x, y, entry;
  };
  // The entry is x / 16 + 16 * (y / 16): (40, 37) lies in column 2 of row 2, which is entry 34.
  const SCase cases[] = {{0, 0, 0}, {15, 15, 0}, {16, 0, 1}, {255, 0, 15}, {0, 16, 16}, {40, 37, 34}, {255, 255, 255}};
  for (const SCase& c : cases) {
    EXPECT_EQ(Get16(m_frame, c.x, c.y), RampPixel(c.entry)) << c.x << "," << c.y;
  }
  EXPECT_EQ(Get16(m_frame, 256, 10), kBackground) << "nothing right of the chart";
  EXPECT_EQ(Get16(m_frame, 10, 256), kBackground) << "no outline and no text without a real index";
}

TEST_F(FramePaletteChart, ChosenEntryIsOutlinedAndDescribed)
{
  CFont font;
  MakeBlockFont(font);
  m_frame.DrawPaletteChart(17, &font);
  // Entry 17 lies at (16, 16); its outline runs from (15, 15) to (32, 32).
  const std::uint16_t white = PackRGB565(255, 255, 255);
  // 15 and 32 are the corners of the outline and 20 lies between them, so the loop samples all
  // four sides.
  for (const int along : {15, 20, 32}) {
    EXPECT_EQ(Get16(m_frame, along, 15), white) << along;
    EXPECT_EQ(Get16(m_frame, along, 32), white) << along;
    EXPECT_EQ(Get16(m_frame, 15, along), white) << along;
    EXPECT_EQ(Get16(m_frame, 32, along), white) << along;
  }
  EXPECT_EQ(Get16(m_frame, 20, 20), RampPixel(17)) << "the swatch itself stays";
  // "I:17, R:17, G:238, B:8": 22 cells of 8 pixels from (0, 256).
  EXPECT_NE(Get16(m_frame, 0, 260), kBackground);
  // The text is 22 * 8 = 176 pixels wide: column 175 is its last and column 176 must still be
  // background.
  EXPECT_NE(Get16(m_frame, 22 * 8 - 1, 260), kBackground);
  EXPECT_EQ(Get16(m_frame, 22 * 8, 260), kBackground);
}

TEST_F(FramePaletteChart, IndicesOutsideThePaletteMarkNothing)
{
  CFont font;
  MakeBlockFont(font);
  for (const int index : {-1, -300, 256, 100000}) {
    // The frame is shared by the rounds, so it is refilled to keep one round's drawing from hiding
    // the next one's result.
    Fill16(m_frame, kBackground);
    m_frame.DrawPaletteChart(index, &font);
    EXPECT_EQ(Get16(m_frame, 0, 260), kBackground) << index;
    EXPECT_EQ(Get16(m_frame, 0, 0), RampPixel(0)) << index;
  }
}

TEST(FramePaletteChartEightBit, SwatchesHoldTheEntryIndex)
{
  CFrame frame;
  frame.Create(256, 256, 8);
  GiveRampPalette(frame);
  frame.DrawPaletteChart(3, nullptr);
  EXPECT_EQ(*frame.GetPixelAddress(5, 0), 0);
  // Column 100 / 16 = 6 and row 200 / 16 = 12 give entry 198, stored as the index itself.
  EXPECT_EQ(*frame.GetPixelAddress(100, 200), 12 * 16 + 6);
  EXPECT_EQ(*frame.GetPixelAddress(255, 255), 255);
  // The outline around entry 3 takes the palette's own entry nearest to white.
  EXPECT_EQ(*frame.GetPixelAddress(47, 15), frame.GetPalette().FindNearest(255, 255, 255, 0, 256));
}

TEST(FramePaletteChartWithoutPalette, DrawsNothing)
{
  CFrame frame;
  frame.Create(64, 64, 16);
  Fill16(frame, kBackground);
  // Index 0 would be a valid choice, yet without a palette neither swatches nor an outline appear.
  frame.DrawPaletteChart(0, nullptr);
  EXPECT_EQ(Get16(frame, 0, 0), kBackground);
  EXPECT_EQ(Get16(frame, 63, 63), kBackground);
}

} // namespace
