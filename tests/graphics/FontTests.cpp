/*
 * Checks how CFont cuts glyphs out of a strip image, measures text, breaks it into lines and draws
 * it into 16-bit frames. Helpers paint strips with known cell widths and split them through a step
 * that converts to 16 bits, so widths and pixel columns can be worked out by hand. The tests
 * compare the font's answers with those numbers, or look at which pixels of a zeroed frame have
 * become nonzero. Code range and width mode are set before SplitGlyphs, as the cutting depends on
 * both. The last tests go through files: cache files with altered bounds, and copies of the
 * project's strips.
 */
#include "core/ClassInfo.h"
#include "graphics/Font.h"
#include "graphics/FrameLoadSteps.h"
#include "kit/TestPaths.h"
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/RasterTestSupport.h"
#include "kit/graphics/ScreenDepthScope.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace RasterTest;

namespace
{

void SetAlpha32(CFrame& image, int x, int y, std::uint8_t alpha)
{
  // The coordinates must lie inside a 32-bit frame, as nothing is checked here. White keeps an
  // opaque pixel nonzero after conversion to 16 bits, which is what the drawing tests look for.
  std::uint8_t* p = image.GetPixelAddress(x, y);
  p[0] = p[1] = p[2] = 255;
  p[3] = alpha;
}

void ClearImage(CFrame& image, int width, int height)
{
  image.Create(width, height, 32);
  // One memset relies on the rows of a 32-bit frame following each other without padding, at 4
  // bytes a pixel.
  std::memset(image.GetPixelAddress(0, 0), 0, static_cast<std::size_t>(width) * height * 4);
}

// Glyphs converted to 16 bits so that they draw into 16-bit frames.
struct SSixteenBitSteps {
  SSixteenBitSteps() { steps.InsertStep(new CConvertStep(16, false)); }
  CFrameLoadSteps steps;
};

// A fixed-width font of 94 opaque glyphs, each cellWidth x height.
void MakeFixedFont(CFont& font, int cellWidth, int height, std::uint32_t last = 125)
{
  font.SetCodeRange(32, last);
  font.SetFixedWidth(true);
  // Both ends of the range are included, so the default gives 125 - 32 + 1 = 94 cells.
  const int count = static_cast<int>(last) - 32 + 1;
  CFrame image;
  ClearImage(image, cellWidth * count, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < cellWidth * count; ++x) {
      // Cells are opaque up to their edges, with no blank column between them. This lets a test
      // name the exact first and last column a string paints.
      SetAlpha32(image, x, y, 255);
    }
  }
  SSixteenBitSteps steps;
  font.SplitGlyphs(image, &steps.steps);
}

TEST(Font, ClassInfoAndProperties)
{
  const CClassInfo* info = CFont::GetStaticClassInfo();
  // Pins the schema number as well as the property names. The null result proves that a name is
  // absent, the others that it is present.
  EXPECT_FLOAT_EQ(info->GetVersion(), 30079.0f);
  EXPECT_EQ(info->FindProperty("Frames Per Second"), nullptr);
  EXPECT_NE(info->FindProperty("First ASCII"), nullptr);
  EXPECT_NE(info->FindProperty("Fixed Width"), nullptr);
  CFont font;
  // These are the defaults of a font without glyphs; the helpers below set the range and mode
  // themselves.
  EXPECT_EQ(font.GetFirstCode(), 32u);
  EXPECT_EQ(font.GetLastCode(), 125u);
  EXPECT_TRUE(font.IsFixedWidth());
}

