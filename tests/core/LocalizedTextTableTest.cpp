/*
 * Loads small translation files written to the temporary directory and checks what the table
 * answers for the keys in them. A pair is a key line and a translation line, each closed by [END]
 * and able to run over several lines. The tests cover joining such lines, different line ends, a
 * missing file and files that break off or overrun a limit.
 */
#include "core/LocalizedTextTable.h"
#include "kit/core/LineEndStyles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// Writes a "Local.txt" fixture (CR LF lines) and loads it.
class LocalizedTextTableTest : public testing::Test
{
protected:
  // The file is removed before the test asks for a translation, so the answers must come from what
  // Load kept in memory.
  bool LoadText(const std::string& text)
  {
    // One file per test: ctest runs the tests of this suite side by side.
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    const auto path = std::filesystem::temp_directory_path() / ("tavrel_local_test_" + name + ".txt");
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // Load opens it. Binary mode keeps the line ends exactly as given.
    std::ofstream(path, std::ios::binary) << text;
    const bool ok = m_table.Load(path.c_str());
    std::filesystem::remove(path);
    return ok;
  }
  CLocalizedTextTable m_table;
};

TEST_F(LocalizedTextTableTest, PairsAndContinuationLines)
{
  // The last key has no space after its colon and no [END]. It must add no entry, so the count
  // stays 2 and Quit keeps its first translation.
  ASSERT_TRUE(LoadText("Header line\r\nENGLISH: Quit[END]\r\nGERMAN:    Beenden[END]\r\n"
                       "ENGLISH: Line one\r\nline two[END]\r\nGERMAN:    Zeile eins\r\nZeile zwei[END]\r\n"
                       "ENGLISH:Quit\r\nGERMAN:    Nope[END]\r\n"));
  EXPECT_EQ(m_table.GetCount(), 2);
  EXPECT_STREQ(m_table.Translate("Quit"), "Beenden");
  // Keys match by exact case; text without an entry comes back unchanged.
  EXPECT_STREQ(m_table.Translate("quit"), "quit");
  EXPECT_STREQ(m_table.Translate("Line one\nline two"), "Zeile eins\nZeile zwei");
  EXPECT_STREQ(m_table.Translate(""), "");
  EXPECT_EQ(m_table.Translate(nullptr), nullptr);
  EXPECT_FALSE(m_table.WasFoundInArchives());
}

// Continuation lines are joined with LF whatever ended them in the file.
TEST_F(LocalizedTextTableTest, EveryLineEndStyleGivesTheSamePairs)
{
  // The blank line inside the second translation must survive as an empty line, giving two LFs in
  // a row.
  const std::string crLf = "Header line\r\nENGLISH: Quit[END]\r\nGERMAN:    Beenden[END]\r\n"
                           "ENGLISH: Line one\r\nline two[END]\r\nGERMAN:    Zeile eins\r\n\r\nZeile drei[END]\r\n";
  for (const SLineEndStyle& style : AllLineEndStyles()) {
    SCOPED_TRACE(style.title);
    ASSERT_TRUE(LoadText(WithLineEnds(crLf, style)));
    EXPECT_EQ(m_table.GetCount(), 2);
    EXPECT_STREQ(m_table.Translate("Quit"), "Beenden");
    EXPECT_STREQ(m_table.Translate("Line one\nline two"), "Zeile eins\n\nZeile drei");
  }
}

TEST_F(LocalizedTextTableTest, MissingFileLeavesTheTableAsItWas)
{
  ASSERT_TRUE(LoadText("ENGLISH: Yes[END]\r\nFRENCH:    Oui[END]\r\n"));
  EXPECT_FALSE(m_table.Load("no/such/Local.txt"));
  EXPECT_STREQ(m_table.Translate("Yes"), "Oui");
  CLocalizedTextTable empty;
  EXPECT_STREQ(empty.Translate("Yes"), "Yes");
}

TEST_F(LocalizedTextTableTest, DamagedFilesKeepTheEntriesBeforeTheDamage)
{
  const std::string good = "ENGLISH: Yes[END]\r\nFRENCH:    Oui[END]\r\n";
  // In the last case each line is below 1023 characters, but the joined key is 1 + 1 + 1000 + 1 +
  // 1000 = 2003, and that is refused too.
  const std::string damaged[] = {
      good + "ENGLISH: Open\r\nstill open",             // ends inside a key
      good + "ENGLISH: Open[END]\r\nFRENCH:    Ouvert", // ends inside a translation
      good + "ENGLISH: Open[END]\r\n",                  // no translation line
      good + "ENGLISH: Open[END]\r\nshort[END]\r\n",    // translation line below 11 characters
      good + "ENGLISH: " + std::string(2000, 'x') + "[END]\r\nFRENCH:    x[END]\r\n", // line over 1023
      good + "ENGLISH: a\r\n" + std::string(1000, 'b') + "\r\n" + std::string(1000, 'c') + "[END]\r\n",
  };
  for (const std::string& text : damaged) {
    CLocalizedTextTable fresh;
    const auto path = std::filesystem::temp_directory_path() / "tavrel_local_damaged.txt";
    std::ofstream(path, std::ios::binary) << text;
    // Damage does not make Load fail: it answers true and keeps the pair read before it.
    EXPECT_TRUE(fresh.Load(path.c_str()));
    std::filesystem::remove(path);
    EXPECT_EQ(fresh.GetCount(), 1);
    EXPECT_STREQ(fresh.Translate("Yes"), "Oui");
  }
}
} // namespace
