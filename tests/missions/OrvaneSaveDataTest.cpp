// The live game state's saved form: the reset record as a golden text, its
// property order, byte-identical round trips of both forms, and the
// difficulty kept in the settings file.

#include "missions/OrvaneSaveData.h"

#include "core/SettingsFile.h"
#include "kit/TestPaths.h"
#include "kit/core/FileTestSupport.h"
#include "kit/core/KitSaving.h"
#include "kit/graphics/ModelTestSupport.h"
#include "missions/MissionDescription.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/MissionObjectiveManager.h"
#include "missions/StandardMissionObjective.h"
#include "missions/StartingRosterTable.h"
#include "missions/TeamMemberInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const std::string kGoldenPath = std::string(TAVREL_FIXTURES_DIR) + "/missions/reset-live-state.txt";

// The keys written one level inside the record's block, in order.
std::vector<std::string> TopLevelKeys(const std::string& text)
{
  std::vector<std::string> keys;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Lines of the record itself begin with exactly one tab. Nested lines have a second tab, and
    // the braces around nested blocks are left out.
    if (line.size() > 1 && line[0] == '\t' && line[1] != '\t' && line[1] != '{' && line[1] != '}') {
      // The key starts after the tab, so its length is one less than the position of the equals
      // sign: in "\tScore=0" that is position 6, which gives the 5 letters of "Score".
      keys.push_back(line.substr(1, line.find('=') - 1));
    }
  }
  return keys;
}

class OrvaneSaveDataTest : public CFileTest
{
protected:
  void TearDown() override
  {
    // The roster table is global, so the objects built from one test's files must not be left for
    // the next.
    GetStartingRosterTable().DeleteObjects();
    CFileTest::TearDown();
  }
};

TEST_F(OrvaneSaveDataTest, TheResetRecordWritesItsTwentyThreePropertiesInOrder)
{
  COrvaneSaveData state;
  state.ResetForNewGame();
  const std::string text = ObjectToText(&state);
  // With this variable set, the golden file is rewritten from the current output, and the
  // comparison below then passes against itself. The temporary stream closes at the end of its
  // statement, before the file is opened for reading. Binary mode keeps the line endings as they
  // are.
  if (std::getenv("TAVREL_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(kGoldenPath, std::ios::binary) << text;
  }
  std::ifstream golden(kGoldenPath, std::ios::binary);
  ASSERT_TRUE(golden.is_open()) << kGoldenPath;
  std::stringstream expected;
  expected << golden.rdbuf();
  EXPECT_EQ(text, expected.str());

  // The order is listed here as well, so a rewritten golden file cannot hide a property that was
  // moved, added or lost.
  const std::vector<std::string> order = {"Current Team",
                                          "Roster",
                                          "Info String",
                                          "Info Icon",
                                          "Info Time",
                                          "Omnivex String",
                                          "Noise Manager",
                                          "Listening State",
                                          "Mission Time",
                                          "Current Mission",
                                          "Next Mission",
                                          "Current Objectives",
                                          "Discovered Items",
                                          "Next Mission Items",
                                          "Initial Team",
                                          "Current Team Member",
                                          "Net Player Info",
                                          "Move List",
                                          "Temporary Entity Manager",
                                          "Game Script",
                                          "Banter Used",
                                          "Simulation Time",
                                          "Score"};
  EXPECT_EQ(TopLevelKeys(text), order);
}

TEST_F(OrvaneSaveDataTest, BothFormsReloadByteForByte)
{
  WriteFile("Character/Starting Roster/Ann.txt", "CTeamMemberInfo\n{\n\tFirst Name=Ann\n\tLast Name=Smith\n}\n");
  WriteFile("Character/Starting Roster/Bo.txt", "CTeamMemberInfo\n{\n\tFirst Name=Bo\n\tIs Available=0\n}\n");
  // The table has to be built before the state is reset, because the new game takes its roster
  // from it. Bo counts as an entry although he is not available.
  ASSERT_EQ(CStartingRosterTable::Build(), 2);
  COrvaneSaveData state;
  state.ResetForNewGame();
  // From here on the state is given values that a fresh one would not have, so a field missing
  // from the saved form shows up after reloading.
  state.GetTexts().SetScannerString("Scanner: 3 contacts");
  state.GetTexts().GetInfoString().SetTextChars("Hold the line");
  state.GetTexts().GetInfoString().Advance(0.05f);
  state.GetNoise().SetListeningState(true);
  // Makes three flags first, so that flag 1 exists when it is set.
  state.GetMissionProgress().ResetBanterFlags(3);
  state.SetBanterUsed(1);
  state.GetMissionProgress().AddScore(130);
  // The arguments 0 and 7 are not positions: the player added with 7 is the second one and is
  // reached below as GetNetPlayer(1).
  state.AddNetPlayer(0);
  state.AddNetPlayer(7);
  // The group is handed to the player and not deleted here. Its members 2 and 0 are out of numeric
  // order on purpose of the check below, which expects 2 to stay first.
  auto* group = new CGroupSelectionList;
  group->Append(2);
  group->Append(0);
  state.GetNetPlayer(1)->AppendSelectionGroup(group);
  state.GetNetPlayer(1)->SetVisionState(1);
  // The result is not used; the call is there so that the state has its objectives when it is
  // saved.
  state.GetMissionProgress().GetObjectives();

  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    const std::string saved = Kit::SavedForm(&state, binary);
    // A new state for each form, so nothing from the text pass can help the binary one.
    COrvaneSaveData copy;
    EXPECT_TRUE(Kit::ReloadsTheSame(&copy, saved, binary));
    ASSERT_EQ(copy.GetTeam().GetRosterCount(), 2);
    EXPECT_STREQ(copy.GetTeam().GetRosterMember(1)->GetFirstName(), "Bo");
    EXPECT_STREQ(copy.GetTexts().GetScannerString(), "Scanner: 3 contacts");
    EXPECT_TRUE(copy.IsBanterUsed(1));
    EXPECT_EQ(copy.GetMissionProgress().GetScore(), 130);
    ASSERT_EQ(copy.GetNetPlayerCount(), 2);
    ASSERT_EQ(copy.GetNetPlayer(1)->GetSelectionGroupCount(), 1u);
    EXPECT_EQ(copy.GetNetPlayer(1)->GetSelectionGroup(0)->GetMember(0), 2u);
  }
}

