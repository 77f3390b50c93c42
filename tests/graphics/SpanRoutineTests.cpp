/*
 * Checks the tables of span routines, which are indexed by the number of pixels to paint. The main
 * test calls each table for lengths 0 to 63 with random pixels and compares every result with a
 * per-pixel rule from BlendReference; the smaller tests pin known values. A table's number ties
 * together kSpanCases, the switch in CallEntry and the test range. Routines that use a level read
 * it from g_currentLevelRow, which must be set before they are called.
 */
#include "kit/graphics/BlendReference.h"

#include "graphics/Blitter.h"
#include "graphics/ColorTables.h"
#include "graphics/SpanRoutines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{

using BlendReference::Mmx;
using BlendReference::Plain;

// Put directly behind each span to reveal a routine that writes one pixel too many.
constexpr std::uint16_t kSentinel = 0xA5A5;

enum class EWeightSource { None, Alpha, Level, AlphaLevel };

// Describes a table well enough to predict its output: whether the source is one colour or a row
// of pixels, where the blend weight comes from, and whether groups of four follow the MMX rule.
struct SSpanCase {
  const char* name;
  bool fill;
  EWeightSource weight;
  bool mmx;
};

// A row's position is its table number. A new row needs a case with the same number in CallEntry
// and a wider range where the tests are instantiated.
const SSpanCase kSpanCases[] = {
    {"SpanFill", true, EWeightSource::None, false},
    {"SpanFillAlpha", true, EWeightSource::Alpha, false},
    {"SpanFillLevel", true, EWeightSource::Level, false},
    {"SpanFillAlphaLevel", true, EWeightSource::AlphaLevel, false},
    {"SpanFillAlphaMmx", true, EWeightSource::Alpha, true},
    {"SpanFillLevelMmx", true, EWeightSource::Level, true},
    {"SpanFillAlphaLevelMmx", true, EWeightSource::AlphaLevel, true},
    {"SpanCopy", false, EWeightSource::None, false},
    {"SpanCopyAlpha", false, EWeightSource::Alpha, false},
    {"SpanCopyLevel", false, EWeightSource::Level, false},
    {"SpanCopyAlphaLevel", false, EWeightSource::AlphaLevel, false},
    {"SpanCopyAlphaMmx", false, EWeightSource::Alpha, true},
    {"SpanCopyLevelMmx", false, EWeightSource::Level, true},
    {"SpanCopyAlphaLevelMmx", false, EWeightSource::AlphaLevel, true},
};

// Calls entry `count` of the table of a case.
void CallEntry(const SSpanCase& c, int tableIndex, std::uint16_t* dest, const std::uint8_t* source,
               std::uint32_t colour, const std::uint8_t* alpha, std::uint32_t count)
{
  // The count both selects the entry and is passed on. Fill tables take one alpha value for the
  // whole span, copy tables one per pixel.
  switch (tableIndex) {
  case 0:
    SpanFill[count](dest, colour, count);
    break;
  case 1:
    SpanFillAlpha[count](dest, colour, alpha[0], count);
    break;
  case 2:
    // The level is not an argument here; it comes from the row set beforehand in
    // g_currentLevelRow.
    SpanFillLevel[count](dest, colour, count);
    break;
  case 3:
    SpanFillAlphaLevel[count](dest, colour, alpha[0], count);
    break;
  case 4:
    SpanFillAlphaMmx[count](dest, colour, alpha[0], count);
    break;
  case 5:
    SpanFillLevelMmx[count](dest, colour, count);
    break;
  case 6:
    SpanFillAlphaLevelMmx[count](dest, colour, alpha[0], count);
    break;
  case 7:
    SpanCopy[count](dest, source, count);
    break;
  case 8:
    SpanCopyAlpha[count](dest, source, alpha, count);
    break;
  case 9:
    SpanCopyLevel[count](dest, source, count);
    break;
  case 10:
    SpanCopyAlphaLevel[count](dest, source, alpha, count);
    break;
  case 11:
    SpanCopyAlphaMmx[count](dest, source, alpha, count);
    break;
  case 12:
    SpanCopyLevelMmx[count](dest, source, count);
    break;
  case 13:
    SpanCopyAlphaLevelMmx[count](dest, source, alpha, count);
    break;
  }
  (void)c;
}

