/*
 * Opens the windows that lie over play and passes the choices made in them on to the game. The
 * Show methods need a root window: without one they build nothing, and otherwise they give
 * SetTopWindow a new window. The other methods keep no state of their own; they reach the game's
 * roles and turn a choice into a request, a screen change or a squad reset.
 */
#include "game/interface/OrvaneInGameMenus.h"

#include "core/FileSearch.h"
#include "frontend/screens/SelectMapDialog.h"
#include "frontend/windows/EndGameMenu.h"
#include "frontend/windows/EscapeMenuWindow.h"
#include "frontend/windows/YouHaveDiedWindow.h"
#include "game/Orvane.h"

bool COrvaneInGameMenus::ShowEscapeMenu()
{
  // One escape menu at a time, and none over the end of the game; without a
  // root window nothing could show it.
  if (GetEscapeMenu() != nullptr || GetEndGameMenu() != nullptr ||
      m_game.GetRoles().GetMission().GetEndGameMenuRecord().IsOpen() || m_game.GetRootWindow() == nullptr) {
    return false;
  }
  // The window is built only once every test has passed, so a refusal leaves nothing to delete.
  m_game.SetTopWindow(new CEscapeMenuWindow(nullptr), true);
  return true;
}

void COrvaneInGameMenus::ShowDeathWindow()
{
  if (m_game.GetRootWindow() != nullptr) {
    m_game.SetTopWindow(new CYouHaveDiedWindow(nullptr), true);
  }
}

void COrvaneInGameMenus::ShowMapSelect()
{
  if (m_game.GetRootWindow() == nullptr) {
    return;
  }
  CFileSearchSpec maps;
  maps.Set("Levels/", "qop");
  m_game.SetTopWindow(new CSelectMapDialog(nullptr, maps), true);
}

void COrvaneInGameMenus::OnRestartMapMessage()
{
  // A map restart and the death window's restart are two separate requests, so this call and
  // RequestRestart below cannot stand in for each other.
  m_game.GetRoles().GetRequests().RequestMapRestart();
}

void COrvaneInGameMenus::RestartFromDeathWindow()
{
  m_game.GetRoles().GetRequests().RequestRestart();
}

void COrvaneInGameMenus::EndGameToMainMenu(CJFrameWindow* window)
{
  // The main menu follows the window's closing instead of taking its place.
  m_game.GetRoles().GetGameFlow().GetScreens().ShowMainMenu(window, false);
  m_game.ClearWorld(true);
}

void COrvaneInGameMenus::SetupGameForMap()
{
  m_game.GetRoles().GetGameFlow().SetupNewGame();
}

void COrvaneInGameMenus::RespawnTeam(const std::vector<int>& rosterIndices)
{
  m_game.GetRoles().GetSquad().ResetTeamAndRespawn(rosterIndices);
}

void COrvaneInGameMenus::StartGameOnMap(const char* mapName, const char* spawnName)
{
  m_game.GetRoles().GetRequests().RequestNewGame(mapName, spawnName);
}
