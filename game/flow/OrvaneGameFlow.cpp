// The game flow: the chain of screens and maps a campaign runs through. The
// screens never open each other; each asks for a flow code, and the game
// performs the step at the start of the next update with the asking window
// as the one to replace.

#include "game/flow/OrvaneGameFlow.h"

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

// Cuts the folder first and the extension second, so a dot in a folder name does no harm:
// "v1.2/Intro.avi" becomes "Intro.avi" and then "Intro". Only the last dot counts, so "a.b.avi"
// gives "a.b". A null name gives an empty string.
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

COrvaneGameFlow::COrvaneGameFlow(COrvane& game) : m_game(game) {}

// Defined here because the header only forward-declares IGameFlowScreens, and the unique_ptr needs
// the complete type to delete it.
COrvaneGameFlow::~COrvaneGameFlow() = default;

// Takes ownership and destroys the previous screens, so references from an earlier GetScreens call
// end here. Passing null makes the next GetScreens build the default again.
void COrvaneGameFlow::SetScreens(std::unique_ptr<IGameFlowScreens> screens)
{
  m_screens = std::move(screens);
}

// Builds the default screens on first use, which lets SetScreens put in a replacement before any
// are made.
IGameFlowScreens& COrvaneGameFlow::GetScreens()
{
  if (!m_screens) {
    m_screens = std::make_unique<CGameFlowScreens>(m_game);
  }
  return *m_screens;
}

// --- One step ---

bool COrvaneGameFlow::HostOrJoinNetGame(CJWindow* window, const SDiscoveredSession* session, const char* playerName,
                                        const char* sessionName)
{
  // The cast gives null both for no session and for a session of another type, so either case ends
  // in false.
  auto* network = dynamic_cast<CEnetNetSession*>(m_game.GetNetSession());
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
  m_game.AdvanceGameFlow(window, FlowNetGameStart);
  return true;
}

void COrvaneGameFlow::PrepareNetworkSession()
{
  // The settings are read again each time the network screen opens: a port
  // or address changed since the program started is where the player looks.
  if (auto* existing = dynamic_cast<CEnetNetSession*>(m_game.GetNetSession())) {
    // A running session keeps the settings it was started with; only an idle one takes the new
    // values.
    if (!existing->IsRunning()) {
      CNetSessionSettings::Read().ApplyTo(*existing);
    }
    return;
  }
  // Reached with no session or one of another type. The settings are applied before the move, as
  // the local pointer is empty afterwards.
  auto session = std::make_unique<CEnetNetSession>(nullptr);
  CNetSessionSettings::Read().ApplyTo(*session);
  m_game.SetNetSession(std::move(session));
}

// Each case either shows one screen for the window or enters the chain of private steps, which
// call each other directly until one of them shows a screen or play starts. The window is passed
// along unchanged so that the screen finally shown can replace it.
void COrvaneGameFlow::Advance(CJWindow* window, int code)
{
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  // A restart refills the current team list from the initial team that StartMissionPlay recorded.
  // This happens before the switch, because the tail run there may go straight through to the
  // start of play, where ChooseStartTeam reads the list.
  if (code == FlowRestartMap) {
    state.GetTeam().ClearCurrentTeamMembers();
    for (int member : state.GetTeam().GetInitialTeam()) {
      state.GetTeam().AddCurrentTeamMember(member);
    }
  }
  switch (code) {
  case FlowNewGame:
    // The mission progress must move on before the tail runs, since the tail and the steps after
    // it all read the current mission.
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
    // The first map of the rules decides which mission comes next; without rules entry 0 is used.
    // The lobby case below then reads this value back, so it has to be set before the
    // fall-through.
    state.GetMissionProgress().SetNextMission(
        m_game.GetRules() != nullptr ? GetMissionDescriptionTable().Find(m_game.GetRules()->GetFirstMapName()) : 0);
    [[fallthrough]];
  case FlowNetLobby:
    RecordMissionStarted(
        GetMissionNumber(GetMissionDescriptionTable().GetMission(state.GetMissionProgress().GetNextMission())));
    GetScreens().ShowNetLobby(window);
    break;
  case FlowNetMissionStart:
    // A network game starts here, not through the new-game screen: without
    // the flag neither player's keys (chat, pause, scrolling) would act.
    m_game.MarkPlaying();
    // Runs before the mission starts so that selections, which go by player index, line up with
    // the player table.
    MatchNetPlayersToTable();
    // Both the team and the squad's pending team are emptied, so StartMissionPlay picks a team for
    // this mission instead of keeping one from earlier.
    m_game.GetOrvaneSaveData().GetTeam().DeleteCurrentTeam();
    m_game.GetRoles().GetSquad().ResetTeam({});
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
    // No AdvanceToNextMission here: the current mission stays and its chain runs again from the
    // cutscene.
    AdvanceToNextMissionTail(window, code);
    break;
  default:
    break;
  }
}

