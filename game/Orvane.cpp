#include "game/Orvane.h"

#include "game/NextMusicTrack.h"
#include "sound/SoundDevice.h"
#include "world/MinimapCache.h"

namespace
{
COrvane* g_game = nullptr;
}

COrvane* GetOrvane()
{
  return g_game;
}

COrvane::COrvane()
{
  g_game = this;
  InstallNextMusicTrack();
  SetControlLock(this);
}

COrvane::COrvane(CIntroPictures* loadingPictures) : CLayerGame(loadingPictures)
{
  g_game = this;
  InstallNextMusicTrack();
  SetControlLock(this);
}

COrvane::~COrvane()
{
  if (GetControlLock() == this) {
    SetControlLock(nullptr);
  }
  g_game = nullptr;
}

void COrvane::UnlockControls()
{
  if (m_controlLocks > 0) {
    --m_controlLocks;
  }
}

bool COrvane::GetControlUpdateFlag()
{
  return CLayerGame::GetControlUpdateFlag() && m_controlLocks == 0;
}

void COrvane::Update(float seconds)
{
  CSoundDevice* device = GetSoundDevice();
  device->SetCommitImmediately(false);
  device->SetCommitPending(false);
  GetMinimapCache().Tick(seconds);
  CLayerGame::Update(seconds);
  device->SetCommitImmediately(true);
  if (device->IsCommitPending()) {
    device->SetCommitPending(false);
    device->CommitDeferred3D();
  }
}
