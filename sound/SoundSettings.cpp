#include "sound/SoundSettings.h"

#include "core/GameApplication.h"
#include "core/SettingsFile.h"

void ApplySoundSettings()
{
  const char* file = GetSettingsFileName();
  const int volume = ReadSettingInt(file, "Options", "Music Volume", -800);
  const bool muted = ReadSettingInt(file, "Options", "Music Mute", 0) != 0;
  if (CGameApplication* application = GetApplication()) {
    application->SetMusicVolume(muted ? kSilentMusicVolume : volume);
  }
}
