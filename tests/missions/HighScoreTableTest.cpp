// The high-score table: read from its file, or made up.

#include "missions/HighScoreTable.h"

#include "kit/core/FileTestSupport.h"

#include "core/ArchiveTree.h"
#include "core/FileHandle.h"
#include "core/FileSearch.h"
#include "core/PathResolver.h"
#include "core/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

// Writes the lowest byte first whatever the machine's own byte order. The cast to unsigned keeps
// the shifts plain for negative values. 1000 comes out as E8 03 00 00.
void PutInt(std::vector<std::uint8_t>& out, std::int32_t value)
{
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
  }
}

// Builds a table file in memory: format, entry count, then for each entry the name's length, its
// bytes without a terminator, and five integers. The format, the count and the first name are
// free, so that a test can spoil one of them and leave the rest well formed.
std::vector<std::uint8_t> TableFile(std::int32_t format, int count, const std::string& firstName)
{
  std::vector<std::uint8_t> bytes;
  PutInt(bytes, format);
  PutInt(bytes, count);
  for (int i = 0; i < count; ++i) {
    const std::string name = i == 0 ? firstName : "Player " + std::to_string(i);
    PutInt(bytes, static_cast<std::int32_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    // Each extra's value is its own number, so a reader that took them in file order would put 4
    // into extra[0] and be caught.
    for (const std::int32_t value : {1000 - i, 4, 2, 3, 1}) { // score, extra 4, 2, 3, 1
      PutInt(bytes, value);
    }
  }
  return bytes;
}

class HighScoreTableTest : public CFileTest
{
protected:
  static void Write(const std::vector<std::uint8_t>& bytes)
  {
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before a test calls Load.
    std::ofstream("HighScores.data", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Made-up scores fall by 500 an entry, 5000 for the first and 500 for the tenth. Names are drawn
  // at random, so here they need only be non-empty.
  static void ExpectDefaults(const CHighScoreTable& table)
  {
    for (int i = 0; i < table.GetCount(); ++i) {
      EXPECT_EQ(table.GetEntry(i).score, 5000 - 500 * i);
      EXPECT_EQ(table.GetEntry(i).extra[0], 1);
      EXPECT_FALSE(table.GetEntry(i).name.empty());
    }
  }
};

} // namespace

// Load is not called here: the constructor alone sizes the table and fills it with placeholders,
// which differ from the made-up defaults that a failed Load leaves.
TEST_F(HighScoreTableTest, NewTableHoldsEmptyEntries)
{
  CHighScoreTable table("HighScores.data", 10);
  ASSERT_EQ(table.GetCount(), 10);
  EXPECT_EQ(table.GetEntry(9).name, "Empty");
  EXPECT_EQ(table.GetEntry(9).score, 0);
}

TEST_F(HighScoreTableTest, ValidFileIsReadInOrder)
{
  const auto bytes = TableFile(6, 10, "");
  // Pins the helper's own header bytes, so that a mistake in PutInt can't cancel out against the
  // same mistake in the reader.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8),
            (std::vector<std::uint8_t>{6, 0, 0, 0, 10, 0, 0, 0}));
  Write(bytes);
  CHighScoreTable table("HighScores.data", 10);
  EXPECT_TRUE(table.Load());
  EXPECT_EQ(table.GetEntry(0).name, "") << "a name of length 0 is empty";
  EXPECT_EQ(table.GetEntry(3).name, "Player 3");
  EXPECT_EQ(table.GetEntry(3).score, 997);
  EXPECT_EQ(table.GetEntry(3).extra[0], 1);
  EXPECT_EQ(table.GetEntry(3).extra[1], 2);
  EXPECT_EQ(table.GetEntry(3).extra[2], 3);
  EXPECT_EQ(table.GetEntry(3).extra[3], 4);
}

// Every bad file must make Load return false and leave a full set of defaults, with nothing kept
// of what could be read before the fault.
TEST_F(HighScoreTableTest, MismatchedOrDamagedFilesGiveTheDefaults)
{
  auto truncated = TableFile(6, 10, "Ann");
  // Cuts into the very last integer. Nine entries are still whole, yet entry 0 must show the
  // default 5000 and not the 1000 stored for it.
  truncated.erase(truncated.end() - 3, truncated.end());
  // In order: a wrong format, a count that differs from the table's size, the cut file, a name of
  // 20 characters, and an empty file. The Python test further down reads a name of 19, so 20 is
  // the first length refused.
  const std::vector<std::vector<std::uint8_t>> files = {
      TableFile(5, 10, "Ann"), TableFile(6, 9, "Ann"), truncated, TableFile(6, 10, std::string(20, 'x')), {}};
  for (const auto& file : files) {
    Write(file);
    CHighScoreTable table("HighScores.data", 10);
    EXPECT_FALSE(table.Load());
    ExpectDefaults(table);
  }
  std::filesystem::remove("HighScores.data");
  CHighScoreTable missing("HighScores.data", 10);
  EXPECT_FALSE(missing.Load());
  ExpectDefaults(missing);
}

// Each default name is one draw of the shared generator scaled to the five
// names ((5 x value) >> 32), so every name is equally likely; a remainder of
// the draw would name other entries from the same numbers.
TEST_F(HighScoreTableTest, DefaultNamesAreScaledDrawsOfTheSharedGenerator)
{
  const char* const names[] = {"Ardent", "Halloran", "Mireille", "Quist", "Tobias"};
  CRandom saved;
  // The shared generator is used beyond this test, so its state is kept here and put back once the
  // table has been made.
  saved.CopyFrom(GetSharedRandom());
  constexpr std::uint32_t kSeed = 20261217;
  GetSharedRandom().Seed(kSeed);
  // A second generator with the same seed gives the same numbers, so the expected names can be
  // worked out without using up draws of the shared one. That holds only if nothing else draws
  // from the shared one between its seeding and Load.
  CRandom draws(kSeed);
  std::vector<std::string> expected;
  bool remainderDiffers = false;
  for (int i = 0; i < 10; ++i) {
    const std::uint32_t value = draws.Next();
    // The product needs 64 bits. A draw of 2147483648 gives 5 x 2147483648 >> 32 = 2, while its
    // remainder by 5 is 3.
    const auto scaled = static_cast<std::uint32_t>((std::uint64_t{5} * value) >> 32);
    remainderDiffers = remainderDiffers || scaled != value % 5;
    expected.emplace_back(names[scaled]);
  }
  ASSERT_TRUE(remainderDiffers) << "the seed must tell the scaled draw from the remainder";
  // With no file to read, Load has to make the names up, one draw per entry in entry order.
  std::filesystem::remove("HighScores.data");
  CHighScoreTable table("HighScores.data", 10);
  EXPECT_FALSE(table.Load());
  GetSharedRandom().CopyFrom(saved);
  std::vector<std::string> made;
  for (int i = 0; i < table.GetCount(); ++i) {
    made.push_back(table.GetEntry(i).name);
  }
  EXPECT_EQ(made, expected);
}

namespace
{

// Tables written by Python's struct module, and the disk copy beside a copy in
// a mounted archive.
class HighScoreFileTest : public CFileTest
{
protected:
  void TearDown() override
  {
    // Mounted archives outlast a single test object, so they are released before the base fixture
    // tears down.
    UnmountArchives();
    CFileTest::TearDown();
  }
  // Ten entries, entry i named names[i] with score 100 x (i + 1) and extras
  // 1 to 4 = i + 11, i + 12, i + 13, i + 14 (written as extra 4, 2, 3, 1).
  static bool WriteWithPython(const std::string& path, const std::string& names)
  {
    // The '<' in the format strings means little-endian without padding. The file is thus built
    // independently of PutInt and checks the reader against a second writer.
    const std::string script = "import struct,sys\n"
                               "names=sys.argv[2].split(',')\n"
                               "out=struct.pack('<ii',6,10)\n"
                               "for i,n in enumerate(names):\n"
                               "  b=n.encode()\n"
                               "  out+=struct.pack('<i',len(b))+b+struct.pack('<5i',100*(i+1),i+14,i+12,i+13,i+11)\n"
                               "open(sys.argv[1],'wb').write(out)\n";
    WriteFile("write_scores.py", script);
    return Run("python3 write_scores.py '" + path + "' '" + names + "'");
  }
};

TEST_F(HighScoreFileTest, ATableWrittenByPythonReadsExactly)
{
  ASSERT_TRUE(WriteWithPython("HighScores.data", ",Ann,Bo,Cy,Dee,Eve,Flo,Gus,Hal,Nineteen Characters"));
  const std::string bytes = ReadFile("HighScores.data");
  // The length 8 is given because the text holds zero bytes, at the first of which a plain literal
  // would end.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x06\0\0\0\x0A\0\0\0", 8));
  CHighScoreTable table("HighScores.data", 10);
  ASSERT_TRUE(table.Load());
  EXPECT_EQ(table.GetEntry(0).name, "") << "a name of length 0 is empty";
  EXPECT_EQ(table.GetEntry(9).name, "Nineteen Characters");
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(table.GetEntry(i).score, 100 * (i + 1));
    for (int extra = 0; extra < 4; ++extra) {
      // Position in the array follows the extra's number, not its place in the file: for entry 0
      // the values are 11, 12, 13, 14 although 14 is stored first.
      EXPECT_EQ(table.GetEntry(i).extra[extra], i + 11 + extra);
    }
  }
}

TEST_F(HighScoreFileTest, TheDiskCopyWinsOverAnArchiveCopy)
{
  std::filesystem::create_directories("packed");
  ASSERT_TRUE(WriteWithPython("packed/HighScores.data", "Zip,A,B,C,D,E,F,G,H,I"));
  // Zipping from inside the folder keeps "packed/" out of the entry's name, so the entry is plain
  // HighScores.data. The option -0 stores it uncompressed.
  ASSERT_TRUE(Run("cd packed && zip -0 ../Packed.zip HighScores.data"));
  MountArchives("Packed", false, true);
  ASSERT_TRUE(AreArchivesMounted());
  {
    CHighScoreTable table("HighScores.data", 10);
    ASSERT_TRUE(table.Load());
    EXPECT_EQ(table.GetEntry(0).name, "Zip") << "without a disk copy the archive's is read";
  }
  // The mounting makes the data folder the base of disk lookups.
  std::filesystem::create_directories("Packed");
  ASSERT_TRUE(WriteWithPython("Packed/HighScores.data", "Disk,A,B,C,D,E,F,G,H,I"));
  // A lookup made before the disk copy existed has already found the archive's file; forgetting it
  // makes the next Load search again.
  ForgetResolvedPaths();
  // A listing of the root makes the archive's entry one the first archive
  // pass of a lookup takes.
  CFileSearchSpec spec;
  spec.Set("", "data");
  spec.SetMode(kSearchFolderOnly);
  // The count is not looked at; the listing is run for its effect on later lookups.
  CFileCounter counter;
  EnumerateFiles(counter, spec, kOpenRead);
  CHighScoreTable table("HighScores.data", 10);
  ASSERT_TRUE(table.Load());
  EXPECT_EQ(table.GetEntry(0).name, "Disk");
}

// The player's table is read beside the program, as the saved games are,
// before the copies the data ships: loose in the data folder or archived.
TEST_F(HighScoreFileTest, ThePlayersCopyBesideTheProgramComesBeforeTheDatas)
{
  std::filesystem::create_directories("zipped");
  ASSERT_TRUE(WriteWithPython("zipped/HighScores.data", "Zip,A,B,C,D,E,F,G,H,I"));
  ASSERT_TRUE(Run("cd zipped && zip -0 ../Packed.zip HighScores.data"));
  MountArchives("Packed", false, true);
  ASSERT_TRUE(AreArchivesMounted());
  std::filesystem::create_directories("Packed");
  ASSERT_TRUE(WriteWithPython("Packed/HighScores.data", "Data,A,B,C,D,E,F,G,H,I"));
  ForgetResolvedPaths();
  {
    CHighScoreTable table("HighScores.data", 10);
    ASSERT_TRUE(table.Load());
    EXPECT_EQ(table.GetEntry(0).name, "Data") << "without the player's copy the data folder's is read";
  }
  // The bare name puts this copy in the test's working folder, next to the Packed data folder and
  // not inside it.
  ASSERT_TRUE(WriteWithPython("HighScores.data", "Player,A,B,C,D,E,F,G,H,I"));
  ForgetResolvedPaths();
  CHighScoreTable table("HighScores.data", 10);
  ASSERT_TRUE(table.Load());
  EXPECT_EQ(table.GetEntry(0).name, "Player");
}

} // namespace
