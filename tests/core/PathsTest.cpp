/*
 * Checks the path helpers in two groups. The text tests work on caller-supplied buffers and touch
 * no disk, while the DiskQueries tests create real files through their fixture and use paths
 * relative to the current folder. Helpers that build a path report by their result whether it
 * fitted, so the tests assert that result before they compare the buffer. A last test checks the
 * packing of a time into DOS date and time words.
 */
#include "core/Paths.h"
#include "core/FileHandle.h"
#include "kit/core/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

TEST(PathTexts, JoinAndAppend)
{
  char buffer[256];
  struct SCase {
    const char* folder;
    const char* name;
    const char* joined;
  };
  // A slash is put in only when the folder is not empty and does not already end in either kind of
  // separator.
  for (const SCase& c : {SCase{"", "a.txt", "a.txt"}, SCase{"Data", "a.txt", "Data/a.txt"},
                         SCase{"Data/", "a.txt", "Data/a.txt"}, SCase{"Data\\", "a.txt", "Data\\a.txt"}}) {
    ASSERT_TRUE(JoinPath(buffer, sizeof(buffer), c.folder, c.name));
    EXPECT_STREQ(buffer, c.joined);
  }
  ASSERT_TRUE(JoinPathExt2(buffer, sizeof(buffer), "A", "b", ".x", "16"));
  EXPECT_STREQ(buffer, "A/b.x16");
  std::strcpy(buffer, "Temp");
  ASSERT_TRUE(AppendPathBackslash(buffer, sizeof(buffer), "RemoveSw.exe"));
  EXPECT_STREQ(buffer, "Temp\\RemoveSw.exe");
}

TEST(PathTexts, ResultsThatDoNotFitLeaveAnEmptyBuffer)
{
  // "folder/name" needs 12 bytes with its terminator and "abc.longer" needs 11, so neither fits in
  // 8. The buffer is emptied, not cut short, which means ReplaceExtension also loses the path it
  // was given.
  char buffer[8];
  EXPECT_FALSE(JoinPath(buffer, sizeof(buffer), "folder", "name"));
  EXPECT_STREQ(buffer, "");
  std::strcpy(buffer, "abc.t");
  EXPECT_FALSE(ReplaceExtension(buffer, sizeof(buffer), ".longer"));
  EXPECT_STREQ(buffer, "");
}

TEST(PathTexts, ExtensionsAndNameParts)
{
  // The dot is looked for in the whole text, not just the file name, so the one in the folder name
  // counts and "/c" goes with it.
  char buffer[256] = "a.b/c";
  ASSERT_TRUE(ReplaceExtension(buffer, sizeof(buffer), ".tga"));
  EXPECT_STREQ(buffer, "a.tga");
  std::strcpy(buffer, "noext");
  ASSERT_TRUE(ReplaceExtension(buffer, sizeof(buffer), ".tga"));
  EXPECT_STREQ(buffer, "noext.tga");
  EXPECT_STREQ(GetFileNamePart("a\\b/c.txt"), "c.txt");
  EXPECT_STREQ(GetFileNamePart("c.txt"), "c.txt");
  EXPECT_STREQ(GetFileNamePart(nullptr), "In Path Name Null!");
  std::strcpy(buffer, "a/b/c.txt");
  CutFileNamePart(buffer);
  EXPECT_STREQ(buffer, "a/b/");
  std::strcpy(buffer, "c.txt");
  CutFileNamePart(buffer);
  EXPECT_STREQ(buffer, "");
  CutFileNamePart(nullptr);
}

TEST(PathTexts, AbsolutePaths)
{
  // A drive letter alone is not enough: without a separator after the colon the path depends on
  // that drive's current folder.
  EXPECT_FALSE(IsAbsolutePath("C:x"));
  EXPECT_TRUE(IsAbsolutePath("C:\\x"));
  EXPECT_TRUE(IsAbsolutePath("c:/x"));
  EXPECT_TRUE(IsAbsolutePath("/x"));
  EXPECT_TRUE(IsAbsolutePath("\\x"));
  EXPECT_FALSE(IsAbsolutePath("x/y"));
}

