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
  m_roles.GetMinimap().ClearPointsOfInterest();
  GetMinimapCache().Clear();
  m_roles.GetInfoItemSide().SetInfoItem(nullptr);
  m_roles.GetUpdateStep().ForgetQuitToMenu();
  m_roles.GetBars().OpenGameWindows();
  m_roles.GetScrolling().SetupScrollRegions();
  CLayerGame::ActivateGameMode();
  m_roles.GetUpdateStep().SetRenderingEnabled(false);
  m_hoverLabel.clear();
  m_roles.GetNetMessages().GetReportState().displayedMissionTime = 0.0f;
  m_roles.GetNetMessages().GetReportState().pausedByHost = false;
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
  m_roles.GetUpdateStep().ForgetLeaveGame();
  SetCursorByIndex(-1, "");
  m_roles.GetInfoItemSide().SetInfoItem(nullptr);
  m_roles.GetBars().CloseGameWindows();
  // No screen edge scrolls until play builds the regions again.
  m_roles.GetScrolling().ClearScrollRegions();
  m_roles.GetRequests().ForgetNewGameAndRestart();
  // Let go of the members, markers and alerts before their layers go.
  if (m_saveData) {
    m_saveData->ResetMissionState();
  }
  CLayerGame::ClearWorld(unloadModels);
  m_hoverLabel.clear();
  m_roles.GetMinimap().ClearPointsOfInterest();
  GetMinimapCache().Clear();
}