TEST(Font, DefaultRangeGivesNinetyFourGlyphs)
{
  CFont font;
  MakeFixedFont(font, 6, 10);
  EXPECT_EQ(font.GetFrameCount(), 94u);
  EXPECT_EQ(font.GetCharWidth('A'), 6);
  EXPECT_EQ(font.GetCharWidth(126), 6); // drawn as glyph 0
  // A code below the range has no width, unlike one above it. That is why the newline adds nothing
  // to the text widths below.
  EXPECT_EQ(font.GetCharWidth(10), 0);
  // Five characters are counted, but only four have a width: 4 x 6 = 24.
  EXPECT_EQ(font.GetTextWidth("ab\ncd", 5), 24);
  EXPECT_EQ(font.GetTextWidth("ab\ncd", -1), 24) << "-1 measures the whole text";
  EXPECT_EQ(font.GetTextWidth("ab\ncd", 2), 12);
  EXPECT_EQ(font.GetTextWidth("ab", 9), 12) << "a count past the end stops at the end";
  // The lines measure 12, 18 and 6; the widest one is the answer.
  EXPECT_EQ(font.GetMaxLineWidth("ab\ncde\nf"), 18);
  // Three lines of 10 and two gaps of 2 make 34: the spacing lies between lines and is not added
  // after the last.
  EXPECT_EQ(font.GetTextHeight("one\ntwo\nthree", 2), 34);
  EXPECT_EQ(font.GetHeight(), 10);
}

TEST(Font, MissingGlyphsHaveNoWidth)
{
  CFont font;
  EXPECT_EQ(font.GetCharWidth('A'), 0);
  EXPECT_EQ(font.GetTextWidth("ABC", 3), 0);
  // Without glyphs the text is 0 wide, which is less than 10, so all three characters are taken.
  EXPECT_EQ(font.FitWords("ABC", 10), 3);
  CFrame frame;
  frame.Create(8, 8, 16);
  font.DrawString(&frame, 0, 0, "ABC"); // nothing to draw, nothing breaks
}

TEST(Font, FitWordsKnownAnswers)
{
  CFont font;
  MakeFixedFont(font, 6, 10);
  EXPECT_EQ(font.FitWords("abc def", 48), 7); // 24 + 18 = 42 < 48
  // 42 is not below 42, so "def" is left for the next line. The space after "abc" belongs to the
  // line it ends, which gives 4 and not 3.
  EXPECT_EQ(font.FitWords("abc def", 42), 4); // the line may not reach the width
  CRefString out;
  // "abc def " is 8 x 6 = 48, just below 49, and "ghi" does not fit any more. The callback
  // receives the taken text as pointer and length with out as its context, so the collected string
  // must equal the first 8 characters.
  EXPECT_EQ(font.FitWords("abc def ghi", 49, 0, &out,
                          [](CRefString& o, const char* p, int n) { o.AppendN(p, static_cast<std::size_t>(n)); }),
            8);
  EXPECT_STREQ(out.GetText(), "abc def ");
  EXPECT_EQ(font.FitWords("abc\ndef", 100), 4); // stops after a line end
  // Three characters take 18 and a fourth would take 24, past the 20 available.
  EXPECT_EQ(font.FitWords("abcdefgh", 20), 3);  // broken between characters
  EXPECT_EQ(font.FitWords("abcdefgh", 6), 0);   // not even one character
  // The width would take all 7 characters, as 42 < 100. The third argument of 5 would cut "def" in
  // two, so the result goes back to the end of the last whole word.
  EXPECT_EQ(font.FitWords("abc def", 100, 5), 4);
}

TEST(Font, WrappingStopsAtALineThatTakesNothing)
{
  CFont font;
  MakeFixedFont(font, 6, 10);
  // Each of "abc " and "def " is 24 wide, and one more word would pass 30, so the words stand on
  // three lines.
  EXPECT_EQ(font.CountWrappedLines("abc def ghi", 30), 3);
  // At width 6 not even one 6-wide character stays below the limit. A line that takes nothing ends
  // the count; without that rule the loop would not move on in the text.
  EXPECT_EQ(font.CountWrappedLines("ab xyzxyz", 6), 0);
  // "a " (12 < 13), "b ", then the word too wide is broken: "cc", "cc".
  EXPECT_EQ(font.CountWrappedLines("a b cccc", 13), 4);
  CFrame frame;
  frame.Create(64, 64, 16);
  // Here the spacing follows every line, the last included: 3 x (10 + 2) = 36. GetTextHeight would
  // give 34 for the same three lines.
  EXPECT_EQ(font.DrawWrapped(&frame, 0, 0, "abc def ghi", 30, 2), 36);
  // The same four lines as counted above, without spacing: 4 x 10 = 40.
  EXPECT_EQ(font.DrawWrapped(&frame, 0, 0, "a b cccc", 13, 0), 40);
  EXPECT_EQ(font.DrawWrapped(&frame, 0, 0, "ab xyzxyz", 6, 0), 0); // not one character fits
}

