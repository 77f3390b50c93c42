/*
 * Tests searching folders for files and handing the names on. A search description holds the
 * folder, the extensions and the depth mode, and the same description serves the name list, the
 * counter, the fixed-width table and the ordered or shuffled list. The tests build small folder
 * trees first, then compare the names that come back. The last test covers how a registry of named
 * lists grows.
 */
#include "core/FileSearch.h"
#include "core/FileList.h"
#include "core/Random.h"
#include "kit/core/FileTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using FileSearch = CFileTest;

std::vector<std::string> Collect(const CFileSearchSpec& spec)
{
  CFileNameList list;
  list.Collect(spec);
  std::vector<std::string> names;
  for (int i = 0; i < list.GetCount(); ++i) {
    names.emplace_back(list.GetName(i).GetText());
  }
  return names;
}

TEST_F(FileSearch, DepthModesOnDisk)
{
  WriteFile("Sounds/a.wav", "1");
  WriteFile("Sounds/Sub/b.WAV", "22");
  WriteFile("Sounds/-Old/c.wav", "333");
  WriteFile("Sounds/v1.0/d.wav", "dotted folders are not entered");
  WriteFile("Sounds/e.txt", "other extension");
  CFileSearchSpec spec;
  spec.Set("Sounds/", ".wav");
  // Without a mode set, the search enters Sub but not -Old, and matches extensions in any letter
  // case. Every-folder mode below adds -Old, yet v1.0 still stays out.
  EXPECT_EQ(Collect(spec), (std::vector<std::string>{"Sounds/a.wav", "Sounds/Sub/b.WAV"}));
  spec.SetMode(kSearchEveryFolder);
  EXPECT_EQ(Collect(spec), (std::vector<std::string>{"Sounds/a.wav", "Sounds/-Old/c.wav", "Sounds/Sub/b.WAV"}));
  spec.SetMode(kSearchFolderOnly);
  EXPECT_EQ(Collect(spec), (std::vector<std::string>{"Sounds/a.wav"}));
}

TEST_F(FileSearch, SizesDatesAndCounts)
{
  WriteFile("Data/x/one.txt", "12345");
  WriteFile("Data/x/two.TXT", "1");
  SetBaseFolder("Data");
  CFileSearchSpec spec;
  spec.Set("x/", "txt");
  CFileNameList list;
  ASSERT_EQ(list.Collect(spec), 2);
  EXPECT_STREQ(list.GetName(0).GetText(), "x/one.txt");
  EXPECT_EQ(list.GetRecord(0).size, 5u);
  EXPECT_NE(list.GetRecord(0).dosDate, 0);
  EXPECT_EQ(CountFiles(spec, 0), 2);
  // Rows of 16 bytes, one per name, so the second name starts at 16.
  char names[2 * 16];
  std::uint8_t sizes[2 * 16];
  EXPECT_EQ(CollectFileNames(spec, names, sizes, 16, 2, 0), 2);
  EXPECT_STREQ(names + 16, "x/two.TXT");
  // Several extensions: the counter counts every report.
  spec.AddExtension("TXT");
  // Two files matching two extensions give four reports, while the collected list keeps each name
  // once.
  EXPECT_GE(CountFiles(spec, 0), 4);
  EXPECT_EQ(Collect(spec).size(), 2u);
}

TEST_F(FileSearch, FoldersAndDashPrefix)
{
  WriteFile("Seq/-Walk/a.tga", "");
  WriteFile("Seq/-Run/a.tga", "");
  WriteFile("Seq/Other/a.tga", "");
  CFileSearchSpec spec;
  // True keeps only the folders with a leading dash; false, further down, gives all three.
  spec.SetFolders("Seq/", true);
  spec.SetMode(kSearchFolderOnly);
  EXPECT_EQ(Collect(spec), (std::vector<std::string>{"Seq/-Run", "Seq/-Walk"}));
  spec.SetFolders("Seq/", false);
  EXPECT_EQ(Collect(spec).size(), 3u);
}

TEST_F(FileSearch, CacheFoldersAreSkippedOnlyForZipFiles)
{
  WriteFile("cache/x.zip", "");
  WriteFile("cache/y.txt", "");
  WriteFile("Other/z.zip", "");
  CFileSearchSpec spec;
  spec.Set("", "zip");
  spec.SetMode(kSearchEveryFolder);
  EXPECT_EQ(Collect(spec), (std::vector<std::string>{"Other/z.zip"}));
  spec.Set("", "txt");
  EXPECT_EQ(Collect(spec), (std::vector<std::string>{"cache/y.txt"}));
}

