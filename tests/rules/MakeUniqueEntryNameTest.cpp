// A text kept as a line of a dialog script: found again without regard to
// case, or added under a name made of its words and written back to the
// script's file.

#include "core/ResourceFolderSearch.h"
#include "rules/DialogScript.h"

#include "kit/core/FileTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class MakeUniqueEntryNameTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    WriteFile("Levels/Goals.VQX", ":Gate\r\nOpen the gate.\r\n\r\n"
                                  ":Reach the far end\r\nOld line.\r\n\r\n"
                                  ":Reach the far end of\r\nOld line too.\r\n\r\n"
                                  ":Find it 1\r\nOlder.\r\n\r\n");
    CDialogScriptTable& table = GetDialogScriptTable();
    ASSERT_EQ(table.FillFromFolder("Dialog Scripts", "Levels",
                                   CResourceFolderSearch::Extension("VQX", CResourceFolderSearch::kPropertyKind)),
              1);
    m_script = table.Find("Goals");
    ASSERT_GE(m_script, 0);
  }
  void TearDown() override
  {
    GetDialogScriptTable().DeleteObjects();
    GetDialogScriptTable().RestoreDefaultEntries();
    CFileTest::TearDown();
  }
  CDialogScript& Script() { return *GetDialogScriptTable().GetScript(m_script); }

  int m_script = -1;
};

TEST_F(MakeUniqueEntryNameTest, TextsAreFoundOrAddedUnderNamesOfTheirWords)
{
  struct SCase {
    const char* text;
    const char* name;
    const char* storedText;
  };
  const std::vector<SCase> cases = {
      // Found again: case and outer blanks aside.
      {"  OPEN THE GATE.\t", "Gate", "Open the gate."},
      // More than four words: the first four, then five, then six while the
      // text has more words than that; else its first four and a number.
      {"Cross the bridge at night", "Cross the bridge at", "Cross the bridge at night"},
      {"Reach the far end of it", "Reach the far end 1", "Reach the far end of it"},
      {"Reach the far end of the road", "Reach the far end of the", "Reach the far end of the road"},
      {"Reach the far end quickly", "Reach the far end 2", "Reach the far end quickly"},
      // Four words or fewer: the words and a number.
      {"Find it", "Find it 2", "Find it"},
      {"Win", "Win 1", "Win"},
      {"  Win  again ", "Win again 1", "Win  again"},
  };
  for (const SCase& row : cases) {
    int script = -2;
    int line = -2;
    MakeUniqueEntryName(row.text, "Goals", &script, &line);
    EXPECT_EQ(script, m_script) << row.text;
    ASSERT_GE(line, 0) << row.text;
    EXPECT_STREQ(Script().GetName(line), row.name) << row.text;
    EXPECT_STREQ(Script().GetText(line), row.storedText) << row.text;
  }
  // The same text again finds the line it was given.
  int script = -1;
  int line = -1;
  MakeUniqueEntryName("cross THE bridge at night", "Goals", &script, &line);
  EXPECT_STREQ(Script().GetName(line), "Cross the bridge at");
}

TEST_F(MakeUniqueEntryNameTest, ANewLineIsWrittenBackToTheScriptsFile)
{
  int script = -1;
  int line = -1;
  MakeUniqueEntryName("Disarm every mine on the pier", "Goals", &script, &line);
  const std::string written = ReadFile("Levels/Goals.VQX");
  EXPECT_NE(written.find(":Disarm every mine on\r\nDisarm every mine on the pier\r\n\r\n"), std::string::npos);
  EXPECT_NE(written.find(":Gate\r\nOpen the gate.\r\n\r\n"), std::string::npos);
}

TEST_F(MakeUniqueEntryNameTest, AFailedWriteKeepsTheLineForTheRun)
{
  std::filesystem::remove_all("Levels");
  int script = -1;
  int line = -1;
  MakeUniqueEntryName("Hold the line", "Goals", &script, &line);
  ASSERT_GE(line, 0);
  EXPECT_STREQ(Script().GetText(line), "Hold the line");
  EXPECT_FALSE(std::filesystem::exists("Levels/Goals.VQX"));
}

TEST_F(MakeUniqueEntryNameTest, AnUnknownScriptGivesMinusOne)
{
  int script = 7;
  int line = 7;
  MakeUniqueEntryName("Anything", "No Such Script", &script, &line);
  EXPECT_EQ(script, -1);
  EXPECT_EQ(line, -1);
  MakeUniqueEntryName("Anything", nullptr, &script, &line);
  EXPECT_EQ(script, -1);
}

} // namespace
