// Definition lists: the fill from a folder (on disk and in a "zip -0"
// archive), the order of names, the find-or-fatal message, and the ways an
// entry is loaded: fixed class with default files (one or two reads) and
// class from the file with write-back.

#include "ObjectTestClasses.h"
#include "kit/core/FileSizeLimit.h"
#include "kit/core/FileTestSupport.h"

#include "core/ArchiveTree.h"
#include "core/DefinitionTable.h"
#include "core/FileList.h"
#include "core/ObjectFileTable.h"
#include "core/ResourceFolderSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Names = std::vector<std::string>;

// The exact text of a CTestBase with default values. It serves both as input and as the expected
// result of a write, so tabs, line ends and property order matter.
constexpr const char* kCountSeven = "CTestBase\r\n{\r\n\tCount=7\r\n\tName=nobody\r\n}\r\n";

class DefinitionTable : public CFileTest
{
protected:
  static Names NamesOf(const CIndexedResourceTable& table)
  {
    Names names;
    for (int i = 0; i < table.GetCount(); ++i) {
      names.emplace_back(table.GetName(i));
    }
    return names;
  }

  // Fills a table from "Defs" holding short.txt beside the file at the path;
  // answers what the fill logged.
  static std::string LogOfAFillBeside(const std::string& path)
  {
    // Two files are written but the fill must answer 1 and list "short", so the file at the given
    // path is the one left out. The capture surrounds the fill alone, to keep other output away
    // from the log.
    WriteFile(path, kCountSeven);
    WriteFile("Defs/short.txt", kCountSeven);
    CDefinitionTable table("Definition Table Test", "Defs", ".txt", "CTestBase", false);
    testing::internal::CaptureStderr();
    EXPECT_EQ(table.Fill(), 1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_STREQ(table.GetName(0), "short");
    return log;
  }

  static void WriteDefinitions(const std::string& root)
  {
    // Six files give five entries. The extension matches without case, "-c.txt" is listed as "c"
    // without its dash, the folder "-Hidden" is skipped with its content, and "x.y.txt" loses only
    // its last extension. The root is put directly in front of "Defs/", so it must be empty or end
    // in a slash.
    for (const char* file : {"b.txt", "A.TXT", "-c.txt", "Sub/d.txt", "-Hidden/e.txt", "x.y.txt"}) {
      WriteFile(root + "Defs/" + file, "CTestBase\r\n{\r\n\tCount=1\r\n}\r\n");
    }
  }
};

TEST_F(DefinitionTable, FillsFromDiskAndFromAZipArchiveAlike)
{
  const Names expected = {"A", "b", "c", "Sub/d", "x.y"};
  WriteDefinitions("");
  CDefinitionTable onDisk("Definition Table Test", "Defs", ".txt", "CTestBase", false);
  EXPECT_EQ(onDisk.Fill(), 5);
  EXPECT_EQ(NamesOf(onDisk), expected);

  std::filesystem::create_directories("packed");
  // With the folder moved away, the second fill can find these names only in the archive.
  std::filesystem::rename("Defs", "packed/Defs");
  ASSERT_TRUE(Run("cd packed && zip -0 -r ../Packed.zip ."));
  MountArchives("Packed", false, true);
  ASSERT_TRUE(AreArchivesMounted());
  CDefinitionTable packed("Definition Table Test", "Defs", ".txt", "CTestBase", false);
  EXPECT_EQ(packed.Fill(), 5);
  EXPECT_EQ(NamesOf(packed), expected);
  auto* entry = dynamic_cast<CTestBase*>(packed.GetEntry(packed.Find("Sub/d")));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->m_count, 1);
  UnmountArchives();
}

