// Briefing scripts: the read cursor over the lines, copies of lines, and the
// older mission keys that listed a briefing as alternating script and line
// names.

#include "kit/missions/MissionTestSupport.h"

#include "core/TextObjectFile.h"
#include "missions/BriefingScript.h"
#include "missions/MissionDescription.h"
#include "missions/MissionDescriptionTable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using MissionTest::CMissionFileTest;

// Fixture that writes one mission description to disk, loads it through the mission table and
// reads its scripts back as names. The mission pointer that LoadMission returns belongs to the
// table and is good until TearDown empties it.
class BriefingScriptTest : public CMissionFileTest
{
protected:
  void TearDown() override
  {
    // The table outlives the fixture, so its missions are deleted here; otherwise the next test
    // would start with them still in place.
    GetMissionDescriptionTable().DeleteObjects();
    CMissionFileTest::TearDown();
  }

  // The description read from a ".MDS" file with the given keys.
  CMissionDescription* LoadMission(const std::string& keys)
  {
    WriteFile("Levels/Mission 01/Mission 01.MDS", "CMissionDescription\r\n{\r\n" + keys + "}\r\n");
    // One file is written, so any other count means that the load went wrong. The null makes the
    // caller's ASSERT_NE stop the test before the mission is used.
    if (CMissionDescriptionTable::Build() != 1) {
      return nullptr;
    }
    return GetMissionDescriptionTable().GetMission(0);
  }

  // Each line as "script/line" names.
  static std::vector<std::string> Describe(const CBriefingScript& script)
  {
    std::vector<std::string> lines;
    for (int i = 0; i < script.GetLineCount(); ++i) {
      const CBriefingScriptLine* line = script.GetLine(i);
      // A line stores indexes, not names, so both are looked up again. An index without a dialog
      // script gives "?" for the line name instead of a call through null.
      const CDialogScript* dialog = GetDialogScriptTable().GetScript(line->GetScript());
      lines.push_back(std::string(GetDialogScriptTable().GetName(line->GetScript())) + "/" +
                      (dialog != nullptr ? dialog->GetName(line->GetText()) : "?"));
    }
    return lines;
  }
};

TEST_F(BriefingScriptTest, AnEmptyScriptHasNoLineToShow)
{
  CBriefingScript script;
  EXPECT_FALSE(script.Rewind());
  EXPECT_EQ(script.GetCurrentLine(), nullptr);
  EXPECT_EQ(script.GetNextLine(), nullptr);
  EXPECT_FALSE(script.HasNext());
  EXPECT_FALSE(script.Advance());
}

TEST_F(BriefingScriptTest, TheCursorWalksThreeLinesAndStopsAfterTheLast)
{
  CBriefingScript script;
  CBriefingScriptLine line;
  // The frame only serves to work out the index that AddLine must return: 10 gives 0, 20 gives 1
  // and 30 gives 2.
  for (int frame : {10, 20, 30}) {
    line.ResetProperties();
    line.SetScript(ScriptIndex("Alpha"));
    line.SetText(LineIndex("Alpha", "L1"));
    EXPECT_EQ(script.AddLine(line), (frame / 10) - 1);
  }
  ASSERT_TRUE(script.Rewind());
  EXPECT_EQ(script.GetCurrentLine(), script.GetLine(0));
  EXPECT_TRUE(script.HasNext());
  EXPECT_TRUE(script.Advance());
  EXPECT_TRUE(script.Advance());
  EXPECT_EQ(script.GetCurrentLine(), script.GetLine(2));
  EXPECT_FALSE(script.HasNext());
  EXPECT_EQ(script.GetNextLine(), nullptr);
  EXPECT_FALSE(script.Advance());
  EXPECT_EQ(script.GetCurrentLine(), nullptr);
  EXPECT_TRUE(script.Rewind());
  EXPECT_EQ(script.GetCurrentLine(), script.GetLine(0));
}

TEST_F(BriefingScriptTest, ALineTakesItsDefaultsAndItsDialogLine)
{
  CBriefingScriptLine line;
  line.ResetProperties();
  EXPECT_EQ(line.GetScript(), 0);
  EXPECT_EQ(line.GetText(), 0);
  EXPECT_EQ(line.GetSpeaker(), 0);
  EXPECT_EQ(line.GetStartFrame(), -1);
  // The script has to be set before the text, because a change of script puts the text index back
  // to 0.
  line.SetScript(ScriptIndex("Beta"));
  line.SetText(LineIndex("Beta", "Won"));
  ASSERT_NE(line.FindLine(), nullptr);
  EXPECT_STREQ(line.FindLine()->GetText(), "Well done.");
  // Another script starts the line choice over.
  line.SetScript(ScriptIndex("Alpha"));
  EXPECT_EQ(line.GetText(), 0);
}

