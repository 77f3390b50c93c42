// Saved games: writing and reading the files of a save, and the names and
// labels of the automatic saves. A first version: the game flow's steps
// around them (the start save, the continuation after a load, the team
// rebuild of an old save, the thumbnail of the quick save) come with the
// game flow and the in-game interface.

#include "game/Orvane.h"

#include "core/ClassInfo.h"
#include "core/DiskFirstOpen.h"
#include "core/ErrorReporting.h"
#include "core/FileHandle.h"
#include "core/LocalizedTextTable.h"
#include "core/ObjectPointerList.h"
#include "core/Property.h"
#include "core/SaveGameFile.h"
#include "core/Stream.h"
#include "core/TextObjectFile.h"
#include "graphics/Frame.h"
#include "graphics/FrameFile.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/SortList2D.h"
#include "missions/MissionDescription.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/OrvaneSaveData.h"
#include "missions/SaveGameDescription.h"
#include "missions/SaveGameNames.h"
#include "missions/SaveGameTable.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The game flow's step that goes on with a mission between its screens.
constexpr int kBetweenMissionsFlowStep = 9;
constexpr int kSavingFrames = 4;
constexpr float kSavingTextSeconds = 2.5f;
constexpr std::uint32_t kSaveWriteFlags = kOpenCreate | kOpenWrite | kOpenMakeFolders | kOpenDiskFirst;

std::string SavePath(const char* name, const char* extension)
{
  return std::string(CSaveGameTable::kFolder) + "/" + name + "." + extension;
}

std::string ThumbnailPath(const char* name)
{
  const char* extension = GetFrameExtension();
  return extension != nullptr ? SavePath(name, extension) : std::string();
}

// The bytes of a memory stream's file.
std::vector<std::uint8_t> BytesOf(CFileHandle& file)
{
  auto* stream = static_cast<CMemoryStream*>(file.GetStream());
  const std::uint8_t* data = stream->GetData();
  return std::vector<std::uint8_t>(data, data + stream->GetSize());
}

bool ReadGameFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
  CFileHandle file;
  if (!file.Open(path.c_str(), kOpenRead | kOpenDiskFirst)) {
    return false;
  }
  const std::int32_t size = file.GetSize();
  if (size < 0 || static_cast<std::uint32_t>(size) > CSaveGameFile::kMaxBodyLength + CSaveGameFile::kHeaderSize) {
    return false;
  }
  bytes.resize(static_cast<std::size_t>(size));
  return size == 0 || file.Read(bytes.data(), static_cast<std::uint32_t>(size)) == static_cast<std::uint32_t>(size);
}

// The line of a body at the position, without its indentation and line
// end; the position moves past it.
std::string NextLine(const std::uint8_t* body, std::size_t size, std::size_t& position)
{
  std::string line;
  while (position < size && (body[position] == '\t' || body[position] == ' ')) {
    ++position;
  }
  while (position < size && body[position] != '\r' && body[position] != '\n') {
    line += static_cast<char>(body[position++]);
  }
  while (position < size && (body[position] == '\r' || body[position] == '\n')) {
    ++position;
  }
  return line;
}

// Whether the body is framed as the game writes one: the layer holder's
// class line and block, its first line locating the referenced objects, and
// that list where the line says. Checked before play is left, so that a file of
// anything else, or a body cut short, changes nothing.
bool IsFramedAsSavedGame(const std::uint8_t* body, std::size_t size, const char* holderClass)
{
  static constexpr const char kListLocation[] = "Referenced Object List Location=0x";
  static constexpr const char kListTitle[] = "Referenced Objects";
  std::size_t position = 0;
  const std::string classLine = NextLine(body, size, position);
  const std::string open = NextLine(body, size, position);
  const std::string location = NextLine(body, size, position);
  if (classLine != holderClass || open != "{" || location.compare(0, sizeof kListLocation - 1, kListLocation) != 0) {
    return false;
  }
  char* end = nullptr;
  const unsigned long long list = std::strtoull(location.c_str() + sizeof kListLocation - 1, &end, 16);
  if (end == nullptr || *end != '\0' || list < position || list >= size || size - list < sizeof kListTitle - 1) {
    return false;
  }
  return std::memcmp(body + list, kListTitle, sizeof kListTitle - 1) == 0;
}

// Writes the bytes as the whole new content of the open file.
bool WriteAll(CFileHandle& file, const std::vector<std::uint8_t>& bytes)
{
  const auto size = static_cast<std::uint32_t>(bytes.size());
  return size == 0 || file.Write(bytes.data(), size) == size;
}

