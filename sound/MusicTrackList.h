#pragma once
// CMusicTrackList: the music files of a folder ("wav" and "ogg"), handed out
// in shuffled order. A name is found without regard to case, and a ".wav"
// name that is missing is tried as ".ogg" and the reverse, so a track
// converted from one form to the other is still found by its old name.

#include "core/FileList.h"

class CMusicTrackList : public CFileList
{
public:
  // The index of the named track; -1 when neither form is there.
  int FindTrack(const char* name, int hint);
  // The list's own find: GetNext looks preferred names up through it.
  int Find(const char* name, int hint = -1) override { return FindTrack(name, hint); }
};