using DiskQueries = CFileTest;

TEST_F(DiskQueries, CaseAndSeparatorsDoNotMatterOnDisk)
{
  WriteFile("Data/Maps/Level1.TXT", "level");
  // The lookup must ignore case even where the file system does not, and must take a backslash as
  // a separator.
  EXPECT_TRUE(PathExists("data\\maps\\level1.txt"));
  EXPECT_EQ(ReadThroughHandle("DATA/MAPS/LEVEL1.txt"), "level");
  EXPECT_FALSE(PathExists("data/maps/level2.txt"));
}

TEST_F(DiskQueries, CreateFolderPathMakesEveryMissingFolder)
{
  EXPECT_TRUE(CreateFolderPath("one/two/three/"));
  EXPECT_TRUE(std::filesystem::is_directory("one/two/three"));
  EXPECT_FALSE(CreateFolderPath("one/two/three")); // already there: only a hint
}

TEST_F(DiskQueries, CanWritePath)
{
  WriteFile("file.txt", "x");
  EXPECT_TRUE(CanWritePath("file.txt"));
  // This replaces all permission bits, leaving the file without write permission. For a file that
  // does not exist yet, the answer depends on its folder: the current one is there, "nofolder" is
  // not.
  std::filesystem::permissions("file.txt", std::filesystem::perms::owner_read);
  EXPECT_FALSE(CanWritePath("file.txt"));
  EXPECT_TRUE(CanWritePath("new.txt"));
  EXPECT_FALSE(CanWritePath("nofolder/new.txt"));
}

TEST_F(DiskQueries, NumberedNames)
{
  char buffer[256];
  ASSERT_TRUE(FindFreeNumberedName(buffer, sizeof(buffer), "Screen Shot %02d.TGA"));
  EXPECT_STREQ(buffer, "Screen Shot 00.TGA");
  WriteFile("Screen Shot 00.TGA", "");
  // The lower-case name still occupies number 01, because names are matched without regard to
  // case, so the next free one is 02.
  WriteFile("screen shot 01.tga", "");
  ASSERT_TRUE(FindFreeNumberedName(buffer, sizeof(buffer), "Screen Shot %02d.TGA"));
  EXPECT_STREQ(buffer, "Screen Shot 02.TGA");
  // A pattern without a number gives the same name every time: give up, do not loop.
  WriteFile("fixed.txt", "");
  EXPECT_FALSE(FindFreeNumberedName(buffer, sizeof(buffer), "fixed.txt"));
  WriteFile("Save Game/Slot 0.sav", "");
  // Slot 0 is taken, so both calls arrive at 1. This one returns the bare name without folder or
  // extension; the next returns the whole path.
  ASSERT_TRUE(MakeNumberedFileNameIn(buffer, sizeof(buffer), "Save Game", "Slot %d", ".sav", 0));
  EXPECT_STREQ(buffer, "Slot 1");
  ASSERT_TRUE(MakeNumberedFileName(buffer, sizeof(buffer), "Save Game/Slot %d.sav", 0));
  EXPECT_STREQ(buffer, "Save Game/Slot 1.sav");
}

TEST(DosTime, KnownMoment)
{
  std::uint16_t date = 0, time = 0;
  // Years count from 1980, giving 43 in the top bits, and seconds are stored halved, so 20 becomes
  // 10. The expected hour is the UTC one, so the result must not depend on the local time zone.
  MakeDosDateTime(1700000000, date, time); // 2023-11-14 22:13:20 UTC
  EXPECT_EQ(date, ((2023 - 1980) << 9) | (11 << 5) | 14);
  EXPECT_EQ(time, (22 << 11) | (13 << 5) | 10);
}

} // namespace