// What the table must paint into pixel i of a span of count pixels.
std::uint16_t Expected(const SSpanCase& c, std::uint16_t dest, std::uint16_t source, std::uint8_t alpha, int level,
                       std::uint32_t i, std::uint32_t count)
{
  if (c.weight == EWeightSource::None) {
    return source;
  }
  // Rounds the count down to a multiple of four: in a span of 7, pixels 0 to 3 follow the MMX rule
  // and 4 to 6 the plain one.
  const bool inGroup = c.mmx && i < (count & ~3u);
  int weight = 0;
  switch (c.weight) {
  case EWeightSource::Alpha:
    weight = alpha;
    break;
  case EWeightSource::Level:
    weight = level;
    break;
  // Only AlphaLevel gets here, as None has returned already. The two scalings can differ by one:
  // alpha 255 at level 128 gives 32640, which is 127 after the shift but 128 after dividing by
  // 255.
  default:
    // Only the copy table of the MMX form scales its groups by (a * level) >> 8.
    weight = (inGroup && !c.fill) ? (alpha * level) >> 8 : alpha * level / 255;
    break;
  }
  return inGroup ? Mmx(dest, source, weight) : Plain(dest, source, weight);
}

class SpanRoutineTest : public testing::TestWithParam<int>
{
};

TEST_P(SpanRoutineTest, EveryEntryMatchesThePerPixelRule)
{
  const int tableIndex = GetParam();
  const SSpanCase& c = kSpanCases[tableIndex];
  std::mt19937 random(1234 + tableIndex);
  for (int level : {0, 3, 4, 64, 128, 200, 252, 255}) {
    g_currentLevelRow = GetLevelScalingRow(level);
    // Length 0 is included and must write nothing, which the sentinel at index 0 then shows.
    for (std::uint32_t count = 0; count < 64; ++count) {
      // The extra element holds the sentinel, and it also keeps index 0 valid when the count is 0.
      std::vector<std::uint16_t> dest(count + 1), original(count + 1);
      std::vector<std::uint8_t> source(2 * count + 1), alpha(count + 1);
      for (std::uint32_t i = 0; i < count; ++i) {
        original[i] = static_cast<std::uint16_t>(random());
        const auto s = static_cast<std::uint16_t>(random());
        // Source pixels are passed as bytes, so they are copied in and out instead of being read
        // through a cast pointer.
        std::memcpy(&source[2 * i], &s, 2);
        alpha[i] = static_cast<std::uint8_t>(random());
      }
      alpha[count] = static_cast<std::uint8_t>(random());
      original[count] = kSentinel;
      // The blend reads the old pixels and overwrites them, so the originals are kept apart to
      // work out the expected result.
      dest = original;
      const std::uint32_t colour = random(); // upper bits must be ignored
      const std::uint32_t fillAlpha = (random() & 0xFFFFFF00u) | alpha[0];
      std::vector<std::uint8_t> alphaArgument = alpha;
      if (c.fill) {
        alphaArgument[0] = static_cast<std::uint8_t>(fillAlpha);
      }
      CallEntry(c, tableIndex, dest.data(), source.data(), colour, alphaArgument.data(), count);
      for (std::uint32_t i = 0; i < count; ++i) {
        std::uint16_t s;
        std::memcpy(&s, &source[2 * i], 2);
        // Only the low 16 bits of the colour count as the fill pixel.
        const std::uint16_t sourcePixel = c.fill ? static_cast<std::uint16_t>(colour) : s;
        const std::uint8_t a = c.fill ? alpha[0] : alpha[i];
        ASSERT_EQ(dest[i], Expected(c, original[i], sourcePixel, a, level, i, count))
            << c.name << " count " << count << " pixel " << i << " level " << level;
      }
      ASSERT_EQ(dest[count], kSentinel) << c.name << " wrote past its span of " << count;
    }
  }
}

// The end of the range is excluded, so this covers tables 0 to 13. The names become part of the
// test names and must stay unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(AllTables, SpanRoutineTest, testing::Range(0, 14),
                         [](const testing::TestParamInfo<int>& info) { return kSpanCases[info.param].name; });

