#include "game/NextMusicTrack.h"

#include "core/GameApplication.h"
#include "sound/MusicPlayer.h"

const char* NextMusicTrack()
{
  // A first version: missions do not name their music yet, so the shuffled
  // list of "Music/" chooses.
  return nullptr;
}

void InstallNextMusicTrack()
{
  SetMusicNextTrackFunction(&NextMusicTrack);
  CGameApplication* application = GetApplication();
  if (auto* music = dynamic_cast<CMusicPlayer*>(application != nullptr ? application->GetMusicPlayer() : nullptr)) {
    music->SetNextTrackFunction(&NextMusicTrack);
  }
}
