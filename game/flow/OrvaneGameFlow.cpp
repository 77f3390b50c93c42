// The game flow: the chain of screens and maps a campaign runs through. The
// screens never open each other; each asks for a flow code, and the game
// performs the step at the start of the next update with the asking window
// as the one to replace.

#include "game/Orvane.h"

#include "core/KeyboardState.h"
#include "core/StringUtil.h"
#include "frontend/hud/ClientTeamInfo.h"
#include "game/flow/GameFlowScreens.h"
#include "game/messages/StartMissionMessage.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/LayerSaveData.h"
#include "missions/MissionDescription.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/OrvaneLayerSaveData.h"
#include "missions/OrvaneNetSaveData.h"
#include "missions/OrvaneSaveData.h"
#include "net/EnetNetSession.h"
#include "net/NetSession.h"
#include "net/NetSessionSettings.h"
#include "rules/Rules.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "scripting/screenplay/CameraScript.h"
#include "ui/JWindow.h"
#include "ui/MovieList.h"

#include <algorithm>
#include <string>

namespace
{
constexpr float kScreenFadeSeconds = 1.0f;
constexpr float kScreenMusicFadeSeconds = 0.1f;
constexpr float kPlayMusicFadeSeconds = 0.2f;
constexpr int kScorePerMission = 100;
constexpr int kLargestStartTeam = 4;
constexpr const char* kEndMovieName = "EndGame";
constexpr const char* kTeamSpawnName = "Tavrel Spawn Point";

std::string MovieFileStem(const char* fileName)
{
  std::string name = fileName != nullptr ? fileName : "";
  const std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) {
    name.erase(0, slash + 1);
  }
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) {
    name.erase(dot);
  }
  return name;
}
} // namespace

// --- Requests ---

void COrvane::StartNewGame(bool /*unloadModels*/, const char* mapName, const char* spawnName)
{
  // The models go with the world when the new game clears it.
  RequestNewGame(mapName, spawnName);
}

bool COrvane::StartNewGame(int count, const char* mapName, const char* spawnName, const SFloatPair* offset)
{
  m_startingMap = true;
  const bool started = CLayerGame::StartNewGame(count, mapName, spawnName, offset);
  m_startingMap = false;
  return started;
}

void COrvane::SetGameFlowScreens(std::unique_ptr<IGameFlowScreens> screens)
{
  m_flowScreens = std::move(screens);
}

IGameFlowScreens& COrvane::GetGameFlowScreens()
{
  if (!m_flowScreens) {
    m_flowScreens = std::make_unique<CGameFlowScreens>(*this);
  }
  return *m_flowScreens;
}

// --- One step ---

bool COrvane::HostOrJoinNetGame(CJWindow* window, const SDiscoveredSession* session, const char* playerName,
                                const char* sessionName)
{
  auto* network = dynamic_cast<CEnetNetSession*>(GetNetSession());
  if (network == nullptr) {
    return false;
  }
  const bool opened = session != nullptr ? network->JoinSession(session->advert.instanceId, playerName)
                                         : network->HostSession(playerName, sessionName);
  if (!opened) {
    return false;
  }
  // At once, not at the next step: the caller goes on from the answer with
  // the lobby already in its window's place.
  AdvanceGameFlow(window, FlowNetGameStart);
  return true;
}

void COrvane::PrepareNetworkSession()
{
  // The settings are read again each time the network screen opens: a port
  // or address changed since the program started is where the player looks.
  if (auto* existing = dynamic_cast<CEnetNetSession*>(GetNetSession())) {
    if (!existing->IsRunning()) {
      CNetSessionSettings::Read().ApplyTo(*existing);
    }
    return;
  }
  auto session = std::make_unique<CEnetNetSession>(nullptr);
  CNetSessionSettings::Read().ApplyTo(*session);
  SetNetSession(std::move(session));
}

