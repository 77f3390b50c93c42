/*
 * Plays one sound through a voice of the mixer. Load decodes a whole file into a new voice, while
 * CopyBufferFrom duplicates the voice of another sample. A voice with 3-D placement receives
 * position, distances, obstruction and occlusion directly; for one without, Play works out volume
 * and pan from the listener before it starts. Without a voice the Apply methods return false and
 * playback calls do nothing.
 */
#include "sound/DirectSoundSample.h"

#include "core/FastMath.h"
#include "core/FileHandle.h"
#include "platform/AudioMixer.h"
#include "platform/AudioVoice.h"
#include "sound/SoundDecoder.h"
#include "sound/SoundDevice.h"

#include <cmath>

namespace
{

SAudioPoint ToAudioPoint(const SSoundPoint& point)
{
  return {point.x, point.y, point.z};
}

} // namespace

CDirectSoundSample::CDirectSoundSample()
{
  CDirectSoundSample::Init();
}

CDirectSoundSample::~CDirectSoundSample()
{
  // The voice has to be released here: once the base destructor runs, the ReleaseBuffer of this
  // class can no longer be reached through a virtual call.
  CDirectSoundSample::Release();
}

bool CDirectSoundSample::Init()
{
  CSoundSample::Init();
  m_format = SAudioFormat{};
  return true;
}

bool CDirectSoundSample::Has3DBuffer() const
{
  return m_voice != nullptr && m_voice->Has3D();
}

void CDirectSoundSample::Play(int mode)
{
  if (!StartPlay(mode) || m_voice == nullptr) {
    return;
  }
  // Software placement is worked out once per start, before the voice is heard. ApplyPosition
  // leaves such a voice alone, so a later move does not reach it through there.
  if (Is3D() && !Has3DBuffer()) {
    ApplySoftware3D();
  }
  // The cursor goes back to the start, so playing again does not resume in the middle.
  m_voice->SetPlayCursor(0);
  m_voice->Play(IsLooping());
}

void CDirectSoundSample::SetObstruction(int level, float lowFrequencyRatio)
{
  if (level == m_obstructionLevel && lowFrequencyRatio == m_obstructionRatio) {
    return;
  }
  // The values are stored even without a 3-D voice; only the call to the voice depends on one.
  m_obstructionLevel = level;
  m_obstructionRatio = lowFrequencyRatio;
  if (Has3DBuffer()) {
    m_voice->SetObstruction(level, lowFrequencyRatio);
  }
}

void CDirectSoundSample::SetOcclusion(int level, float lowFrequencyRatio, float roomRatio)
{
  if (level == m_occlusionLevel && lowFrequencyRatio == m_occlusionRatio && roomRatio == m_occlusionRoomRatio) {
    return;
  }
  m_occlusionLevel = level;
  m_occlusionRatio = lowFrequencyRatio;
  m_occlusionRoomRatio = roomRatio;
  if (Has3DBuffer()) {
    m_voice->SetOcclusion(level, lowFrequencyRatio, roomRatio);
  }
}

void CDirectSoundSample::SetBufferVolume(int volume)
{
  if (m_voice != nullptr) {
    m_voice->SetVolume(volume);
  }
}

bool CDirectSoundSample::IsPlaying() const
{
  return m_voice != nullptr && m_voice->IsPlaying();
}

bool CDirectSoundSample::CreateVoice(std::uint32_t bytes)
{
  CAudioMixer* mixer = GetSoundDevice()->GetMixer();
  if (mixer == nullptr) {
    return false;
  }
  // A voice with 3-D placement first; an output that refuses it still plays
  // the sound, panned in software.
  m_voice = mixer->CreateVoice(m_format, bytes, true);
  if (m_voice == nullptr) {
    m_voice = mixer->CreateVoice(m_format, bytes, false);
  }
  return m_voice != nullptr;
}

bool CDirectSoundSample::Load(const char* name, std::uint32_t openFlags)
{
  // The old voice goes first, so a failed load leaves the sample without a voice instead of with
  // its former sound.
  ReleaseBuffer();
  if (GetSoundDevice()->GetMixer() == nullptr) {
    return false;
  }
  std::unique_ptr<CSoundDecoder> decoder = OpenSoundDecoder(name, openFlags);
  if (decoder == nullptr) {
    return false;
  }
  SSoundFormat format;
  decoder->GetFormat(format);
  // CreateVoice reads m_format, so it has to be filled in before that call.
  m_format = SAudioFormat{format.channels, format.bitsPerSample, static_cast<int>(format.samplesPerSecond)};
  const std::uint32_t bytes = decoder->GetPcmSize();
  if (!m_format.IsPlayable() || !CreateVoice(bytes)) {
    m_voice.reset();
    return false;
  }
  SetFlag(kFlagStereo, format.channels > 1);
  SetFlag(kFlag16Bit, format.bitsPerSample == 16);
  Attach3D();
  std::uint8_t* first = nullptr;
  std::uint8_t* second = nullptr;
  std::uint32_t firstBytes = 0;
  std::uint32_t secondBytes = 0;
  if (!m_voice->Lock(0, bytes, first, firstBytes, second, secondBytes)) {
    m_voice.reset();
    return false;
  }
  // A short read leaves the rest of the buffer silent.
  std::uint32_t done = 0;
  while (done < firstBytes) {
    // A read may return less than was asked for, so the loop goes on until the region is full or a
    // read yields nothing.
    const std::uint32_t read = decoder->Read(first + done, firstBytes - done);
    if (read == 0) {
      break;
    }
    done += read;
  }
  decoder.reset();
  m_voice->Unlock();
  m_loadedBytes = bytes;
  m_voice->SetFrequency(m_format.samplesPerSecond);
  // Volume 0 means no attenuation, not silence; ApplySoftware3D uses the same scale, with 0 for
  // near sounds and negative values for distant ones.
  m_voice->SetVolume(0);
  m_voice->SetPan(0);
  m_frequency = m_format.samplesPerSecond;
  m_fileFrequency = m_format.samplesPerSecond;
  return true;
}

