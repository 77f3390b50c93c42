// The game's update step around the layer game's: the requests served at its
// start, the controls kept alive while paused, the status text, the chat
// relay and the received lines, then the layer game; and inside it the
// game's own share while a map is played.

#include "game/Orvane.h"

#include "frontend/windows/DialogWindow.h"
#include "game/messages/SetGameValueMessage.h"
#include "game/players/GamePlayerTable.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "net/NetSession.h"
#include "sound/SoundDevice.h"
#include "ui/ControlMapper.h"
#include "world/MinimapCache.h"

void COrvane::Update(float seconds)
{
  CSoundDevice* device = GetSoundDevice();
  device->SetCommitImmediately(false);
  device->SetCommitPending(false);
  if (ServePendingRequest()) {
    UpdateControlsWhilePaused();
    ApplyRelocations();
    m_overlays.AdvanceStatusText(seconds);
    RelayQueuedChatLines();
    m_netMessages.DeliverTextLines();
    CLayerGame::Update(seconds);
    // The toolkit drives the windows it shows; one the game holds itself
    // (made without a root window) is driven here.
    if (m_ownsDialogWindow && m_dialogWindow != nullptr) {
      m_dialogWindow->Update(seconds);
    }
  }
  device->SetCommitImmediately(true);
  if (device->IsCommitPending()) {
    device->SetCommitPending(false);
    device->CommitDeferred3D();
  }
}

bool COrvane::IsPlayingInGame() const
{
  return IsGameStarted() && IsInPlay();
}

void COrvane::UpdateControlsWhilePaused()
{
  // The layer game reads no controls while paused: the pause key itself
  // must still be heard.
  if (!IsPaused() || !IsPlayingInGame()) {
    return;
  }
  for (CControlMapper* mapper : GetControlMappers()) {
    mapper->Update(false, 0);
  }
}

void COrvane::RelayQueuedChatLines()
{
  const CNetSession* session = GetNetSession();
  if (session == nullptr || !session->IsHost()) {
    return;
  }
  for (int player = 0; player < GetPlayerViewTable()->GetCount(); ++player) {
    m_netMessages.RelayChatLines(player);
  }
}

void COrvane::UpdateGame(float seconds)
{
  if (IsPlayingInGame() && !UpdatePlayedGame(seconds)) {
    return;
  }
  CLayerGame::UpdateGame(seconds);
}

bool COrvane::UpdatePlayedGame(float seconds)
{
  UpdateClientTeamInfos(seconds);
  m_pausePulseClock += seconds;
  if (IsNetworkClient()) {
    if (m_leaveGameRequest) {
      m_leaveGameRequest = false;
      // Gone at once, not when the report is closed: the host frees the
      // player's slot as soon as the network lets it know.
      if (CNetSession* session = GetNetSession()) {
        session->CloseSession();
      }
      GetPlayers().GetPlayerTable()->OnHostLost();
      return false;
    }
    UpdateLiveState(seconds);
    m_renderingEnabled = true;
    UpdateControls(seconds);
    return true;
  }
  if (m_quitToMenuRequest) {
    m_quitToMenuRequest = false;
    ShowMainMenu();
    ClearWorld(true);
    return false;
  }
  m_renderingEnabled = true;
  const float missionTime = m_saveData->GetMissionProgress().GetMissionTime();
  UpdateLiveState(seconds);
  if (m_saveData->GetMissionProgress().GetMissionTime() != missionTime) {
    SendMissionTime();
  }
  UpdateControls(seconds);
  GetMinimapCache().Tick(seconds);
  return true;
}

void COrvane::UpdateLiveState(float seconds)
{
  RunAsCurrentGame([&] { m_saveData->Update(seconds, m_pause.AreControlsLocked()); });
}

void COrvane::SendMissionTime()
{
  CPlayerViewTable* table = GetPlayerViewTable();
  for (int player = 0; player < table->GetCount(); ++player) {
    CPlayerViewRecord* record = table->GetAt(player);
    if (record->ready != 0) {
      CSetGameValueMessage::GetInstance().Write(record->hostToPlayer,
                                                m_saveData->GetMissionProgress().GetMissionTime());
    }
  }
}
