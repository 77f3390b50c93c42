/*
 * Carries the stored options from the settings file to whatever plays sound. Read turns each key
 * into a value with a default, the GetEffective methods fold in the mute switches, and
 * ApplySoundSettings hands the results to the sound device and the application. The slider
 * functions are separate conversions that keep no state.
 */
#include "sound/SoundSettings.h"

#include "core/GameApplication.h"
#include "core/SettingsFile.h"
#include "sound/SoundDevice.h"

#include <cmath>
#include <cstdlib>

namespace
{
// Far beyond what the dialog writes (0.5 to 1); a larger hand-written factor
// would overflow the scaled effect volumes.
constexpr float kLargestSfxFactor = 1000.0f;

int ReadOption(const char* key, int defaultValue)
{
  return ReadSettingInt(GetSettingsFileName(), kSoundSettingsSection, key, defaultValue);
}

// Text that is no number, a NaN and a negative factor read as the default.
float ReadSfxFactor()
{
  // Preset to the default, so a buffer left untouched still parses as 1.
  char text[64] = "1";
  ReadSettingString(GetSettingsFileName(), kSoundSettingsSection, kSfxVolumeKey, text, sizeof(text));
  char* end = nullptr;
  const double factor = std::strtod(text, &end);
  // strtod stops at the first character that does not fit, so "0.75x" reads as 0.75, while "loud"
  // leaves end at text and gives 1. An infinite value passes this test and is cut to the limit
  // below.
  if (end == text || std::isnan(factor) || factor < 0.0) {
    return 1.0f;
  }
  return factor > kLargestSfxFactor ? kLargestSfxFactor : static_cast<float>(factor);
}
} // namespace

SSoundSettings SSoundSettings::Read()
{
  SSoundSettings settings;
  settings.masterMuted = ReadOption(kMasterMuteKey, 0) != 0;
  settings.masterVolume = ReadOption(kMasterVolumeKey, 0);
  settings.sfxMuted = ReadOption(kSfxMuteKey, 0) != 0;
  settings.sfxFactor = ReadSfxFactor();
  settings.musicMuted = ReadOption(kMusicMuteKey, 0) != 0;
  settings.musicVolume = ReadOption(kMusicVolumeKey, kDefaultMusicVolume);
  settings.stereo = ReadOption(kStereoKey, 1) != 0;
  const int channels = ReadOption(kMixingChannelsKey, kDefaultMixingChannels);
  // A count of 0 or -4 becomes 32; 1 is kept.
  settings.mixingChannels = channels >= 1 ? channels : kDefaultMixingChannels;
  settings.playVoiceovers = ReadOption(kPlayVoiceoversKey, 1) != 0;
  return settings;
}

int SSoundSettings::GetEffectiveMasterVolume() const
{
  return masterMuted ? CSoundDevice::kSilence : masterVolume;
}

float SSoundSettings::GetEffectiveSfxFactor() const
{
  // Muting swaps in 0.25, not zero, and leaves the stored factor as it was.
  return sfxMuted ? kMutedSfxFactor : sfxFactor;
}

int SSoundSettings::GetEffectiveMusicVolume() const
{
  return musicMuted ? kSilentMusicVolume : musicVolume;
}

void ApplySoundSettings()
{
  const SSoundSettings settings = SSoundSettings::Read();
  // Each target is checked on its own, so the music volume is still set when there is no sound
  // device.
  if (CSoundDevice* device = GetSoundDevice()) {
    device->SetMasterVolume(settings.GetEffectiveMasterVolume());
    device->SetSfxFactor(settings.GetEffectiveSfxFactor());
    device->SetChannelLimit(settings.mixingChannels);
    device->SetStereo(settings.stereo);
  }
  if (CGameApplication* application = GetApplication()) {
    application->SetMusicVolume(settings.GetEffectiveMusicVolume());
  }
}

int VolumeFromSliderPosition(int position)
{
  return position - kVolumeSliderRange;
}

int SliderPositionFromVolume(int volume)
{
  return volume + kVolumeSliderRange;
}

// Position 0 gives 0.5 and position 3333 gives 1.
float SfxFactorFromSliderPosition(int position)
{
  return (static_cast<float>(position) / static_cast<float>(kVolumeSliderRange) + 1.0f) * 0.5f;
}

int SliderPositionFromSfxFactor(float factor)
{
  // 6666 is twice the slider range, which undoes the halving: 0.75 gives 1666.5, cut to 1666. A
  // factor below 0.5 gives a negative position.
  return static_cast<int>((factor - 0.5f) * 6666.0f);
}