TEST_F(DefinitionTable, EntryRequestsTable)
{
  WriteFile("Defs/a.txt", "CTestBase\r\n{\r\n\tCount=1\r\n}\r\n");
  WriteFile("Defs/b.txt", "CTestBase\r\n{\r\n\tCount=2\r\n}\r\n");
  CDefinitionTable table("Definition Table Test", "Defs", ".txt", "CTestBase", false);
  EXPECT_EQ(table.GetEntry(0), nullptr) << "an empty list gives none";
  ASSERT_EQ(table.Fill(), 2);
  CPersistentObject* first = table.GetEntry(0);
  ASSERT_NE(first, nullptr);
  // In a list of two, index 2 is one past the end. It gives entry 0, as -1 and 1000 do, and the
  // repeated requests return the same object instead of loading another.
  const struct {
    int index;
    CPersistentObject* expected;
  } cases[] = {{-1, first}, {2, first}, {1000, first}, {0, first}};
  for (const auto& c : cases) {
    EXPECT_EQ(table.GetEntry(c.index), c.expected) << "index " << c.index;
  }
  EXPECT_EQ(dynamic_cast<CTestBase*>(table.GetEntry(1))->m_count, 2);
}

// No definition lies in "Defs", so the name comes from the property file in the cache folder. That
// file supplies no values: loading finds no "Defs/p.txt", takes the defaults and writes them
// there. The folder is created first so that the write has somewhere to go.
TEST_F(DefinitionTable, TheCacheFallbackListsPropertyFilesAndStyleAWritesTheMissingFile)
{
  std::filesystem::create_directories("Defs");
  WriteFile("Cache/Defs/p.property", "derived");
  CDefinitionTable table("Definition Table Test", "Defs", ".txt", "CTestBase", false);
  ASSERT_EQ(table.Fill(), 1);
  EXPECT_STREQ(table.GetName(0), "p");
  auto* p = dynamic_cast<CTestBase*>(table.GetEntry(0));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->m_count, 7) << "defaults";
  EXPECT_EQ(ReadFile("Defs/p.txt"), kCountSeven);
  EXPECT_FALSE(std::filesystem::exists("Defs/p.txt.new"));
}

TEST_F(DefinitionTable, ARefillDeletesTheLoadedDefinitionsAndRegistersAgain)
{
  WriteFile("Defs/a.txt", kCountSeven);
  CDefinitionTable table("Refilled Definitions", "Defs", ".txt", "CTestBase", false);
  // Counted after construction, so the difference of two below comes from the two fills. Both
  // records point at the same table, as a refill adds a record and does not replace the earlier
  // one.
  const int registered = GetNamedListRegistry().GetCount();
  table.Fill();
  ASSERT_NE(table.GetEntry(0), nullptr);
  table.Fill();
  EXPECT_FALSE(table.IsItemLoaded(0));
  EXPECT_EQ(GetNamedListRegistry().GetCount(), registered + 2);
  EXPECT_EQ(GetNamedListRegistry().GetRecord(registered).list, &table);
  EXPECT_EQ(GetNamedListRegistry().GetRecord(registered + 1).list, &table);
}

// Reads its own entry while it is being read.
class CSelfAskingTable : public CDefinitionTable
{
public:
  CSelfAskingTable() : CDefinitionTable("Self", "Defs", ".txt", "CTestBase", false) {}
  CPersistentObject* Load(const char* folder, const char* name, CPersistentObject** entryObject) override
  {
    // Asks for the entry from within its own load, then lets the base class do the real reading.
    // The table has to answer null here, since loading again would recurse without end.
    whileLoading = GetEntry(0);
    return CDefinitionTable::Load(folder, name, entryObject);
  }
  // Starts as a non-null value that is only compared, not dereferenced, so a null afterwards
  // proves that Load ran and got nothing.
  CPersistentObject* whileLoading = reinterpret_cast<CPersistentObject*>(1);
};

TEST_F(DefinitionTable, AnEntryBeingReadGivesNone)
{
  WriteFile("Defs/a.txt", kCountSeven);
  CSelfAskingTable table;
  table.Fill();
  CPersistentObject* loaded = table.GetEntry(0);
  EXPECT_EQ(table.whileLoading, nullptr);
  EXPECT_NE(loaded, nullptr);
}