void COrvane::AdvanceGameFlow(CJWindow* window, int code)
{
  COrvaneSaveData& state = GetOrvaneSaveData();
  if (code == FlowRestartMap) {
    state.GetTeam().ClearCurrentTeamMembers();
    for (int member : state.GetTeam().GetInitialTeam()) {
      state.GetTeam().AddCurrentTeamMember(member);
    }
  }
  switch (code) {
  case FlowNewGame:
    state.GetMissionProgress().AdvanceToNextMission();
    AdvanceToNextMissionTail(window, code);
    break;
  case FlowTeamSelection:
    ShowTeamSelectionStep(window);
    break;
  case FlowStartPlay:
    StartPlayStep(window);
    break;
  case FlowMissionOver:
    EndMission(window);
    break;
  case FlowAfterDebriefing:
    AfterDebriefing(window);
    break;
  case FlowNetGameStart:
    state.GetMissionProgress().SetNextMission(
        GetRules() != nullptr ? GetMissionDescriptionTable().Find(GetRules()->GetFirstMapName()) : 0);
    [[fallthrough]];
  case FlowNetLobby:
    RecordMissionStarted(
        GetMissionNumber(GetMissionDescriptionTable().GetMission(state.GetMissionProgress().GetNextMission())));
    GetGameFlowScreens().ShowNetLobby(window);
    break;
  case FlowNetMissionStart:
    // A network game starts here, not through the new-game screen: without
    // the flag neither player's keys (chat, pause, scrolling) would act.
    m_playing = true;
    MatchNetPlayersToTable();
    DeleteCurrentTeam();
    ResetTeam({});
    state.GetMissionProgress().AdvanceToNextMission();
    AdvanceToNextMissionTail(window, code);
    break;
  case FlowCutscene:
    ShowCutscene(window);
    break;
  case FlowBriefing:
    ShowBriefingStep(window);
    break;
  case FlowRestartMap:
    AdvanceToNextMissionTail(window, code);
    break;
  default:
    break;
  }
}

void COrvane::AdvanceToNextMissionTail(CJWindow* window, int code)
{
  COrvaneSaveData& state = GetOrvaneSaveData();
  state.GetMissionProgress().ClearObjectives();
  const int number = GetMissionNumber(state.GetMissionProgress().GetCurrentMissionDescription());
  RecordMissionStarted(number);
  if (code == FlowNetMissionStart) {
    state.GetMissionProgress().AddScore(number * kScorePerMission - state.GetMissionProgress().GetScore());
  } else {
    const std::string label = m_saveGames.MakeAutoSaveLabel("Start");
    m_saveGames.SaveGameFile(m_saveGames.FindSaveSlotFor(label.c_str()).c_str(), label.c_str(), false, nullptr);
  }
  ShowCutscene(window);
}

void COrvane::ShowCutscene(CJWindow* window)
{
  const CMissionDescription* mission = GetOrvaneSaveData().GetMissionProgress().GetCurrentMissionDescription();
  const CNetSession* session = GetNetSession();
  const bool networkGame = session != nullptr && session->IsRunning();
  if (!networkGame && mission != nullptr && mission->GetCutsceneMovie() != 0) {
    GetKeyboardState().Clear(true);
    GetGameFlowScreens().PlayMovie(MovieFileStem(GetMovieList().GetName(mission->GetCutsceneMovie())).c_str());
  }
  ShowBriefingStep(window);
}

void COrvane::ShowBriefingStep(CJWindow* window)
{
  COrvaneSaveData& state = GetOrvaneSaveData();
  const CMissionDescription* mission = state.GetMissionProgress().GetCurrentMissionDescription();
  if (mission != nullptr) {
    FadeMusicTo(mission->GetBriefingMusic(), kScreenMusicFadeSeconds);
    if (mission->ShowsBriefing()) {
      GetGameFlowScreens().ShowBriefing(window);
      return;
    }
  }
  const CNetSession* session = GetNetSession();
  if (session != nullptr && session->IsRunning()) {
    std::vector<std::uint32_t> items;
    state.GetDiscovery().CollectItemsToDiscover(items);
    for (std::uint32_t item : items) {
      state.GetDiscovery().SetItemDiscovered(static_cast<int>(item), true);
    }
  }
  ShowTeamSelectionStep(window);
}

void COrvane::ShowTeamSelectionStep(CJWindow* window)
{
  MarkTemporaryItems(true);
  const CMissionDescription* mission = GetOrvaneSaveData().GetMissionProgress().GetCurrentMissionDescription();
  if (mission != nullptr && mission->ShowsTeamSelection()) {
    GetGameFlowScreens().ShowTeamSelection(window);
    return;
  }
  StartPlayStep(window);
}