TEST(SpanRoutines, KnownAnswersOfThePlainForm)
{
  g_currentLevelRow = GetLevelScalingRow(128);
  std::uint16_t p = 0x0000;
  SpanFillLevel[1](&p, 0xFFFF, 1);
  // Half of white rounds down in each channel: 31 * 128 / 256 is 15 and 63 * 128 / 256 is 31,
  // packed as 0x7BEF.
  EXPECT_EQ(p, 0x7BEF);
  p = 0x0000;
  SpanFillAlpha[1](&p, 0xFFFF, 255, 1);
  // Full alpha still falls one step short of white, as 255 / 256 of 31 and 63 round down to 30 and
  // 62.
  EXPECT_EQ(p, 0xF7DE);
  p = 0xFFFF;
  SpanFillAlpha[1](&p, 0x0000, 255, 1);
  // Going down, the same rounding helps: -31 * 255 / 256 is -30.9, rounded down to -31, so black
  // is reached.
  EXPECT_EQ(p, 0x0000);
  p = 0x0000;
  SpanFillAlpha[1](&p, 0xF800, 128, 1);
  EXPECT_EQ(p, 0x7800);
  p = 0x0000;
  SpanFillAlpha[1](&p, 0xFFFF, 4, 1);
  EXPECT_EQ(p, 0x0000);
}

TEST(SpanRoutines, KnownAnswersOfTheMmxForm)
{
  std::uint16_t four[4] = {0, 0, 0, 0};
  SpanFillAlphaMmx[4](four, 0xFFFF, 128, 4);
  // The group form gives 16, 32 and 16 here, one step above the plain form's 15, 31 and 15, and at
  // 255 it reaches full white.
  EXPECT_EQ(four[0], 0x8410);
  // The blend depends on what is already there, so each check starts again from black.
  std::fill(four, four + 4, 0);
  SpanFillAlphaMmx[4](four, 0xFFFF, 255, 4);
  EXPECT_EQ(four[3], 0xFFFF);
  std::fill(four, four + 4, 0);
  SpanFillAlphaMmx[4](four, 0xF800, 128, 4);
  EXPECT_EQ(four[1], 0x8000);
  std::fill(four, four + 4, 0);
  SpanFillAlphaMmx[4](four, 0xFFFF, 4, 4);
  // Weight 4 is just enough to raise green by one step, while red and blue stay at 0. The loop
  // below shows that weights 1 to 3 change nothing.
  EXPECT_EQ(four[2], 0x0020);
  for (int level = 1; level <= 3; ++level) {
    std::uint16_t pixels[4] = {0x1234, 0x1234, 0x1234, 0x1234};
    SpanFillAlphaMmx[4](pixels, 0xFFFF, static_cast<std::uint32_t>(level), 4);
    EXPECT_EQ(pixels[0], 0x1234) << level;
  }
}

TEST(SpanRoutines, AlphaLevelCopyOfTheMmxFormScalesItsGroupsByTheProduct)
{
  // Alpha 255 at level 255: the groups blend at 254, the rest at 255.
  g_currentLevelRow = GetLevelScalingRow(255);
  const std::uint16_t white = 0xFFFF;
  std::uint8_t source[10];
  for (int i = 0; i < 5; ++i) {
    std::memcpy(source + 2 * i, &white, 2);
  }
  const std::uint8_t alpha[5] = {255, 255, 255, 255, 255};
  std::uint16_t dest[5] = {0, 0, 0, 0, 0};
  // Five pixels make one group of four and one left over, so a single call goes through both
  // rules.
  SpanCopyAlphaLevelMmx[5](dest, source, alpha, 5);
  EXPECT_EQ(dest[0], Mmx(0, 0xFFFF, 254));
  EXPECT_EQ(dest[4], Plain(0, 0xFFFF, 255));
}

TEST(SpanRoutines, EntriesBeyondSixteenAreTheGeneralRoutine)
{
  // Beyond 16 the entries of a table are all the same routine, so the length must come from the
  // count argument. The first and the last table stand for the rest, compared by function address.
  CompleteSpanTables();
  for (int i = 17; i < 64; ++i) {
    EXPECT_EQ(SpanFill[i], SpanGeneral::kFill);
    EXPECT_EQ(SpanCopyAlphaLevelMmx[i], SpanGeneral::kCopyAlphaLevelMmx);
  }
}

} // namespace
