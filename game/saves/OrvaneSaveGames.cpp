// Saved games: writing and reading the files of a save, the names and
// labels of the automatic saves, and the quick save and quick load.

#include "game/saves/OrvaneSaveGames.h"

#include "game/Orvane.h"

#include "core/ClassInfo.h"
#include "core/ErrorReporting.h"
#include "core/FileHandle.h"
#include "core/LocalizedTextTable.h"
#include "core/LogSectionScope.h"
#include "core/ObjectPointerList.h"
#include "core/PersistentObject.h"
#include "core/Property.h"
#include "core/SaveGameFile.h"
#include "core/Stream.h"
#include "core/TextObjectFile.h"
#include "frontend/orvane/OrvaneSaveGameMenu.h"
#include "frontend/windows/OpenTopLevelWindow.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/FrameFile.h"
#include "graphics/OffsetClippedProxyFrame.h"
#include "graphics/Rect.h"
#include "graphics/ScreenDepth.h"
#include "graphics/ScreenFrame.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"
#include "missions/MissionDescription.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/OrvaneSaveData.h"
#include "missions/SaveGameDescription.h"
#include "missions/SaveGameNames.h"
#include "missions/SaveGameTable.h"
#include "rules/orvane/AnimatedMenuInfo.h"
#include "ui/JFrameWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The game flow's step that goes on with a mission between its screens.
constexpr int kBetweenMissionsFlowStep = 9;
constexpr int kSavingFrames = 4;
constexpr float kSavingTextSeconds = 2.5f;
constexpr std::uint32_t kSaveWriteFlags = kOpenCreate | kOpenWrite | kOpenMakeFolders | kSaveFileOpenFlags;
// "Image Width" comes from the screen definitions: a damaged value must not
// ask for a picture of gigabytes.
constexpr std::uint32_t kMaxThumbnailWidth = 2048;

// The folder the load screen's list falls back on when "Save Game" holds
// no descriptions; saves are always written to "Save Game".
constexpr const char* kFallbackSaveFolder = "Cache/Save Game";
constexpr float kRefusalSeconds = 5.0f;
// The save screen's layout definition, whose "Image Width" sizes the quick
// save's thumbnail too.
constexpr int kSaveScreenMenuId = 6;

// Only the two folders a save list comes from: a folder is never taken
// from anywhere else.
bool IsSaveFolder(const char* folder)
{
  return folder != nullptr &&
         (std::strcmp(folder, CSaveGameTable::kFolder) == 0 || std::strcmp(folder, kFallbackSaveFolder) == 0);
}

std::string SavePath(const char* name, const char* extension)
{
  return MakeSavePath(CSaveGameTable::kFolder, name, extension);
}

std::string ThumbnailPath(const char* folder, const char* name)
{
  const char* extension = GetFrameExtension();
  return extension != nullptr ? MakeSavePath(folder, name, extension) : std::string();
}

