#include "sound/SoundDevice.h"

#include "core/FileSearch.h"
#include "core/Paths.h"
#include "sound/MusicPlayer.h"
#include "sound/SoundSettings.h"

namespace
{
const bool kSoundRegistered = (SetApplicationSound(GetSoundDevice()), true);
}

CSoundDevice* GetSoundDevice()
{
  static CSoundDevice device;
  return &device;
}

void CSoundDevice::ApplySoundSettings()
{
  ::ApplySoundSettings();
}

CApplicationMusic* CSoundDevice::CreateMusicPlayer(const char* folder)
{
  auto* player = new CMusicPlayer(folder, 1);
  CFileSearchSpec spec;
  spec.Set(folder, "wav");
  spec.AddExtension("ogg");
  CFileNameList names;
  names.Collect(spec);
  for (int i = 0; i < names.GetCount(); ++i) {
    player->GetTrackList().Add(GetFileNamePart(names.GetName(i).GetText()));
  }
  return player;
}