void COrvane::StartPlayStep(CJWindow* window)
{
  if (const CMissionDescription* mission = GetOrvaneSaveData().GetMissionProgress().GetCurrentMissionDescription()) {
    FadeMusicTo(mission->GetPrimarySong(), kPlayMusicFadeSeconds);
  }
  m_playStartWindow = window;
  StartMissionPlay();
}

void COrvane::EndMission(CJWindow* window)
{
  MarkTemporaryItems(false);
  ClearWorld(true);
  const CMissionDescription* mission = GetOrvaneSaveData().GetMissionProgress().GetCurrentMissionDescription();
  if (mission != nullptr) {
    FadeMusicTo(mission->GetDebriefingMusic(), kScreenMusicFadeSeconds);
    if (mission->ShowsDebriefing()) {
      GetGameFlowScreens().ShowDebriefing(window);
      return;
    }
  }
  AfterDebriefing(window);
}

void COrvane::AfterDebriefing(CJWindow* window)
{
  COrvaneSaveData& state = GetOrvaneSaveData();
  const CMissionDescription* mission = state.GetMissionProgress().GetCurrentMissionDescription();
  if (mission != nullptr && mission->EndsGameAfterMission()) {
    IGameFlowScreens& screens = GetGameFlowScreens();
    screens.FadeScreen(true, kScreenFadeSeconds);
    screens.PlayMovie(kEndMovieName);
    screens.FadeScreen(false, kScreenFadeSeconds);
    screens.ShowMainMenu(window, true);
    return;
  }
  RecordMissionStarted(
      GetMissionNumber(GetMissionDescriptionTable().GetMission(state.GetMissionProgress().GetNextMission())));
  state.GetMissionProgress().AdvanceToNextMission();
  AdvanceToNextMissionTail(window, FlowAfterDebriefing);
}

void COrvane::MarkTemporaryItems(bool discovered)
{
  const CMissionDescription* mission = GetOrvaneSaveData().GetMissionProgress().GetCurrentMissionDescription();
  if (mission == nullptr) {
    return;
  }
  for (int item : mission->GetTemporaryItems()) {
    GetOrvaneSaveData().GetDiscovery().SetItemDiscovered(item, discovered);
  }
}

void COrvane::FadeMusicTo(int track, float seconds)
{
  if (track != 0) {
    GetGameFlowScreens().FadeMusic(seconds, track);
  }
}

// --- Start of play ---

std::vector<int> COrvane::ChooseStartTeam() const
{
  const COrvaneSaveData& state = *m_saveData;
  std::vector<int> team = state.GetTeam().GetCurrentTeamMembers();
  if (team.empty()) {
    if (const CMissionDescription* mission = state.GetMissionProgress().GetCurrentMissionDescription()) {
      team = mission->GetStartTeam();
    }
  }
  if (team.empty()) {
    const int count = std::min(state.GetTeam().GetRosterCount(), kLargestStartTeam);
    for (int i = 0; i < count; ++i) {
      team.push_back(i);
    }
  }
  // Indices from data or a peer that the roster does not hold are skipped.
  team.erase(std::remove_if(team.begin(), team.end(),
                            [&](int index) { return index < 0 || index >= state.GetTeam().GetRosterCount(); }),
             team.end());
  return team;
}

std::string COrvane::GetMissionMapPath() const
{
  const COrvaneSaveData& state = *m_saveData;
  const CMissionDescription* mission = state.GetMissionProgress().GetCurrentMissionDescription();
  if (mission == nullptr) {
    return "";
  }
  CMissionDescriptionTable& table = GetMissionDescriptionTable();
  const char* entry = table.GetName(state.GetMissionProgress().GetCurrentMission());
  std::string folder = entry != nullptr ? entry : "";
  const std::size_t slash = folder.rfind('/');
  folder = slash != std::string::npos ? folder.substr(0, slash) : "";
  const std::string map = mission->GetMapName() != nullptr ? mission->GetMapName() : "";
  return folder.empty() ? map : folder + "/" + map;
}

