#include "core/NumberText.h"
#include "core/ScalarProperties.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

template <class T> uint64_t BitsOf(T value)
{
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  return bits;
}

std::string Format(const char* format, double value)
{
  char text[512];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Every float and double the writer can be handed at the edges of their ranges.
std::vector<double> EdgeValues()
{
  return {0.0,      -0.0,       1.0,          -1.0,        0.25,    -0.1,     1.0 / 3.0, 123456.789,   FLT_MAX,
          -FLT_MAX, FLT_MIN,    FLT_TRUE_MIN, FLT_EPSILON, DBL_MAX, -DBL_MAX, DBL_MIN,   DBL_TRUE_MIN, 1e30,
          -1e-30,   16777217.0, 0.1f,         639.5,       -0.25,   HUGE_VAL, -HUGE_VAL};
}

// The writer's float forms ("%g" for single values, "%f" for points) and the
// shortest exact form read back to the bits the C library gives, with the same end.
TEST(NumberText, DoublesTheWriterProducesReadToTheLibrarysBits)
{
  for (const double value : EdgeValues()) {
    for (const char* format : {"%g", "%f", "%.17g", "%e", "%a"}) {
      const std::string text = Format(format, value) + ",7";
      char* expectedEnd = nullptr;
      char* end = nullptr;
      const double expected = std::strtod(text.c_str(), &expectedEnd);
      const double read = ReadDoubleText(text.c_str(), &end);
      EXPECT_EQ(BitsOf(read), BitsOf(expected)) << text;
      EXPECT_EQ(end, expectedEnd) << text;
      const float expectedFloat =
          expected > FLT_MAX ? HUGE_VALF : (expected < -FLT_MAX ? -HUGE_VALF : static_cast<float>(expected));
      EXPECT_EQ(BitsOf(ParseFloatText(text.c_str())), BitsOf(expectedFloat)) << text;
    }
  }
}

// Forms the writer never produces read exactly as the C library reads them:
// blanks, signs, hexadecimal, octal, out of range, damage.
const char* const kOddTexts[] = {"",
                                 " 12",
                                 "\t-3.5",
                                 "+5",
                                 "+-5",
                                 "-",
                                 "-x",
                                 ".5",
                                 "5.",
                                 "1e",
                                 "1e+",
                                 "0x1p3",
                                 "-0x1.8p1",
                                 "0x",
                                 "0xG",
                                 "0X1f",
                                 "010",
                                 "1e400",
                                 "-1e400",
                                 "1e-400",
                                 "1e-310",
                                 "inf",
                                 "-Infinity",
                                 "nan",
                                 "nan(123)",
                                 "9223372036854775807",
                                 "9223372036854775808",
                                 "-9223372036854775808",
                                 "-9223372036854775809",
                                 "18446744073709551615",
                                 "18446744073709551616",
                                 "0xFFFFFFFFFFFFFFFF",
                                 "0x10000000000000000",
                                 "00000000000000000000000000000042",
                                 "12abc",
                                 "abc",
                                 "0x0000002A (CUnit)"};

// The signed decimal and the unsigned any-base readers give the value and the
// end strtoll (base 10) and strtoull (base 0) give; answers strtoll's value.
long long ExpectIntegerReadersMatchTheCLibrary(const char* text)
{
  char* expectedEnd = nullptr;
  char* end = nullptr;
  const long long expectedLong = std::strtoll(text, &expectedEnd, 10);
  EXPECT_EQ(ReadLongLongText(text, &end), expectedLong) << text;
  EXPECT_EQ(end, expectedEnd) << text;
  const unsigned long long expectedUnsigned = std::strtoull(text, &expectedEnd, 0);
  EXPECT_EQ(ReadUnsignedAnyBaseText(text, &end), expectedUnsigned) << text;
  EXPECT_EQ(end, expectedEnd) << text;
  return expectedLong;
}

TEST(NumberText, OddTextsReadAsTheCLibraryReadsThem)
{
  for (const char* text : kOddTexts) {
    char* expectedEnd = nullptr;
    char* end = nullptr;
    const double expectedDouble = std::strtod(text, &expectedEnd);
    EXPECT_EQ(BitsOf(ReadDoubleText(text, &end)), BitsOf(expectedDouble)) << text;
    EXPECT_EQ(end, expectedEnd) << text;
    ExpectIntegerReadersMatchTheCLibrary(text);
  }
}

// Integers at their limits, written as the writer writes them, read back whole;
// IDs as "0x%08X".
TEST(NumberText, IntegersAndIdsAtTheirLimitsReadBack)
{
  for (const long long value : {0LL, 1LL, -1LL, static_cast<long long>(INT32_MIN), static_cast<long long>(INT32_MAX),
                                static_cast<long long>(UINT32_MAX), LLONG_MIN, LLONG_MAX}) {
    const std::string text = std::to_string(value);
    char* end = nullptr;
    EXPECT_EQ(ReadLongLongText(text.c_str(), &end), value) << text;
    EXPECT_EQ(end, text.c_str() + text.size()) << text;
  }
  for (const uint32_t id : {0u, 1u, 42u, 0xFEEDFACEu, UINT32_MAX}) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", id);
    char* end = nullptr;
    EXPECT_EQ(ReadUnsignedAnyBaseText(text, &end), id) << text;
    EXPECT_EQ(end, text + 10) << text;
  }
}

