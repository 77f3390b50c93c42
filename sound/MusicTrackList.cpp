/*
 * Looks a track up by its name as given, then once more with ".wav" and ".ogg" exchanged.
 */
#include "sound/MusicTrackList.h"

#include "core/StringUtil.h"

#include <cstring>
#include <string>

int CMusicTrackList::FindTrack(const char* name, int hint)
{
  if (name == nullptr) {
    return -1;
  }
  // The qualified call matters: this class's own Find leads back to FindTrack and would recurse
  // without end.
  const int found = CFileList::Find(name, hint);
  if (found >= 0) {
    return found;
  }
  const std::size_t length = std::strlen(name);
  if (length < 4) {
    return -1;
  }
  const char* extension = name + length - 4;
  std::string other(name, length - 4);
  if (CompareNoCase(extension, ".wav") == 0) {
    other += ".ogg";
  } else if (CompareNoCase(extension, ".ogg") == 0) {
    other += ".wav";
  } else {
    return -1;
  }
  return CFileList::Find(other.c_str(), -1);
}