TEST_F(OrvaneSaveDataTest, ANewGameStartsWithoutTheGamesRulesAtMissionZero)
{
  COrvaneSaveData state;
  // Leaves four flags and mission 3 behind, so the zeros below must come from the reset.
  state.GetMissionProgress().ResetBanterFlags(4);
  state.GetMissionProgress().SetCurrentMission(3);
  state.ResetForNewGame();
  EXPECT_EQ(state.GetMissionProgress().GetBanterFlagCount(), 0u) << "no banter without the game's rules";
  EXPECT_EQ(state.GetMissionProgress().GetNextMission(), 0);
  EXPECT_EQ(state.GetMissionProgress().GetCurrentMission(), 0);
  EXPECT_EQ(state.GetMissionProgress().GetMissionTime(), 0.0f);
  EXPECT_EQ(state.GetDiscovery().GetNextMissionItemCount(), 0u);
}

TEST_F(OrvaneSaveDataTest, TheDifficultyIsAtLeastOneAndKeptInTheSettings)
{
  // The settings file name is global. It is kept here and put back at the end, so later tests do
  // not use this test's file.
  const std::string previous = GetSettingsFileName();
  SetSettingsFileName("Settings.ini");
  struct SCase {
    int given;
    int stored;
  };
  // 0 and -3 are raised to 1, 1 is the lowest value kept as it is, and 3 passes unchanged.
  const SCase cases[] = {{0, 1}, {-3, 1}, {1, 1}, {3, 3}};
  for (const SCase& c : cases) {
    COrvaneSaveData state;
    state.GetMissionProgress().SetDifficulty(c.given);
    EXPECT_EQ(state.GetMissionProgress().GetDifficulty(), c.stored) << c.given;
    // Reads the file with Python's own INI parser, so the result does not depend on the settings
    // code under test. It needs python3 on the path; the empty end text keeps a newline out of the
    // comparison.
    const std::string read = Capture("python3 -c \"import configparser; c = configparser.ConfigParser(); "
                                     "c.read('Settings.ini'); print(c['Options']['Difficulty'], end='')\"");
    EXPECT_EQ(read, std::to_string(c.stored)) << c.given;
  }
  SetSettingsFileName(previous.c_str());
}