// The common part after the current mission is settled: objectives cleared, the mission recorded,
// then either the score set or an automatic save made, and last the cutscene step. The code only
// decides between score and save.
void COrvaneGameFlow::AdvanceToNextMissionTail(CJWindow* window, int code)
{
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  state.GetMissionProgress().ClearObjectives();
  const int number = GetMissionNumber(state.GetMissionProgress().GetCurrentMissionDescription());
  RecordMissionStarted(number);
  if (code == FlowNetMissionStart) {
    // Adds the difference, so the score ends at 100 per mission number whatever it was: for
    // mission 3 with a score of 120, 3 * 100 - 120 = 180 is added, giving 300.
    state.GetMissionProgress().AddScore(number * kScorePerMission - state.GetMissionProgress().GetScore());
  } else {
    // Saved ahead of the cutscene and briefing, so the save holds the state from before those
    // steps. The slot is looked up by the same label the save is given.
    const std::string label = m_game.GetRoles().GetSaveGames().MakeAutoSaveLabel("Start");
    m_game.GetRoles().GetSaveGames().SaveGameFile(
        m_game.GetRoles().GetSaveGames().FindSaveSlotFor(label.c_str()).c_str(), label.c_str(), false, nullptr);
  }
  ShowCutscene(window);
}

void COrvaneGameFlow::ShowCutscene(CJWindow* window)
{
  const CMissionDescription* mission = m_game.GetOrvaneSaveData().GetMissionProgress().GetCurrentMissionDescription();
  const CNetSession* session = m_game.GetNetSession();
  const bool networkGame = session != nullptr && session->IsRunning();
  // Movies are left out of a running network game. Movie 0 means the mission has none; in each of
  // these cases the chain goes straight on to the briefing.
  if (!networkGame && mission != nullptr && mission->GetCutsceneMovie() != 0) {
    // Key state is cleared before the movie starts, so keys pressed on the previous screen do not
    // count as held.
    GetKeyboardState().Clear(true);
    GetScreens().PlayMovie(MovieFileStem(GetMovieList().GetName(mission->GetCutsceneMovie())).c_str());
  }
  ShowBriefingStep(window);
}

void COrvaneGameFlow::ShowBriefingStep(CJWindow* window)
{
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  const CMissionDescription* mission = state.GetMissionProgress().GetCurrentMissionDescription();
  if (mission != nullptr) {
    // The music changes even when the mission shows no briefing, since the fade comes before that
    // check.
    FadeMusicTo(mission->GetBriefingMusic(), kScreenMusicFadeSeconds);
    if (mission->ShowsBriefing()) {
      GetScreens().ShowBriefing(window);
      return;
    }
  }
  const CNetSession* session = m_game.GetNetSession();
  if (session != nullptr && session->IsRunning()) {
    // Reached only when no briefing is shown. In a running network game the items waiting to be
    // discovered are marked here, before team selection. They are collected into a separate list
    // first, so marking them does not alter what the loop walks over.
    std::vector<std::uint32_t> items;
    state.GetDiscovery().CollectItemsToDiscover(items);
    for (std::uint32_t item : items) {
      state.GetDiscovery().SetItemDiscovered(static_cast<int>(item), true);
    }
  }
  ShowTeamSelectionStep(window);
}

void COrvaneGameFlow::ShowTeamSelectionStep(CJWindow* window)
{
  // The mission's temporary items count as discovered from here on, also when the selection screen
  // is skipped; EndMission takes the mark away again.
  MarkTemporaryItems(true);
  const CMissionDescription* mission = m_game.GetOrvaneSaveData().GetMissionProgress().GetCurrentMissionDescription();
  if (mission != nullptr && mission->ShowsTeamSelection()) {
    GetScreens().ShowTeamSelection(window);
    return;
  }
  StartPlayStep(window);
}