TEST_F(DefinitionTable, NamesEqualButForCaseKeepByteOrderWhateverTheFolderOrder)
{
  for (const char* file : {"b.txt", "!None.txt", "a_b.txt", "ab.txt", "a.txt", "Zed.txt", "9.txt"}) {
    WriteFile(std::string("Defs/") + file, kCountSeven);
  }
  CDefinitionTable table("Definition Table Test", "Defs", ".txt", "CTestBase", false);
  table.Fill();
  // '!' and digits fold before letters; '_' (0x5F) before the folded letters.
  EXPECT_EQ(NamesOf(table), (Names{"!None", "9", "a", "a_b", "ab", "b", "Zed"}));
  // The order above puts "a_b" at index 3 and "Zed" at 6. The search ignores case just as the sort
  // does, so both must use the same folding.
  EXPECT_EQ(table.Find("A_B"), 3);
  EXPECT_EQ(table.Find("zed"), 6);

  // Names that differ only in case (from an archive and the disk, or from two
  // sub-folders) come out in one order, whatever order they were found in.
  Names found = {"sub/Gun", "Sub/gun", "SUB/GUN", "sub/gun"};
  // These names are equal once folded, so their bytes decide, and capitals come before small
  // letters.
  const Names expected = {"SUB/GUN", "Sub/gun", "sub/Gun", "sub/gun"};
  // next_permutation stops at the last order in sequence, so starting from the sorted one makes
  // the loop visit all 24 orders.
  std::sort(found.begin(), found.end());
  do {
    Names sorted = found;
    std::sort(sorted.begin(), sorted.end(), IsResourceNameBefore);
    EXPECT_EQ(sorted, expected);
  } while (std::next_permutation(found.begin(), found.end()));
}

TEST_F(DefinitionTable, ANameTooLongForAnEntryIsLeftOutNotCut)
{
  // The name has 130 characters, over the limit of 119 for an entry, while the whole path has 5 +
  // 130 + 4 = 139 and stays under the limit for the search.
  const std::string log = LogOfAFillBeside("Defs/" + std::string(130, 'n') + ".txt");
  EXPECT_NE(log.find("longer than 119 characters"), std::string::npos) << log;
}

TEST_F(DefinitionTable, APathTooLongForTheSearchIsLeftOutAndSaidSo)
{
  // The path has 5 + 150 + 1 + 110 + 4 = 270 characters, over the limit of 255. It is split into a
  // folder and a file because a single name that long would be refused by common file systems.
  const std::string log = LogOfAFillBeside("Defs/" + std::string(150, 's') + "/" + std::string(110, 'n') + ".txt");
  EXPECT_NE(log.find("is longer than 255 characters"), std::string::npos) << log;
}

// The exact text, as a regular expression.
std::string Literally(const std::string& text)
{
  // The messages contain brackets, dots, parentheses and asterisks, which the death test would
  // otherwise read as operators of the pattern.
  std::string pattern;
  for (char c : text) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) {
      pattern += '\\';
    }
    pattern += c;
  }
  return pattern;
}

TEST_F(DefinitionTable, FindOrFatalNamesTheListTheFileAndTheFirstTenEntries)
{
  // Twelve entries, EntryA to EntryL, exceed the ten that the message lists, so EntryK and EntryL
  // are replaced by the dots.
  for (int i = 0; i < 12; ++i) {
    WriteFile("Defs/Entry" + std::string(1, static_cast<char>('A' + i)) + ".txt", kCountSeven);
  }
  CDefinitionTable twelve("Twelve Things", "Defs", ".txt", "CTestBase", false);
  twelve.Fill();
  std::string expected =
      "[Fatal Not Found Error] Can not find \"Missing\" in the \"Twelve Things\" list. Problem may be "
      "in \"Levels/Map.txt\"\r\n\r\nList contents are:";
  for (int i = 0; i < 10; ++i) {
    expected += "\r\n " + std::to_string(i) + ") Entry" + std::string(1, static_cast<char>('A' + i));
  }
  expected += "\r\n ...\n";
  // The pattern is anchored at both ends, so extra text around the message fails the test as well
  // as a missing part.
  EXPECT_EXIT(
      {
        CSourceNameScope source("Levels/Map.txt");
        twelve.FindOrFatal("Missing");
      },
      testing::ExitedWithCode(255), "^" + Literally(expected) + "$");

  // The folder "None" does not exist, so the list is empty. Even "!None" is then fatal, and
  // without a source name scope the message leaves out the sentence about the file.
  CDefinitionTable empty("Nothing", "None", ".txt", "CTestBase", false);
  empty.Fill();
  EXPECT_EXIT(empty.FindOrFatal("!None"), testing::ExitedWithCode(255),
              "^" +
                  Literally("[Fatal Not Found Error] Can not find \"!None\" in the \"Nothing\" list\r\n\r\n***List "
                            "Contains no items*** \n") +
                  "$");
}