// The mission clock and objectives through a mission: cleared when it
// starts, copied from the description when play starts; the statistics start
// at 0 even without a description.
TEST_F(OrvaneSaveDataTest, AMissionStartsWithItsOwnObjectivesAndClock)
{
  CMissionDescription mission;
  mission.ResetProperties();
  for (const char* name : {"Reach the relay", "Bring the codes"}) {
    auto* objective = new CStandardMissionObjective;
    objective->ResetProperties();
    objective->SetPropertyFromText("Objective Name", name, nullptr);
    // The objective is handed to the description, which the test does not clean up after.
    mission.GetObjectives().Add(objective);
  }
  COrvaneSaveData state;
  // Time, objective and statistics are all set beforehand, so each zero or empty result below
  // shows a real reset.
  state.SetPropertyFromText("Mission Time", "12.5", nullptr);
  state.GetMissionProgress().GetObjectives().Add(new CStandardMissionObjective);
  state.GetMissionProgress().GetMissionStatistics().enemiesDied = 3.0f;
  state.GetMissionProgress().GetMissionStatistics().damageSums[1] = 40.0f;

  state.GetMissionProgress().ClearObjectives();
  EXPECT_FALSE(state.GetMissionProgress().HasObjectives());
  EXPECT_EQ(state.GetMissionProgress().GetMissionTime(), 0.0f);

  // Without a description no objectives appear, yet the statistics must still go back to 0.
  state.GetMissionProgress().LoadObjectivesFromMission(nullptr);
  EXPECT_FALSE(state.GetMissionProgress().HasObjectives()) << "nothing to copy makes none";
  EXPECT_EQ(state.GetMissionProgress().GetMissionStatistics().enemiesDied, 0.0f);
  EXPECT_EQ(state.GetMissionProgress().GetMissionStatistics().damageSums[1], 0.0f);

  // Dirties the statistics again, so the load with a description has to show its own reset and
  // cannot rely on the earlier one.
  state.GetMissionProgress().GetMissionStatistics().unread = 1.0f;
  state.GetMissionProgress().LoadObjectivesFromMission(&mission);
  ASSERT_EQ(state.GetMissionProgress().GetObjectives().GetCount(), 2);
  // Different addresses show that the state has its own objectives, so progress in play does not
  // alter the description.
  EXPECT_NE(state.GetMissionProgress().GetObjectives().GetAt(0), mission.GetObjectives().GetAt(0)) << "a copy";
  EXPECT_NE(state.GetMissionProgress().GetObjectives().FindByName("Bring the codes"), nullptr);
  EXPECT_EQ(state.GetMissionProgress().GetMissionStatistics().unread, 0.0f);
}

TEST_F(OrvaneSaveDataTest, AfterAMissionTheNextBecomesCurrentAndNoneFollows)
{
  const char* names[] = {"Mission 01/Mission 01", "Mission 02/Mission 02", "Mission 03/Mission 03"};
  GetMissionDescriptionTable().SetEntries(names, 3);
  COrvaneSaveData state;
  // The name is turned into its index in the table: the third of three entries is 2.
  state.SetPropertyFromText("Next Mission", "Mission 03/Mission 03", nullptr);
  ASSERT_EQ(state.GetMissionProgress().GetNextMission(), 2);
  // The next mission, 2, becomes the current one, and the next falls back to 0, which stands for
  // none.
  state.GetMissionProgress().AdvanceToNextMission();
  EXPECT_EQ(state.GetMissionProgress().GetCurrentMission(), 2);
  EXPECT_EQ(state.GetMissionProgress().GetNextMission(), 0);
  // The fixture does not empty this table, so the test does it itself.
  GetMissionDescriptionTable().SetEntries(nullptr, 0);
}

// The markers are models of the pool, looked up by name once the in-game
// interface is built.
class InterfaceSequencesTest : public OrvaneSaveDataTest
{
protected:
  // Empties the global model table that the test fills, then lets the base fixture do its own
  // cleanup.
  void TearDown() override
  {
    GetModelTable().SetEntries(nullptr, 0);
    OrvaneSaveDataTest::TearDown();
  }
};

TEST_F(InterfaceSequencesTest, AMissingMarkerModelEndsTheProgramNamingIt)
{
  // Three marker models are present and "Interface/Selection Weapon" is left out, so the message
  // must name exactly that one.
  ModelTest::SetModelTable({"Interface/Bad Position Marker", "Interface/Ground Position", "Interface/Selection"});
  COrvaneSaveData state;
  // The lookup runs in a child process that must exit with 255; the pattern is matched against its
  // error output.
  EXPECT_EXIT(state.GetMarkers().LoadInterfaceSequences(), testing::ExitedWithCode(255),
              "Can not find \"Interface/Selection Weapon\"");
}
} // namespace
