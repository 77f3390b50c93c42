// Captions centred by their capitals: the rows the font's "H" covers as it
// draws it, not the glyphs' whole height with the room for accents and
// descenders.

#include "graphics/CaptionPlacement.h"
#include "kit/graphics/CapitalFont.h"
#include "kit/graphics/ScreenDepthScope.h"

#include <gtest/gtest.h>

namespace
{

constexpr int kHeight = 16;

class CaptionPlacement : public testing::Test
{
protected:
  CScreenDepthScope m_screen{16};
};

TEST_F(CaptionPlacement, MeasuresTheRowsTheCapitalCovers)
{
  const CCapitalFont font(kHeight, 3, 11);
  EXPECT_EQ(CCaptionPlacement::GetCapitalTop(font), 3);
  EXPECT_EQ(CCaptionPlacement::GetCapitalHeight(font), 8);
}

TEST_F(CaptionPlacement, CentresTheCapitalsNotTheGlyphs)
{
  // The capitals' rows 3..10 of 16, as a font's with room for accents above
  // and more for descenders below: the glyphs' row 0 goes 3 rows above
  // where the capitals start.
  const CCapitalFont font(kHeight, 3, 11);
  const struct {
    int box;
    int top;
  } cases[] = {
      {28, 7}, // 10 spare rows above and below the 8 rows (centring the 16 rows would leave 9 and 11)
      {27, 6}, // the odd spare row goes below
      {8, -3}, // no spare row: the capitals fill the box
      {0, -7}, // a point: the capitals centred on it
      {5, -5}, // a box lower than the capitals: they stand out of it alike
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    const int top = CCaptionPlacement::GetCentredTop(font, c.box);
    EXPECT_EQ(top, c.top);
    const int above = top + 3;
    const int below = c.box - (above + 8);
    EXPECT_GE(below - above, 0);
    EXPECT_LE(below - above, 1);
  }
}

TEST_F(CaptionPlacement, ACapitalThatDrawsNothingCentresTheWholeHeight)
{
  const CCapitalFont font(kHeight, 5, 5);
  EXPECT_EQ(CCaptionPlacement::GetCapitalTop(font), 0);
  EXPECT_EQ(CCaptionPlacement::GetCapitalHeight(font), kHeight);
  EXPECT_EQ(CCaptionPlacement::GetCentredTop(font, 28), 6);
}

TEST_F(CaptionPlacement, AFontWithoutGlyphsCentresNothing)
{
  const CFont font;
  EXPECT_EQ(CCaptionPlacement::GetCapitalHeight(font), 0);
  EXPECT_EQ(CCaptionPlacement::GetCentredTop(font, 20), 10);
}

TEST_F(CaptionPlacement, AFontBuiltAgainIsMeasuredAgain)
{
  CCapitalFont font(kHeight, 3, 11);
  EXPECT_EQ(CCaptionPlacement::GetCapitalTop(font), 3);
  font.Build(kHeight, 4, 12);
  EXPECT_EQ(CCaptionPlacement::GetCapitalTop(font), 4);
  EXPECT_EQ(CCaptionPlacement::GetCapitalHeight(font), 8);
}

// The rows are kept between calls: glyphs moved within their frames (the
// font's offsets) must be measured again.
TEST_F(CaptionPlacement, GlyphsMovedAreMeasuredAgain)
{
  CCapitalFont font(kHeight, 3, 11);
  EXPECT_EQ(CCaptionPlacement::GetCapitalTop(font), 3);
  font.SetOffsetY(-2);
  EXPECT_EQ(CCaptionPlacement::GetCapitalTop(font), 5);
  EXPECT_EQ(CCaptionPlacement::GetCapitalHeight(font), 8);
  EXPECT_EQ(CCaptionPlacement::GetCentredTop(font, 28), 5);
}

} // namespace