TEST(Font, CentredCellsAndJustification)
{
  CFont font;
  MakeFixedFont(font, 8, 10);
  CFrame frame;
  frame.Create(100, 12, 16);
  // The frame is cleared before each drawing, so a nonzero pixel can only come from the string
  // just drawn.
  Fill16(frame, 0);
  // The '0' gives the cell width, 8, for the four characters. Centred on 50 they cover 32 columns,
  // 34 to 65, and the checks look at both edges from inside and outside.
  font.DrawString(&frame, 50, 0, "1234", 1, '0');
  EXPECT_EQ(Get16(frame, 33, 5), 0);
  EXPECT_NE(Get16(frame, 34, 5), 0); // 8 x 4 / 2 = 16 left of x
  EXPECT_NE(Get16(frame, 65, 5), 0);
  EXPECT_EQ(Get16(frame, 66, 5), 0);
  Fill16(frame, 0);
  // Mode 2 ends the text at x: two glyphs cover columns 34 to 49 and column 50 stays empty.
  font.DrawString(&frame, 50, 0, "12", 2);
  EXPECT_NE(Get16(frame, 34, 5), 0);
  EXPECT_EQ(Get16(frame, 50, 5), 0);
  Fill16(frame, 0);
  font.DrawString(&frame, 10, 0, "A\nB"); // the newline draws nothing and does not advance
  // Starting at 10, two glyphs of 8 end at column 25. An advance for the newline would have
  // painted further right.
  EXPECT_NE(Get16(frame, 25, 5), 0);
  EXPECT_EQ(Get16(frame, 26, 5), 0);
  Fill16(frame, 0);
  // The sign takes a cell too: three characters cover columns 0 to 23.
  font.DrawNumber(&frame, 0, 0, -42);
  EXPECT_NE(Get16(frame, 23, 5), 0);
  EXPECT_EQ(Get16(frame, 24, 5), 0);
}

// Proportional glyph widths 1 + (i % 5): glyph i of code 32 + i.
void MakeProportionalFont(CFont& font, std::uint32_t last)
{
  font.SetCodeRange(32, last);
  font.SetFixedWidth(false);
  const int count = static_cast<int>(last) - 32 + 1;
  // Column 0 is kept for the baseline marker, so the glyphs start at column 1.
  int width = 1;
  for (int i = 0; i < count; ++i) {
    width += 1 + i % 5;
  }
  CFrame image;
  // One column more than the glyphs need leaves room for the closing marker. The ninth row, row 8,
  // holds the cut markers below the 8 glyph rows.
  ClearImage(image, width + 1, 9);
  // An opaque pixel in column 0 sets the marker row of the font, here 6.
  SetAlpha32(image, 0, 6, 255);
  int x = 1;
  for (int i = 0; i < count; ++i) {
    // A marker stands under the first column of a glyph and so ends the one before it. Glyph 0
    // needs none: it starts at column 1. Glyph 0 is 1 wide, so the first marker is at column 2.
    if (i > 0) {
      SetAlpha32(image, x, 8, 255);
    }
    for (int k = 0; k < 1 + i % 5; ++k) {
      for (int y = 0; y < 8; ++y) {
        SetAlpha32(image, x + k, y, 255);
      }
    }
    x += 1 + i % 5;
  }
  // The last glyph has no successor to end it, so a marker follows it in the extra column.
  SetAlpha32(image, x, 8, 255);
  SSixteenBitSteps steps;
  font.SplitGlyphs(image, &steps.steps);
}