struct SSaturation {
  const char* text;
  int32_t asInt;
  uint32_t asUnsigned;
  float asFloat;
};

// Out-of-range values saturate as they always have.
const SSaturation kSaturation[] = {
    {"2147483647", INT32_MAX, 2147483647u, 2147483648.0f},
    {"2147483648", INT32_MAX, 2147483648u, 2147483648.0f},
    {"-2147483649", INT32_MIN, 2147483648u, -2147483648.0f},
    {"99999999999999999999", INT32_MAX, UINT32_MAX, 1e20f},
    {"-99999999999999999999", INT32_MIN, 2147483648u, -1e20f},
    {"4294967296", INT32_MAX, UINT32_MAX, 4294967296.0f},
    {"1e39", 1, 1u, HUGE_VALF},
    {"-1e39", -1, static_cast<uint32_t>(-1), -HUGE_VALF},
    {"1e-50", 1, 1u, 0.0f},
};

TEST(NumberText, OutOfRangeValuesSaturateAsBefore)
{
  for (const SSaturation& row : kSaturation) {
    EXPECT_EQ(ParseIntText(row.text), row.asInt) << row.text;
    EXPECT_EQ(ParseUnsignedText(row.text), row.asUnsigned) << row.text;
    EXPECT_EQ(BitsOf(ParseFloatText(row.text)), BitsOf(row.asFloat)) << row.text;
  }
}

// Integers around the lengths where the short forms hand over to the longer
// path (18 decimal digits, 15 hexadecimal ones), with signs, letter cases and
// what follows the digits: values and ends as the C library gives them.
const char* const kDigitRunTexts[] = {"0",
                                      "-0",
                                      "7,",
                                      "-42 (x)",
                                      "12345678901234567",
                                      "123456789012345678",
                                      "1234567890123456789",
                                      "-999999999999999999",
                                      "-9999999999999999999",
                                      "999999999999999999x",
                                      "0x7",
                                      "0xabcDEF",
                                      "0x0000002A (CUnit)",
                                      "0x123456789ABCDEF",
                                      "0x123456789ABCDEF0",
                                      "0xFFFFFFFFFFFFFFFFF",
                                      "0x00000000000000000001",
                                      "0x1g",
                                      "0x12,0x34"};

TEST(NumberText, DigitRunsOfEveryLengthReadAsTheCLibraryReadsThem)
{
  for (const char* text : kDigitRunTexts) {
    const long long expectedLong = ExpectIntegerReadersMatchTheCLibrary(text);
    EXPECT_EQ(ReadLongLongText(text, nullptr), expectedLong) << text;
  }
}

// Every int the writer writes ("%d") and every ID ("0x%08X") reads back to the
// same value, across the whole range in large strides.
TEST(NumberText, WrittenIntegersAndIdsReadBackToTheSameValue)
{
  for (int64_t value = INT32_MIN; value <= INT32_MAX; value += 999983) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    EXPECT_EQ(ReadLongLongText(text, nullptr), value) << text;
    std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(value));
    EXPECT_EQ(ReadUnsignedAnyBaseText(text, nullptr), static_cast<uint32_t>(value)) << text;
  }
}

} // namespace
