// Mission descriptions with their briefings: the bytes as a mission's ".MDS"
// file beside the project's dialog scripts, listed and read as the mission
// flow reads it; then the briefing and debriefing are walked line by line as
// their screens show them (each line's dialog text and speaker), the lists a
// mission names are taken, its songs drawn, and the mission written back.

#include "FuzzHarness.h"
#include "kit/core/ObjectTestHelpers.h"

#include "core/Random.h"
#include "core/ResourceFolderSearch.h"
#include "items/InventoryDefinitionTables.h"
#include "missions/BriefingScript.h"
#include "missions/MissionDescription.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/QuellorBackground.h"
#include "rules/DialogScript.h"
#include "ui/MovieList.h"
#include "world/LayerGameResources.h"

#include <string>

namespace
{

// The project's missions; the input takes the first one's place.
constexpr const char* kMissionFiles[] = {"Levels/Mission 01/Mission 01.MDS", "Levels/Mission 02/Mission 02.MDS",
                                         "Levels/Mission 03/Mission 03.MDS"};
constexpr const char* kDialogScripts[] = {"Levels/Mission Texts.VQX", "Levels/Dialog Script.VQX",
                                          "Levels/Model Descriptions.VQX"};

std::vector<std::string> MissionSeeds()
{
  std::vector<std::string> seeds;
  for (const char* name : kMissionFiles) {
    seeds.push_back(ReadDataFile(name));
  }
  return seeds;
}

// The screen's walk through a script: every line's text and speaker.
void ShowScript(CBriefingScript& script)
{
  for (bool more = script.Rewind(); more; more = script.Advance()) {
    const CBriefingScriptLine* line = script.GetCurrentLine();
    if (const CDialogLine* text = line->FindLine()) {
      text->GetText();
    }
    line->GetSpeaker();
    line->GetStartFrame();
    script.GetNextLine();
  }
}

} // namespace

TAVREL_FUZZ_TARGET(missions, &MissionSeeds, EFuzzFatal::Finding)
{
  for (const char* name : kDialogScripts) {
    WriteWorkFile(name, ReadDataFile(name));
  }
  WriteWorkFile(kMissionFiles[0], bytes);
  for (const char* name : {kMissionFiles[1], kMissionFiles[2]}) {
    WriteWorkFile(name, ReadDataFile(name));
  }
  // The lists the mission flow has filled when it reads a mission.
  LinkDataFolder("Quellor Backgrounds");
  GetQuellorBackgroundTable().Fill();
  LinkDataFolder("Movies");
  GetMovieList().Build();
  LinkDataFolder("Inventory");
  LoadInventoryTypeList();
  GetInventoryDefinitionTable().FillFromFolder(
      "Inventory Item Definitions", "Inventory/Item Definitions",
      CResourceFolderSearch::Extension("TXT", CResourceFolderSearch::kPropertyKind));
  LoadDialogScriptFolder(GetDialogScriptTable(), "Dialog Scripts", "Levels");
  CMissionDescriptionTable::Build();
  CMissionDescriptionTable& table = GetMissionDescriptionTable();
  CMissionDescription* mission = table.GetMission(0);
  if (mission == nullptr) {
    return;
  }
  table.GetMissionNumber(0);
  table.FindByMissionName(mission->GetMissionName());
  ShowScript(mission->GetBriefingScript());
  ShowScript(mission->GetDebriefingScript());
  mission->GetStartTeam();
  mission->GetTemporaryItems();
  mission->GetNeededItems();
  mission->GetRecommendedItems();
  CRandom random(7);
  for (int i = 0; i < 4; ++i) {
    mission->NextRandomSongIndex(random);
  }
  ObjectToText(mission, true);
}
