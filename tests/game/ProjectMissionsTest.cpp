// The project's own missions in data/: all seven are listed and read, loading
// leaves their files as they are (they are written in the form the loader
// writes back), every text they name is a line of a dialog script, and they
// make one campaign: each required objective, once complete, names the next
// mission, and only the last ends the game.

#include "kit/TestPaths.h"
#include "kit/core/FileTestSupport.h"

#include "game/Orvane.h"
#include "items/InventoryDefinitionTables.h"
#include "kernel/DefinitionLists.h"
#include "kernel/Layer.h"
#include "missions/MissionDescription.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/OrvaneSaveData.h"
#include "missions/QuellorBackground.h"
#include "missions/StandardMissionObjective.h"
#include "rules/DialogScript.h"
#include "ui/MovieList.h"
#include "world/LayerGameResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{

// The campaign: the relay, the listening post, the depot, the proving
// ground, the control room, the substation, the outpost and the generator
// yard, which ends it.
constexpr int kProjectMissionCount = 8;
constexpr int kCampaignLastMission = 7;

class ProjectMissionsTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    std::filesystem::copy(std::filesystem::path(TAVREL_SOURCE_DIR) / "data" / "Levels", "Levels",
                          std::filesystem::copy_options::recursive);
    // The missions name their quellor room, which the list must hold.
    std::filesystem::copy(std::filesystem::path(TAVREL_SOURCE_DIR) / "data" / "Quellor Backgrounds",
                          "Quellor Backgrounds", std::filesystem::copy_options::recursive);
    ASSERT_GT(GetQuellorBackgroundTable().Fill(), 0);
    // Mission 01 names its cutscene, which the movie list must hold.
    std::filesystem::copy(std::filesystem::path(TAVREL_SOURCE_DIR) / "data" / "Movies", "Movies",
                          std::filesystem::copy_options::recursive);
    GetMovieList().Build();
    // The depot recommends items, which the definition table must hold.
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    std::filesystem::create_directory_symlink(data / "Damage Types", "Damage Types");
    std::filesystem::copy(data / "Inventory", "Inventory", std::filesystem::copy_options::recursive);
    ASSERT_GT(LoadDamageTypeList(), 0);
    ASSERT_GT(LoadInventoryTypeList(), 0);
    ASSERT_GT(LoadInventoryDefinitions(), 0);
    ASSERT_GT(LoadDialogScriptFolder(GetDialogScriptTable(), "Dialog Scripts", "Levels"), 0);
    ASSERT_EQ(CMissionDescriptionTable::Build(), kProjectMissionCount);
  }

  void TearDown() override
  {
    GetMissionDescriptionTable().DeleteObjects();
    GetQuellorBackgroundTable().DeleteObjects();
    GetQuellorBackgroundTable().SetEntries(nullptr, 0);
    GetMovieList().Clear();
    GetInventoryDefinitionTable().Clear();
    CFileTest::TearDown();
  }

  static void ExpectLine(int script, int line, const std::string& where)
  {
    CDialogScript* lines = GetDialogScriptTable().GetScript(script);
    ASSERT_NE(lines, nullptr) << where;
    ASSERT_NE(lines->GetItem(line), nullptr) << where;
    EXPECT_GT(line, 0) << where;
    EXPECT_STRNE(lines->GetText(line), "") << where;
  }
};

TEST_F(ProjectMissionsTest, EveryMissionLoadsAndStaysAsItIsWritten)
{
  CMissionDescriptionTable& table = GetMissionDescriptionTable();
  const char* names[] = {"Mission 01/Mission 01", "Mission 02/Mission 02", "Mission 03/Mission 03",
                         "Mission 04/Mission 04", "Mission 05/Mission 05", "Mission 06/Mission 06",
                         "Mission 07/Mission 07", "Mission 08/Mission 08"};
  // Each is numbered by its folder.
  const int numbers[] = {1, 2, 3, 4, 5, 6, 7, 8};
  for (int i = 0; i < kProjectMissionCount; ++i) {
    EXPECT_STREQ(table.GetName(i), names[i]);
    const std::string path = std::string("Levels/") + names[i] + ".MDS";
    const std::string before = ReadFile(path);
    CMissionDescription* mission = table.GetMission(i);
    ASSERT_NE(mission, nullptr) << names[i];
    EXPECT_EQ(ReadFile(path), before) << names[i];
    EXPECT_EQ(table.GetMissionNumber(i), numbers[i]);
    EXPECT_STRNE(mission->GetMissionName(), "");
    // The map lies beside the description.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(path).parent_path() / mission->GetMapName()))
        << mission->GetMapName();
  }
}

TEST_F(ProjectMissionsTest, EveryTextIsALineWithAVoiceOverName)
{
  for (int i = 0; i < kProjectMissionCount; ++i) {
    CMissionDescription* mission = GetMissionDescriptionTable().GetMission(i);
    ASSERT_NE(mission, nullptr);
    const std::string name = mission->GetMissionName();
    for (CBriefingScript* script : {&mission->GetBriefingScript(), &mission->GetDebriefingScript()}) {
      ASSERT_GT(script->GetLineCount(), 0) << name;
      for (int j = 0; j < script->GetLineCount(); ++j) {
        const CBriefingScriptLine* line = script->GetLine(j);
        ExpectLine(line->GetScript(), line->GetText(), name + " line " + std::to_string(j));
      }
    }
    CMissionObjectiveManager& objectives = mission->GetObjectives();
    ASSERT_GT(objectives.GetCount(), 0) << name;
    EXPECT_TRUE(objectives.HasWinAction()) << name;
    for (int j = 0; j < objectives.GetCount(); ++j) {
      auto* objective = dynamic_cast<CStandardMissionObjective*>(objectives.GetAt(j));
      ASSERT_NE(objective, nullptr) << name;
      ExpectLine(objective->GetScript(), objective->GetLine(), name + " " + objective->GetObjectiveName());
    }
    ExpectLine(mission->GetNetLobbyScript(), mission->GetNetLobbyText(), name + " lobby");
  }
}

TEST_F(ProjectMissionsTest, EachWinNamesTheNextMissionAndTheLastEndsTheGame)
{
  COrvane game;
  CLayer map;
  map.SetGameContext(&game);
  COrvaneSaveData& state = game.GetOrvaneSaveData();
  for (int i = 0; i < kProjectMissionCount; ++i) {
    CMissionDescription* mission = GetMissionDescriptionTable().GetMission(i);
    ASSERT_NE(mission, nullptr);
    const bool last = i >= kCampaignLastMission;
    EXPECT_EQ(mission->EndsGameAfterMission(), last) << mission->GetMissionName();
    state.GetMissionProgress().SetNextMission(0);
    CMissionObjectiveManager& objectives = mission->GetObjectives();
    for (int j = 0; j < objectives.GetCount(); ++j) {
      if (!objectives.GetAt(j)->IsRequired()) {
        continue;
      }
      // A copy outside its manager: its success action runs, the win does not.
      std::unique_ptr<CMissionObjective> required(static_cast<CMissionObjective*>(objectives.GetAt(j)->Clone()));
      required->SetStatus(&map, CMissionObjective::StatusComplete, true);
    }
    EXPECT_EQ(state.GetMissionProgress().GetNextMission(), last ? 0 : i + 1) << mission->GetMissionName();
  }
}

} // namespace
