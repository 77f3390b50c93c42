#pragma once
// The player's sound choices in the settings file (section "Options"): master,
// effects and music volume with a mute switch each, stereo or mono, the number
// of mixing channels and whether voice-overs play. Read once at start-up into
// the sound device and the application's music volume; the sound options
// dialog changes and writes them one by one.

constexpr int kSilentMusicVolume = -3333;
constexpr float kMutedSfxFactor = 0.25f;
constexpr int kDefaultMusicVolume = -800;
constexpr int kDefaultMixingChannels = 32;
// The channel limit of the dialog's FASTER choice.
constexpr int kFastMixingChannels = 5;
constexpr int kVolumeSliderRange = 3333;

// The spellings of the keys are those every settings file already holds.
constexpr const char* kSoundSettingsSection = "Options";
constexpr const char* kMasterMuteKey = "Master Mute";
constexpr const char* kMasterVolumeKey = "Master Voume";
constexpr const char* kSfxMuteKey = "SFx Mute";
constexpr const char* kSfxVolumeKey = "SFx Voume";
constexpr const char* kMusicMuteKey = "Music Mute";
constexpr const char* kMusicVolumeKey = "Music Volume";
constexpr const char* kStereoKey = "Stereo Sounds";
constexpr const char* kMixingChannelsKey = "Sounds Mixing Channels";
constexpr const char* kPlayVoiceoversKey = "Play Voiceovers";

// The stored choices, read with their defaults.
struct SSoundSettings {
  bool masterMuted = false;
  int masterVolume = 0;
  bool sfxMuted = false;
  float sfxFactor = 1.0f;
  bool musicMuted = false;
  int musicVolume = kDefaultMusicVolume;
  bool stereo = true;
  int mixingChannels = kDefaultMixingChannels;
  bool playVoiceovers = true;

  // A factor that is not a number or negative, or a channel count below one,
  // reads as its default.
  static SSoundSettings Read();
  int GetEffectiveMasterVolume() const;
  float GetEffectiveSfxFactor() const;
  int GetEffectiveMusicVolume() const;
};

// Master volume, SFx factor, channel limit and stereo into the sound device,
// the music volume into the application.
void ApplySoundSettings();

// The volume sliders: master and music volume = position - 3333; the effects
// factor = (position / 3333 + 1) x 0.5 and back (truncated).
int VolumeFromSliderPosition(int position);
int SliderPositionFromVolume(int volume);
float SfxFactorFromSliderPosition(int position);
int SliderPositionFromSfxFactor(float factor);