// A save's mission must be one the table holds, so that the flow can go on
// with it; only a game saved in play on a map without a mission (a map
// chosen from the map list) names none.
bool IsMissionKnown(const CSaveGameDescription& description, int missionIndex)
{
  if (missionIndex >= 0) {
    return true;
  }
  return description.GetMissionName()[0] == '\0' && description.IsInGame() &&
         description.GetVersion() >= CSaveGameDescription::kCurrentVersion;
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
  if (!file.Open(path.c_str(), kOpenRead | kSaveFileOpenFlags)) {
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

// An error as the fatal box would have said it, made short enough for one
// line on screen: its title goes, and the registry's long sentence on a class
// it cannot make becomes the class's name.
std::string ShortReason(const std::string& failure)
{
  static constexpr const char kTitle[] = "FATAL ERROR!: ";
  std::string reason = failure.rfind(kTitle, 0) == 0 ? failure.substr(sizeof kTitle - 1) : failure;
  if (reason.find("unknown ClassType") != std::string::npos) {
    const std::size_t open = reason.find('"');
    const std::size_t close = open != std::string::npos ? reason.find('"', open + 1) : std::string::npos;
    if (close != std::string::npos) {
      return "unknown class " + reason.substr(open, close - open + 1);
    }
  }
  return reason;
}

// A part may stand a cell beyond the map's edge (a marker on the border);
// further out the save's numbers were damaged.
constexpr float kMapMargin = static_cast<float>(1 << CSortList2D::kCellShift);

// The first part of the layer that stands outside its map, by its class.
std::string FindPartOutsideMap(CLayer& layer)
{
  const CSortList2D* grid = layer.GetGrid();
  if (grid == nullptr) {
    return std::string();
  }
  const auto width = static_cast<float>(grid->GetColumns() << CSortList2D::kCellShift);
  const auto height = static_cast<float>(grid->GetRows() << CSortList2D::kCellShift);
  CObjectPointerList parts;
  layer.GetGrid()->Query(parts, nullptr, ShapeKindFullBounds, 0, 0, 0);
  for (std::uint32_t i = 0; i < parts.GetCount(); ++i) {
    const CLayerPart* part = parts.GetPartAs<CLayerPart>(i);
    SFloatPair position{};
    part->GetPosition(position);
    const bool inside = position.x >= -kMapMargin && position.x <= width + kMapMargin && position.y >= -kMapMargin &&
                        position.y <= height + kMapMargin;
    if (!inside) {
      return std::string("a ") + part->GetClassInfo()->GetClassName() + " stands outside its map";
    }
  }
  return std::string();
}

// The team's slots name members of the roster.
std::string FindTeamDamage(const COrvaneSaveData& state)
{
  for (std::uint32_t i = 0; i < state.GetTeam().GetCurrentTeamMemberCount(); ++i) {
    if (state.GetTeam().GetRosterMember(static_cast<int>(state.GetTeam().GetCurrentTeamMember(i))) == nullptr) {
      return "a slot of the team names no member of the roster";
    }
  }
  for (std::uint32_t i = 0; i < state.GetTeam().GetInitialTeamCount(); ++i) {
    if (state.GetTeam().GetRosterMember(static_cast<int>(state.GetTeam().GetInitialTeamMember(i))) == nullptr) {
      return "a slot of the starting team names no member of the roster";
    }
  }
  return std::string();
}
} // namespace

void COrvaneSaveGames::RefuseLoad(const char* name, const std::string& reason)
{
  // Short enough for the screen: the log line says the same. Built by
  // appending: GCC 12 at -O3 warns falsely on a literal plus a temporary.
  std::string line = "\"";
  line += name;
  line += "\" not loaded: ";
  line += reason;
  LogWarning(line.c_str());
  m_game.GetRoles().GetOverlays().ShowStatusText(line.c_str(), kRefusalSeconds);
}

std::string COrvaneSaveGames::FindLoadedStateDamage()
{
  for (int i = 0; i < m_game.GetLayerHolder().GetCount(); ++i) {
    if (CLayer* layer = m_game.GetLayerHolder().GetAt(i)) {
      const std::string outside = FindPartOutsideMap(*layer);
      if (!outside.empty()) {
        return outside;
      }
    }
  }
  return FindTeamDamage(m_game.GetOrvaneSaveData());
}

std::unique_ptr<CTextObjectFile> COrvaneSaveGames::SnapshotRunningGame()
{
  if (m_game.GetLayerHolder().GetCount() == 0) {
    return nullptr;
  }
  CTextObjectFile written;
  if (!written.AttachStream(new CMemoryStream(), kOpenCreate | kOpenWrite, false) ||
      !m_game.WriteSaveGame(written, false)) {
    return nullptr;
  }
  written.FinishReferences();
  if (written.HasWriteFailed()) {
    return nullptr;
  }
  auto* stream = static_cast<CMemoryStream*>(written.GetStream());
  const auto size = static_cast<std::uint32_t>(stream->GetSize());
  std::uint8_t* block = stream->TakeBuffer();
  if (block == nullptr) {
    return nullptr;
  }
  auto snapshot = std::make_unique<CTextObjectFile>();
  snapshot->AttachStream(new CMemoryStream(block, size), kOpenRead, false);
  return snapshot;
}

void COrvaneSaveGames::RestoreRunningGame(std::unique_ptr<CTextObjectFile> snapshot, bool wasInPlay)
{
  m_game.ClearWorld(false);
  if (snapshot == nullptr) {
    // Nothing ran: the flow shows the main menu.
    m_game.CLayerGame::ActivateGameMode();
    return;
  }
  const bool read = m_game.ReadSaveGame(*snapshot, false);
  snapshot->Close();
  if (!read || !m_game.GetSaveReadFailure().empty()) {
    m_game.CLayerGame::ActivateGameMode();
    m_game.ClearWorld(false);
    return;
  }
  if (wasInPlay) {
    ResumeLoadedPlay();
  } else {
    m_game.CLayerGame::ActivateGameMode();
  }
}

bool COrvaneSaveGames::SaveGameFile(const char* name, const char* label, bool quick, const CFrame* thumbnail)
{
  if (!IsPlainSaveName(name)) {
    return false;
  }
  if (!WriteSaveFiles(name, label, quick, thumbnail)) {
    // The screen's text fades; the log keeps which save failed for later.
    LogWarning(
        ("The game could not be saved as \"" + std::string(name) + "\": a file of it could not be written.").c_str());
    m_game.GetRoles().GetOverlays().ShowStatusText(Translate("The game could not be saved."), kRefusalSeconds);
    return false;
  }
  return true;
}

bool COrvaneSaveGames::WriteSaveFiles(const char* name, const char* label, bool quick, const CFrame* thumbnail)
{
  CTextObjectFile body;
  if (!body.AttachStream(new CMemoryStream(), kOpenCreate | kOpenWrite, false)) {
    return false;
  }
  m_game.GetRoles().GetOverlays().ShowStatusText(Translate("Game Saving..."), kSavingTextSeconds);
  // Frames drawn for no screen (a headless game) would show nobody the text.
  if (m_game.GetViewFrame() != nullptr && GetScreenFrame() != nullptr) {
    for (int i = 0; i < kSavingFrames; ++i) {
      m_game.Render();
    }
  }
  if (!m_game.WriteSaveGame(body, false)) {
    return false;
  }
  body.FinishReferences();
  if (body.HasWriteFailed()) {
    return false;
  }
  // Compressed straight from the writer's memory: a body of megabytes is
  // not copied first.
  auto* bodyStream = static_cast<CMemoryStream*>(body.GetStream());
  std::vector<std::uint8_t> gameBytes;
  if (!CSaveGameFile::Encode(bodyStream->GetData(), static_cast<std::uint32_t>(bodyStream->GetSize()), gameBytes)) {
    return false;
  }

  const COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  CSaveGameDescription description;
  description.ResetProperties();
  description.SetMissionTime(state.GetMissionProgress().GetMissionTime());
  const CMissionDescription* mission = state.GetMissionProgress().GetCurrentMissionDescription();
  description.SetMissionName(mission != nullptr ? mission->GetMissionName() : "");
  description.SetMission(state.GetMissionProgress().GetCurrentMission());
  description.SetTotalTime(GetSimulationTime(state));
  description.SetMissionDesc(CleanSaveLabel(label).c_str());
  // A map loaded, not the playfield shown: the save screen hides the
  // playfield while it is open.
  description.SetInGame(m_game.IsGameStarted() && m_game.GetLayerHolder().GetCount() > 0);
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
  const std::string thumbnailPath = ThumbnailPath(CSaveGameTable::kFolder, name);
  if (thumbnail != nullptr) {
    return !thumbnailPath.empty() && thumbnail->SaveFrameFile(thumbnailPath.c_str(), kSaveWriteFlags);
  }
  // A save of that name written before with a thumbnail: the old picture
  // would show beside the new game.
  if (!thumbnailPath.empty()) {
    RemoveFile(thumbnailPath.c_str(), kSaveFileOpenFlags);
  }
  return true;
}

bool COrvaneSaveGames::LoadGameFile(const char* name, const char* folder)
{
  if (!IsPlainSaveName(name) || !IsSaveFolder(folder)) {
    RefuseLoad(name != nullptr ? name : "", "the name is not a plain file name");
    return false;
  }
  const CLogSectionScope section("Load Game");
  CSaveGameDescription description;
  if (!ReadSaveDescription(description, folder, name, kSaveFileOpenFlags)) {
    RefuseLoad(name, "it has no description");
    return false;
  }
  const std::string savePath = MakeSavePath(folder, name, "sav");
  std::vector<std::uint8_t> file;
  if (!ReadGameFile(savePath, file)) {
    RefuseLoad(name, "its game file cannot be read");
    return false;
  }
  std::uint32_t bodyLength = 0;
  std::string error;
  std::uint8_t* body = CSaveGameFile::DecodeToBlock(file, bodyLength, error);
  std::vector<std::uint8_t>().swap(file);
  if (body == nullptr) {
    RefuseLoad(name, error.c_str());
    return false;
  }
  // The reader's memory stream takes the inflated block over: a body of
  // megabytes is not copied again.
  CTextObjectFile reader;
  reader.AttachStream(new CMemoryStream(body, bodyLength), kOpenRead, false);
  reader.SetSourceName(savePath.c_str());
  if (!IsFramedAsSavedGame(body, bodyLength, m_game.GetLayerHolder().GetClassInfo()->GetClassName())) {
    RefuseLoad(name, "its game file holds no saved game");
    return false;
  }
  const int savedMission = GetMissionDescriptionTable().FindByMissionName(description.GetMissionName());
  if (!IsMissionKnown(description, savedMission)) {
    RefuseLoad(name, "its mission is not known");
    return false;
  }

  // Everything that can be checked was: from here on the running game goes,
  // kept in memory so that a save found damaged while read puts it back.
  const bool wasInPlay = m_game.IsInPlay();
  std::unique_ptr<CTextObjectFile> snapshot = SnapshotRunningGame();
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  const CMissionDescription* current = state.GetMissionProgress().GetCurrentMissionDescription();
  const bool otherMission =
      std::strcmp(current != nullptr ? current->GetMissionName() : "", description.GetMissionName()) != 0;
  m_game.ClearWorld(otherMission);
  m_game.BeginLoadingScreen();
  bool read = false;
  {
    // The registry's errors name the file the class names came from.
    const CSourceNameScope source(savePath.c_str());
    read = m_game.ReadSaveGame(reader, false);
  }
  // A block that the data ends inside is a body cut short, not a game.
  std::string damage = ShortReason(m_game.GetSaveReadFailure());
  if (damage.empty() && (!read || reader.EndedInsideBlock())) {
    damage = "its game is cut short or damaged";
  }
  if (damage.empty() && reader.References().GetUnresolvedCount() > 0) {
    damage = "it refers to objects it does not hold";
  }
  reader.Close();
  if (damage.empty()) {
    damage = FindLoadedStateDamage();
  }
  if (!damage.empty()) {
    RestoreRunningGame(std::move(snapshot), wasInPlay);
    m_game.EndLoadingScreen();
    RefuseLoad(name, damage);
    return false;
  }
  if (m_game.GetRoles().GetPause().IsUserPaused()) {
    m_game.Resume();
    m_game.GetRoles().GetPause().ClearUserPause();
  }
  bool loaded = true;
  if (description.GetVersion() < CSaveGameDescription::kCurrentVersion) {
    loaded = RestartMissionByName(description.GetMissionName());
  } else if (description.IsInGame()) {
    ResumeLoadedPlay();
  } else {
    MakeMissionCurrent(savedMission);
    m_game.AdvanceGameFlow(OpenFlowWindow(), kBetweenMissionsFlowStep);
  }
  m_game.EndLoadingScreen();
  return loaded;
}

void COrvaneSaveGames::ResumeLoadedPlay()
{
  // The maps' after-load pass, then the AIs' own, join the links of the
  // running game that a file does not hold (listeners, paths found by name).
  for (int i = 0; i < m_game.GetLayerHolder().GetCount(); ++i) {
    if (CLayer* layer = m_game.GetLayerHolder().GetAt(i)) {
      layer->AfterLoad();
      ResumeLoadedParts(*layer);
    }
  }
  m_game.ActivateGameMode();
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  m_game.GetRoles().GetSquad().SendPreloadTeam(-1);
  for (int player = 0; player < state.GetNetPlayerCount(); ++player) {
    state.GetSelections().SendSelection(nullptr, false, player);
  }
  state.GetTeam().SendTeamHealth();
  m_game.GetRoles().GetPlayers().ChooseInventoryFocus({}, -1);
}

void COrvaneSaveGames::MakeMissionCurrent(int missionIndex)
{
  CMissionDescriptionTable& missions = GetMissionDescriptionTable();
  if (missionIndex >= 0) {
    m_game.GetOrvaneSaveData().GetMissionProgress().SetCurrentMissionByFile(
        (std::string(missions.GetName(missionIndex)) + ".MDS").c_str());
  }
}

CJWindow* COrvaneSaveGames::OpenFlowWindow()
{
  // The flow's next screen replaces this empty window, as it replaces the
  // screen that asked for it in play.
  auto* window = new CJFrameWindow(nullptr, "");
  if (!OpenTopLevelWindow(window)) {
    delete window;
    return nullptr;
  }
  return window;
}

bool COrvaneSaveGames::RestartMissionByName(const char* missionName)
{
  const int mission = GetMissionDescriptionTable().FindByMissionName(missionName != nullptr ? missionName : "");
  if (mission < 0) {
    return false;
  }
  const std::vector<int> team = m_game.GetOrvaneSaveData().GetTeam().GetInitialTeam();
  m_game.MarkPlaying();
  m_game.GetRoles().GetGameFlow().EndGameSession(true);
  m_game.GetRoles().GetSquad().ResetTeam(team);
  m_game.GetOrvaneSaveData().GetMissionProgress().ClearObjectives();
  MakeMissionCurrent(mission);
  m_game.AdvanceGameFlow(OpenFlowWindow(), kBetweenMissionsFlowStep);
  return true;
}

bool COrvaneSaveGames::DeleteSaveFiles(const char* name, const char* folder)
{
  if (!IsPlainSaveName(name) || !IsSaveFolder(folder)) {
    return false;
  }
  RemoveFile(MakeSavePath(folder, name, "sav").c_str(), kSaveFileOpenFlags);
  RemoveFile(MakeSavePath(folder, name, GetSaveDescriptionExtension()).c_str(), kSaveFileOpenFlags);
  const std::string thumbnail = ThumbnailPath(folder, name);
  if (!thumbnail.empty()) {
    RemoveFile(thumbnail.c_str(), kSaveFileOpenFlags);
  }
  return true;
}

std::string COrvaneSaveGames::MakeAutoSaveLabel(const char* kind)
{
  const CMissionDescription* mission = m_game.GetOrvaneSaveData().GetMissionProgress().GetCurrentMissionDescription();
  return ::MakeAutoSaveLabel(kind, mission, m_game.GetRoles().GetGameFlow().GetMissionNumber(mission));
}

std::string COrvaneSaveGames::FindSaveSlotFor(const char* label)
{
  CSaveGameTable saves;
  saves.Fill();
  // The reused save's files stay until the new save replaces them: a save
  // that fails keeps the old one.
  const std::string reused = saves.FindBetweenMissionsSave(label != nullptr ? label : "");
  return !reused.empty() ? reused : MakeNewSaveName();
}

std::unique_ptr<CFrame> COrvaneSaveGames::DrawWholePlayerView()
{
  CLayer* layer = m_game.GetPlayerLayer(0);
  const CPlayerViewRecord* record = m_game.GetPlayerViewTable()->GetAt(0);
  if (layer == nullptr || record == nullptr) {
    return nullptr;
  }
  CRect view;
  layer->GetViewRect(record->viewPosition, view);
  const auto viewWidth = static_cast<int>(view.Width());
  const auto viewHeight = static_cast<int>(view.Height());
  if (viewWidth <= 0 || viewHeight <= 0) {
    return nullptr;
  }
  auto whole = std::make_unique<CFrame>();
  whole->Create(viewWidth, viewHeight, GetScreenBitDepth());
  COffsetClippedProxyFrame target(whole.get());
  target.SetOffset(view.left, view.top);
  target.SetClipRect(view);
  layer->GetRecord().Draw(target, view);
  return whole;
}

std::unique_ptr<CFrame> COrvaneSaveGames::MakeSaveThumbnail()
{
  const CAnimatedMenuInfo* entry = m_game.FindInterfaceEntry(kSaveScreenMenuId);
  const auto* screen = entry != nullptr ? dynamic_cast<const COrvaneSaveGameMenu*>(entry->GetDefinition()) : nullptr;
  if (screen == nullptr || screen->GetImageWidth() == 0) {
    return nullptr;
  }
  const std::unique_ptr<CFrame> whole = DrawWholePlayerView();
  if (whole == nullptr) {
    return nullptr;
  }
  const int viewWidth = whole->GetWidth();
  const int viewHeight = whole->GetHeight();
  const auto width = static_cast<int>(std::min<std::uint32_t>(screen->GetImageWidth(), kMaxThumbnailWidth));
  const auto height = static_cast<int>(static_cast<std::int64_t>(viewHeight) * width / viewWidth);
  if (height <= 0) {
    return nullptr;
  }
  auto thumbnail = std::make_unique<CFrame>();
  thumbnail->Create(width, height, GetScreenBitDepth());
  thumbnail->Blit(whole.get(), CRect(0, 0, viewWidth, viewHeight), CRect(0, 0, width, height), &DefaultBlitter());
  return thumbnail;
}

bool COrvaneSaveGames::QuickSave()
{
  const std::string label = MakeAutoSaveLabel("Quick");
  const std::unique_ptr<CFrame> thumbnail = MakeSaveThumbnail();
  if (!SaveGameFile(kQuickSaveName, label.c_str(), true, thumbnail.get())) {
    m_game.GetRoles().GetOverlays().ShowStatusText(Translate("The game could not be saved."), kRefusalSeconds);
    return false;
  }
  m_game.GetRoles().GetOverlays().ShowStatusText(Translate("Game Saving..."), kSavingTextSeconds);
  return true;
}

bool COrvaneSaveGames::QuickLoad()
{
  if (!LoadGameFile(kQuickSaveName)) {
    // A quick save that is there but damaged keeps the line that says why.
    CFileHandle quickSave;
    if (!quickSave.Open(SavePath(kQuickSaveName, "sav").c_str(), kOpenRead | kSaveFileOpenFlags)) {
      m_game.GetRoles().GetOverlays().ShowStatusText(Translate("No Quicksave"), kRefusalSeconds);
    }
    return false;
  }
  return true;
}

void COrvaneSaveGames::RunSaveKey(int key)
{
  switch (key) {
  case kLoadScreenKey:
    ShowLoadGameScreen();
    break;
  case kSaveScreenKey:
    ShowSaveGameScreen();
    break;
  case kQuickSaveKey:
    QuickSave();
    break;
  case kQuickLoadKey:
    QuickLoad();
    break;
  default:
    break;
  }
}

void COrvaneSaveGames::RefuseSaveKey(int keyCode)
{
  const char* refusal = nullptr;
  switch (keyCode) {
  case kSaveScreenKey:
    refusal = "Save game not available in multi-player.";
    break;
  case kLoadScreenKey:
    refusal = "Load game not available in multi-player.";
    break;
  case kQuickSaveKey:
    refusal = "Quicksave not available in multi-player.";
    break;
  case kQuickLoadKey:
    refusal = "Quickload not available in multi-player.";
    break;
  default:
    return;
  }
  m_game.GetRoles().GetOverlays().ShowStatusText(Translate(refusal), kRefusalSeconds);
}
