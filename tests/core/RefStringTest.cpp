/*
 * Pins down a reference-counted string that copies its characters only when a shared block has to
 * change. Besides the text, the tests compare addresses, reference counts and capacities, because
 * equal text alone would not reveal a needless copy or a write into a block that another string
 * holds. Empty strings meet in one static block, which no operation may write. Many tests pass a
 * string its own text, since the source must stay readable until the result is built.
 */
#include "core/RefString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "core/Pool.h"

namespace
{

// Other strings in the process may hold the empty block too, so callers compare this count with an
// earlier reading and not with a fixed number.
int32_t EmptyReferences()
{
  return CRefString::GetEmptyBlock()->referenceCount;
}

// Compares addresses, not characters: a string with an empty text in a block of its own answers
// false.
bool IsSharedEmpty(const CRefString& s)
{
  return s.GetText() == CRefString::GetEmptyBlock()->Text();
}

// ---- Construction, sharing and the empty block

TEST(RefString, EmptyStringsShareTheStaticBlockAndCountIt)
{
  const int32_t before = EmptyReferences();
  EXPECT_GE(before, 1); // its own reference
  {
    CRefString a;
    CRefString b(nullptr);
    CRefString c("");
    // The default, null and empty-text constructors each take one reference to the static block.
    EXPECT_EQ(EmptyReferences(), before + 3);
    EXPECT_TRUE(a.SharesBlockWith(b));
    EXPECT_TRUE(a.SharesBlockWith(c));
    EXPECT_EQ(a.GetCapacity(), 0u);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetLength(), 0);
  }
  EXPECT_EQ(EmptyReferences(), before);
}

TEST(RefString, CopiesShareOneBlockUntilOneIsWritten)
{
  CRefString a("hello");
  CRefString b(a);
  EXPECT_TRUE(a.SharesBlockWith(b));
  EXPECT_EQ(a.GetReferenceCount(), 2);

  // The append needs a block that b alone holds, so b lets go of the shared one and the count seen
  // by a falls back to 1.
  b += " world";
  EXPECT_FALSE(a.SharesBlockWith(b));
  EXPECT_STREQ(a.GetText(), "hello");
  EXPECT_STREQ(b.GetText(), "hello world");
  EXPECT_EQ(a.GetReferenceCount(), 1);
  EXPECT_EQ(b.GetReferenceCount(), 1);
}

TEST(RefString, AChainOfAssignmentsNeverCopiesCharacters)
{
  CRefString a("text");
  CRefString b, c, d;
  d = c = b = a;
  // The assignments run from right to left and each adds a holder to the one block, which makes
  // four.
  EXPECT_EQ(a.GetReferenceCount(), 4);
  EXPECT_EQ(d.GetText(), a.GetText());
  const CRefString& same = a;
  a = same; // self-assignment changes nothing
  EXPECT_EQ(a.GetReferenceCount(), 4);
  // b and c already share this block, so the count stays as it is.
  b.Share(c);
  EXPECT_EQ(a.GetReferenceCount(), 4);
}

TEST(RefString, AssigningEmptyOrNullGivesTheEmptyBlock)
{
  CRefString s("abc");
  s = "";
  EXPECT_TRUE(IsSharedEmpty(s));
  s = "abc";
  s = static_cast<const char*>(nullptr);
  EXPECT_TRUE(IsSharedEmpty(s));
  s.AssignN("abc", 0);
  EXPECT_TRUE(IsSharedEmpty(s));
  // A null text counts as empty even with a count of 3; nothing is read through it.
  s.AssignN(nullptr, 3);
  EXPECT_TRUE(IsSharedEmpty(s));
}

TEST(RefString, AShorterTextIsWrittenInPlaceALongerOneGetsAnExactBlock)
{
  CRefString s("abcdef");
  const char* block = s.GetText();
  s = "xy";
  EXPECT_EQ(s.GetText(), block);
  // Writing the shorter text in place keeps the room for six characters, although only two are
  // used.
  EXPECT_EQ(s.GetCapacity(), 6u);
  EXPECT_STREQ(s.GetText(), "xy");

  s = "0123456789";
  EXPECT_EQ(s.GetCapacity(), 10u);
  EXPECT_STREQ(s.GetText(), "0123456789");
}

