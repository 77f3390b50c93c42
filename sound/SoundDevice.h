#pragma once
// CSoundDevice: the one object through which the game plays sound: the
// output with its primary volume, the 3-D listener, the channel limit per
// sample group, the master volume, the SFx factor, the duck state (effects
// lowered while a voice-over talks) and the list of samples now playing. It
// always exists; without a sound output every sound operation does nothing.
// Main thread only. CDirectSoundDevice is the implementation.

#include "core/ApplicationSound.h"
#include "sound/SoundPoint.h"

#include <cstdint>

class CAudioMixer;
class CSoundSample;

class CSoundDevice : public CApplicationSound
{
public:
  static constexpr int kDefaultChannelLimit = 16;
  static constexpr int kDuckOffset = -400;
  // Master volumes below this count as silent: no sample starts.
  static constexpr int kSilentMasterVolume = -3000;
  static constexpr int kSilence = -3333;
  static constexpr int kFirstEAXEnvironment = 0;
  static constexpr int kLastEAXEnvironment = 25;

  CSoundDevice() = default;
  CSoundDevice(const CSoundDevice&) = delete;
  CSoundDevice& operator=(const CSoundDevice&) = delete;
  ~CSoundDevice() override = default;

  // A new sample of this device, already initialised; the caller deletes it
  // through DeleteSample.
  virtual CSoundSample* CreateSample() = 0;
  virtual bool SetStereo(bool stereo) = 0;
  virtual bool SetMasterVolume(int volume) = 0;
  virtual bool Mute(bool on) = 0;

  void ApplySoundSettings() override;
  CApplicationMusic* CreateMusicPlayer(const char* folder) override;
  void LoadGameSoundBank() override;

  // Advances the update stamp; once at the start of every update step.
  void NextUpdate() override { ++m_updateStamp; }
  void SetChannelLimit(int limit) { m_channelLimit = limit; }
  void SetSfxFactor(float factor) { m_sfxFactor = factor; }
  void StopAll() override;
  // Releases the sample, then deletes it.
  void DeleteSample(CSoundSample* sample);
  void DuckOthers();
  void EndDuck();
  // Takes the sample off the playing list; false when it was not there.
  bool RemovePlaying(CSoundSample* sample);
  // Puts the sample at the head of the playing list.
  void AddPlaying(CSoundSample* sample);
  // The listed samples of the group still playing; finished ones leave the list.
  int CountPlaying(int group);
  // ((v + 3333) x SFx factor) - 3333, truncated toward zero.
  int ScaleVolume(int volume) const;

  // The loaded samples' decoded data, with its high-water marks.
  void AddLoadedBytes(std::uint32_t bytes);
  void RemoveLoadedBytes(std::uint32_t bytes);

  // The 3-D listener. Without one, values are stored and nothing else.
  void SetListenerPosition(float x, float y, float z);
  SSoundPoint GetListenerPosition() const { return m_listenerPosition; }
  void SetDistanceFactor(float factor) override;
  float GetDistanceFactor() const;
  void SetRolloffFactor(float factor) override;
  float GetRolloffFactor() const;
  // Rooms 0 to 25; other values are ignored.
  void SetEAXEnvironment(int room);
  void SetEAXEnvironmentSize(float size);
  int GetEAXEnvironment() const { return m_eaxEnvironment; }
  float GetEAXEnvironmentSize() const { return m_eaxEnvironmentSize; }

  // Deferred 3-D settings reach the output together: at once while the
  // commit-immediately flag is set, otherwise at the end of the update step.
  void CommitDeferred3D();
  void SetCommitImmediately(bool immediately) { m_commitImmediately = immediately; }
  bool IsCommitImmediate() const { return m_commitImmediately; }
  void SetCommitPending(bool pending) { m_commitPending = pending; }
  bool IsCommitPending() const { return m_commitPending; }

  // The output's mixer and listener; none without a sound output.
  CAudioMixer* GetMixer() const { return m_mixer; }

  unsigned GetUpdateStamp() const { return m_updateStamp; }
  int GetChannelLimit() const { return m_channelLimit; }
  float GetSfxFactor() const { return m_sfxFactor; }
  int GetMasterVolume() const { return m_masterVolume; }
  int GetSavedPrimaryVolume() const { return m_savedPrimaryVolume; }
  bool IsMuted() const { return m_muted; }
  bool IsStereo() const { return m_stereo; }
  int GetDuckCount() const { return m_duckCount; }
  int GetDuckOffset() const { return m_duckOffset; }
  CSoundSample* GetPlayingList() const { return m_playing; }
  int GetLoadedSampleCount() const { return m_loadedSamples; }
  std::uint32_t GetLoadedBytes() const { return m_loadedBytes; }
  int GetHighestLoadedSampleCount() const { return m_highestLoadedSamples; }
  std::uint32_t GetHighestLoadedBytes() const { return m_highestLoadedBytes; }

protected:
  // Gives every playing sample its scaled volume again (after a duck change).
  void RefreshPlayingVolumes();
  // Everything as after construction (the engine's state reset).
  void ResetState();

  int m_duckCount = 0;
  int m_masterVolume = 0;
  int m_channelLimit = kDefaultChannelLimit;
  bool m_muted = false;
  int m_savedPrimaryVolume = 0;
  unsigned m_updateStamp = 1;
  int m_highestLoadedSamples = 0;
  std::uint32_t m_highestLoadedBytes = 0;
  CSoundSample* m_playing = nullptr;
  int m_loadedSamples = 0;
  float m_sfxFactor = 1.0f;
  std::uint32_t m_loadedBytes = 0;
  bool m_stereo = true;
  int m_duckOffset = 0;

  CAudioMixer* m_mixer = nullptr;
  SSoundPoint m_listenerPosition;
  int m_eaxEnvironment = 0;
  float m_eaxEnvironmentSize = 0.0f;
  bool m_commitImmediately = true;
  bool m_commitPending = false;
};

// The global sound device: the one registered by SetSoundDevice, else the
// static CDirectSoundDevice, which registers itself on first use.
CSoundDevice* GetSoundDevice();
void SetSoundDevice(CSoundDevice* device);
// The device's CommitDeferred3D.
void CommitDeferred3D();
