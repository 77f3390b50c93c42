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
}

COrvane::COrvane(CIntroPictures* loadingPictures) : CLayerGame(loadingPictures)
{
  g_game = this;
  InstallNextMusicTrack();
}

COrvane::~COrvane()
{
  g_game = nullptr;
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
