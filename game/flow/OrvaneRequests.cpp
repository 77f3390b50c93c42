// The requests other parts of the game leave for the next update step: a new
// game, a game-flow step, a mission restart and a map restart. Serving them
// at the start of a step keeps them out of the windows and messages that
// ask for them, which may be deleted by what the request does.

#include "game/flow/OrvaneRequests.h"

#include "game/Orvane.h"

#include "frontend/windows/EscapeMenuWindow.h"
#include "game/flow/GameFlowScreens.h"
#include "game/flow/OrvaneGameFlow.h"
#include "missions/OrvaneSaveData.h"

#include <vector>

namespace
{
// The map restart turns the screen black at once, before the world goes.
constexpr float kMapRestartFadeSeconds = 1.0f;
} // namespace

void COrvaneRequests::RequestNewGame(const char* mapName, const char* spawnName)
{
  m_pendingNewGame = true;
  m_pendingMapName = mapName != nullptr ? mapName : "";
  m_pendingSpawnName = spawnName != nullptr ? spawnName : "";
}

void COrvaneRequests::RequestGameFlow(CJWindow* window, int code)
{
  m_pendingFlow = true;
  m_pendingFlowWindow = window;
  m_pendingFlowCode = code;
}

bool COrvaneRequests::ServePendingRequest()
{
  if (m_pendingNewGame) {
    m_pendingNewGame = false;
    m_game.GetRoles().GetInterfaceWindows().CloseInterfaceWindows();
    m_game.BeginNewGame(m_pendingMapName.c_str(), m_pendingSpawnName.c_str());
    return true;
  }
  if (m_pendingFlow) {
    CJWindow* window = m_pendingFlowWindow;
    const int code = m_pendingFlowCode;
    m_pendingFlow = false;
    m_pendingFlowWindow = nullptr;
    m_pendingFlowCode = 0;
    m_game.AdvanceGameFlow(window, code);
    return false;
  }
  if (m_restartRequest) {
    m_restartRequest = false;
    // A client's restart is the host's to make; it waits for the host.
    if (m_game.IsNetworkClient()) {
      m_clientRestartPending = true;
    } else {
      m_game.RestartMission();
    }
    return true;
  }
  if (m_mapRestartRequest) {
    m_mapRestartRequest = false;
    if (m_game.IsEscapeMenuOpen()) {
      m_game.RestartMap();
    }
    return false;
  }
  return true;
}

void COrvaneRequests::RestartMission()
{
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  const std::vector<int> team = state.GetTeam().GetInitialTeam();
  m_game.ClearWorld(false);
  m_game.GetOrvaneSaveData().GetTeam().DeleteCurrentTeam();
  m_game.GetRoles().GetSquad().ResetTeam(team);
  m_game.GetRoles().GetGameFlow().StartMissionPlay();
}

void COrvaneRequests::RestartMap()
{
  CEscapeMenuWindow* menu = GetEscapeMenu();
  COrvaneSaveData& state = m_game.GetOrvaneSaveData();
  const int score = state.GetMissionProgress().GetScore();
  m_game.GetRoles().GetGameFlow().GetScreens().FadeScreen(false, kMapRestartFadeSeconds);
  const std::vector<int> team = state.GetTeam().GetInitialTeam();
  m_game.GetRoles().GetGameFlow().EndGameSession(false);
  state.GetTeam().SetInitialTeam(team);
  if (menu != nullptr) {
    menu->Show(false);
  }
  state.GetMissionProgress().AddScore(score - state.GetMissionProgress().GetScore());
  m_game.AdvanceGameFlow(menu, COrvaneGameFlow::FlowRestartMap);
}

bool COrvaneRequests::TakeClientRestart()
{
  const bool pending = m_clientRestartPending;
  m_clientRestartPending = false;
  return pending;
}

void COrvaneRequests::ForgetNewGameAndRestart()
{
  m_pendingNewGame = false;
  m_clientRestartPending = false;
}
