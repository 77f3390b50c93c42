// Building the in-game interface when play begins and taking it down with
// the world when play ends.

#include "game/Orvane.h"

#include "core/LogSectionScope.h"
#include "game/messages/SetViewRefreshMessage.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "world/MinimapCache.h"

void COrvane::ActivateGameMode()
{
  const CLogSectionScope section("Activate Game Mode");
  m_minimap.ClearPointsOfInterest();
  GetMinimapCache().Clear();
  m_infoItem.SetInfoItem(nullptr);
  m_updateStep.ForgetQuitToMenu();
  m_bars.OpenGameWindows();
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
  m_infoItem.SetInfoItem(nullptr);
  m_bars.CloseGameWindows();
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
