/*
 * Holds the sound state that samples share: the list of playing samples, the duck, the volume
 * scale, the loaded-data totals and the 3-D listener. The playing list is linked through the
 * samples themselves, so a sample can be in it once and the device does not own it. Samples enter
 * through AddPlaying and leave through RemovePlaying, and CountPlaying weeds out finished ones of
 * the group it counts. Listener and room calls go on to the mixer when there is one.
 */
#include "sound/SoundDevice.h"

#include "core/EngineState.h"
#include "core/FileSearch.h"
#include "platform/AudioMixer.h"
#include "sound/DirectSoundDevice.h"
#include "sound/MusicPlayer.h"
#include "sound/SoundBank.h"
#include "sound/SoundSample.h"
#include "sound/SoundSettings.h"

#include <algorithm>

namespace
{
CSoundDevice* g_device = nullptr;

// Registers the device during static initialisation. g_device is constant-initialised, so it is
// already null when this runs.
const bool kSoundRegistered = (SetApplicationSound(GetSoundDevice()), true);
// Samples still alive belong to their owners (banks reset themselves first):
// the device lets go of its list and its output.
const bool kSoundDeviceReset = AddEngineStateReset([] {
  GetDirectSoundDevice().Reset();
  SetSoundDevice(&GetDirectSoundDevice());
});
} // namespace

CSoundDevice* GetSoundDevice()
{
  if (g_device == nullptr) {
    g_device = &GetDirectSoundDevice();
  }
  return g_device;
}

void SetSoundDevice(CSoundDevice* device)
{
  g_device = device;
}

void CommitDeferred3D()
{
  GetSoundDevice()->CommitDeferred3D();
}

void CSoundDevice::ApplySoundSettings()
{
  ::ApplySoundSettings();
}

void CSoundDevice::LoadGameSoundBank()
{
  ::LoadGameSoundBank();
}

CApplicationMusic* CSoundDevice::CreateMusicPlayer(const char* folder)
{
  CFileSearchSpec spec;
  spec.Set(folder, "wav");
  spec.AddExtension("ogg");
  return new CMusicPlayer(spec);
}

// The playing list and the mixer are only let go, not stopped or deleted. The stamp restarts at 1
// because a fresh sample carries channel stamp 0 and must not look already served in this step.
void CSoundDevice::ResetState()
{
  m_duckCount = 0;
  m_masterVolume = 0;
  m_channelLimit = kDefaultChannelLimit;
  m_muted = false;
  m_savedPrimaryVolume = 0;
  m_updateStamp = 1;
  m_highestLoadedSamples = 0;
  m_highestLoadedBytes = 0;
  m_playing = nullptr;
  m_loadedSamples = 0;
  m_sfxFactor = 1.0f;
  m_loadedBytes = 0;
  m_stereo = true;
  m_duckOffset = 0;
  m_mixer = nullptr;
  m_listenerPosition = SSoundPoint{};
  m_eaxEnvironment = 0;
  m_eaxEnvironmentSize = 0.0f;
  m_commitImmediately = true;
  m_commitPending = false;
}

void CSoundDevice::StopAll()
{
  while (m_playing != nullptr) {
    CSoundSample* sample = m_playing;
    // Stop returns false for a finished sample and leaves it listed. Removing it here makes the
    // list shorter on every pass, so the loop ends.
    if (!sample->Stop()) {
      RemovePlaying(sample);
    }
  }
}

// Release has to come first: it takes the sample off the playing list and out of the loaded
// totals, which the defaulted base destructor does not do.
void CSoundDevice::DeleteSample(CSoundSample* sample)
{
  if (sample == nullptr) {
    return;
  }
  sample->Release();
  delete sample;
}

void CSoundDevice::RefreshPlayingVolumes()
{
  for (CSoundSample* sample = m_playing; sample != nullptr; sample = sample->GetNext()) {
    sample->SetBufferVolume(ScaleVolume(sample->GetVolume() + m_duckOffset));
  }
}

// Ducks nest: the first one lowers the playing samples and only the matching last EndDuck raises
// them again.
void CSoundDevice::DuckOthers()
{
  if (m_duckCount == 0) {
    m_duckOffset = kDuckOffset;
    RefreshPlayingVolumes();
  }
  ++m_duckCount;
}

void CSoundDevice::EndDuck()
{
  // An end without a duck changes nothing: the count never goes negative.
  if (m_duckCount == 0) {
    return;
  }
  if (--m_duckCount == 0) {
    m_duckOffset = 0;
    RefreshPlayingVolumes();
  }
}

