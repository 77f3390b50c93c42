#pragma once
// CMissionMusicList: the music tracks as a mission's music choices see them:
// entry 0 "!None" means no change of music, entry i + 1 is track i of the
// application's music player (none without a music player), so a choice of
// none reads and writes the same whatever music is installed.

#include "core/NamedList.h"

class CMissionMusicList : public CNamedList
{
public:
  static constexpr const char* kNoneName = "!None";

  const char* GetName(int index) const override;
  int GetCount() const override;
  const char* GetTitle() const override { return "Mission Music"; }
};

// The one list the mission descriptions' music properties use.
CNamedList* GetMissionMusicList();