void COrvane::StartMissionPlay()
{
  COrvaneSaveData& state = GetOrvaneSaveData();
  if (IsNetworkClient()) {
    state.GetTeam().ClearCurrentTeamMembers();
    return;
  }
  state.GetMissionProgress().ClearObjectives();
  const CMissionDescription* mission = state.GetMissionProgress().GetCurrentMissionDescription();
  if (mission != nullptr && mission->OverridesSelectedTeam()) {
    DeleteCurrentTeam();
    ResetTeam({});
  }
  if (m_pendingTeam.empty()) {
    const std::vector<int> team = ChooseStartTeam();
    DeleteCurrentTeam();
    ResetTeam(team);
    state.GetTeam().ClearCurrentTeamMembers();
  }
  SortTeamByRank(m_pendingTeam);
  state.GetTeam().SetInitialTeam(m_pendingTeam);
  const std::string map = GetMissionMapPath();
  CPlayerViewTable* table = GetPlayerViewTable();
  for (int player = 0; player < table->GetCount(); ++player) {
    CStartMissionMessage::GetInstance().Write(table->GetAt(player)->hostToPlayer, map.c_str(), kTeamSpawnName,
                                              m_pendingTeam);
  }
}

// The live state keeps each player's selection at the player's index in the
// player table. A network game's players came in through the lobby (the
// host's own player never joined there), so their records are made again
// in the table's order before its mission starts.
void COrvane::MatchNetPlayersToTable()
{
  COrvaneSaveData& state = GetOrvaneSaveData();
  while (state.GetNetPlayerCount() > 0) {
    state.RemoveNetPlayer(state.GetNetPlayer(0)->GetPlayerId());
  }
  CPlayerViewTable* table = GetPlayerViewTable();
  for (int player = 0; player < table->GetCount(); ++player) {
    state.AddNetPlayer(table->GetAt(player)->networkId);
  }
}

void COrvane::SetupNewGame()
{
  COrvaneSaveData& state = GetOrvaneSaveData();
  state.ResetProperties();
  state.ResetForNewGame();
  *GetClock() = 0.0;
  CPlayerViewTable* table = GetPlayerViewTable();
  for (int player = 0; player < table->GetCount(); ++player) {
    state.AddNetPlayer(table->GetAt(player)->networkId);
  }
  m_playing = true;
}

void COrvane::BeginNewGame(const char* mapName, const char* spawnName)
{
  if (m_clientRestartPending) {
    m_clientRestartPending = false;
    ClearWorld(true);
  }
  CJWindow* starter = m_playStartWindow;
  m_playStartWindow = nullptr;
  GetGameFlowScreens().CloseWindow(starter);
  m_interfaceWindows.CloseInterfaceWindows();
  GetGameFlowScreens().FadeScreen(true, kScreenFadeSeconds);
  const double clock = *GetClock();
  const bool started = CLayerGame::StartNewGame(static_cast<int>(m_pendingTeam.size()), mapName, spawnName, nullptr);
  *GetClock() = clock;
  if (!started) {
    // The map could not be loaded, and its message said why: there is no play
    // without it, so the player goes back to the main menu, faded in again.
    m_pendingNewGame = false;
    ClearWorld(true);
    GetGameFlowScreens().FadeScreen(false, kScreenFadeSeconds);
    ShowMainMenu();
    return;
  }
  if (!IsNetworkClient()) {
    COrvaneSaveData& state = GetOrvaneSaveData();
    state.GetMissionProgress().LoadObjectivesFromMission(state.GetMissionProgress().GetCurrentMissionDescription());
    CLayer* layer = GetActiveLayer();
    auto* mapData =
        layer != nullptr ? dynamic_cast<COrvaneLayerSaveData*>(layer->GetRecord().GetCustomMapProperties()) : nullptr;
    if (mapData != nullptr) {
      SetActiveProcess(static_cast<CGameScriptManager*>(mapData->GetCameraScriptManager().Clone()));
    }
  }
  m_pendingNewGame = false;
}

// --- End of a session ---

void COrvane::EndGameSession(bool unloadModels)
{
  ClearWorld(unloadModels);
  COrvaneSaveData& state = GetOrvaneSaveData();
  for (int player = 0; player < state.GetNetPlayerCount(); ++player) {
    state.GetSelections().ClearSelection(player);
  }
  SetNetSession(nullptr);
  DeleteCurrentTeam();
  ResetTeam({});
  CPlayerViewTable* table = GetPlayerViewTable();
  for (int player = table->GetCount() - 1; player >= 0; --player) {
    table->RemovePlayer(table->GetAt(player)->networkId);
  }
  table->AddPlayer(0);
  DeleteClientTeamInfos();
}
