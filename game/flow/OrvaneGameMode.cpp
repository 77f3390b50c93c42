// Building the in-game interface when play begins and taking it down with
// the world when play ends.

#include "game/Orvane.h"

#include "core/ApplicationRootWindow.h"
#include "core/LogSectionScope.h"
#include "frontend/hud/ButtonBox.h"
#include "frontend/hud/InfoBarWindow.h"
#include "frontend/hud/InventoryBar.h"
#include "frontend/hud/TeamBar.h"
#include "frontend/windows/DialogWindow.h"
#include "frontend/windows/OpenTopLevelWindow.h"
#include "game/messages/SetViewRefreshMessage.h"
#include "game/pause/PauseTimeWindow.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "world/MinimapCache.h"

#include <algorithm>

namespace
{
// The root window's children; none without a root window.
const std::vector<CJWindow*>* RootChildren(CLayerGame& game)
{
  auto* root = dynamic_cast<CJWindow*>(game.GetRootWindow());
  return root != nullptr ? &root->GetChildren() : nullptr;
}
} // namespace

bool COrvane::IsShownByRoot(const CJWindow* window)
{
  const std::vector<CJWindow*>* children = RootChildren(*this);
  return window != nullptr && children != nullptr &&
         std::find(children->begin(), children->end(), window) != children->end();
}

void COrvane::DestroyTopWindow(CJWindow*& window)
{
  // The root window owns what it shows: a window it let go of already (the
  // root replaced, the window closed) is only forgotten.
  if (IsShownByRoot(window)) {
    window->Destroy();
  }
  window = nullptr;
}

CJWindow* COrvane::GetInfoBar()
{
  return IsShownByRoot(m_infoBar) ? m_infoBar : nullptr;
}

CButtonBox* COrvane::GetButtonBox()
{
  return IsShownByRoot(m_buttonBox) ? static_cast<CButtonBox*>(m_buttonBox) : nullptr;
}

CPauseTimeWindow* COrvane::GetPauseTimeWindow()
{
  CPauseTimeWindow* window = CPauseTimeWindow::GetCurrent();
  return window != nullptr && window->GetGame() == this && IsShownByRoot(window) ? window : nullptr;
}

void COrvane::ActivateGameMode()
{
  const CLogSectionScope section("Activate Game Mode");
  m_minimap.ClearPointsOfInterest();
  GetMinimapCache().Clear();
  SetInfoItem(nullptr);
  m_updateStep.ForgetQuitToMenu();
  // The order they open in is their order on screen, the info bar in front.
  CreateGameBars();
  DestroyTopWindow(m_buttonBox);
  m_buttonBox = CButtonBox::Build(nullptr);
  if (!OpenTopLevelWindow(m_buttonBox)) {
    delete m_buttonBox;
    m_buttonBox = nullptr;
  }
  DestroyTopWindow(m_infoBar);
  m_infoBar = new CInfoBarWindow();
  if (!OpenTopLevelWindow(m_infoBar)) {
    delete m_infoBar;
    m_infoBar = nullptr;
  }
  CreatePauseTimeWindow();
  CreateDialogWindow();
  CreateChatWindows();
  m_scrolling.SetupScrollRegions();
  CLayerGame::ActivateGameMode();
  m_updateStep.SetRenderingEnabled(false);
  m_hoverLabel.clear();
  m_netMessages.GetReportState().displayedMissionTime = 0.0f;
  m_netMessages.GetReportState().pausedByHost = false;
  if (m_saveData) {
    m_saveData->GetMarkers().LoadInterfaceSequences();
  }
}

CPauseTimeWindow* COrvane::CreatePauseTimeWindow()
{
  CJWindow* previous = GetPauseTimeWindow();
  DestroyTopWindow(previous);
  auto* window = new CPauseTimeWindow(*this);
  window->RefreshLayout();
  if (!OpenTopLevelWindow(window)) {
    delete window;
    return nullptr;
  }
  return window;
}

void COrvane::OnPartDied(CLayerPart* part)
{
  if (m_saveData) {
    m_saveData->GetMissionProgress().OnPartDied(part);
  }
}

void COrvane::ClearWorld(bool unloadModels)
{
  // The host stops sending this machine's view before anything it shows goes.
  if (CPlayerViewRecord* record = GetPlayerViewTable()->GetAt(0)) {
    CSetViewRefreshMessage::GetInstance().Write(record->playerToHost, false);
  }
  m_updateStep.ForgetLeaveGame();
  SetCursorByIndex(-1, "");
  SetInfoItem(nullptr);
  if (CTeamBar* bar = GetGameTeamBar()) {
    bar->Destroy();
  }
  if (CInventoryBar* bar = GetGameInventoryBar()) {
    bar->Destroy();
  }
  DestroyTopWindow(m_infoBar);
  CJWindow* pauseTime = GetPauseTimeWindow();
  DestroyTopWindow(pauseTime);
  DestroyDialogWindow();
  DestroyChatWindows();
  DestroyTopWindow(m_buttonBox);
  // No screen edge scrolls until play builds the regions again.
  m_scrolling.ClearScrollRegions();
  m_requests.ForgetNewGameAndRestart();
  // Let go of the members, markers and alerts before their layers go.
  if (m_saveData) {
    m_saveData->ResetMissionState();
  }
  CLayerGame::ClearWorld(unloadModels);
  m_hoverLabel.clear();
  m_minimap.ClearPointsOfInterest();
  GetMinimapCache().Clear();
}

void COrvane::CloseInfoPopup()
{
  if (auto* bar = dynamic_cast<CInfoBarWindow*>(GetInfoBar())) {
    bar->ShowItem(0);
  }
}