TEST(RefString, AssigningToASharedBlockLeavesTheOtherAlone)
{
  CRefString a("abcdef");
  CRefString b(a);
  b = "xy";
  EXPECT_STREQ(a.GetText(), "abcdef");
  EXPECT_STREQ(b.GetText(), "xy");
  // The shared block has room for "xy" but belongs to a as well, so b gets a new one of exactly
  // two characters.
  EXPECT_EQ(b.GetCapacity(), 2u);
}

TEST(RefString, AssignFromItsOwnText)
{
  CRefString s("prefix:value");
  // The source points seven characters into the string's own block, just after "prefix:", so it
  // must not be freed or overwritten before it is copied.
  s = s.GetText() + 7;
  EXPECT_STREQ(s.GetText(), "value");
  s.AssignN(s.GetText() + 1, 3);
  EXPECT_STREQ(s.GetText(), "alu");
}

TEST(RefString, ConcatenatingConstructor)
{
  // Takes the first three characters of one text and the first two of the other, and makes a block
  // for exactly 3 + 2 = 5.
  CRefString s("abcdef", 3, "xyz", 2);
  EXPECT_STREQ(s.GetText(), "abcxy");
  EXPECT_EQ(s.GetCapacity(), 5u);
  // A null part adds nothing, whatever count comes with it.
  CRefString empty(nullptr, 5, "", 0);
  EXPECT_TRUE(IsSharedEmpty(empty));
}

TEST(RefString, MovingLeavesTheSourceEmpty)
{
  CRefString a("moved");
  const char* text = a.GetText();
  CRefString b(std::move(a));
  // The same address shows that the block was handed over and not copied.
  EXPECT_EQ(b.GetText(), text);
  EXPECT_TRUE(IsSharedEmpty(a)); // NOLINT(bugprone-use-after-move): defined as empty
  a = std::move(b);
  EXPECT_EQ(a.GetText(), text);
  EXPECT_TRUE(b.IsEmpty()); // NOLINT(bugprone-use-after-move)
}

TEST(RefString, EmptyAndClear)
{
  CRefString s("abc");
  s.Clear();
  EXPECT_TRUE(IsSharedEmpty(s));
  const int32_t references = EmptyReferences();
  s.Clear(); // already empty: nothing
  EXPECT_EQ(EmptyReferences(), references);
  s.Empty();
  EXPECT_EQ(EmptyReferences(), references); // one reference let go, one taken
}

TEST(RefString, BlocksGoBackToThePool)
{
  // The pool class is found from a block size of 20 + 9 = 29 bytes, which belongs to the 32-byte
  // class. That pool is shared by the whole process, so only the change in its count is checked.
  const CFixedSizePool& pool = CSmallBlockAllocator::Get().GetClassForSize(20 + 9);
  const int32_t inUse = pool.GetInUse();
  {
    CRefString a("01234567890123456789");
    CRefString b(a);
    // Two strings hold the text, but only one block is in use.
    EXPECT_EQ(pool.GetInUse(), inUse + 1);
  }
  EXPECT_EQ(pool.GetInUse(), inUse);
}

// ---- Appending

TEST(RefString, AppendingGrowsToTheExactLength)
{
  CRefString s("abc");
  s.Append("de");
  // Each append that doesn't fit makes room for exactly the new length, with no spare: 3 + 2 = 5,
  // then 6, 8 and 11.
  EXPECT_EQ(s.GetCapacity(), 5u);
  s += 'x';
  EXPECT_EQ(s.GetCapacity(), 6u);
  s.AppendN("12345", 2);
  EXPECT_EQ(s.GetCapacity(), 8u);
  s.AppendRepeated('-', 3);
  EXPECT_EQ(s.GetCapacity(), 11u);
  EXPECT_STREQ(s.GetText(), "abcdex12---");
}

TEST(RefString, AppendingNothingChangesNothing)
{
  CRefString s("abc");
  const char* block = s.GetText();
  s.Append("");
  s += static_cast<const char*>(nullptr);
  s += CRefString();
  s.AppendN("xyz", 0);
  s.AppendRepeated('x', 0);
  // The unchanged address shows that an append of nothing does not even replace the block.
  EXPECT_EQ(s.GetText(), block);
  EXPECT_STREQ(s.GetText(), "abc");
}

