/*
 * Supplies the name of the next song and hooks that choice into the music player. The answer comes
 * from the current mission and is remembered in a string of this file, which serves when no
 * mission is current.
 */
#include "game/flow/NextMusicTrack.h"

#include "core/EngineState.h"
#include "core/GameApplication.h"
#include "game/Orvane.h"
#include "missions/MissionDescription.h"
#include "missions/OrvaneSaveData.h"
#include "sound/MusicPlayer.h"

#include <string>

namespace
{
// What the current mission chose last; the music keeps to it between
// missions, where no mission chooses.
std::string g_lastChosen;
const bool kLastChosenReset = AddEngineStateReset([] { g_lastChosen.clear(); });
} // namespace

const char* NextMusicTrack()
{
  COrvane* game = GetOrvane();
  CMissionDescription* mission =
      game != nullptr ? game->GetOrvaneSaveData().GetMissionProgress().GetCurrentMissionDescription() : nullptr;
  if (mission == nullptr) {
    // The pointer refers to the remembered string's own buffer, so it holds only until that string
    // changes.
    return g_lastChosen.empty() ? nullptr : g_lastChosen.c_str();
  }
  const char* song = mission->NextRandomSong();
  // A null answer leaves the earlier choice remembered.
  if (song != nullptr) {
    g_lastChosen = song;
  }
  return song;
}

void InstallNextMusicTrack()
{
  SetMusicNextTrackFunction(&NextMusicTrack);
  CGameApplication* application = GetApplication();
  if (auto* music = dynamic_cast<CMusicPlayer*>(application != nullptr ? application->GetMusicPlayer() : nullptr)) {
    music->SetNextTrackFunction(&NextMusicTrack);
  }
}