bool CSoundDevice::RemovePlaying(CSoundSample* sample)
{
  CSoundSample* previous = nullptr;
  for (CSoundSample* current = m_playing; current != nullptr; current = current->GetNext()) {
    if (current == sample) {
      if (previous != nullptr) {
        previous->SetNext(current->GetNext());
      } else {
        m_playing = current->GetNext();
      }
      current->SetNext(nullptr);
      return true;
    }
    previous = current;
  }
  return false;
}

// Removing first keeps a sample that is already listed from being linked twice, which could turn
// the list into a loop.
void CSoundDevice::AddPlaying(CSoundSample* sample)
{
  RemovePlaying(sample);
  sample->SetNext(m_playing);
  m_playing = sample;
}

int CSoundDevice::CountPlaying(int group)
{
  int count = 0;
  CSoundSample* current = m_playing;
  while (current != nullptr) {
    CSoundSample* next = current->GetNext();
    if (current->GetGroup() == group) {
      if (!current->IsPlaying()) {
        RemovePlaying(current);
        // The count restarts with the walk, or samples already passed would count twice. With A
        // playing, B finished and C playing, the walk counts A, drops B, starts over and returns
        // 2. Each restart follows a removal, so it ends.
        count = 0;
        current = m_playing;
        continue;
      }
      ++count;
    }
    current = next;
  }
  return count;
}

int CSoundDevice::ScaleVolume(int volume) const
{
  // At factor 0.5 volume 0 becomes 1666.5 - 3333 = -1666.5, truncated to -1666. Factor 0 gives
  // -3333, the silent level, for any volume.
  return static_cast<int>(static_cast<float>(volume + 3333) * m_sfxFactor - 3333.0f);
}

void CSoundDevice::AddLoadedBytes(std::uint32_t bytes)
{
  ++m_loadedSamples;
  m_loadedBytes += bytes;
  m_highestLoadedSamples = std::max(m_highestLoadedSamples, m_loadedSamples);
  m_highestLoadedBytes = std::max(m_highestLoadedBytes, m_loadedBytes);
}

void CSoundDevice::RemoveLoadedBytes(std::uint32_t bytes)
{
  if (m_loadedSamples > 0) {
    --m_loadedSamples;
  }
  // The clamp keeps the unsigned total from wrapping below 0.
  m_loadedBytes -= std::min(bytes, m_loadedBytes);
}

void CSoundDevice::SetListenerPosition(float x, float y, float z)
{
  const SSoundPoint position{x, y, z};
  if (position == m_listenerPosition) {
    return;
  }
  m_listenerPosition = position;
  if (m_mixer != nullptr) {
    m_mixer->SetListenerPosition({x, y, z}, false);
  }
}

// The factor is not stored here: without a mixer the call has no effect and GetDistanceFactor
// returns 0.
void CSoundDevice::SetDistanceFactor(float factor)
{
  if (m_mixer != nullptr) {
    m_mixer->SetDistanceFactor(factor, false);
  }
}

float CSoundDevice::GetDistanceFactor() const
{
  return m_mixer != nullptr ? m_mixer->GetListener().distanceFactor : 0.0f;
}

void CSoundDevice::SetRolloffFactor(float factor)
{
  if (m_mixer != nullptr) {
    m_mixer->SetRolloffFactor(factor, false);
  }
}

float CSoundDevice::GetRolloffFactor() const
{
  return m_mixer != nullptr ? m_mixer->GetListener().rolloffFactor : 1.0f;
}

void CSoundDevice::SetEAXEnvironment(int room)
{
  if (room < kFirstEAXEnvironment || room > kLastEAXEnvironment) {
    return;
  }
  m_eaxEnvironment = room;
  if (m_mixer != nullptr) {
    m_mixer->SetEnvironment(room);
  }
}

void CSoundDevice::SetEAXEnvironmentSize(float size)
{
  m_eaxEnvironmentSize = size;
  if (m_mixer != nullptr) {
    m_mixer->SetEnvironmentSize(size);
  }
}

void CSoundDevice::CommitDeferred3D()
{
  if (!m_commitImmediately) {
    // Repeated commits within a step collapse into this one flag.
    m_commitPending = true;
    return;
  }
  if (m_mixer != nullptr) {
    m_mixer->CommitDeferredSettings();
  }
}
