// Mission descriptions and the mission table: the order and numbers of the
// missions, finding them by name and file, the start team, the defaults and
// the shuffle of the random songs.

#include "kit/core/ObjectTestHelpers.h"
#include "kit/missions/MissionTestSupport.h"

#include "core/ClassInfo.h"
#include "core/ObjectProperties.h"
#include "core/Random.h"
#include "core/SettingsFile.h"
#include "missions/MissionDescription.h"
#include "missions/MissionDescriptionTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{

using MissionTest::CMissionFileTest;

// Each key line passed in needs its own line end, because the closing brace is appended straight
// after the keys.
std::string MissionText(const std::string& keys)
{
  return "CMissionDescription\r\n{\r\n" + keys + "}\r\n";
}

class MissionDescriptionTest : public CMissionFileTest
{
protected:
  void TearDown() override
  {
    // The table is shared by the whole test program, so its descriptions are released before the
    // base fixture is torn down.
    GetMissionDescriptionTable().DeleteObjects();
    CMissionFileTest::TearDown();
  }

  // Appends list indices to an array of enumerations (its lists, the music
  // player's tracks or the roster, belong to other tables).
  static void AppendIndices(CMissionDescription& mission, const char* property, std::initializer_list<int> indices)
  {
    // The cast is unchecked, so the name must be that of an array property of the class. Each new
    // element is written as a plain integer, which skips the lookup by name that reading from text
    // would need.
    auto* descriptor = static_cast<CArrayProperty*>(CMissionDescription::GetStaticClassInfo()->FindProperty(property));
    for (int index : indices) {
      *static_cast<std::int32_t*>(descriptor->AppendElement(PropertyTarget(&mission))) = index;
    }
  }
};

TEST_F(MissionDescriptionTest, MissionsAreListedByFolderAndNumbered)
{
  // The second mission is written first, so finding Mission 01 at index 0 shows that the order
  // comes from the folder names and not from the order of creation.
  WriteFile("Levels/Mission 02/Mission 02.MDS", MissionText("Mission Name=Second\r\n"));
  WriteFile("Levels/Mission 01/Mission 01.MDS", MissionText("Mission Name=First\r\n"));
  ASSERT_EQ(CMissionDescriptionTable::Build(), 2);
  CMissionDescriptionTable& table = GetMissionDescriptionTable();
  EXPECT_STREQ(table.GetTitle(), "Mission Descriptions");
  // A table name is the path without the leading "Levels/" and without the file extension.
  EXPECT_STREQ(table.GetName(0), "Mission 01/Mission 01");
  EXPECT_STREQ(table.GetName(1), "Mission 02/Mission 02");
  EXPECT_EQ(table.GetMissionNumber(0), 1);
  EXPECT_EQ(table.GetMissionNumber(1), 2);
  ASSERT_NE(table.GetMission(1), nullptr);
  EXPECT_STREQ(table.GetMission(1)->GetMissionName(), "Second");
}

TEST_F(MissionDescriptionTest, MissionNumbersComeFromTheFirstFolder)
{
  // Only the part before the first slash counts, so "Mission 01" without a folder gives 0. Digits
  // stop at the first other character, as in "Mission 3x", which gives 3. A folder that is nothing
  // but a number gives 0, and a number too large for an int is held at INT_MAX.
  struct SCase {
    const char* name;
    int number;
  } cases[] = {{"Mission 07/Mission 07", 7},
               {"Side Quest 12/Deep/Start", 12},
               {"Mission 01", 0},
               {"Tutorial/Start", 0},
               {"Mission 3x/Start", 3},
               {"Mission 99999999999999999999/Start", INT_MAX},
               {"12/Start", 0},
               {"Mission 12/Mission 12", 12}};
  for (const SCase& c : cases) {
    EXPECT_EQ(CMissionDescriptionTable::GetMissionNumber(c.name), c.number) << c.name;
  }
}

TEST_F(MissionDescriptionTest, ANameTooLongForTheTableIsLeftOutNeverCut)
{
  // The folder name is 11 + 130 = 141 characters long. Its file is skipped while the table is
  // built, so the count is 1 and the shorter name takes index 0.
  const std::string longFolder = "Mission 03 " + std::string(130, 'x');
  WriteFile("Levels/" + longFolder + "/Start.MDS", MissionText("Mission Name=Long\r\n"));
  WriteFile("Levels/Mission 01/Mission 01.MDS", MissionText("Mission Name=First\r\n"));
  ASSERT_EQ(CMissionDescriptionTable::Build(), 1);
  EXPECT_STREQ(GetMissionDescriptionTable().GetName(0), "Mission 01/Mission 01");
}

