/*
 * Puts a fixed "none" entry in front of the music player's tracks, asking the application for the
 * player on each call, so the list follows whatever player is installed at that moment.
 */
#include "missions/MissionMusicList.h"

#include "core/GameApplication.h"
#include "sound/MusicPlayer.h"

namespace
{
CMusicTrackList* InstalledTracks()
{
  CGameApplication* application = GetApplication();
  auto* music = dynamic_cast<CMusicPlayer*>(application != nullptr ? application->GetMusicPlayer() : nullptr);
  return music != nullptr ? &music->GetTrackList() : nullptr;
}
} // namespace

const char* CMissionMusicList::GetName(int index) const
{
  if (index == 0) {
    return kNoneName;
  }
  CMusicTrackList* tracks = InstalledTracks();
  // Entry 0 is taken, so entry 1 is track 0.
  return tracks != nullptr ? tracks->GetName(index - 1) : nullptr;
}

int CMissionMusicList::GetCount() const
{
  CMusicTrackList* tracks = InstalledTracks();
  return 1 + (tracks != nullptr ? tracks->GetCount() : 0);
}

CNamedList* GetMissionMusicList()
{
  static CMissionMusicList list;
  return &list;
}
