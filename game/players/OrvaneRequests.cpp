// The requests other parts of the game leave for the next update step: a new
// game, a game-flow step, a mission restart and a map restart. Serving them
// at the start of a step keeps them out of the windows and messages that
// ask for them, which may be deleted by what the request does.

#include "game/Orvane.h"

#include "frontend/windows/EscapeMenuWindow.h"
#include "game/flow/GameFlowScreens.h"
#include "missions/OrvaneSaveData.h"

#include <vector>

namespace
{
// The map restart turns the screen black at once, before the world goes.
constexpr float kMapRestartFadeSeconds = 1.0f;
} // namespace

void COrvane::RequestNewGame(const char* mapName, const char* spawnName)
{
  m_pendingNewGame = true;
  m_pendingMapName = mapName != nullptr ? mapName : "";
  m_pendingSpawnName = spawnName != nullptr ? spawnName : "";
}

void COrvane::RequestGameFlow(CJWindow* window, int code)
{
  m_pendingFlow = true;
  m_pendingFlowWindow = window;
  m_pendingFlowCode = code;
}

bool COrvane::ServePendingRequest()
{
  if (m_pendingNewGame) {
    m_pendingNewGame = false;
    m_interfaceWindows.CloseInterfaceWindows();
    BeginNewGame(m_pendingMapName.c_str(), m_pendingSpawnName.c_str());
    return true;
  }
  if (m_pendingFlow) {
    CJWindow* window = m_pendingFlowWindow;
    const int code = m_pendingFlowCode;
    m_pendingFlow = false;
    m_pendingFlowWindow = nullptr;
    m_pendingFlowCode = 0;
    AdvanceGameFlow(window, code);
    return false;
  }
  if (m_restartRequest) {
    m_restartRequest = false;
    // A client's restart is the host's to make; it waits for the host.
    if (IsNetworkClient()) {
      m_clientRestartPending = true;
    } else {
      RestartMission();
    }
    return true;
  }
  if (m_mapRestartRequest) {
    m_mapRestartRequest = false;
    if (IsEscapeMenuOpen()) {
      RestartMap();
    }
    return false;
  }
  return true;
}

void COrvane::RestartMission()
{
  COrvaneSaveData& state = GetOrvaneSaveData();
  const std::vector<int> team = state.GetTeam().GetInitialTeam();
  ClearWorld(false);
  DeleteCurrentTeam();
  ResetTeam(team);
  StartMissionPlay();
}

void COrvane::RestartMap()
{
  CEscapeMenuWindow* menu = GetEscapeMenu();
  COrvaneSaveData& state = GetOrvaneSaveData();
  const int score = state.GetMissionProgress().GetScore();
  GetGameFlowScreens().FadeScreen(false, kMapRestartFadeSeconds);
  const std::vector<int> team = state.GetTeam().GetInitialTeam();
  EndGameSession(false);
  state.GetTeam().SetInitialTeam(team);
  if (menu != nullptr) {
    menu->Show(false);
  }
  state.GetMissionProgress().AddScore(score - state.GetMissionProgress().GetScore());
  AdvanceGameFlow(menu, FlowRestartMap);
}

bool COrvane::IsEscapeMenuOpen() const
{
  return GetEscapeMenu() != nullptr;
}
