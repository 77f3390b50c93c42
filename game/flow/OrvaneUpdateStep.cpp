// The game's share of its update step: the controls kept alive while paused,
// the chat relay, and the played step's own part inside the layer game's.

#include "game/flow/OrvaneUpdateStep.h"

#include "game/Orvane.h"

#include "game/messages/SetGameValueMessage.h"
#include "game/players/GamePlayerTable.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "net/NetSession.h"
#include "ui/ControlMapper.h"
#include "world/MinimapCache.h"

void COrvaneUpdateStep::UpdateControlsWhilePaused()
{
  // The layer game reads no controls while paused: the pause key itself
  // must still be heard.
  if (!m_game.IsPaused() || !m_game.IsPlayingInGame()) {
    return;
  }
  for (CControlMapper* mapper : m_game.GetControlMappers()) {
    mapper->Update(false, 0);
  }
}

void COrvaneUpdateStep::RelayQueuedChatLines()
{
  const CNetSession* session = m_game.GetNetSession();
  if (session == nullptr || !session->IsHost()) {
    return;
  }
  for (int player = 0; player < m_game.GetPlayerViewTable()->GetCount(); ++player) {
    m_game.GetRoles().GetNetMessages().RelayChatLines(player);
  }
}

bool COrvaneUpdateStep::UpdatePlayedGame(float seconds)
{
  m_game.UpdateClientTeamInfos(seconds);
  m_pausePulseClock += seconds;
  if (m_game.IsNetworkClient()) {
    if (m_leaveGameRequest) {
      m_leaveGameRequest = false;
      // Gone at once, not when the report is closed: the host frees the
      // player's slot as soon as the network lets it know.
      if (CNetSession* session = m_game.GetNetSession()) {
        session->CloseSession();
      }
      m_game.GetRoles().GetPlayers().GetPlayerTable()->OnHostLost();
      return false;
    }
    UpdateLiveState(seconds);
    m_renderingEnabled = true;
    m_game.UpdateControls(seconds);
    return true;
  }
  if (m_quitToMenuRequest) {
    m_quitToMenuRequest = false;
    m_game.ShowMainMenu();
    m_game.ClearWorld(true);
    return false;
  }
  m_renderingEnabled = true;
  const float missionTime = m_game.GetOrvaneSaveData().GetMissionProgress().GetMissionTime();
  UpdateLiveState(seconds);
  if (m_game.GetOrvaneSaveData().GetMissionProgress().GetMissionTime() != missionTime) {
    SendMissionTime();
  }
  m_game.UpdateControls(seconds);
  GetMinimapCache().Tick(seconds);
  return true;
}

void COrvaneUpdateStep::UpdateLiveState(float seconds)
{
  m_game.RunAsCurrentGame(
      [&] { m_game.GetOrvaneSaveData().Update(seconds, m_game.GetRoles().GetPause().AreControlsLocked()); });
}

void COrvaneUpdateStep::SendMissionTime()
{
  CPlayerViewTable* table = m_game.GetPlayerViewTable();
  for (int player = 0; player < table->GetCount(); ++player) {
    CPlayerViewRecord* record = table->GetAt(player);
    if (record->ready != 0) {
      CSetGameValueMessage::GetInstance().Write(record->hostToPlayer,
                                                m_game.GetOrvaneSaveData().GetMissionProgress().GetMissionTime());
    }
  }
}