int PaintedWidth(const CFrame& frame)
{
  // Counts from column 0 to the first empty pixel of row 3. The result is the glyph's width only
  // when one glyph was drawn at x = 0 into a cleared frame.
  int width = 0;
  while (width < frame.GetWidth() && Get16(frame, width, 3) != 0) {
    ++width;
  }
  return width;
}

TEST(Font, ShortRangeUpperCasesLowerCaseLetters)
{
  CFont upper;
  // The range ends at 90, 'Z', so lower-case letters have no glyph of their own and take the
  // capital's.
  MakeProportionalFont(upper, 90);
  EXPECT_EQ(upper.GetMarkerRow(), 6u);
  CFrame frame;
  frame.Create(40, 8, 16);
  Fill16(frame, 0);
  upper.DrawString(&frame, 0, 0, "a");
  EXPECT_EQ(PaintedWidth(frame), upper.GetCharWidth('A'));
  // Guards the comparison: 'A' is glyph 33 and 1 + 33 % 5 = 4 wide, while glyph 0 is 1 wide. With
  // equal widths the test could not tell which was drawn.
  EXPECT_NE(upper.GetCharWidth('A'), upper.GetCharWidth(' '));

  CFont full;
  MakeProportionalFont(full, 95);
  Fill16(frame, 0);
  full.DrawString(&frame, 0, 0, "a"); // 'a' is past 95: glyph 0, not 'A'
  EXPECT_EQ(PaintedWidth(frame), full.GetCharWidth(' '));
}

