/*
 * Pins down the helpers for NUL-terminated text: skipping and trimming blanks, removing prefixes,
 * searching and comparing without case, hex conversion and memory size text. Trimming and two of
 * the comparisons are table driven, so a new case is one more row in the INSTANTIATE_TEST_SUITE_P
 * list that feeds the matching TEST_P body. The comparison bodies run each pair in both
 * directions, so a row also checks its mirror. Helpers that edit in place get writable arrays or
 * std::string buffers, because a string literal must not be modified.
 */
#include "core/StringUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace
{

TEST(StringUtil, IsBlankAcceptsOnlyTabSpaceCrLf)
{
  EXPECT_TRUE(IsBlank(""));
  EXPECT_TRUE(IsBlank(" \t\r\n "));
  // Null counts as blank, just like empty text, so callers need no null check of their own.
  EXPECT_TRUE(IsBlank(nullptr));
  EXPECT_FALSE(IsBlank("  x "));
  EXPECT_FALSE(IsBlank("\v")); // not one of the four
}

TEST(StringUtil, SkipBlanksStopsAtTheFirstOtherCharacterOrTheEnd)
{
  const char* text = " \t\r\nabc ";
  EXPECT_EQ(SkipBlanks(text), text + 4);
  // With nothing but blanks the result points at the terminating NUL, not at null, so it can still
  // be read.
  const char* blanks = "   ";
  EXPECT_EQ(SkipBlanks(blanks), blanks + 3);
  char writable[] = "  z";
  EXPECT_EQ(SkipBlanksMutable(writable), writable + 2);
}

struct STrimCase {
  const char* input;
  const char* left;
  const char* right;
  const char* both;
};

class TrimTest : public testing::TestWithParam<STrimCase>
{
};

TEST_P(TrimTest, RemovesBlanksFromTheRightSide)
{
  const STrimCase& c = GetParam();
  // The helpers get only a char pointer and can't change a string's size. The results are
  // therefore compared through c_str(), up to the first NUL; comparing whole std::string objects
  // would include leftover characters.
  std::string left = c.input, right = c.input, both = c.input;
  TrimLeftInPlace(left.data());
  TrimRightInPlace(right.data());
  TrimInPlace(both.data());
  EXPECT_STREQ(left.c_str(), c.left);
  EXPECT_STREQ(right.c_str(), c.right);
  EXPECT_STREQ(both.c_str(), c.both);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrimTest,
                         testing::Values(STrimCase{"", "", "", ""}, STrimCase{" \t\r\n", "", "", ""},
                                         STrimCase{"  a b  ", "a b  ", "  a b", "a b"},
                                         STrimCase{"abc", "abc", "abc", "abc"},
                                         STrimCase{"\r\nline\r\n", "line\r\n", "\r\nline", "line"}));

TEST(StringUtil, StripPrefixComparesWithoutCase)
{
  char path[] = "Data/Sounds/a.wav";
  // The rest of the text moves to the front of the same array, so path itself reads "Sounds/a.wav"
  // afterwards.
  StripPrefix(path, "data/");
  EXPECT_STREQ(path, "Sounds/a.wav");
  // The first seven characters match and the eighth differs ('a' against 'x'): a partial match
  // removes nothing.
  StripPrefix(path, "Sounds/x");
  EXPECT_STREQ(path, "Sounds/a.wav");
  char other[] = "Data/Sounds/a.wav";
  // "Sounds/" does occur, but at offset 5; only a match at the very start counts.
  StripPrefix(other, "Sounds/");
  EXPECT_STREQ(other, "Data/Sounds/a.wav");
  char shortText[] = "Da";
  StripPrefix(shortText, "Data/");
  EXPECT_STREQ(shortText, "Da");
  char whole[] = "abc";
  StripPrefix(whole, "ABC");
  EXPECT_STREQ(whole, "");
}

TEST(StringUtil, StartsWithNoCaseStopsAtTheEndOfEitherText)
{
  EXPECT_TRUE(StartsWithNoCase("Array Count=3", "array count="));
  EXPECT_TRUE(StartsWithNoCase("abc", ""));
  EXPECT_FALSE(StartsWithNoCase("ab", "abc"));
  EXPECT_FALSE(StartsWithNoCase("abd", "ABC"));
  // Null behaves as empty text: it starts with an empty prefix but not with "a".
  EXPECT_TRUE(StartsWithNoCase(nullptr, nullptr));
  EXPECT_FALSE(StartsWithNoCase(nullptr, "a"));
}

TEST(StringUtil, DuplicateStringMakesAnIndependentCopy)
{
  EXPECT_EQ(DuplicateString(nullptr), nullptr);
  const char* original = "copy me";
  // The caller owns the copy and releases it with delete[], which is what unique_ptr<char[]> does.
  std::unique_ptr<char[]> copy(DuplicateString(original));
  EXPECT_STREQ(copy.get(), original);
  EXPECT_NE(copy.get(), original);
}

TEST(StringUtil, FindNoCase)
{
  const char* text = "The Quick Brown Fox";
  EXPECT_EQ(FindNoCase(text, "quick"), text + 4);
  EXPECT_EQ(FindNoCase(text, "FOX"), text + 16);
  EXPECT_EQ(FindNoCase(text, "foxes"), nullptr);
  EXPECT_EQ(FindNoCase("", "a"), nullptr);
  // An empty text gives null even for an empty pattern, while a text with characters gives its own
  // start for one.
  EXPECT_EQ(FindNoCase("", ""), nullptr);
  EXPECT_EQ(FindNoCase(text, ""), text);
}

TEST(StringUtil, FindCharBoundedLooksOnlyAtTheFirstCharacters)
{
  const char* text = "abc=def";
  // The '=' sits at index 3. A limit of 7 reaches it; a limit of 3 covers indexes 0 to 2 and
  // misses it.
  EXPECT_EQ(FindCharBounded(text, 7, '='), text + 3);
  EXPECT_EQ(FindCharBounded(text, 3, '='), nullptr);
  EXPECT_EQ(FindCharBounded(text, 100, 'z'), nullptr); // stops at the NUL
  EXPECT_EQ(FindCharBounded(text, 0, 'a'), nullptr);
}

struct SCompareCase {
  const char* a;
  const char* b;
  bool equal;
};

class CompareTrimmedTest : public testing::TestWithParam<SCompareCase>
{
};

TEST_P(CompareTrimmedTest, TreatsBlankRunsAsOne)
{
  const SCompareCase& c = GetParam();
  EXPECT_EQ(CompareTrimmed(c.a, c.b) == 0, c.equal) << "'" << c.a << "' vs '" << c.b << "'";
  EXPECT_EQ(CompareTrimmed(c.b, c.a) == 0, c.equal) << "'" << c.b << "' vs '" << c.a << "'";
}

// Blanks at the ends vanish and a run in the middle counts as one, but one blank still differs
// from none: "HelloWorld" is not "Hello World".
INSTANTIATE_TEST_SUITE_P(Cases, CompareTrimmedTest,
                         testing::Values(SCompareCase{"  Hello   World ", "hello world", true},
                                         SCompareCase{"HelloWorld", "Hello World", false},
                                         SCompareCase{"", "   ", true}, SCompareCase{"a\t\r\nb", "A B", true},
                                         SCompareCase{"abc", "abd", false}, SCompareCase{"abc", "abc x", false},
                                         SCompareCase{"abc ", "abc", true}, SCompareCase{"", "x", false}));

TEST(StringUtil, CompareTrimmedNStopsAtTheGivenLengths)
{
  // The first 6 characters are "name" and two blanks, which are trimmed away. With 8 the '=' is
  // included and the texts differ.
  EXPECT_EQ(CompareTrimmedN("name  = 1", "NAME", 6, 4), 0);
  EXPECT_NE(CompareTrimmedN("name  = 1", "NAME", 8, 4), 0);
  EXPECT_EQ(CompareTrimmedN("ab", "ab", 100, 2), 0); // the NUL ends a text first
}

// The sign of a case-insensitive order, for a pair and its mirror.
struct SOrderCase {
  const char* a;
  const char* b;
  int sign;
};

// gtest finds this overload by argument-dependent lookup. PrintToString copes with the null
// pointers in the table, which streaming a const char* directly does not.
void PrintTo(const SOrderCase& c, std::ostream* out)
{
  *out << testing::PrintToString(c.a) << " vs " << testing::PrintToString(c.b);
}

class CompareNoCaseTest : public testing::TestWithParam<SOrderCase>
{
};

// Only the sign of a comparison result has a meaning, so it is reduced to -1, 0 or 1: 37 gives 1 -
// 0 = 1 and -5 gives 0 - 1 = -1.
int SignOf(int value)
{
  return (value > 0) - (value < 0);
}

TEST_P(CompareNoCaseTest, FoldsAsciiLettersToLowerCaseOnly)
{
  const SOrderCase& c = GetParam();
  EXPECT_EQ(SignOf(CompareNoCase(c.a, c.b)), c.sign);
  EXPECT_EQ(SignOf(CompareNoCase(c.b, c.a)), -c.sign);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompareNoCaseTest,
                         testing::Values(SOrderCase{"Transparent Mask", "transparent MASK", 0}, SOrderCase{"", "", 0},
                                         SOrderCase{nullptr, "", 0}, SOrderCase{nullptr, "a", -1},
                                         SOrderCase{"abc", "ABD", -1}, SOrderCase{"ab", "ABC", -1},
                                         // Letters fold to lower case: '_' (0x5F) sorts before 'a' and after 'Z'.
                                         SOrderCase{"_", "A", -1}, SOrderCase{"[", "a", -1},
                                         // Other bytes are compared as they are, as unsigned values.
                                         SOrderCase{"\xC4", "\xE4", -1}, SOrderCase{"z", "\xE4", -1}));

TEST(StringUtil, CompareNoCaseNLooksAtTheFirstCharactersOnly)
{
  EXPECT_EQ(CompareNoCaseN("Data/Maps", "DATA/Sounds", 5), 0);
  // The sixth characters are the first to differ, 'm' against 's' after folding, so the result is
  // negative.
  EXPECT_LT(CompareNoCaseN("Data/Maps", "DATA/Sounds", 6), 0);
  EXPECT_EQ(CompareNoCaseN("ab", "AB", 100), 0); // the NUL ends both first
  EXPECT_GT(CompareNoCaseN("abc", "AB", 100), 0);
  EXPECT_EQ(CompareNoCaseN("x", "y", 0), 0);
}

TEST(StringUtil, EqualsNoCaseComparesEveryCharacterOfBothViews)
{
  using namespace std::string_view_literals;
  EXPECT_TRUE(EqualsNoCase("Video"sv, "VIDEO"sv));
  EXPECT_TRUE(EqualsNoCase(""sv, ""sv));
  EXPECT_FALSE(EqualsNoCase("Video"sv, "Videos"sv));
  // The sv suffix keeps the embedded NUL, so the views are three characters long and the
  // difference lies behind the NUL.
  EXPECT_FALSE(EqualsNoCase("a\0b"sv, "A\0c"sv)); // a NUL does not end a view
  EXPECT_TRUE(EqualsNoCase("a\0B"sv, "A\0b"sv));
  EXPECT_FALSE(EqualsNoCase("\xC4"sv, "\xE4"sv));
}

TEST(StringUtil, HexEncodeAndDecode)
{
  const unsigned char bytes[] = {0x0A, 0xFF};
  // Two digits for each byte and the terminating NUL: 2 * 2 + 1 = 5.
  char hex[5];
  HexEncode(hex, bytes, 2);
  EXPECT_STREQ(hex, "0AFF");

  unsigned char decoded[2] = {};
  EXPECT_EQ(HexDecode(decoded, "0aff", sizeof decoded), 2u);
  EXPECT_EQ(decoded[0], 0x0A);
  EXPECT_EQ(decoded[1], 0xFF);

  EXPECT_EQ(HexDecode(decoded, "0AFF", sizeof decoded), 2u);
  EXPECT_EQ(decoded[1], 0xFF);
}

TEST(StringUtil, HexDecodeNeverWritesMoreThanAllowed)
{
  // The last byte is a guard: five bytes of input with a limit of 3 must leave 0x77 alone.
  unsigned char out[4] = {0, 0, 0, 0x77};
  EXPECT_EQ(HexDecode(out, "0102030405", 3), 3u);
  EXPECT_EQ(out[2], 3);
  EXPECT_EQ(out[3], 0x77);
  EXPECT_EQ(HexDecode(out, "123", 4), 1u); // an odd digit is ignored
  EXPECT_EQ(out[0], 0x12);
  EXPECT_EQ(HexDecode(out, "zz", 4), 1u); // meaningless but harmless
}

TEST(StringUtil, HexRoundTripsEveryByte)
{
  unsigned char bytes[256];
  for (int i = 0; i < 256; ++i) {
    bytes[i] = static_cast<unsigned char>(i);
  }
  char hex[513];
  HexEncode(hex, bytes, 256);
  unsigned char back[256];
  ASSERT_EQ(HexDecode(back, hex, 256), 256u);
  EXPECT_EQ(memcmp(bytes, back, 256), 0);
}

TEST(StringUtil, FormatMemorySizeKnownAnswers)
{
  struct SCase {
    uint64_t bytes;
    const char* text;
  };
  // Amounts below 1024 are printed as bytes. From there one decimal is shown until the amount
  // reaches 99 units: 101375 / 1024 = 98.999 gives "99.0 KB", while 101376 is exactly 99 * 1024
  // and gives "99 KB". Whole numbers are cut, not rounded: 200000000 / 1048576 = 190.7 gives "190
  // MB". MB is the largest unit, so even 5 * 2^40 bytes stay in MB.
  for (const SCase& c : {SCase{0, "0 bytes"}, SCase{1023, "1023 bytes"}, SCase{1024, "1.0 KB"}, SCase{1536, "1.5 KB"},
                         SCase{101375, "99.0 KB"}, SCase{101376, "99 KB"}, SCase{200000, "195 KB"},
                         SCase{1048576, "1.0 MB"}, SCase{3145728, "3.0 MB"}, SCase{103809024, "99 MB"},
                         SCase{200000000, "190 MB"}, SCase{uint64_t(5) << 40, "5242880 MB"}}) {
    EXPECT_STREQ(FormatMemorySize(c.bytes), c.text) << c.bytes;
  }
}

} // namespace