TEST_F(DefinitionTable, StyleAWritesNothingWhereItCannotWriteAndKeepsTheDefaults)
{
  WriteFile("Defs/a.txt", kCountSeven);
  CDefinitionTable table("Definition Table Test", "Defs", ".txt", "CTestBase", false);
  table.Fill();
  // Removed after the fill, so the entry is still listed but its file is gone when it is loaded.
  std::filesystem::remove("Defs/a.txt");
  CTestBase* a = nullptr;
  {
    // A folder that takes no bytes (tests may run as root, whom permissions
    // do not stop).
    CFileSizeLimitScope full(0);
    a = dynamic_cast<CTestBase*>(table.GetEntry(0));
  }
  ASSERT_NE(a, nullptr) << "a style-A entry never stays empty";
  EXPECT_EQ(a->m_count, 7);
  // An empty folder shows that neither the definition nor a partly written helper file was left
  // behind.
  EXPECT_TRUE(std::filesystem::is_empty("Defs"));
}

TEST_F(DefinitionTable, StyleBReadsWhatOpensAndWritesNothing)
{
  // The text has no Name, so it differs from what the loaded object would be written as. A
  // write-back would therefore change the file and be noticed.
  WriteFile("Defs/a.txt", "CTestBase\r\n{\r\n\tCount=3\r\n}\r\n");
  CDefinitionTable table("Definition Table Test", "Defs", ".txt", "CTestBase", true);
  table.Fill();
  auto* a = dynamic_cast<CTestBase*>(table.GetEntry(0));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->m_count, 3);
  EXPECT_EQ(ReadFile("Defs/a.txt"), "CTestBase\r\n{\r\n\tCount=3\r\n}\r\n") << "no write-back";
}