void COrvaneGameFlow::StartPlayStep(CJWindow* window)
{
  if (const CMissionDescription* mission =
          m_game.GetOrvaneSaveData().GetMissionProgress().GetCurrentMissionDescription()) {
    FadeMusicTo(mission->GetPrimarySong(), kPlayMusicFadeSeconds);
  }
  // Kept before play is started, because the window stays open until BeginNewGame closes it.
  m_playStartWindow = window;
  StartMissionPlay();
}

void COrvaneGameFlow::EndMission(CJWindow* window)
{
  // Has to run while the finished mission is still the current one: AfterDebriefing moves on, and
  // the item list would then be that of the next mission.
  MarkTemporaryItems(false);
  m_game.ClearWorld(true);
  const CMissionDescription* mission = m_game.GetOrvaneSaveData().GetMissionProgress().GetCurrentMissionDescription();
  if (mission != nullptr) {
    FadeMusicTo(mission->GetDebriefingMusic(), kScreenMusicFadeSeconds);
    if (mission->ShowsDebriefing()) {
      GetScreens().ShowDebriefing(window);
      return;
    }
  }
  // Without a debriefing screen nobody would ask for the next step, so it is taken directly.
  AfterDebriefing(window);
}

void COrvaneGameFlow::AfterDebriefing(CJWindow* window)
{
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  const CMissionDescription* mission = state.GetMissionProgress().GetCurrentMissionDescription();
  // The last mission of a campaign leaves the chain here: no further mission is recorded or saved,
  // and the main menu opens with the credits after the end movie.
  if (mission != nullptr && mission->EndsGameAfterMission()) {
    IGameFlowScreens& screens = GetScreens();
    screens.FadeScreen(true, kScreenFadeSeconds);
    screens.PlayMovie(kEndMovieName);
    screens.FadeScreen(false, kScreenFadeSeconds);
    screens.ShowMainMenu(window, true);
    return;
  }
  RecordMissionStarted(
      GetMissionNumber(GetMissionDescriptionTable().GetMission(state.GetMissionProgress().GetNextMission())));
  state.GetMissionProgress().AdvanceToNextMission();
  // This code differs from the network start, so the tail takes the branch that saves the game.
  AdvanceToNextMissionTail(window, FlowAfterDebriefing);
}

void COrvaneGameFlow::MarkTemporaryItems(bool discovered)
{
  const CMissionDescription* mission = m_game.GetOrvaneSaveData().GetMissionProgress().GetCurrentMissionDescription();
  if (mission == nullptr) {
    return;
  }
  for (int item : mission->GetTemporaryItems()) {
    m_game.GetOrvaneSaveData().GetDiscovery().SetItemDiscovered(item, discovered);
  }
}

void COrvaneGameFlow::FadeMusicTo(int track, float seconds)
{
  // Track 0 means the mission makes no choice, and the music already playing goes on.
  if (track != 0) {
    GetScreens().FadeMusic(seconds, track);
  }
}

// --- Start of play ---