TEST_F(MissionDescriptionTest, FindByMissionNameComparesCase)
{
  // The two names differ only in the case of one letter, so each lookup has to pick its own
  // mission, and a third spelling finds neither and gives -1.
  WriteFile("Levels/Mission 01/Mission 01.MDS", MissionText("Mission Name=bridge\r\n"));
  WriteFile("Levels/Mission 02/Mission 02.MDS", MissionText("Mission Name=Bridge\r\n"));
  ASSERT_EQ(CMissionDescriptionTable::Build(), 2);
  EXPECT_EQ(GetMissionDescriptionTable().FindByMissionName("Bridge"), 1);
  EXPECT_EQ(GetMissionDescriptionTable().FindByMissionName("bridge"), 0);
  EXPECT_EQ(GetMissionDescriptionTable().FindByMissionName("BRIDGE"), -1);
}

TEST_F(MissionDescriptionTest, GetFilePathNamesTheFileOfAHeldDescription)
{
  WriteFile("Levels/Mission 01/Mission 01.MDS", MissionText("Mission Name=First\r\n"));
  ASSERT_EQ(CMissionDescriptionTable::Build(), 1);
  CRefString path;
  ASSERT_TRUE(GetMissionDescriptionTable().GetFilePath(GetMissionDescriptionTable().GetMission(0), path));
  EXPECT_STREQ(path.GetText(), "Levels/Mission 01/Mission 01.MDS");
  // A description that the table does not hold has no file, and neither has null; both are
  // reported by the return value.
  CMissionDescription loose;
  EXPECT_FALSE(GetMissionDescriptionTable().GetFilePath(&loose, path));
  EXPECT_FALSE(GetMissionDescriptionTable().GetFilePath(nullptr, path));
}

TEST_F(MissionDescriptionTest, AFileOfAnotherClassYieldsNoDescription)
{
  WriteFile("Levels/Mission 01/Mission 01.MDS", "CBriefingScript\r\n{\r\n}\r\n");
  // The file still takes a row in the table, so the count is 1, but its description is null. Users
  // of GetMission have to allow for that.
  ASSERT_EQ(CMissionDescriptionTable::Build(), 1);
  EXPECT_EQ(GetMissionDescriptionTable().GetMission(0), nullptr);
  // The search has to pass over a row without a description, and an empty name must not match it.
  EXPECT_EQ(GetMissionDescriptionTable().FindByMissionName(""), -1);
}

TEST_F(MissionDescriptionTest, TheDefaultsAllowSixMembersAndEveryScreen)
{
  CMissionDescription mission;
  // Only the name is given, so the values checked below are the defaults.
  ObjectFromText(&mission, MissionText("Mission Name=Plain\r\n"));
  EXPECT_EQ(mission.GetMaxMembersToStart(), 6u);
  EXPECT_TRUE(mission.ShowsBriefing());
  EXPECT_TRUE(mission.ShowsTeamSelection());
  EXPECT_TRUE(mission.ShowsDebriefing());
  EXPECT_TRUE(mission.IsAvailableInNetGame());
  EXPECT_FALSE(mission.EndsGameAfterMission());
  EXPECT_EQ(mission.GetCutsceneMovie(), 0);
  EXPECT_EQ(mission.GetBriefingMovie(), 0);
  EXPECT_EQ(mission.GetPrimarySong(), 0);
  EXPECT_EQ(mission.GetObjectives().GetBaseScore(), 100);
  // Without random songs there is nothing to pick, and the answer is null rather than a song of
  // some default.
  EXPECT_EQ(mission.NextRandomSong(), nullptr);
}

TEST_F(MissionDescriptionTest, TheStartTeamNamesRosterIndices)
{
  CMissionDescription mission;
  ObjectFromText(&mission, MissionText("Mission Name=Round\r\nMax Members To Start=3\r\n"));
  EXPECT_EQ(mission.GetMaxMembersToStart(), 3u);
  // An empty list means that nobody is in the start team, not that everyone is.
  EXPECT_FALSE(mission.IsInStartTeam(0));
  // The numbers are roster indices and not positions in the list: with {2, 0} the indices 0 and 2
  // are in the team, and 1 is not, although the list has a second entry.
  AppendIndices(mission, "Who Should Start", {2, 0});
  EXPECT_TRUE(mission.IsInStartTeam(0));
  EXPECT_FALSE(mission.IsInStartTeam(1));
  EXPECT_TRUE(mission.IsInStartTeam(2));
  EXPECT_FALSE(mission.IsInStartTeam(-1));
}