void CDirectSoundSample::Attach3D()
{
  if (!Has3DBuffer()) {
    return;
  }
  // A sample that is not 3-D may still have got a 3-D voice, because CreateVoice asks for one
  // first. Its placement is switched off so that it plays as a plain sound.
  if (!Is3D()) {
    m_voice->Set3DEnabled(false, false);
    return;
  }
  m_voice->Set3DEnabled(true, true);
  m_voice->SetDistances(m_minDistance, m_maxDistance, true);
  m_voice->SetPosition(ToAudioPoint(m_position), true);
  // One commit covers the mode, distances and position set above.
  GetSoundDevice()->CommitDeferred3D();
}

void CDirectSoundSample::ApplySoftware3D()
{
  const SSoundPoint listener = GetSoundDevice()->GetListenerPosition();
  const float dx = m_position.x - listener.x;
  const float dy = m_position.y - listener.y;
  const float dz = m_position.z - listener.z;
  // The exact root: the table root is up to half a percent short, which
  // would leave a sound at its maximum distance audible.
  const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  // This return also protects the division below. If the minimum distance is not less than the
  // maximum, any distance that gets past here is within the minimum and takes the 0 branch, so the
  // divisor is never zero.
  if (distance >= m_maxDistance) {
    SetVolume(CSoundDevice::kSilence);
    return;
  }
  // Beyond the nearer half of the range the same rules go on down to the
  // floor, so the sound fades evenly towards its maximum distance.
  const int attenuation =
      distance <= m_minDistance
          ? 0
          : static_cast<int>(std::lround((distance - m_minDistance) / (m_maxDistance - m_minDistance) * -3333.0f));
  // With a range of 10 to 110 and a distance of 60, the sound is halfway: 50 / 100 * -3333 gives
  // -1666.5, rounded to -1667.
  SetVolume(attenuation);
  // The angle is taken in the x-y plane, so height counts only through the distance. The
  // listener's facing plays no part: a larger x always pans towards the positive side. A sound
  // straight along x at 50 with a maximum of 100 gives about 50 / 200 * 3333, or 833.
  const float sideways = std::min(m_maxDistance, distance * FastCos(FastAtan2(dy, dx)));
  SetPan(static_cast<int>(std::lround(sideways / (2.0f * m_maxDistance) * 3333.0f)));
}

bool CDirectSoundSample::ApplyFrequency(int hertz)
{
  if (m_voice == nullptr) {
    return false;
  }
  m_voice->SetFrequency(hertz);
  return true;
}

bool CDirectSoundSample::ApplyPan(int pan)
{
  if (m_voice == nullptr) {
    return false;
  }
  m_voice->SetPan(pan);
  return true;
}

bool CDirectSoundSample::Apply3DMode(bool on)
{
  if (!Has3DBuffer()) {
    return false;
  }
  m_voice->Set3DEnabled(on, false);
  return true;
}

bool CDirectSoundSample::ApplyPosition(bool commit)
{
  if (GetSoundDevice()->GetMixer() == nullptr || !Has3DBuffer()) {
    return false;
  }
  m_voice->Set3DEnabled(true, true);
  m_voice->SetPosition(ToAudioPoint(m_position), true);
  // Without commit the change stays pending, so a caller can alter several settings and commit
  // them together.
  if (commit) {
    GetSoundDevice()->CommitDeferred3D();
  }
  return true;
}

bool CDirectSoundSample::ApplyDistances(bool commit)
{
  if (GetSoundDevice()->GetMixer() == nullptr || !Has3DBuffer()) {
    return false;
  }
  m_voice->SetDistances(m_minDistance, m_maxDistance, true);
  if (commit) {
    GetSoundDevice()->CommitDeferred3D();
  }
  return true;
}

void CDirectSoundSample::StopBuffer()
{
  if (m_voice != nullptr) {
    m_voice->Stop();
  }
}

bool CDirectSoundSample::CopyBufferFrom(CSoundSample* source)
{
  // The cast gives null for a null source or a sample of another class, and both are refused
  // below.
  auto* other = dynamic_cast<CDirectSoundSample*>(source);
  CAudioMixer* mixer = GetSoundDevice()->GetMixer();
  if (other == nullptr || other->m_voice == nullptr || mixer == nullptr) {
    return false;
  }
  m_voice = mixer->DuplicateVoice(*other->m_voice);
  if (m_voice == nullptr) {
    return false;
  }
  // The format is copied because a duplicate never goes through Load, which otherwise sets it.
  m_format = other->m_format;
  if (other->Has3DBuffer()) {
    Attach3D();
  }
  return true;
}

void CDirectSoundSample::ReleaseBuffer()
{
  m_voice.reset();
}
