// The list of saved games with its picture: the bytes as the description
// file or as the thumbnail of a save (the first byte chooses), beside a good
// save. The list is read and ordered as the save and load screens read it,
// every row's text, time and mission taken, and the thumbnail of each row
// loaded and drawn where the load screen draws it.

#include "FuzzHarness.h"
#include "kit/core/ObjectTestHelpers.h"

#include "frontend/screens/SaveGameScreenSupport.h"
#include "frontend/widgets/TimeLabel.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/FrameFile.h"
#include "graphics/Rect.h"
#include "graphics/ScreenDepth.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/SaveGameDescription.h"
#include "missions/SaveGameTable.h"

#include <memory>
#include <string>

namespace
{

enum ESaveListFile : std::size_t { SaveListDescription, SaveListThumbnail, SaveListFileCount };

std::string DescriptionText(const char* label, int mission, float seconds, bool quick)
{
  CSaveGameDescription description;
  description.ResetProperties();
  description.SetMissionDesc(label);
  description.SetMission(mission);
  description.SetMissionTime(seconds);
  description.SetTotalTime(seconds * 3);
  description.SetInGame(true);
  description.SetQuickSave(quick);
  return ObjectToText(&description);
}

// A small picture at the screen's depth, as the save screen writes one.
std::string ThumbnailBytes()
{
  CFrame frame;
  frame.Create(16, 12, GetScreenBitDepth());
  frame.Clear();
  const std::string path = std::string("Thumbnail.") + GetFrameExtension();
  if (!frame.SaveFrameFile(path.c_str(), kOpenMakeFolders)) {
    return {};
  }
  return ReadWorkFile(path);
}

void WriteSave(const std::string& name, const std::string& description, const std::string& thumbnail)
{
  WriteWorkFile(std::string(CSaveGameTable::kFolder) + "/" + name + "." + GetSaveDescriptionExtension(), description);
  WriteWorkFile(std::string(CSaveGameTable::kFolder) + "/" + name + "." + GetFrameExtension(), thumbnail);
}

std::vector<std::string> SaveListSeeds()
{
  return {std::string(1, static_cast<char>(SaveListDescription)) + DescriptionText("Yard", 1, 95.5f, false),
          std::string(1, static_cast<char>(SaveListDescription)) + DescriptionText("Quick", 0, 3.0f, true),
          std::string(1, static_cast<char>(SaveListThumbnail)) + ThumbnailBytes()};
}

// What the load screen shows of the row: its text, time, mission and picture.
void ShowRow(CSaveGameTable& list, int index, CFrame& screen)
{
  list.GetRowText(index);
  list.ShowsRowTime(index);
  if (const CSaveGameDescription* description = list.GetDescription(index)) {
    FormatPlayTime(description->GetMissionTime());
    FormatPlayTime(description->GetTotalTime());
    GetMissionDescriptionTable().GetMission(description->GetMission());
  }
  std::unique_ptr<CFrame> thumbnail = SaveGameScreen::LoadThumbnail(list.GetFolder(), list.GetEntryName(index));
  if (thumbnail != nullptr) {
    const int width = thumbnail->GetWidth();
    const int height = thumbnail->GetHeight();
    screen.Blit(thumbnail.get(), CRect(0, 0, width, height), CRect(20, 30, 20 + width, 30 + height), &DefaultBlitter());
  }
}

} // namespace

TAVREL_FUZZ_TARGET(savelist, &SaveListSeeds, EFuzzFatal::Finding)
{
  std::string rest = bytes;
  const std::size_t file = TakeChoice(rest, SaveListFileCount);
  const std::string good = DescriptionText("Relay", 2, 40.0f, false);
  const std::string thumbnail = ThumbnailBytes();
  WriteSave("Good", good, thumbnail);
  WriteSave("Fuzz", file == SaveListDescription ? rest : good, file == SaveListThumbnail ? rest : thumbnail);
  std::unique_ptr<CSaveGameTable> list = SaveGameScreen::BuildSaveGameList();
  CFrame screen;
  screen.Create(640, 480, GetScreenBitDepth());
  for (int index : list->GetDisplayOrder()) {
    ShowRow(*list, index, screen);
  }
  list->FindBetweenMissionsSave("Yard");
}