TEST(RefString, AppendingIntoSpareCapacityKeepsTheBlock)
{
  CRefString s("abcdefgh");
  // The block keeps its room for eight characters, so the four of "abcd" fit without a new one.
  s = "ab";
  const char* block = s.GetText();
  s += "cd";
  EXPECT_EQ(s.GetText(), block);
  EXPECT_STREQ(s.GetText(), "abcd");
}

TEST(RefString, AppendingItself)
{
  CRefString s("abc");
  // The string has to grow while its old block is the source, so that block must live until its
  // characters are copied.
  s += s;
  EXPECT_STREQ(s.GetText(), "abcabc");
  s.Reserve(100);
  // With room for 100 the append happens in place, and the first copied character lands on the
  // terminator of its own source. The length has to be known before copying starts.
  s.Append(s.GetText());
  EXPECT_STREQ(s.GetText(), "abcabcabcabc");
  // The source is the last three of twelve characters, again inside the block being written.
  s.AppendN(s.GetText() + 9, 3);
  EXPECT_STREQ(s.GetText(), "abcabcabcabcabc");
}

TEST(RefString, AppendingToAnEmptyStringLeavesTheEmptyBlockAlone)
{
  CRefString s;
  s += "x";
  EXPECT_STREQ(s.GetText(), "x");
  // A character written into the static block would appear in all strings that are empty.
  EXPECT_STREQ(CRefString::GetEmptyBlock()->Text(), "");
}

// ---- Formatting

TEST(RefString, FormatKnownAnswer)
{
  CRefString s;
  s.Format("%s %02d", "abc", 7);
  EXPECT_STREQ(s.GetText(), "abc 07");
  s.AppendFormat("|%c|%u|%5.2f|%%", 'Z', 42u, 3.14159);
  EXPECT_STREQ(s.GetText(), "abc 07|Z|42| 3.14|%");
}

TEST(RefString, FormatOfLongOutputsNeverOverruns)
{
  CRefString s("x");
  s.Format("%f", 1e300); // far longer than any per-conversion estimate
  EXPECT_EQ(static_cast<size_t>(s.GetLength()), strlen(s.GetText()));
  // 1e300 has 301 digits before the point; the point and six decimals make 308.
  EXPECT_EQ(s.GetLength(), 308);
  EXPECT_EQ(std::string(s.GetText()).substr(0, 4), "1000");

  const std::string big(5000, 'q');
  s.Format("[%s]", big.c_str());
  EXPECT_EQ(s.GetLength(), 5002);
  // Long results also get an exact block: 5000 characters and two brackets.
  EXPECT_EQ(s.GetCapacity(), 5002u);
  s.AppendFormat("%s%s", big.c_str(), "!");
  // 5002 + 5000 + 1 = 10003, which puts the final '!' at index 10002.
  EXPECT_EQ(s.GetLength(), 10003);
  EXPECT_EQ(s.GetText()[10002], '!');
  s.AppendFormat("%300d", 1);
  EXPECT_EQ(s.GetLength(), 10303);
}

TEST(RefString, FormatMayUseItsOwnText)
{
  CRefString s("ab");
  // Both arguments point into the string that receives the result, so the old text must remain
  // intact until formatting is done.
  s.Format("%s-%s", s.GetText(), s.GetText());
  EXPECT_STREQ(s.GetText(), "ab-ab");
  s.AppendFormat("+%s", s.GetText());
  EXPECT_STREQ(s.GetText(), "ab-ab+ab-ab");

  const std::string big(1000, 'w');
  s = big.c_str();
  // Repeats the case with 1000 characters, so that long outputs are covered as well as short ones.
  s.AppendFormat("%s", s.GetText());
  EXPECT_EQ(s.GetLength(), 2000);
  EXPECT_EQ(std::string(s.GetText()), big + big);
}