TEST_F(MissionDescriptionTest, TheNeededAndRecommendedItemsKeepTheirOrder)
{
  CMissionDescription mission;
  ObjectFromText(&mission, MissionText("Mission Name=Stocked\r\n"));
  EXPECT_TRUE(mission.GetNeededItems().empty());
  AppendIndices(mission, "Items", {3, 1});
  AppendIndices(mission, "Recommended Items", {2});
  // The items come back as 3, 1, so the list is neither sorted nor merged with the recommended
  // one.
  EXPECT_EQ(mission.GetNeededItems(), (std::vector<int>{3, 1}));
  EXPECT_EQ(mission.GetRecommendedItems(), (std::vector<int>{2}));
}

TEST_F(MissionDescriptionTest, TheObjectivesRoundTripWithTheirBaseScore)
{
  CMissionDescription mission;
  ObjectFromText(&mission,
                 MissionText("Objective=CMissionObjectiveManager\r\n{\r\nBase Score for Mission=40\r\n}\r\n"));
  EXPECT_EQ(mission.GetObjectives().GetBaseScore(), 40);
  CMissionDescription again;
  // A fresh description has a base score of 100, so the 40 can only have come through the written
  // text.
  ObjectFromText(&again, ObjectToText(&mission));
  EXPECT_EQ(again.GetObjectives().GetBaseScore(), 40);
}

TEST_F(MissionDescriptionTest, OneRandomSongPlaysOnEveryRequest)
{
  CMissionDescription mission;
  AppendIndices(mission, "Random Song", {4});
  CRandom random(7);
  // With a single song the rule against repeating across a reshuffle cannot be met, so the same
  // song has to be returned each time.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(mission.NextRandomSongIndex(random), 4);
  }
}

TEST_F(MissionDescriptionTest, TheSongAfterAReshuffleIsNeverTheOneHeardLast)
{
  CMissionDescription mission;
  AppendIndices(mission, "Random Song", {1, 2});
  CRandom random(12345);
  // No song has the index -1, so the first request cannot count as a repeat.
  int last = -1;
  int repeatsWithinAnOrder = 0;
  for (int request = 0; request < 2000; ++request) {
    const int song = mission.NextRandomSongIndex(random);
    ASSERT_TRUE(song == 1 || song == 2);
    // Two songs make an order of two requests, so every even request starts a new order, 1000 of
    // them in the loop. If one order was 2, 1, the next may not begin with 1.
    if (request % 2 == 0) {
      // The first song of a fresh order.
      EXPECT_NE(song, last) << "request " << request;
    } else {
      // Within an order each song comes once, so the second request must differ from the first.
      repeatsWithinAnOrder += song == last ? 1 : 0;
    }
    last = song;
  }
  EXPECT_EQ(repeatsWithinAnOrder, 0);
}

TEST_F(MissionDescriptionTest, AStartedMissionSetsItsGameInfoBit)
{
  // The settings file of the run is left as it was for the tests that follow.
  const std::string previousSettings = GetSettingsFileName();
  SetSettingsFileName("Tavrel.ini");
  EXPECT_TRUE(RecordMissionStarted(3));
  // Mission 3 sets the bit 1 << 3 = 8. The 2 beside it is kept by the later calls as well, as bits
  // are added and never replace the value.
  EXPECT_EQ(ReadSettingInt("Tavrel.ini", "Net Game", "Game Info", 0), 2 | 8);
  EXPECT_TRUE(RecordMissionStarted(31));
  // Mission 31 sets the highest bit, which makes the stored int negative; the cast to unsigned
  // lets it be compared as 0x80000000 + 8 + 2 = 0x8000000A.
  EXPECT_EQ(static_cast<unsigned>(ReadSettingInt("Tavrel.ini", "Net Game", "Game Info", 0)), 0x8000000Au);
  // Past 31 the bit wraps round as the lobby reads it; a negative number
  // changes nothing.
  EXPECT_TRUE(RecordMissionStarted(-1));
  EXPECT_EQ(static_cast<unsigned>(ReadSettingInt("Tavrel.ini", "Net Game", "Game Info", 0)), 0x8000000Au);
  EXPECT_TRUE(RecordMissionStarted(32));
  // 32 wraps to bit 0, so 0x8000000A becomes 0x8000000B.
  EXPECT_EQ(static_cast<unsigned>(ReadSettingInt("Tavrel.ini", "Net Game", "Game Info", 0)), 0x8000000Bu);
  SetSettingsFileName(previousSettings.c_str());
}

} // namespace
