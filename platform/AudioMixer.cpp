/*
 * Sums the playing voices into a float stereo buffer, chunk by chunk, and rounds the result to
 * 16-bit output. Callers own the voices while m_voices keeps bare pointers, so a dying voice takes
 * itself off the list and a dying mixer detaches those left. For each playing voice, Mix gets a
 * left and right gain from ComputeGains, then has the voice add its own samples. Listener settings
 * exist as a pending and an active copy, and only the active one is heard. MakeVoice, ComputeGains
 * and DistanceGain expect their caller to hold m_lock, which cannot be taken twice.
 */
#include "platform/AudioMixer.h"

#include "platform/AudioVolume.h"

#include <algorithm>
#include <cmath>

namespace
{

SAudioPoint Minus(const SAudioPoint& a, const SAudioPoint& b)
{
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

float Dot(const SAudioPoint& a, const SAudioPoint& b)
{
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

SAudioPoint Cross(const SAudioPoint& a, const SAudioPoint& b)
{
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Length(const SAudioPoint& a)
{
  return std::sqrt(Dot(a, a));
}

// The far channel of a sound straight to the side keeps half its gain: a
// sideways sound is still heard by both ears.
constexpr float kFarChannelDepth = 0.5f;

// Rounds to the nearest integer, halves away from zero: 1.5 gives 2 and -1.5 gives -2. The clamp
// must come before the cast, since converting an out-of-range float to an integer is undefined.
std::int16_t ToSample(float value)
{
  const float clamped = std::clamp(value, -32768.0f, 32767.0f);
  return static_cast<std::int16_t>(clamped + (clamped >= 0.0f ? 0.5f : -0.5f));
}

} // namespace

// The accumulator holds left and right for a full chunk even when the output is mono. The rate is
// at least 1 because the voices divide by it.
CAudioMixer::CAudioMixer(int outputRate, int outputChannels)
    : m_outputRate(std::max(outputRate, 1)), m_outputChannels(outputChannels == 1 ? 1 : 2),
      m_accumulator(2 * kChunkFrames)
{
}

CAudioMixer::~CAudioMixer()
{
  std::lock_guard guard(m_lock);
  // Voices may outlive the mixer; once detached they no longer reach for its lock or its list.
  for (CAudioVoice* voice : m_voices) {
    voice->Detach();
  }
}

std::unique_ptr<CAudioVoice> CAudioMixer::CreateVoice(const SAudioFormat& format, std::uint32_t bytes, bool with3D)
{
  std::lock_guard guard(m_lock);
  return MakeVoice(format, bytes, with3D);
}

std::unique_ptr<CAudioVoice> CAudioMixer::CreateStreamVoice(const SAudioFormat& format, std::uint32_t bytes)
{
  std::lock_guard guard(m_lock);
  std::unique_ptr<CAudioVoice> voice = MakeVoice(format, bytes, false);
  if (voice != nullptr) {
    voice->m_streamed = true;
  }
  return voice;
}

std::unique_ptr<CAudioVoice> CAudioMixer::MakeVoice(const SAudioFormat& format, std::uint32_t bytes, bool with3D)
{
  // Requiring one whole frame keeps the voice's last-frame arithmetic from going below zero.
  if (!format.IsPlayable() || bytes < static_cast<std::uint32_t>(format.BlockAlign()) || (with3D && m_refuses3D)) {
    return nullptr;
  }
  // Unsigned 8-bit samples rest at 128, so zero bytes would be a full negative level there.
  const std::uint8_t silence = format.bitsPerSample == 8 ? 128 : 0;
  auto data = std::make_shared<std::vector<std::uint8_t>>(bytes, silence);
  auto voice = std::make_unique<CAudioVoice>(this, std::move(data), format, with3D);
  m_voices.push_back(voice.get());
  return voice;
}

std::unique_ptr<CAudioVoice> CAudioMixer::DuplicateVoice(const CAudioVoice& source)
{
  std::lock_guard guard(m_lock);
  if (source.m_mixer != this) {
    return nullptr;
  }
  // The shared pointer is copied, not the bytes, so later writes through either voice are heard in
  // both. Playing state, looping and cursor keep their initial values.
  auto voice = std::make_unique<CAudioVoice>(this, source.m_data, source.m_format, source.m_has3D);
  voice->m_volume = source.m_volume;
  voice->m_pan = source.m_pan;
  voice->m_frequency = source.m_frequency;
  voice->m_pending3D = source.m_pending3D;
  voice->m_active3D = source.m_active3D;
  m_voices.push_back(voice.get());
  return voice;
}

void CAudioMixer::SetRefuses3D(bool refuses)
{
  std::lock_guard guard(m_lock);
  m_refuses3D = refuses;
}

// Called by the voice's destructor. Waiting for the lock lets a running Mix finish before the
// voice's memory goes.
void CAudioMixer::Remove(CAudioVoice* voice)
{
  std::lock_guard guard(m_lock);
  std::erase(m_voices, voice);
}

bool CAudioMixer::SetPrimaryFormat(const SAudioFormat& format)
{
  if (!format.IsPlayable()) {
    return false;
  }
  std::lock_guard guard(m_lock);
  m_primaryFormat = format;
  return true;
}

SAudioFormat CAudioMixer::GetPrimaryFormat() const
{
  std::lock_guard guard(m_lock);
  return m_primaryFormat;
}

void CAudioMixer::SetPrimaryVolume(int volume)
{
  std::lock_guard guard(m_lock);
  m_primaryVolume = ClampVolume(volume);
}

int CAudioMixer::GetPrimaryVolume() const
{
  std::lock_guard guard(m_lock);
  return m_primaryVolume;
}

void CAudioMixer::SetListenerPosition(const SAudioPoint& position, bool deferred)
{
  std::lock_guard guard(m_lock);
  // The pending copy is written in both cases; otherwise the next commit would put an old position
  // over an immediate one.
  m_pendingListener.position = position;
  if (!deferred) {
    m_listener.position = position;
  }
}

void CAudioMixer::SetListenerOrientation(const SAudioPoint& front, const SAudioPoint& top, bool deferred)
{
  std::lock_guard guard(m_lock);
  m_pendingListener.front = front;
  m_pendingListener.top = top;
  if (!deferred) {
    m_listener.front = front;
    m_listener.top = top;
  }
}

void CAudioMixer::SetDistanceFactor(float factor, bool deferred)
{
  std::lock_guard guard(m_lock);
  m_pendingListener.distanceFactor = factor;
  if (!deferred) {
    m_listener.distanceFactor = factor;
  }
}

void CAudioMixer::SetRolloffFactor(float factor, bool deferred)
{
  std::lock_guard guard(m_lock);
  m_pendingListener.rolloffFactor = factor;
  if (!deferred) {
    m_listener.rolloffFactor = factor;
  }
}

SAudioListener CAudioMixer::GetListener() const
{
  std::lock_guard guard(m_lock);
  return m_listener;
}

void CAudioMixer::CommitDeferredSettings()
{
  std::lock_guard guard(m_lock);
  // Listener and voices change under a single hold of the lock, so no mix hears half of a commit.
  m_listener = m_pendingListener;
  for (CAudioVoice* voice : m_voices) {
    voice->CommitDeferred();
  }
  ++m_commits;
}

int CAudioMixer::GetCommitCount() const
{
  std::lock_guard guard(m_lock);
  return m_commits;
}

void CAudioMixer::SetEnvironment(int room)
{
  std::lock_guard guard(m_lock);
  m_environment = room;
}

void CAudioMixer::SetEnvironmentSize(float size)
{
  std::lock_guard guard(m_lock);
  m_environmentSize = size;
}

int CAudioMixer::GetEnvironment() const
{
  std::lock_guard guard(m_lock);
  return m_environment;
}

float CAudioMixer::GetEnvironmentSize() const
{
  std::lock_guard guard(m_lock);
  return m_environmentSize;
}

// With minimum 10 and rolloff 1, distance 40 gives 10 / (10 + 30) = 0.25; a maximum of 20 would
// stop the fall at 10 / 20 = 0.5.
float CAudioMixer::DistanceGain(const SVoice3DSettings& settings, float distance) const
{
  const float minimum = settings.minDistance;
  const float clamped = std::min(distance, settings.maxDistance);
  if (clamped <= minimum) {
    return 1.0f;
  }
  // The rolloff curve: beyond the maximum distance the sound stays as loud
  // as it was there.
  const float denominator = minimum + m_listener.rolloffFactor * (clamped - minimum);
  // A negative rolloff could bring the denominator to zero or below, or lift the quotient over 1;
  // both cases end as full gain.
  return denominator > 0.0f ? std::min(1.0f, minimum / denominator) : 1.0f;
}

void CAudioMixer::ComputeGains(const CAudioVoice& voice, float& left, float& right) const
{
  // Multiplying gains adds decibels: -1000 on the voice and -1000 on the primary give about 0.316
  // * 0.316 = 0.1.
  const float gain = VolumeToGain(voice.m_volume) * VolumeToGain(m_primaryVolume);
  left = right = gain;
  if (gain == 0.0f || m_primaryFormat.channels == 1) {
    // With a mono primary format distance still counts, but direction and pan do not.
    if (voice.m_active3D.enabled && gain != 0.0f) {
      const float distance = Length(Minus(voice.m_active3D.position, m_listener.position));
      left = right = gain * DistanceGain(voice.m_active3D, distance);
    }
    return;
  }
  if (voice.m_active3D.enabled) {
    const SAudioPoint offset = Minus(voice.m_active3D.position, m_listener.position);
    const float distance = Length(offset);
    const float attenuated = gain * DistanceGain(voice.m_active3D, distance);
    left = right = attenuated;
    // The default top (0, 1, 0) and front (0, 0, 1) give (1, 0, 0), the listener's right. Swapping
    // the operands would swap the ears.
    const SAudioPoint rightward = Cross(m_listener.top, m_listener.front);
    const float rightwardLength = Length(rightward);
    // A sound at the listener's own position, or a top parallel to the front, has no side: it
    // stays centred and the division by zero is avoided.
    if (distance > 0.0f && rightwardLength > 0.0f) {
      // The cosine of the angle to the right: 1 halves the left channel, -1 halves the right, and
      // 0 (ahead or behind) leaves both alone.
      const float side = Dot(offset, rightward) / (distance * rightwardLength);
      const float far = 1.0f - kFarChannelDepth * std::min(std::fabs(side), 1.0f);
      (side > 0.0f ? left : right) *= far;
    }
    return;
  }
  // A negative pan lowers the right channel, a positive one the left.
  if (voice.m_pan < 0) {
    right *= VolumeToGain(voice.m_pan);
  } else if (voice.m_pan > 0) {
    left *= VolumeToGain(-voice.m_pan);
  }
}

void CAudioMixer::GetVoiceGains(const CAudioVoice& voice, float& left, float& right) const
{
  std::lock_guard guard(m_lock);
  ComputeGains(voice, left, right);
}

void CAudioMixer::Mix(std::int16_t* output, int frames)
{
  std::lock_guard guard(m_lock);
  const bool mono = m_primaryFormat.channels == 1;
  while (frames > 0) {
    // A request for 2500 frames runs as chunks of 1024, 1024 and 452, since the accumulator holds
    // no more.
    const int chunk = std::min(frames, kChunkFrames);
    float* accumulator = m_accumulator.data();
    std::fill_n(accumulator, 2 * chunk, 0.0f);
    for (CAudioVoice* voice : m_voices) {
      if (!voice->m_playing) {
        continue;
      }
      float left = 0.0f;
      float right = 0.0f;
      ComputeGains(*voice, left, right);
      // Must be set before MixInto, which picks its inner loop by this flag.
      voice->m_downmix = mono;
      voice->MixInto(accumulator, chunk, m_outputRate, left, right);
    }
    if (m_outputChannels == 2) {
      for (int i = 0; i < 2 * chunk; ++i) {
        // Clipping happens only after all voices are summed, so loud voices of opposite sign can
        // still cancel.
        output[i] = ToSample(accumulator[i]);
      }
    } else {
      for (int i = 0; i < chunk; ++i) {
        output[i] = ToSample((accumulator[2 * i] + accumulator[2 * i + 1]) * 0.5f);
      }
    }
    output += chunk * m_outputChannels;
    frames -= chunk;
  }
}