TEST_F(FileSearch, TildeNamesAreFatalOnlyWhenReached)
{
  WriteFile("Defs/~temp.txt", "");
  WriteFile("Defs/ok.wav", "");
  CFileSearchSpec skipped;
  skipped.Set("Defs/", "wav");
  EXPECT_EQ(Collect(skipped).size(), 1u);
  CFileSearchSpec reached;
  reached.Set("Defs/", "txt");
  // The fatal error ends the process, so the search runs in a child process whose exit code is
  // checked. The wav search above passed the same name unharmed, as its extension did not match.
  EXPECT_EXIT(Collect(reached), testing::ExitedWithCode(255), "");
}

TEST_F(FileSearch, NamesLongerThanTheirFieldAreFatal)
{
  WriteFile("Long/a-rather-long-file-name.txt", "");
  CFileSearchSpec spec;
  spec.Set("Long/", "txt");
  // Fields of 8 bytes cannot hold the path found, and the program must end rather than hand out a
  // cut name.
  char names[4 * 8];
  EXPECT_EXIT(CollectFileNames(spec, names, nullptr, 8, 4, 0), testing::ExitedWithCode(255), "");
}

TEST_F(FileSearch, FileListInOrderWithAPreferredName)
{
  WriteFile("Music/a.ogg", "");
  WriteFile("Music/b.ogg", "");
  WriteFile("Music/c.ogg", "");
  CFileSearchSpec spec;
  spec.Set("Music/", "ogg");
  CFileList list;
  ASSERT_EQ(list.Build(spec, kFileOrderAsFound, 0), 3);
  EXPECT_STREQ(list.GetName(0), "a.ogg");
  EXPECT_EQ(list.GetName(3), nullptr);
  EXPECT_EQ(list.GetName(-1), nullptr);
  EXPECT_STREQ(list.GetNext(nullptr), "a.ogg");
  // Moves c up to the next place, making the order a, c, b; the following call gives b and ends
  // the pass. That order stays for the next pass, where c comes after a.
  EXPECT_STREQ(list.GetNext("C.OGG"), "c.ogg");
  EXPECT_STREQ(list.GetNext(nullptr), "b.ogg");
  EXPECT_STREQ(list.GetNext("missing.ogg"), "a.ogg"); // a new pass; an unknown name changes nothing
  EXPECT_STREQ(list.GetNext("a.ogg"), "a.ogg");       // handed out already: moved back to the cursor
  EXPECT_STREQ(list.GetCurrentName(), "a.ogg");
  EXPECT_STREQ(list.GetNextPath(nullptr), "Music/c.ogg"); // the order keeps the earlier move
  EXPECT_STREQ(list.MakePath("x.ogg"), "Music/x.ogg");
}

TEST_F(FileSearch, ShuffledCyclesNeverRepeatAcrossTheirBoundary)
{
  for (const char* name : {"Music/a.ogg", "Music/b.ogg", "Music/c.ogg"}) {
    WriteFile(name, "");
  }
  CFileSearchSpec spec;
  spec.Set("Music/", "ogg");
  CFileList list;
  GetSharedRandom().Seed(3);
  ASSERT_EQ(list.Build(spec, kFileOrderShuffled, 0), 3);
  std::string previous;
  for (int cycle = 0; cycle < 50; ++cycle) {
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
      seen.emplace_back(list.GetNext(nullptr));
    }
    // A cycle must not open with the name that closed the one before, or the same file would come
    // twice in a row.
    EXPECT_NE(seen[0], previous) << cycle;
    // Sorting removes the shuffle, leaving the check that three draws gave each file once.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"a.ogg", "b.ogg", "c.ogg"}));
    previous = list.GetCurrentName();
  }
  std::filesystem::remove("Music/b.ogg");
  std::filesystem::remove("Music/c.ogg");
  // With a single file a repeat cannot be avoided, so the same name has to come each time.
  ASSERT_EQ(list.Build(spec, kFileOrderShuffled, 0), 1);
  for (int i = 0; i < 5; ++i) {
    EXPECT_STREQ(list.GetNext(nullptr), "a.ogg");
  }
  std::filesystem::remove("Music/a.ogg");
  EXPECT_EQ(list.Build(spec, kFileOrderShuffled, 0), 0);
  EXPECT_EQ(list.GetNext(nullptr), nullptr);
}

TEST(NamedListRegistry, GrowsByATwentiethAndAtLeastOne)
{
  CNamedListRegistry registry;
  std::vector<int> capacities;
  for (int i = 0; i < 17; ++i) {
    registry.Add("list", nullptr, i);
    if (capacities.empty() || capacities.back() != registry.GetCapacity()) {
      capacities.push_back(registry.GetCapacity());
    }
  }
  // Growth is a fifth of the capacity, rounded down, and at least 1: 9 + 1 = 10, 10 + 2 = 12, 14 +
  // 2 = 16, 16 + 3 = 19. The seventeenth entry causes the last step.
  EXPECT_EQ(capacities, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 19}));
  EXPECT_STREQ(registry.GetName(16), "list");
  EXPECT_EQ(registry.GetName(17), nullptr);
}

} // namespace