TEST(RefString, FormatDoesNotChangeASharedCopy)
{
  CRefString a("shared");
  CRefString b(a);
  b.Format("%d", 12345);
  // The first format has already given b a block of its own, so this appends to "12345" and leaves
  // a alone.
  b.AppendFormat("%d", 6);
  EXPECT_STREQ(a.GetText(), "shared");
  EXPECT_STREQ(b.GetText(), "123456");
}

TEST(RefString, FormatIntoALargeEnoughUnsharedBlockKeepsIt)
{
  CRefString s("0123456789");
  const char* block = s.GetText();
  s.Format("%d", 42);
  // "42" fits into the room for ten characters and nobody shares the block, so it is written
  // there.
  EXPECT_EQ(s.GetText(), block);
  EXPECT_STREQ(s.GetText(), "42");
  // An empty result lets go of the block and returns to the static one, in spite of the spare
  // room.
  s.Format("%s", "");
  EXPECT_TRUE(IsSharedEmpty(s));
}

// ---- Paths

struct SPathCase {
  const char* folder;
  const char* name;
  // Null means no extension, and such a case is also run through SetPath.
  const char* extension;
  const char* expected;
};

class SetPathExtTest : public testing::TestWithParam<SPathCase>
{
};

TEST_P(SetPathExtTest, PutsOneSlashBetweenFolderAndName)
{
  const SPathCase& c = GetParam();
  // Starts from a filled string to show that the path replaces the old text and is not added to
  // it.
  CRefString s("old contents");
  s.SetPathExt(c.folder, c.name, c.extension);
  EXPECT_STREQ(s.GetText(), c.expected);
  if (!c.extension) {
    CRefString t;
    t.SetPath(c.folder, c.name);
    EXPECT_STREQ(t.GetText(), c.expected);
  }
}

// A slash is added unless the folder is null, empty or already ends in one. A trailing backslash
// does not count, so "x\" and "a" give "x\/a". An empty name still leaves the slash after the
// folder.
INSTANTIATE_TEST_SUITE_P(Cases, SetPathExtTest,
                         testing::Values(SPathCase{"", "a", nullptr, "a"}, SPathCase{"x/", "a", nullptr, "x/a"},
                                         SPathCase{"x", "a", nullptr, "x/a"}, SPathCase{nullptr, "a", nullptr, "a"},
                                         SPathCase{"x", "", nullptr, "x/"}, SPathCase{"x", nullptr, nullptr, "x/"},
                                         SPathCase{"", "", nullptr, ""}, SPathCase{"x\\", "a", nullptr, "x\\/a"},
                                         SPathCase{"Dialog", "Intro", ".VQX", "Dialog/Intro.VQX"},
                                         SPathCase{"", "Intro", ".VQX", "Intro.VQX"},
                                         SPathCase{"Cache/", "a", ".frm16", "Cache/a.frm16"}));

class SetPathSplitTest : public testing::TestWithParam<SPathCase>
{
};

// The name is cut at its last slash of either kind: the part before it becomes a sub-folder, and
// the part after it gets the dash in front.
TEST_P(SetPathSplitTest, PutsTheDerivedFileInTheSubFolderWithADash)
{
  const SPathCase& c = GetParam();
  CRefString s;
  s.SetPathSplit(c.folder, c.name, c.extension);
  EXPECT_STREQ(s.GetText(), c.expected);
}

// Only the last separator is replaced, so "a/b\c/Left" keeps its inner backslash. In "/Left" the
// part before the slash is empty and adds no second slash after "Cache".
INSTANTIATE_TEST_SUITE_P(Cases, SetPathSplitTest,
                         testing::Values(SPathCase{"Sequences", "Walk/Left", ".seq", "Sequences/Walk/-Left.seq"},
                                         SPathCase{"Sequences", "Left", ".seq", "Sequences/-Left.seq"},
                                         SPathCase{"Sequences/", "Walk\\Left", ".seq", "Sequences/Walk/-Left.seq"},
                                         SPathCase{"", "Walk/Left", ".seq", "Walk/-Left.seq"},
                                         SPathCase{"", "Left", ".seq", "-Left.seq"},
                                         SPathCase{"Cache", "a/b\\c/Left", "", "Cache/a/b\\c/-Left"},
                                         SPathCase{"Cache", "/Left", ".x", "Cache/-Left.x"}));

