/*
 * Picks which music track to stream next and passes its path to the inherited Play. A request goes
 * through the track list for the name, then through the next-track function if no name was given.
 * That function is kept at file scope and copied into each player as it is built, so setting it
 * afterwards does not change players that already exist.
 */
#include "sound/MusicPlayer.h"

#include "core/EngineState.h"
#include "core/FileSearch.h"
#include "core/StringUtil.h"

namespace
{
MusicNextTrackFunction g_nextTrack = nullptr;
const bool kNextTrackReset = AddEngineStateReset([] { g_nextTrack = nullptr; });
} // namespace

void SetMusicNextTrackFunction(MusicNextTrackFunction function)
{
  g_nextTrack = function;
}

MusicNextTrackFunction GetMusicNextTrackFunction()
{
  return g_nextTrack;
}

CMusicPlayer::CMusicPlayer(const CFileSearchSpec& spec) : m_nextTrack(g_nextTrack)
{
  m_tracks.Build(spec, kFileOrderShuffled, 0);
}

CMusicPlayer::~CMusicPlayer()
{
  Stop();
}

bool CMusicPlayer::PlayTrack(const char* name)
{
  if (name != nullptr && IsPlaying()) {
    const char* current = m_tracks.GetCurrentName();
    // Both names come from the list, so asking for "a.wav" while its "a.ogg" plays counts as the
    // same track and does not restart it.
    const char* named = m_tracks.GetName(m_tracks.FindTrack(name, -1));
    if (current != nullptr && named != nullptr && CompareNoCase(current, named) == 0) {
      return true;
    }
    Stop();
  }
  // Without a name, music that is playing goes on and the next-track function is not asked.
  if (IsPlaying()) {
    return true;
  }
  if (m_tracks.GetCount() == 0) {
    return false;
  }
  if (name == nullptr && m_nextTrack != nullptr) {
    name = m_nextTrack();
  }
  return Play(m_tracks.GetNextPath(name));
}

int CMusicPlayer::FindTrack(const std::string& name) const
{
  return m_tracks.FindTrack(name.c_str(), -1);
}

std::string CMusicPlayer::GetTrackName(int index) const
{
  const char* name = m_tracks.GetName(index);
  return name != nullptr ? name : std::string();
}

std::string CMusicPlayer::GetCurrentTrack() const
{
  const char* name = m_tracks.GetCurrentName();
  return name != nullptr ? name : std::string();
}
