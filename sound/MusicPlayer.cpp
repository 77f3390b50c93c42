#include "sound/MusicPlayer.h"

#include <strings.h>

std::string CMusicTrackList::GetName(int index) const
{
  if (index < 0 || index >= GetCount()) {
    return std::string();
  }
  return names_[static_cast<std::size_t>(index)];
}

int CMusicTrackList::FindTrack(const std::string& name, int /*hint*/) const
{
  for (int index = 0; index < GetCount(); ++index) {
    if (strcasecmp(names_[static_cast<std::size_t>(index)].c_str(), name.c_str()) == 0) {
      return index;
    }
  }
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && strcasecmp(name.c_str() + dot, ".wav") == 0) {
    return FindTrack(name.substr(0, dot) + ".ogg", -1);
  }
  return -1;
}

CMusicPlayer::CMusicPlayer(const char* /*searchSpecification*/, int /*flag*/)
{
}

CMusicPlayer::~CMusicPlayer()
{
  WaitUntilStopped();
}

bool CMusicPlayer::PlayTrack(const char* name)
{
  if (tracks_.GetCount() == 0) {
    return false;
  }
  int index = 0;
  if (name != nullptr) {
    if (playing_ && strcasecmp(current_.c_str(), name) == 0) {
      return true;
    }
    index = tracks_.FindTrack(name, -1);
    if (index < 0) {
      return false;
    }
  } else {
    index = nextIndex_ % tracks_.GetCount();
  }
  current_ = tracks_.GetName(index);
  nextIndex_ = index + 1;
  playing_ = true;
  return true;
}