TEST(RefString, SetPathReusesALargeEnoughBlockAndAcceptsItsOwnText)
{
  CRefString s("a rather long text to make room");
  const char* block = s.GetText();
  s.SetPath("Data", "file.txt");
  EXPECT_EQ(s.GetText(), block);
  EXPECT_STREQ(s.GetText(), "Data/file.txt");

  s = "Data";
  // The folder is the string's own text, so it must survive until the new path is put together;
  // the next call does the same with the name.
  s.SetPath(s.GetText(), "Sounds");
  EXPECT_STREQ(s.GetText(), "Data/Sounds");
  s.SetPathExt("Root", s.GetText(), ".txt");
  EXPECT_STREQ(s.GetText(), "Root/Data/Sounds.txt");
}

TEST(RefString, SetPathGrowsToBothPartsPlusOne)
{
  CRefString s;
  s.SetPath("ab/", "cd");
  EXPECT_STREQ(s.GetText(), "ab/cd");
  // Room is made for 3 + 2 + 1 = 6 characters, always counting a slash, although "ab/" already
  // ends in one and the result has five.
  EXPECT_EQ(s.GetCapacity(), 6u);
}

TEST(RefString, AppendPathPart)
{
  CRefString s("Data");
  s.AppendPathPart("Sounds");
  EXPECT_STREQ(s.GetText(), "Data/Sounds");
  // A null part adds just the separating slash; the second call finds one at the end and adds
  // nothing.
  s.AppendPathPart(nullptr);
  EXPECT_STREQ(s.GetText(), "Data/Sounds/");
  s.AppendPathPart(nullptr);
  EXPECT_STREQ(s.GetText(), "Data/Sounds/");
  // Only the first five characters of the part are taken, which drops "XYZ".
  s.AppendPathPartN("a.wavXYZ", 5);
  EXPECT_STREQ(s.GetText(), "Data/Sounds/a.wav");

  CRefString empty;
  // An empty string gets no leading slash, so a relative path stays relative.
  empty.AppendPathPart("x");
  EXPECT_STREQ(empty.GetText(), "x");
  CRefString stillEmpty;
  stillEmpty.AppendPathPart(nullptr);
  EXPECT_TRUE(stillEmpty.IsEmpty());
}

struct SSplitCase {
  const char* path;
  const char* folder;
  const char* file;
};

class SplitPathTest : public testing::TestWithParam<SSplitCase>
{
};

TEST_P(SplitPathTest, SplitsAtTheLastSlashOfEitherKind)
{
  const SSplitCase& c = GetParam();
  // The old contents show that both outputs are set even when their part is empty.
  CRefString folder("stale"), file("stale");
  SplitPathText(c.path, folder, file);
  EXPECT_STREQ(folder.GetText(), c.folder);
  EXPECT_STREQ(file.GetText(), c.file);

  CRefString folder2, file2;
  SplitPath(CRefString(c.path), folder2, file2);
  EXPECT_STREQ(folder2.GetText(), c.folder);
  EXPECT_STREQ(file2.GetText(), c.file);
}

// The separator itself goes to neither output: "dir/" has an empty file and "/c.txt" an empty
// folder. Earlier separators stay as they are.
INSTANTIATE_TEST_SUITE_P(Cases, SplitPathTest,
                         testing::Values(SSplitCase{"a\\b/c.txt", "a\\b", "c.txt"}, SSplitCase{"c.txt", "", "c.txt"},
                                         SSplitCase{"a/b\\c.txt", "a/b", "c.txt"}, SSplitCase{"/c.txt", "", "c.txt"},
                                         SSplitCase{"\\c.txt", "", "c.txt"}, SSplitCase{"dir/", "dir", ""},
                                         SSplitCase{"", "", ""}));