// Both fixed-class styles (one read, two reads): a file that went missing
// after the fill gives the defaults, written where the folder takes them and
// kept in memory only where it does not.
TEST_F(DefinitionTable, AMissingFileGivesTheDefaultsAndIsWrittenWhereItCan)
{
  const struct {
    const char* label;
    bool twoReads;
    bool folderFull;
  } cases[] = {
      {"one read", false, false},
      {"two reads", true, false},
      {"one read, a full folder", false, true},
      {"two reads, a full folder", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    WriteFile("Defs/a.txt", kCountSeven);
    CDefinitionTable table("Definition Table Test", "Defs", ".txt", "CTestBase", c.twoReads);
    ASSERT_EQ(table.Fill(), 1);
    std::filesystem::remove("Defs/a.txt");
    // Optional, because the limit is wanted in just two of the four cases. It is set after the
    // file has been prepared and lifted right after the load, so it affects nothing but the write
    // of the defaults.
    std::optional<CFileSizeLimitScope> full;
    if (c.folderFull) {
      full.emplace(0);
    }
    auto* a = dynamic_cast<CTestBase*>(table.GetEntry(0));
    full.reset();
    ASSERT_NE(a, nullptr) << "never an empty entry";
    EXPECT_EQ(a->m_count, 7);
    if (c.folderFull) {
      EXPECT_TRUE(std::filesystem::is_empty("Defs"));
    } else {
      EXPECT_EQ(ReadFile("Defs/a.txt"), kCountSeven);
    }
  }
}

TEST_F(DefinitionTable, TheCacheFallbackIsFoundInAnArchiveToo)
{
  WriteFile("packed/Cache/Defs/p.property", "derived");
  ASSERT_TRUE(Run("cd packed && zip -0 -r ../Packed.zip ."));
  // Leaves the archive as the one place where the property file can be found.
  std::filesystem::remove_all("packed");
  MountArchives("Packed", false, true);
  CDefinitionTable table("Definition Table Test", "Defs", ".txt", "CTestBase", false);
  EXPECT_EQ(table.Fill(), 1);
  EXPECT_EQ(NamesOf(table), (Names{"p"}));
  UnmountArchives();
}

// Holds a table that takes the class of an object from its file, unlike the fixed-class tables
// above. The table is filled by a separate call, so a test can prepare its files first.
class DefinitionFileTable : public DefinitionTable
{
protected:
  CObjectFileTable m_table{"Defs", ".txt", "CTestBase"};
  void Fill() { m_table.FillFromFolder("Test Objects", "Defs", CResourceFolderSearch::Definitions("TXT")); }
};

// An object of a class other than CTestBase gives null, and the failure is not remembered: the
// next request reads the file again. A corrected file is thus picked up without another fill.
TEST_F(DefinitionFileTable, StyleCLeavesAnotherClassEmptyAndTriesAgain)
{
  WriteFile("Defs/a.txt", "CTestNode\r\n{\r\n}\r\n");
  Fill();
  EXPECT_EQ(m_table.GetEntry(0), nullptr);
  WriteFile("Defs/a.txt", kCountSeven);
  ASSERT_NE(m_table.GetEntry(0), nullptr) << "tried again";
  EXPECT_TRUE(m_table.IsItemLoaded(0));
}

TEST_F(DefinitionFileTable, StyleCWritesBackOnlyWhenTheCanonicalTextDiffers)
{
  WriteFile("Defs/same.txt", kCountSeven);
  // Indented with spaces and without a Name, this loads to the same values as the default object
  // but is not its canonical text, so loading rewrites it as kCountSeven.
  WriteFile("Defs/other.txt", "CTestBase\r\n{\r\n  Count=7\r\n}\r\n");
  // The time is set back an hour so that a rewrite would show as a clear change, even where file
  // times are coarse.
  const auto sameTime = std::filesystem::last_write_time("Defs/same.txt") - std::chrono::hours(1);
  std::filesystem::last_write_time("Defs/same.txt", sameTime);
  Fill();
  ASSERT_NE(m_table.GetEntry(m_table.Find("same")), nullptr);
  ASSERT_NE(m_table.GetEntry(m_table.Find("other")), nullptr);
  EXPECT_EQ(std::filesystem::last_write_time("Defs/same.txt"), sameTime) << "not rewritten";
  EXPECT_EQ(ReadFile("Defs/other.txt"), kCountSeven);
}

TEST_F(DefinitionFileTable, AFailedWriteBackLeavesTheOldFileWhole)
{
  const std::string old = "CTestBase\r\n{\r\n  Count=5\r\n}\r\n";
  WriteFile("Defs/a.txt", old);
  Fill();
  CTestBase* a = nullptr;
  {
    // Eight bytes let a write begin but not finish, as the canonical text is longer. The old file
    // must survive that, so it cannot be overwritten in place.
    CFileSizeLimitScope full(8);
    a = dynamic_cast<CTestBase*>(m_table.GetEntry(0));
  }
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->m_count, 5);
  EXPECT_EQ(ReadFile("Defs/a.txt"), old);
}

TEST_F(DefinitionFileTable, NothingIsWrittenBackIntoOrBesideAnArchive)
{
  // Not in canonical form, so the same file on disk would be rewritten on loading. The checks
  // below can then tell that an entry from an archive is left alone, both in the archive and as a
  // new file on disk.
  const std::string old = "CTestBase\r\n{\r\n  Count=5\r\n}\r\n";
  WriteFile("packed/Defs/a.txt", old);
  ASSERT_TRUE(Run("cd packed && zip -0 -r ../Packed.zip ."));
  std::filesystem::remove_all("packed");
  MountArchives("Packed", false, true);
  Fill();
  ASSERT_NE(m_table.GetEntry(0), nullptr);
  EXPECT_FALSE(std::filesystem::exists("Defs/a.txt"));
  EXPECT_EQ(ReadThroughHandle("Defs/a.txt"), old);
  UnmountArchives();
}

} // namespace