// "Simulation Time" of the live state, through its descriptor: the state
// keeps it only for its saved form.
float GetSimulationTime(const COrvaneSaveData& state)
{
  CProperty* property = state.GetClassInfo()->FindProperty("Simulation Time");
  if (property == nullptr) {
    return 0.0f;
  }
  char text[kValueTextSize] = {};
  property->ValueToText(PropertyTarget(&state), text);
  return std::strtof(text, nullptr);
}

// The access log's section of one operation.
class CLogSectionScope
{
public:
  explicit CLogSectionScope(const char* title) { BeginLogSection(title); }
  ~CLogSectionScope() { EndLogSection(); }
  CLogSectionScope(const CLogSectionScope&) = delete;
  CLogSectionScope& operator=(const CLogSectionScope&) = delete;
};

// Every part of the map takes up the links only its AIs can find again.
void ResumeLoadedParts(CLayer& layer)
{
  if (layer.GetGrid() == nullptr) {
    return;
  }
  CObjectPointerList parts;
  layer.GetGrid()->Query(parts, nullptr, ShapeKindFullBounds, 0, 0, 0);
  for (std::uint32_t i = 0; i < parts.GetCount(); ++i) {
    parts.GetPartAs<CLayerPart>(i)->AfterGameLoad();
  }
}

void ReportLoadProblem(const char* name, const char* reason)
{
  LogWarning(("The saved game \"" + std::string(name) + "\" was not loaded: " + reason).c_str());
}
} // namespace

bool COrvane::SaveGameFile(const char* name, const char* label, bool quick, const CFrame* thumbnail)
{
  if (!IsPlainSaveName(name)) {
    return false;
  }
  CTextObjectFile body;
  if (!body.AttachStream(new CMemoryStream(), kOpenCreate | kOpenWrite, false)) {
    return false;
  }
  ShowStatusText(Translate("Game Saving..."), kSavingTextSeconds);
  if (GetViewFrame() != nullptr) {
    for (int i = 0; i < kSavingFrames; ++i) {
      Render();
    }
  }
  if (!WriteSaveGame(body, false)) {
    return false;
  }
  body.FinishReferences();
  if (body.HasWriteFailed()) {
    return false;
  }
  const std::vector<std::uint8_t> bodyBytes = BytesOf(body);
  std::vector<std::uint8_t> gameBytes;
  if (!CSaveGameFile::Encode(bodyBytes.data(), static_cast<std::uint32_t>(bodyBytes.size()), gameBytes)) {
    return false;
  }

  const COrvaneSaveData& state = GetOrvaneSaveData();
  CSaveGameDescription description;
  description.ResetProperties();
  description.SetMissionTime(state.GetMissionTime());
  const CMissionDescription* mission = state.GetCurrentMissionDescription();
  description.SetMissionName(mission != nullptr ? mission->GetMissionName() : "");
  description.SetMission(state.GetCurrentMission());
  description.SetTotalTime(GetSimulationTime(state));
  description.SetMissionDesc(CleanSaveLabel(label).c_str());
  description.SetInGame(IsInPlay());
  description.SetQuickSave(quick);
  CTextObjectFile descriptionText;
  descriptionText.AttachStream(new CMemoryStream(), kOpenCreate | kOpenWrite, true);
  WriteObjectText(&description, descriptionText);
  if (descriptionText.HasWriteFailed()) {
    return false;
  }

  // Both files are complete beside their targets before either replaces
  // its old one, the game file first: a listed save always has its game.
  CFileHandle game;
  if (!game.Open(SavePath(name, "sav").c_str(), kSaveWriteFlags) || !WriteAll(game, gameBytes)) {
    return false;
  }
  CFileHandle descriptionFile;
  if (!descriptionFile.Open(SavePath(name, GetSaveDescriptionExtension()).c_str(), kSaveWriteFlags) ||
      !WriteAll(descriptionFile, BytesOf(descriptionText))) {
    game.Discard();
    return false;
  }
  if (!game.Close()) {
    descriptionFile.Discard();
    return false;
  }
  if (!descriptionFile.Close()) {
    return false;
  }
  if (thumbnail != nullptr) {
    const std::string path = ThumbnailPath(name);
    return !path.empty() && thumbnail->SaveFrameFile(path.c_str(), kSaveWriteFlags & ~kOpenDiskFirst);
  }
  return true;
}

