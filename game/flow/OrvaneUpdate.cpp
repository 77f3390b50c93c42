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
  if (m_requests.ServePendingRequest()) {
    m_updateStep.UpdateControlsWhilePaused();
    ApplyRelocations();
    m_overlays.AdvanceStatusText(seconds);
    m_updateStep.RelayQueuedChatLines();
    m_netMessages.DeliverTextLines();
    CLayerGame::Update(seconds);
    m_dialogLines.UpdateOwnedWindow(seconds);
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
  if (IsPlayingInGame() && !m_updateStep.UpdatePlayedGame(seconds)) {
    return;
  }
  CLayerGame::UpdateGame(seconds);
}
