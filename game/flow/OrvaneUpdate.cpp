// The game's update step around the layer game's: the requests served at its
// start, the controls kept alive while paused, the status text, the chat
// relay and the received lines, then the layer game; and inside it the
// game's own share while a map is played (COrvaneUpdateStep).

#include "game/Orvane.h"

#include "frontend/windows/DialogWindow.h"
#include "sound/SoundDevice.h"

void COrvane::Update(float seconds)
{
  CSoundDevice* device = GetSoundDevice();
  device->SetCommitImmediately(false);
  device->SetCommitPending(false);
  if (m_roles.GetRequests().ServePendingRequest()) {
    m_roles.GetUpdateStep().UpdateControlsWhilePaused();
    ApplyRelocations();
    m_roles.GetOverlays().AdvanceStatusText(seconds);
    m_roles.GetUpdateStep().RelayQueuedChatLines();
    m_roles.GetNetMessages().DeliverTextLines();
    CLayerGame::Update(seconds);
    m_roles.GetDialogLines().UpdateOwnedWindow(seconds);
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

void COrvane::UpdateGame(float seconds)
{
  if (IsPlayingInGame() && !m_roles.GetUpdateStep().UpdatePlayedGame(seconds)) {
    return;
  }
  CLayerGame::UpdateGame(seconds);
}