bool COrvane::LoadGameFile(const char* name)
{
  if (!IsPlainSaveName(name)) {
    ReportLoadProblem(name != nullptr ? name : "", "the name is not a plain file name");
    return false;
  }
  const CLogSectionScope section("Load Game");
  CSaveGameDescription description;
  LoadOrCreateDescription(description, CSaveGameTable::kFolder, name, false, kOpenDiskFirst);
  std::vector<std::uint8_t> file;
  if (!ReadGameFile(SavePath(name, "sav"), file)) {
    ReportLoadProblem(name, "its game file cannot be read");
    return false;
  }
  std::uint32_t bodyLength = 0;
  std::string error;
  std::uint8_t* body = CSaveGameFile::DecodeToBlock(file, bodyLength, error);
  std::vector<std::uint8_t>().swap(file);
  if (body == nullptr) {
    ReportLoadProblem(name, error.c_str());
    return false;
  }
  // The reader's memory stream takes the inflated block over: a body of
  // megabytes is not copied again.
  CTextObjectFile reader;
  reader.AttachStream(new CMemoryStream(body, bodyLength), kOpenRead, false);
  if (!IsFramedAsSavedGame(body, bodyLength, GetLayerHolder().GetClassInfo()->GetClassName())) {
    ReportLoadProblem(name, "its game file holds no saved game");
    return false;
  }
  CMissionDescriptionTable& missions = GetMissionDescriptionTable();
  const int savedMission = missions.FindByMissionName(description.GetMissionName());
  const bool oldForm = description.GetVersion() < CSaveGameDescription::kCurrentVersion;
  if (oldForm && savedMission < 0) {
    ReportLoadProblem(name, "its mission is not known");
    return false;
  }

  COrvaneSaveData& state = GetOrvaneSaveData();
  const CMissionDescription* current = state.GetCurrentMissionDescription();
  const bool otherMission =
      std::strcmp(current != nullptr ? current->GetMissionName() : "", description.GetMissionName()) != 0;
  ClearWorld(otherMission);
  BeginLoadingScreen();
  // A block that the data ends inside is a body cut short, not a game.
  const bool read = ReadSaveGame(reader, false) && !reader.EndedInsideBlock();
  reader.Close();
  if (!read) {
    // What was read goes with the world: the game stays out of play, and
    // the flow shows the main menu.
    CLayerGame::ActivateGameMode();
    ClearWorld(false);
    EndLoadingScreen();
    ShowMessageBox(Translate("Load Game"),
                   ("The saved game \"" + std::string(name) + "\" is damaged and was not loaded.").c_str());
    return false;
  }
  if (!oldForm && description.IsInGame()) {
    // The maps' after-load pass, then the AIs' own, join the links of the
    // running game that a file does not hold (listeners, paths found by name).
    for (int i = 0; i < GetLayerHolder().GetCount(); ++i) {
      if (CLayer* layer = GetLayerHolder().GetAt(i)) {
        layer->AfterLoad();
        ResumeLoadedParts(*layer);
      }
    }
    ActivateGameMode();
    for (int player = 0; player < state.GetNetPlayerCount(); ++player) {
      state.SendSelection(nullptr, false, player);
    }
  } else {
    if (oldForm) {
      // An old save restarts its mission with the team it began with.
      // First version: rebuilding the team from "Initial Team" comes with
      // the game flow.
      state.ClearObjectives();
    }
    if (savedMission >= 0) {
      state.SetCurrentMissionByFile((std::string(missions.GetName(savedMission)) + ".MDS").c_str());
    }
    AdvanceGameFlow(nullptr, kBetweenMissionsFlowStep);
  }
  EndLoadingScreen();
  return true;
}

bool COrvane::DeleteSaveFiles(const char* name)
{
  if (!IsPlainSaveName(name)) {
    return false;
  }
  RemoveFile(SavePath(name, "sav").c_str(), 0);
  RemoveFile(SavePath(name, GetSaveDescriptionExtension()).c_str(), 0);
  const std::string thumbnail = ThumbnailPath(name);
  if (!thumbnail.empty()) {
    RemoveFile(thumbnail.c_str(), 0);
  }
  return true;
}

std::string COrvane::MakeAutoSaveLabel(const char* kind)
{
  const CMissionDescription* mission = GetOrvaneSaveData().GetCurrentMissionDescription();
  return ::MakeAutoSaveLabel(kind, mission, GetMissionNumber(mission));
}

std::string COrvane::FindSaveSlotFor(const char* label)
{
  CSaveGameTable saves;
  saves.Fill();
  const std::string reused = saves.FindBetweenMissionsSave(label != nullptr ? label : "");
  if (!reused.empty()) {
    DeleteSaveFiles(reused.c_str());
    return reused;
  }
  return MakeNewSaveName();
}
