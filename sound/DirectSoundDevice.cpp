/*
 * Opens the platform's audio output and drives its mixer for format, listener, master volume and
 * mute. Init builds the output in a local and keeps it only once it has opened and offers a mixer,
 * so m_output and m_mixer are set together, and Shutdown clears both. SetMasterVolume and Mute
 * store what was asked even without a mixer, though they then return false.
 */
#include "sound/DirectSoundDevice.h"

#include "core/ApplicationSound.h"
#include "platform/AudioMixer.h"
#include "platform/PlatformAudio.h"
#include "sound/DirectSoundSample.h"

namespace
{
// The output reports five samples per second above the rate asked for.
constexpr int kPrimaryRateOffset = 5;
} // namespace

CDirectSoundDevice::CDirectSoundDevice() = default;

CDirectSoundDevice::~CDirectSoundDevice()
{
  Shutdown();
}

bool CDirectSoundDevice::Init()
{
  m_playing = nullptr;
  if (m_output != nullptr) {
    return true;
  }
  std::unique_ptr<CPlatformAudio> output = CreatePlatformAudio(GetAudioBackEnd());
  if (output == nullptr || !output->Open() || output->GetMixer() == nullptr) {
    return false;
  }
  m_output = std::move(output);
  m_mixer = m_output->GetMixer();
  SetPrimaryFormat(kPrimaryRate, kPrimaryBits);
  // The volume found at start-up becomes both the value RestorePrimaryVolume puts back and the
  // first master volume, so it is read before anything here changes it.
  SavePrimaryVolume();
  m_masterVolume = m_savedPrimaryVolume;
  SetUpListener();
  return true;
}

void CDirectSoundDevice::SetUpListener()
{
  m_mixer->SetListenerOrientation({0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, false);
  m_mixer->SetEnvironment(0);
}

void CDirectSoundDevice::Shutdown()
{
  // The mixer pointer was obtained from the output, so it is dropped before the output goes away.
  m_mixer = nullptr;
  if (m_output != nullptr) {
    m_output->Close();
    m_output.reset();
  }
}

CSoundSample* CDirectSoundDevice::CreateSample()
{
  return new CDirectSoundSample();
}

bool CDirectSoundDevice::SavePrimaryVolume()
{
  if (m_mixer == nullptr) {
    return false;
  }
  m_savedPrimaryVolume = m_mixer->GetPrimaryVolume();
  return true;
}

bool CDirectSoundDevice::SetPrimaryFormat(int rate, int bits)
{
  if (m_mixer == nullptr) {
    return false;
  }
  // A request for 22050 is passed on as 22055.
  return m_mixer->SetPrimaryFormat(SAudioFormat{m_stereo ? 2 : 1, bits, rate + kPrimaryRateOffset});
}

bool CDirectSoundDevice::SetStereo(bool stereo)
{
  m_stereo = stereo;
  return SetPrimaryFormat(kPrimaryRate, kPrimaryBits);
}

bool CDirectSoundDevice::SetMasterVolume(int volume)
{
  m_masterVolume = volume;
  if (volume < kSilentMasterVolume) {
    StopAll();
  }
  if (m_mixer == nullptr) {
    return false;
  }
  m_mixer->SetPrimaryVolume(volume);
  return true;
}

bool CDirectSoundDevice::Mute(bool on)
{
  m_muted = on;
  if (m_mixer == nullptr) {
    return false;
  }
  m_mixer->SetPrimaryVolume(on ? kSilence : m_masterVolume);
  return true;
}

bool CDirectSoundDevice::ApplyMasterVolume()
{
  // While muted, silence is written again and false tells the caller that the master volume was
  // not applied.
  if (m_muted) {
    Mute(true);
    return false;
  }
  if (m_mixer == nullptr) {
    return false;
  }
  m_mixer->SetPrimaryVolume(m_masterVolume);
  return true;
}

bool CDirectSoundDevice::RestorePrimaryVolume()
{
  if (m_mixer == nullptr) {
    return false;
  }
  m_mixer->SetPrimaryVolume(m_savedPrimaryVolume);
  return true;
}

void CDirectSoundDevice::Reset()
{
  // Stopping comes first, while the mixer still exists.
  StopAll();
  Shutdown();
  ResetState();
}

CDirectSoundDevice& GetDirectSoundDevice()
{
  static CDirectSoundDevice device;
  return device;
}
