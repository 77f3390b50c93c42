// The clock of play times: the seconds it shows for a time, and its pairs of
// digits in fixed cells of the widest of '5', '2' and '0'.

#include "ui/DrawClockTime.h"

#include "graphics/Color.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{

// Glyphs told apart by a bar at the left and a dot placed by the code; the
// digits 5 wide, '0' as wide as asked, ':' 2 wide.
class CClockFont : public CFont
{
public:
  explicit CClockFont(int zeroWidth)
  {
    const CColor white(255, 255, 255, 255);
    for (unsigned code = GetFirstCode(); code <= GetLastCode(); ++code) {
      int width = code >= '1' && code <= '9' ? 5 : 4;
      width = code == '0' ? zeroWidth : code == ':' ? 2 : width;
      auto* glyph = new CFrame;
      glyph->Create(width, kHeight, 16);
      glyph->Clear();
      glyph->FillRect(CRect(0, 1, 1, kHeight - 1), &white);
      glyph->PutPixel(1 + static_cast<int>(code % static_cast<unsigned>(width - 1)),
                      1 + static_cast<int>(code % (kHeight - 2)), &white);
      AddFrame(glyph);
    }
  }
  static constexpr int kHeight = 9;
};

std::vector<std::uint32_t> Pixels(CFrame& frame)
{
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < frame.GetHeight(); ++y) {
    for (int x = 0; x < frame.GetWidth(); ++x) {
      pixels.push_back(frame.GetPixelIndex(x, y));
    }
  }
  return pixels;
}

CFrame& BlankFrame(CFrame& frame)
{
  frame.Create(120, 16, 16);
  frame.Clear();
  return frame;
}

TEST(DrawClockTime, ShowsTheTruncatedSecondsAndWrapsAboveADay)
{
  struct SCase {
    float seconds;
    long long shown;
  };
  const SCase cases[] = {
      {0.0f, 0},       {59.9f, 59},
      {3725.0f, 3725}, {86400.0f, 86400},
      {86401.0f, 1},   {172800.0f, 86400},
      {172801.0f, 1},  {-1.0f, 0},
      {-0.5f, 0},      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(ClockSeconds(c.seconds), c.shown);
  }
  for (const float huge : {1.0e30f, std::numeric_limits<float>::infinity()}) {
    const long long shown = ClockSeconds(huge);
    EXPECT_GE(shown, 1);
    EXPECT_LE(shown, 86400);
  }
}

// With digits of one width, the cells are the digits themselves: the clock
// is the text "01:02:05" drawn as it stands.
TEST(DrawClockTime, WithDigitsOfOneWidthDrawsTheTimeAsItsText)
{
  const CClockFont font(5);
  CFrame clock;
  DrawClockTime(&BlankFrame(clock), &font, 10, 3, 3725.0f);
  CFrame text;
  font.DrawString(&BlankFrame(text), 10, 3, "01:02:05");
  EXPECT_EQ(Pixels(clock), Pixels(text));
  EXPECT_NE(Pixels(clock), Pixels(BlankFrame(text))) << "something is drawn";
}

// A '0' wider than '5' and '2' sets the cells: each pair starts one cell and
// one ':' after the one before, its glyphs in cells of the '0'.
TEST(DrawClockTime, TheWidestOfFiveTwoAndZeroSetsTheCells)
{
  const CClockFont font(7);
  const int cell = 14;
  const int colon = 2;
  CFrame clock;
  DrawClockTime(&BlankFrame(clock), &font, 10, 3, 3725.0f);
  CFrame expected;
  BlankFrame(expected);
  const char* pairs[] = {"01", "02", "05"};
  for (int i = 0; i < 3; ++i) {
    font.DrawString(&expected, 10 + i * (cell + colon), 3, pairs[i], 0, '0');
    if (i < 2) {
      font.DrawString(&expected, 10 + i * (cell + colon) + cell, 3, ":");
    }
  }
  EXPECT_EQ(Pixels(clock), Pixels(expected));
}

TEST(DrawClockTime, DrawsNothingWithoutAFontOrATarget)
{
  CFrame frame;
  DrawClockTime(&BlankFrame(frame), nullptr, 0, 0, 10.0f);
  const CClockFont font(5);
  DrawClockTime(nullptr, &font, 0, 0, 10.0f);
  CFrame blank;
  EXPECT_EQ(Pixels(frame), Pixels(BlankFrame(blank)));
}

} // namespace