// A single-byte Turkish locale, where the C library upper-cases 'i' to the
// dotted capital (0xDD), made for the test in the given folder; false when
// the system cannot make it.
bool MakeTurkishLocale(const std::filesystem::path& folder)
{
  // The output folder carries the very name setlocale is asked for later, so LOCPATH only has to
  // point at its parent.
  const std::string command =
      "localedef -i tr_TR -f ISO-8859-9 '" + (folder / "tr_TR.ISO-8859-9").string() + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// The glyph a byte draws does not depend on the program's locale.
class FontUnderALocale : public CFileTest
{
protected:
  void TearDown() override
  {
    // Locale and environment belong to the whole process, so they are put back for the tests that
    // follow. This also runs when the test was skipped or an assertion ended it early.
    std::setlocale(LC_CTYPE, "C");
    unsetenv("LOCPATH");
    CFileTest::TearDown();
  }
};

TEST_F(FontUnderALocale, ShortRangeUpperCasesOnlyAsciiLetters)
{
  const std::filesystem::path folder = std::filesystem::current_path();
  if (!MakeTurkishLocale(folder)) {
    GTEST_SKIP() << "localedef cannot make a tr_TR.ISO-8859-9 locale here";
  }
  // LOCPATH has to be set before setlocale, which looks there for the locale by name.
  setenv("LOCPATH", folder.c_str(), 1);
  ASSERT_NE(std::setlocale(LC_CTYPE, "tr_TR.ISO-8859-9"), nullptr);
  ASSERT_NE(std::toupper('i'), 'I') << "the locale must upper-case 'i' otherwise";

  CFont upper;
  MakeProportionalFont(upper, 90);
  CFrame frame;
  frame.Create(40, 8, 16);
  Fill16(frame, 0);
  upper.DrawString(&frame, 0, 0, "i");
  // 'I' is glyph 41 and 2 wide, glyph 0 is 1 wide, so a fallback to glyph 0 would show.
  EXPECT_EQ(PaintedWidth(frame), upper.GetCharWidth('I'));
}

TEST(Font, ProportionalMarkersCutTheGlyphs)
{
  CFont font;
  font.SetCodeRange(65, 66);
  font.SetFixedWidth(false);
  CFrame image;
  ClearImage(image, 30, 6);
  // Only rows 0 to 4 are filled; row 5 stays transparent so that the two markers below are the
  // only opaque pixels in it.
  for (int x = 0; x < 30; ++x) {
    for (int y = 0; y < 5; ++y) {
      image.GetPixelAddress(x, y)[0] = static_cast<std::uint8_t>(x); // which column it came from
      image.GetPixelAddress(x, y)[3] = 255;
    }
  }
  SetAlpha32(image, 9, 5, 255);
  SetAlpha32(image, 20, 5, 255);
  // Without steps the glyphs stay 32 bits deep, so the column number stamped into their first byte
  // can be read back.
  font.SplitGlyphs(image, nullptr);
  ASSERT_EQ(font.GetFrameCount(), 2u);
  EXPECT_EQ(font.GetCharWidth('A'), 8);  // columns 1..8
  EXPECT_EQ(font.GetCharWidth('B'), 11); // columns 9..19
  EXPECT_EQ(font.GetFrame(0)->GetPixelAddress(0, 0)[0], 1);
  EXPECT_EQ(font.GetFrame(1)->GetPixelAddress(0, 0)[0], 9);
  EXPECT_EQ(font.GetFrame(1)->GetHeight(), 5); // the marker row is never part of a glyph
}

TEST(Font, CachedLayoutFollowsTheTextAndArguments)
{
  CFont font;
  MakeFixedFont(font, 6, 10);
  char text[] = "abc def ghi";
  EXPECT_EQ(font.GetCachedLayoutHeight(text, 30, 2, 0, 0, 0, 0, 0, 0), 3 * 10 + 2 * 2);
  // The widest line is "abc ", with its trailing space: 4 x 6 = 24.
  EXPECT_EQ(font.GetCachedLayoutWidth(text, 30, 2, 0, 0, 0, 0, 0, 0), 24);
  text[3] = '_'; // same pointer, new content: recomputed
  // "abc_def" is 42 wide and now has to be broken between characters: "abc_", "def ", "ghi", again
  // three lines.
  EXPECT_EQ(font.GetCachedLayoutHeight(text, 30, 2, 0, 0, 0, 0, 0, 0), 3 * 10 + 2 * 2);
  // 11 x 6 = 66 fits into 100, so there is one line and no gap.
  EXPECT_EQ(font.GetCachedLayoutHeight(text, 100, 2, 0, 0, 0, 0, 0, 0), 10);
  EXPECT_EQ(font.GetCachedLayoutWidth(text, 100, 0, 2, 5, 5, 0, 0, 0), 95);
  SFontBox box;
  CFrame frame;
  frame.Create(100, 100, 16);
  box.frame = &frame;
  box.text = "abc def\nghi";
  box.width = 30;
  // The newline ends the second line: "abc ", "def", "ghi". The call moves box.y down by the three
  // heights of 10.
  EXPECT_EQ(font.DrawWrappedBox(box), 3);
  EXPECT_EQ(box.y, 30);
}

class FontCache : public CFileTest
{
protected:
  // The depth decides the extension of cache files: LoadFile finds "Damaged" as Damaged.seq16.
  CScreenDepthScope m_screen{16};
};

// Heights and line positions come from the bounds a font's cache file stores:
// values that no glyph can give are refused where the file is read, so that
// what is computed from them cannot overflow.
TEST_F(FontCache, DamagedBoundsAreRefusedAndSoundOnesMeasureSafely)
{
  CFont source;
  MakeFixedFont(source, 6, 10);
  ASSERT_TRUE(WriteCacheFile(&source, "Cache/Fonts/Test.seq16"));
  const std::string good = ReadFile("Cache/Fonts/Test.seq16");
  const CRect& bounds = source.GetBounds();
  std::string pattern;
  // Builds the 16 bytes of the four sides, low byte first, to find where the file stores them
  // without knowing the layout around them. The order left, top, right, bottom matches the side
  // numbers in the table below.
  for (const std::int32_t side : {bounds.left, bounds.top, bounds.right, bounds.bottom}) {
    for (int i = 0; i < 4; ++i) {
      pattern += static_cast<char>(static_cast<std::uint32_t>(side) >> (8 * i));
    }
  }
  const std::size_t at = good.find(pattern);
  ASSERT_NE(at, std::string::npos);
  // Values from -32768 to 98302 load and their neighbours -32769 and 98303 do not. A few values
  // outside that range are accepted too, but by side: 999999 for top, 99999 for left, -999999 for
  // right and bottom. Left refuses 999999.
  struct {
    int side; // 0 left, 1 top, 2 right, 3 bottom
    std::int32_t value;
    bool loads;
  } cases[] = {
      {1, INT_MIN, false}, {1, -32769, false},  {1, -32768, true},  {1, 999999, true},  {1, 98303, false},
      {3, INT_MAX, false}, {3, 98303, false},   {3, 98302, true},   {3, -999999, true}, {3, -32769, false},
      {0, INT_MIN, false}, {0, 99999, true},    {0, 999999, false}, {2, -999999, true}, {2, INT_MAX, false},
      {1, INT_MAX, false}, {3, INT_MIN, false}, {0, -32768, true},  {2, 98302, true},   {2, 99999, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "side " << c.side << " = " << c.value);
    std::string damaged = good;
    for (int i = 0; i < 4; ++i) {
      // Side 3 overwrites the bytes at + 12 to at + 15. Each case starts from the good file, so a
      // single side differs.
      damaged[at + 4 * c.side + i] = static_cast<char>(static_cast<std::uint32_t>(c.value) >> (8 * i));
    }
    WriteFile("Cache/Fonts/Damaged.seq16", damaged);
    CFont font;
    ASSERT_EQ(font.LoadFile("Fonts", "Damaged"), c.loads);
    if (!c.loads) {
      EXPECT_EQ(font.GetFrameCount(), 0u);
      continue;
    }
    const int height = font.GetHeight();
    EXPECT_GE(height, 0);
    // The tallest accepted box reaches from -32768 to 98302.
    EXPECT_LE(height, 98302 + 32768);
    CFrame frame;
    frame.Create(60, 40, 16);
    EXPECT_EQ(font.DrawLines(&frame, 0, 0, "a\nb\nc", 1), 3);
    EXPECT_GE(font.DrawWrapped(&frame, 0, 0, "abc def ghi jkl", 30, 1), 0);
    int y = 0;
    // The call moves y down by reference; an overflow in the line positions could show here as a
    // negative value.
    font.DrawParagraph(&frame, 0, y, "abc def ghi jkl", 30, 1, 0, 0, 0, 0, 0, 0);
    EXPECT_GE(y, 0);
  }
}

TEST(Font, ProjectStripsLoad)
{
  // A copy of the data folder's fonts, so that nothing is written beside the sources.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavrel_font_test";
  // Clears what an interrupted run may have left, since the copy fails on files that already
  // exist.
  std::filesystem::remove_all(folder);
  std::filesystem::copy(std::filesystem::path(TAVREL_SOURCE_DIR) / "data" / "Fonts", folder,
                        std::filesystem::copy_options::recursive);
  for (const char* name : {"Small", "Large"}) {
    CFont font;
    SSixteenBitSteps steps;
    ASSERT_TRUE(font.LoadFromImage(folder.c_str(), name, &steps.steps)) << name;
    EXPECT_FALSE(font.IsFixedWidth());
    EXPECT_EQ(font.GetFrameCount(), 94u);
    EXPECT_GT(font.GetCharWidth('W'), font.GetCharWidth('i'));
    EXPECT_GT(font.GetHeight(), 8);
    CFrame frame;
    frame.Create(200, 40, 16);
    Fill16(frame, 0);
    font.DrawString(&frame, 2, 2, "Tavrel 1234");
    // Counts painted pixels against a low threshold, so the test shows that text appears without
    // fixing the shapes in the strips.
    int painted = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 200; ++x) {
        painted += Get16(frame, x, y) != 0 ? 1 : 0;
      }
    }
    EXPECT_GT(painted, 20) << name;
  }
  CFont missing;
  std::filesystem::create_directory(folder / "-Nowhere");
  // The folder gets a properties file but no strip image, so the load has to fail for want of the
  // image.
  std::filesystem::copy_file(folder / "-Small" / "Properties.txt", folder / "-Nowhere" / "Properties.txt");
  EXPECT_FALSE(missing.LoadFromImage(folder.c_str(), "Nowhere", nullptr));
  std::filesystem::remove_all(folder);
}

} // namespace