TEST(RefString, SplitPathIntoItself)
{
  CRefString path("Data/Models/Tank.mdl");
  CRefString file;
  // The input is also the first output, so the file part must not be lost when the folder is
  // stored. The second call below does the same with the file output.
  SplitPath(path, path, file);
  EXPECT_STREQ(path.GetText(), "Data/Models");
  EXPECT_STREQ(file.GetText(), "Tank.mdl");

  CRefString folder;
  CRefString other("x/y");
  SplitPath(other, folder, other);
  EXPECT_STREQ(folder.GetText(), "x");
  EXPECT_STREQ(other.GetText(), "y");

  CRefString text("p/q");
  // The input is a bare pointer into the block of an output and holds no reference that would keep
  // that block alive.
  SplitPathText(text.GetText(), text, file);
  EXPECT_STREQ(text.GetText(), "p");
  EXPECT_STREQ(file.GetText(), "q");
}

// ---- Access and editing

TEST(RefString, MidAndRightCutTheirCounts)
{
  const CRefString s("abcdef");
  EXPECT_STREQ(s.Mid(2, 3).GetText(), "cde");
  // A count beyond the end is cut to what is left, here four characters.
  EXPECT_STREQ(s.Mid(2, 100).GetText(), "cdef");
  // A start at the end or past it gives an empty string.
  EXPECT_STREQ(s.Mid(6, 1).GetText(), "");
  EXPECT_STREQ(s.Mid(10, 1).GetText(), "");
  EXPECT_STREQ(s.Mid(0, 0).GetText(), "");
  EXPECT_STREQ(s.Right(2).GetText(), "ef");
  EXPECT_STREQ(s.Right(100).GetText(), "abcdef");
  EXPECT_STREQ(s.Right(0).GetText(), "");
  EXPECT_EQ(s.GetAt(1), 'b');
}

TEST(RefString, ReserveLeavesALargeEnoughSharedBlockShared)
{
  CRefString a("abcdef");
  CRefString b(a);
  // The block already has room for six characters, so Reserve does nothing and b stays shared.
  // Reserve alone is therefore no preparation for writing into the buffer.
  b.Reserve(4);
  EXPECT_TRUE(a.SharesBlockWith(b));
  b.Reserve(20);
  EXPECT_FALSE(a.SharesBlockWith(b));
  EXPECT_EQ(b.GetCapacity(), 20u);
  EXPECT_STREQ(b.GetText(), "abcdef");
}

TEST(RefString, EnsureCapacityAlwaysUnshares)
{
  CRefString a("abcdef");
  CRefString b(a);
  b.EnsureCapacity(8);
  EXPECT_FALSE(a.SharesBlockWith(b));
  EXPECT_EQ(b.GetCapacity(), 8u);
  EXPECT_STREQ(b.GetText(), "abcdef");

  CRefString c(a);
  c.EnsureCapacity(2); // never below the text's own length
  EXPECT_EQ(c.GetCapacity(), 6u);
  EXPECT_STREQ(c.GetText(), "abcdef");
  const char* block = c.GetText();
  // The block already has this room, so its address must not change.
  c.EnsureCapacity(6);
  EXPECT_EQ(c.GetText(), block);
}

TEST(RefString, GetWritableBufferKeepsTheLargerCapacity)
{
  CRefString s("abcdefghij");
  CRefString copy(s);
  // Asks for less room than there is, so the capacity stays at 10. The caller is going to write
  // through the pointer, so the block shared with copy has to be left first.
  char* buffer = s.GetWritableBuffer(4);
  EXPECT_EQ(s.GetCapacity(), 10u);
  EXPECT_FALSE(s.SharesBlockWith(copy));
  strcpy(buffer, "xyz");
  // The string can't see what was written through the pointer. Without an argument SetLength finds
  // the new length from the terminator that strcpy wrote.
  s.SetLength();
  EXPECT_STREQ(s.GetText(), "xyz");
  EXPECT_STREQ(copy.GetText(), "abcdefghij");

  buffer = s.GetWritableBuffer(30);
  EXPECT_EQ(s.GetCapacity(), 30u);
  memset(buffer, 'k', 30);
  // memset wrote no terminator, so the length has to be given and can't be measured.
  s.SetLength(30);
  EXPECT_EQ(s.GetLength(), 30);
  // Shortening ends the text after five characters, though the rest of the buffer still holds 'k'.
  s.SetLength(5);
  EXPECT_STREQ(s.GetText(), "kkkkk");
}