std::vector<int> COrvaneGameFlow::ChooseStartTeam() const
{
  const COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  // Three sources are tried in order, each only if the one before is empty: the current team list,
  // the mission's start team, then the first roster entries. With a roster of 6 the last gives 0,
  // 1, 2, 3; with a roster of 2 it gives 0, 1.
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

std::string COrvaneGameFlow::GetMissionMapPath() const
{
  const COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  const CMissionDescription* mission = state.GetMissionProgress().GetCurrentMissionDescription();
  if (mission == nullptr) {
    return "";
  }
  CMissionDescriptionTable& table = GetMissionDescriptionTable();
  const char* entry = table.GetName(state.GetMissionProgress().GetCurrentMission());
  std::string folder = entry != nullptr ? entry : "";
  // The map lies in the folder of its table entry, so the entry's last part is replaced by the map
  // name: entry "M03/Harbor" with map "Dock" gives "M03/Dock". An entry without a slash gives just
  // "Dock".
  const std::size_t slash = folder.rfind('/');
  folder = slash != std::string::npos ? folder.substr(0, slash) : "";
  const std::string map = mission->GetMapName() != nullptr ? mission->GetMapName() : "";
  return folder.empty() ? map : folder + "/" + map;
}

void COrvaneGameFlow::StartMissionPlay()
{
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  // A client stops here, because team choice and the start message below are the host's work.
  if (m_game.IsNetworkClient()) {
    state.GetTeam().ClearCurrentTeamMembers();
    return;
  }
  state.GetMissionProgress().ClearObjectives();
  const CMissionDescription* mission = state.GetMissionProgress().GetCurrentMissionDescription();
  // Emptying the pending team makes the next block run, so the squad made in team selection is not
  // used.
  if (mission != nullptr && mission->OverridesSelectedTeam()) {
    m_game.GetOrvaneSaveData().GetTeam().DeleteCurrentTeam();
    m_game.GetRoles().GetSquad().ResetTeam({});
  }
  if (m_game.GetRoles().GetSquad().GetPendingTeam().empty()) {
    // The choice must come before the clearing below, as ChooseStartTeam reads the current team
    // list first.
    const std::vector<int> team = ChooseStartTeam();
    m_game.GetOrvaneSaveData().GetTeam().DeleteCurrentTeam();
    m_game.GetRoles().GetSquad().ResetTeam(team);
    state.GetTeam().ClearCurrentTeamMembers();
  }
  // Sorting comes before the team is recorded and sent, so the initial team and every player's
  // message have the same order.
  m_game.GetRoles().GetSquad().SortPendingTeamByRank();
  state.GetTeam().SetInitialTeam(m_game.GetRoles().GetSquad().GetPendingTeam());
  const std::string map = GetMissionMapPath();
  CPlayerViewTable* table = m_game.GetPlayerViewTable();
  for (int player = 0; player < table->GetCount(); ++player) {
    CStartMissionMessage::GetInstance().Write(table->GetAt(player)->hostToPlayer, map.c_str(), kTeamSpawnName,
                                              m_game.GetRoles().GetSquad().GetPendingTeam());
  }
}

// The live state keeps each player's selection at the player's index in the
// player table. A network game's players came in through the lobby (the
// host's own player never joined there), so their records are made again
// in the table's order before its mission starts.
void COrvaneGameFlow::MatchNetPlayersToTable()
{
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  // Removes the first record until none is left, so the loop ends only because each removal
  // shortens the list.
  while (state.GetNetPlayerCount() > 0) {
    state.RemoveNetPlayer(state.GetNetPlayer(0)->GetPlayerId());
  }
  CPlayerViewTable* table = m_game.GetPlayerViewTable();
  for (int player = 0; player < table->GetCount(); ++player) {
    state.AddNetPlayer(table->GetAt(player)->networkId);
  }
}

void COrvaneGameFlow::SetupNewGame()
{
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  // Both resets come before the players are added, or the new records would be wiped with the
  // rest.
  state.ResetProperties();
  state.ResetForNewGame();
  *m_game.GetClock() = 0.0;
  CPlayerViewTable* table = m_game.GetPlayerViewTable();
  for (int player = 0; player < table->GetCount(); ++player) {
    state.AddNetPlayer(table->GetAt(player)->networkId);
  }
  m_game.MarkPlaying();
}

void COrvaneGameFlow::BeginNewGame(const char* mapName, const char* spawnName)
{
  if (m_game.GetRoles().GetRequests().TakeClientRestart()) {
    m_game.ClearWorld(true);
  }
  // The member is emptied before the window closes, so no pointer to a closed window stays behind.
  CJWindow* starter = m_playStartWindow;
  m_playStartWindow = nullptr;
  GetScreens().CloseWindow(starter);
  m_game.GetRoles().GetInterfaceWindows().CloseInterfaceWindows();
  GetScreens().FadeScreen(true, kScreenFadeSeconds);
  // The clock is put back after the start, whether or not it succeeds, so loading the map does not
  // change the game's time.
  const double clock = *m_game.GetClock();
  const int count = static_cast<int>(m_game.GetRoles().GetSquad().GetPendingTeam().size());
  // The qualified name calls the CLayerGame version directly and bypasses any override in the game
  // object.
  const bool started = m_game.CLayerGame::StartNewGame(count, mapName, spawnName, nullptr);
  *m_game.GetClock() = clock;
  if (!started) {
    // The map could not be loaded, and its message said why: there is no play
    // without it, so the player goes back to the main menu, faded in again.
    m_game.GetRoles().GetRequests().DropNewGame();
    m_game.ClearWorld(true);
    GetScreens().FadeScreen(false, kScreenFadeSeconds);
    m_game.ShowMainMenu();
    return;
  }
  if (!m_game.IsNetworkClient()) {
    COrvaneSaveData& state = m_game.GetOrvaneSaveData();
    state.GetMissionProgress().LoadObjectivesFromMission(state.GetMissionProgress().GetCurrentMissionDescription());
    CLayer* layer = m_game.GetActiveLayer();
    auto* mapData =
        layer != nullptr ? dynamic_cast<COrvaneLayerSaveData*>(layer->GetRecord().GetCustomMapProperties()) : nullptr;
    if (mapData != nullptr) {
      // The active process is a clone, so running the script leaves the map data's own copy as it
      // was loaded.
      m_game.SetActiveProcess(static_cast<CGameScriptManager*>(mapData->GetCameraScriptManager().Clone()));
    }
  }
  m_game.GetRoles().GetRequests().DropNewGame();
}

// --- End of a session ---

void COrvaneGameFlow::EndGameSession(bool unloadModels)
{
  m_game.ClearWorld(unloadModels);
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  for (int player = 0; player < state.GetNetPlayerCount(); ++player) {
    state.GetSelections().ClearSelection(player);
  }
  m_game.SetNetSession(nullptr);
  m_game.GetOrvaneSaveData().GetTeam().DeleteCurrentTeam();
  m_game.GetRoles().GetSquad().ResetTeam({});
  CPlayerViewTable* table = m_game.GetPlayerViewTable();
  // Goes from the last record to the first, so a removal does not shift the records still to be
  // visited.
  for (int player = table->GetCount() - 1; player >= 0; --player) {
    table->RemovePlayer(table->GetAt(player)->networkId);
  }
  table->AddPlayer(0);
  DeleteClientTeamInfos();
}

void COrvaneGameFlow::SetupNewGameWithStartTeam()
{
  SetupNewGame();
  // The next mission is read, not the current one, because the progress only moves on when the
  // flow runs FlowNewGame.
  const CMissionDescription* mission =
      GetMissionDescriptionTable().GetMission(m_game.GetOrvaneSaveData().GetMissionProgress().GetNextMission());
  std::vector<int> team = mission != nullptr ? mission->GetStartTeam() : std::vector<int>{};
  // Indices from data that the roster does not hold are skipped.
  const int rosterCount = m_game.GetOrvaneSaveData().GetTeam().GetRosterCount();
  std::erase_if(team, [rosterCount](int index) { return index < 0 || index >= rosterCount; });
  m_game.GetRoles().GetSquad().ResetTeamAndRespawn(team);
}

void COrvaneGameFlow::SetShowPauseWhenHitHelp(bool show)
{
  m_game.GetRoles().GetOptions().SetShowPauseWhenHitHelp(show);
}

void COrvaneGameFlow::RequestGameFlow(CJWindow* window, int step)
{
  m_game.GetRoles().GetRequests().RequestGameFlow(window, step);
}

int COrvaneGameFlow::GetMissionNumber(const CMissionDescription* description) const
{
  CMissionDescriptionTable& table = GetMissionDescriptionTable();
  for (int i = 0; i < table.GetEntryCount(); ++i) {
    // Entries are matched by address, so a copy of a description is not found and gives 0, as null
    // does.
    if (description != nullptr && table.GetEntryRecord(i).object == description) {
      return table.GetMissionNumber(i);
    }
  }
  return 0;
}

float COrvaneGameFlow::GetDisplayedMissionTime()
{
  return m_game.IsHost() ? m_game.GetOrvaneSaveData().GetMissionProgress().GetMissionTime()
                         : m_game.GetRoles().GetNetMessages().GetReportState().displayedMissionTime;
}

CObjectivesList* COrvaneGameFlow::GetPlayerObjectives()
{
  return &m_game.GetRoles().GetMission().GetObjectivesList();
}

void COrvaneGameFlow::ResetTeamAndRespawn(const std::vector<int>& rosterIndices)
{
  m_game.GetRoles().GetSquad().ResetTeamAndRespawn(rosterIndices);
}