TEST_F(BriefingScriptTest, ScriptsReadAndWriteTheirLinesByName)
{
  // The key "Script" means three things by depth: the mission's briefing script, that script's
  // array of lines, and the dialog script a line names.
  CMissionDescription* mission = LoadMission("Script=CBriefingScript\r\n{\r\nScript=Array\r\n{\r\n"
                                             "Array Count=2\r\n"
                                             "Array Item=CBriefingScriptLine\r\n{\r\n"
                                             "Script=Alpha\r\nText=L1\r\nFrame to start=12\r\n}\r\n"
                                             "Array Item=CBriefingScriptLine\r\n{\r\n"
                                             "Script=Beta\r\nText=Won\r\n}\r\n}\r\n}\r\n");
  ASSERT_NE(mission, nullptr);
  CBriefingScript& script = mission->GetBriefingScript();
  ASSERT_EQ(Describe(script), (std::vector<std::string>{"Alpha/L1", "Beta/Won"}));
  EXPECT_EQ(script.GetLine(0)->GetStartFrame(), 12);
  // The second item has no "Frame to start" key and so keeps the default of -1.
  EXPECT_EQ(script.GetLine(1)->GetStartFrame(), -1);
}

// One pair of older key names, and whether they fill the debriefing or the briefing.
struct SLegacyCase {
  const char* scriptKey;
  const char* lineKey;
  bool debriefing;
};

class BriefingLegacyKeysTest : public BriefingScriptTest, public testing::WithParamInterface<SLegacyCase>
{
};

TEST_P(BriefingLegacyKeysTest, AlternatingScriptAndLineKeysMakeOneLineEach)
{
  const SLegacyCase& keys = GetParam();
  // Four keys make two lines. For the first case they read Script=Alpha, Line=L1, Script=Beta,
  // Line=L2, which must give "Alpha/L1" and "Beta/L2".
  const std::string text = std::string("\t") + keys.scriptKey + "=Alpha\r\n\t" + keys.lineKey + "=L1\r\n\t" +
                           keys.scriptKey + "=Beta\r\n\t" + keys.lineKey + "=L2\r\n";
  CMissionDescription* mission = LoadMission(text);
  ASSERT_NE(mission, nullptr);
  CBriefingScript& filled = keys.debriefing ? mission->GetDebriefingScript() : mission->GetBriefingScript();
  // The script that the keys do not name is checked as well, so keys that landed in the wrong one
  // would show.
  CBriefingScript& other = keys.debriefing ? mission->GetBriefingScript() : mission->GetDebriefingScript();
  ASSERT_EQ(Describe(filled), (std::vector<std::string>{"Alpha/L1", "Beta/L2"}));
  EXPECT_EQ(other.GetLineCount(), 0);
}

// The lower-case "script" and the spelling "Brefing Text" are input the reader has to accept, so
// correcting them would drop what that case covers.
INSTANTIATE_TEST_SUITE_P(Keys, BriefingLegacyKeysTest,
                         testing::Values(SLegacyCase{"Script", "Line", false},
                                         SLegacyCase{"Briefing Script", "Briefing Text", false},
                                         SLegacyCase{"script", "Brefing Text", false},
                                         SLegacyCase{"Debriefing Script", "Debriefing Text", true}));

TEST_F(BriefingScriptTest, ALegacyLineItsScriptLacksEndsTheProgram)
{
  CBriefingScript script;
  script.AddLegacyScript("Beta");
  // The name is looked up in the script added last, here Beta, which has no L1. EXPECT_EXIT runs
  // the call in a child process, so the exit with 255 does not end the test run.
  EXPECT_EXIT(script.AddLegacyLine("L1"), testing::ExitedWithCode(255), "");
}

TEST_F(BriefingScriptTest, AMissingLegacyScriptEndsTheProgram)
{
  CBriefingScript script;
  // An unknown script name ends the program at its own key, before a line key follows.
  EXPECT_EXIT(script.AddLegacyScript("Gamma"), testing::ExitedWithCode(255), "");
}

} // namespace