TEST(RefString, GetWritableBufferOfTheEmptyStringNeverWritesTheSharedBlock)
{
  CRefString s;
  // The empty block is static and shared, so even an empty string needs its own block before it
  // hands out a pointer for writing.
  char* buffer = s.GetWritableBuffer(3);
  EXPECT_NE(buffer, CRefString::GetEmptyBlock()->Text());
  strcpy(buffer, "abc");
  // A length of -1 makes it measure the text, as the call without an argument does.
  s.SetLength(-1);
  EXPECT_STREQ(s.GetText(), "abc");
  EXPECT_STREQ(CRefString::GetEmptyBlock()->Text(), "");
}

TEST(RefString, SetLengthNeverWritesPastTheBlockNorIntoASharedCopy)
{
  CRefString s("abc");
  // The block has room for three characters, so a length of 1000 must not move the end of the text
  // beyond them.
  s.SetLength(1000);
  EXPECT_STREQ(s.GetText(), "abc");
  CRefString copy(s);
  // Even shortening writes to the block, as the text has to end earlier, so s must stop sharing
  // with copy first.
  s.SetLength(1);
  EXPECT_STREQ(s.GetText(), "a");
  EXPECT_STREQ(copy.GetText(), "abc");
}

TEST(RefString, TrimUnsharesAndKeepsTheCapacity)
{
  CRefString a(" \t value \r\n");
  CRefString b(a);
  b.TrimRight();
  EXPECT_STREQ(b.GetText(), " \t value");
  // Trimming shortens the text but not the room: b's own block is as large as the one it left.
  EXPECT_EQ(b.GetCapacity(), a.GetCapacity());
  EXPECT_STREQ(a.GetText(), " \t value \r\n");
  b.TrimLeft();
  EXPECT_STREQ(b.GetText(), "value");

  CRefString blanks("   ");
  blanks.TrimRight();
  EXPECT_TRUE(blanks.IsEmpty());
  CRefString empty;
  empty.TrimLeft();
  empty.TrimRight();
  // With nothing to trim, the string stays on the static block and does not get one of its own.
  EXPECT_TRUE(IsSharedEmpty(empty));
}

// ---- Comparison

TEST(RefString, CaseSensitiveComparisonAnswersMinusOneZeroOrOne)
{
  const CRefString a("apple"), b("banana"), empty;
  EXPECT_EQ(a.Compare(b), -1);
  EXPECT_EQ(b.Compare(a), 1);
  EXPECT_EQ(a.Compare(CRefString("apple")), 0);
  EXPECT_EQ(empty.Compare(CRefString()), 0);
  EXPECT_EQ(empty.CompareText("a"), -1);
  // Null compares like an empty text: equal to the empty string and less than "apple".
  EXPECT_EQ(empty.CompareText(nullptr), 0);
  EXPECT_EQ(a.CompareText(nullptr), 1);
  EXPECT_EQ(CRefString("\xff").CompareText("a"), 1); // bytes compare unsigned
  // 'A' has a lower code than 'a', so upper case sorts first when case counts.
  EXPECT_EQ(CRefString("Apple").CompareText("apple"), -1);
  EXPECT_TRUE(a == "apple");
  EXPECT_FALSE(a == b);
}

TEST(RefString, CaseInsensitiveComparison)
{
  const CRefString a("Hello");
  EXPECT_EQ(a.CompareTextNoCase("hELLO"), 0);
  EXPECT_EQ(a.CompareNoCase(CRefString("HELLO")), 0);
  // Only the sign is checked here, unlike the exact -1 and 1 of the case-sensitive comparison.
  EXPECT_LT(a.CompareTextNoCase("help"), 0);
  // "HELL" is a beginning of "Hello" once case is ignored, and the longer text is the greater one.
  EXPECT_GT(a.CompareTextNoCase("HELL"), 0);
  EXPECT_LT(CRefString().CompareTextNoCase("a"), 0);
  EXPECT_EQ(CRefString().CompareTextNoCase(nullptr), 0);
  EXPECT_LT(CRefString("a_").CompareTextNoCase("A`"), 0); // folded to lower case first ('_' < '`')
}

} // namespace
