#include "sound/MusicPlayer.h"

#include "core/StringUtil.h"

std::string CMusicTrackList::GetName(int index) const
{
  if (index < 0 || index >= GetCount()) {
    return std::string();
  }
  return m_names[static_cast<std::size_t>(index)];
}

int CMusicTrackList::FindTrack(const std::string& name, int /*hint*/) const
{
  for (int index = 0; index < GetCount(); ++index) {
    if (CompareNoCase(m_names[static_cast<std::size_t>(index)].c_str(), name.c_str()) == 0) {
      return index;
    }
  }
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && CompareNoCase(name.c_str() + dot, ".wav") == 0) {
    return FindTrack(name.substr(0, dot) + ".ogg", -1);
  }
  return -1;
}

CMusicPlayer::CMusicPlayer(const char* /*searchPattern*/, int /*flag*/) {}

CMusicPlayer::~CMusicPlayer()
{
  WaitUntilStopped();
}

bool CMusicPlayer::PlayTrack(const char* name)
{
  if (m_tracks.GetCount() == 0) {
    return false;
  }
  int index = 0;
  if (name != nullptr) {
    if (m_playing && CompareNoCase(m_current.c_str(), name) == 0) {
      return true;
    }
    index = m_tracks.FindTrack(name, -1);
    if (index < 0) {
      return false;
    }
  } else {
    index = m_nextIndex % m_tracks.GetCount();
  }
  m_current = m_tracks.GetName(index);
  m_nextIndex = index + 1;
  m_playing = true;
  return true;
}
