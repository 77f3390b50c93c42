/*
 * Plays one buffer of PCM data by stepping a 32.32 fixed-point frame position through it and
 * interpolating between neighbouring frames. Setters and getters run on the caller's side and take
 * the mixer's lock through Guard; the mixer calls MixInto with that lock already held. MixInto
 * sends long stretches to a MixRun specialised for the format and handles the last frame itself,
 * because that frame's neighbour may be the start of the loop. The 3-D settings have a pending and
 * an active copy, and the mixer's commit copies the first over the second.
 */
#include "platform/AudioVoice.h"

#include "platform/AudioMixer.h"
#include "platform/AudioVolume.h"

#include <algorithm>
#include <cstring>

namespace
{

constexpr float kFractionScale = 1.0f / 4294967296.0f;

// A channel's sample at 16-bit scale: 8-bit data is unsigned around 128.
template <int kBits> inline float SampleAt(const std::uint8_t* bytes)
{
  if constexpr (kBits == 8) {
    // Byte 0 becomes -32768 and byte 255 becomes 32512.
    return static_cast<float>((static_cast<int>(bytes[0]) - 128) * 256);
  } else {
    std::int16_t value;
    // Copied rather than read through a cast pointer, as the bytes need not be aligned for a
    // 16-bit read.
    std::memcpy(&value, bytes, sizeof(value));
    return static_cast<float>(value);
  }
}

// Mixes count frames whose interpolation partner (the next frame) lies
// inside the data: the loop needs no end test. Returns the new position.
template <int kBits, int kChannels, bool kDownmix>
std::uint64_t MixRun(const std::uint8_t* data, std::uint64_t position, std::uint64_t step, int count, float* stereo,
                     float leftGain, float rightGain)
{
  constexpr int kBlock = kChannels * kBits / 8;
  constexpr int kSampleBytes = kBits / 8;
  for (int i = 0; i < count; ++i) {
    // The upper 32 bits of the position are the whole frame, the lower 32 the way to the next one.
    const std::uint8_t* frame = data + (position >> 32) * kBlock;
    const float fraction = static_cast<float>(position & 0xFFFFFFFFu) * kFractionScale;
    const float left0 = SampleAt<kBits>(frame);
    // Linear interpolation: samples 100 and 200 at fraction 0.25 give 125.
    const float left = left0 + (SampleAt<kBits>(frame + kBlock) - left0) * fraction;
    if constexpr (kChannels == 1) {
      stereo[2 * i] += left * leftGain;
      stereo[2 * i + 1] += left * rightGain;
    } else {
      const float right0 = SampleAt<kBits>(frame + kSampleBytes);
      const float right = right0 + (SampleAt<kBits>(frame + kBlock + kSampleBytes) - right0) * fraction;
      if constexpr (kDownmix) {
        const float middle = (left + right) * 0.5f;
        stereo[2 * i] += middle * leftGain;
        stereo[2 * i + 1] += middle * rightGain;
      } else {
        stereo[2 * i] += left * leftGain;
        stereo[2 * i + 1] += right * rightGain;
      }
    }
    position += step;
  }
  return position;
}

using MixRunFunction = std::uint64_t (*)(const std::uint8_t*, std::uint64_t, std::uint64_t, int, float*, float, float);

// Chosen once per MixInto call, so the inner loop has no format tests. Mono data ignores downmix,
// as its one channel already feeds both sides.
MixRunFunction ChooseMixRun(const SAudioFormat& format, bool downmix)
{
  if (format.bitsPerSample == 8) {
    if (format.channels == 1) {
      return &MixRun<8, 1, false>;
    }
    return downmix ? &MixRun<8, 2, true> : &MixRun<8, 2, false>;
  }
  if (format.channels == 1) {
    return &MixRun<16, 1, false>;
  }
  return downmix ? &MixRun<16, 2, true> : &MixRun<16, 2, false>;
}

// One channel of a frame at 16-bit scale.
float ChannelAt(const std::uint8_t* frame, int channel, int bits)
{
  return bits == 8 ? SampleAt<8>(frame + channel) : SampleAt<16>(frame + 2 * channel);
}

} // namespace

CAudioVoice::CAudioVoice(CAudioMixer* mixer, SharedData data, const SAudioFormat& format, bool has3D)
    : m_mixer(mixer), m_data(std::move(data)), m_format(format), m_has3D(has3D), m_frequency(format.samplesPerSecond)
{
  // A trailing partial frame is dropped: 10 bytes of 4-byte frames count as 2 frames. The member
  // is read here because the parameter has been moved from.
  m_frames = static_cast<std::uint32_t>(m_data->size() / static_cast<std::size_t>(format.BlockAlign()));
  m_frequency = ClampFrequency(format.samplesPerSecond);
  // The settings start out enabled by default, which on a voice without 3-D would make the mixer
  // ignore its pan.
  m_active3D.enabled = has3D;
  m_pending3D.enabled = has3D;
}

CAudioVoice::~CAudioVoice()
{
  if (m_mixer != nullptr) {
    m_mixer->Remove(this);
  }
}

// The caller keeps the returned lock until its scope ends. The mutex is not recursive, so a method
// holding it must not call another that uses Guard.
std::unique_lock<std::mutex> CAudioVoice::Guard() const
{
  return m_mixer != nullptr ? std::unique_lock<std::mutex>(m_mixer->Lock()) : std::unique_lock<std::mutex>();
}

// Hands out pointers without holding the mixer's lock afterwards. In a buffer of 1000 bytes,
// offset 900 with 300 bytes gives 100 bytes at 900 and 200 at the start; an offset equal to the
// size is refused.
bool CAudioVoice::Lock(std::uint32_t offset, std::uint32_t bytes, std::uint8_t*& first, std::uint32_t& firstBytes,
                       std::uint8_t*& second, std::uint32_t& secondBytes)
{
  const std::uint32_t size = GetSize();
  first = second = nullptr;
  firstBytes = secondBytes = 0;
  if (offset >= size || bytes > size) {
    return false;
  }
  first = m_data->data() + offset;
  firstBytes = std::min(bytes, size - offset);
  if (firstBytes < bytes) {
    second = m_data->data();
    secondBytes = bytes - firstBytes;
  }
  return true;
}

void CAudioVoice::Unlock()
{
  // Taking the mixer's lock orders the bytes just written before the mix
  // that reads them, which runs on the output's thread.
  auto guard = Guard();
}

bool CAudioVoice::Play(bool looping)
{
  auto guard = Guard();
  if (m_mixer == nullptr) {
    return false;
  }
  // The position is left alone: a stopped voice resumes, one that ran out starts again at 0, and a
  // playing one only takes the new looping flag.
  m_playing = true;
  m_looping = looping;
  return true;
}

void CAudioVoice::Stop()
{
  auto guard = Guard();
  m_playing = false;
}

bool CAudioVoice::IsPlaying() const
{
  auto guard = Guard();
  return m_playing;
}

bool CAudioVoice::IsLooping() const
{
  auto guard = Guard();
  return m_looping;
}

void CAudioVoice::GetCursors(std::uint32_t& play, std::uint32_t& write) const
{
  auto guard = Guard();
  // The mixer reads a voice only while it mixes, so everything from the
  // play cursor on is still free to write.
  play = static_cast<std::uint32_t>(m_position >> 32) * static_cast<std::uint32_t>(m_format.BlockAlign());
  // The fraction is dropped, so at frame 100.5 with 4-byte frames both cursors start from byte
  // 400.
  write = play;
  if (m_streamed && m_mixer != nullptr) {
    write = static_cast<std::uint32_t>((static_cast<std::uint64_t>(play) + WriteLead()) % GetSize());
  }
}

// Needs an attached mixer, which GetCursors checks first. It rounds up the source frames for one
// chunk and adds two for the cursor's fraction and the interpolation partner: 22050 Hz into 44100
// gives 512 + 2 = 514 frames, or 2056 bytes of 16-bit stereo.
std::uint32_t CAudioVoice::WriteLead() const
{
  const std::uint64_t frames =
      (static_cast<std::uint64_t>(CAudioMixer::kChunkFrames) * static_cast<std::uint64_t>(m_frequency) +
       static_cast<std::uint64_t>(m_mixer->GetOutputRate()) - 1) /
          static_cast<std::uint64_t>(m_mixer->GetOutputRate()) +
      2;
  // Staying one byte short of the buffer keeps the wrapped write cursor from landing on the play
  // cursor.
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(frames * m_format.BlockAlign(), GetSize() - 1));
}

void CAudioVoice::SetPlayCursor(std::uint32_t offset)
{
  auto guard = Guard();
  // Offsets round down to a whole frame: byte 10 of 4-byte frames becomes frame 2. An offset past
  // the end is held at the end, where the next mix stops a one-shot voice or wraps a looping one.
  const std::uint32_t frame = std::min(offset / static_cast<std::uint32_t>(m_format.BlockAlign()), m_frames);
  m_position = static_cast<std::uint64_t>(frame) << 32;
}

void CAudioVoice::SetVolume(int volume)
{
  auto guard = Guard();
  m_volume = ClampVolume(volume);
}

int CAudioVoice::GetVolume() const
{
  auto guard = Guard();
  return m_volume;
}

void CAudioVoice::SetPan(int pan)
{
  auto guard = Guard();
  m_pan = ClampPan(pan);
}

int CAudioVoice::GetPan() const
{
  auto guard = Guard();
  return m_pan;
}

void CAudioVoice::SetFrequency(int hertz)
{
  auto guard = Guard();
  m_frequency = ClampFrequency(hertz);
}

int CAudioVoice::GetFrequency() const
{
  auto guard = Guard();
  return m_frequency;
}

void CAudioVoice::Set3DEnabled(bool enabled, bool deferred)
{
  auto guard = Guard();
  // A voice made without 3-D stays without it, whatever is asked, and a later commit cannot switch
  // it on either.
  m_pending3D.enabled = enabled && m_has3D;
  if (!deferred) {
    // Only this field is copied, so other deferred settings keep waiting for the commit.
    m_active3D.enabled = m_pending3D.enabled;
  }
}

void CAudioVoice::SetPosition(const SAudioPoint& position, bool deferred)
{
  auto guard = Guard();
  m_pending3D.position = position;
  if (!deferred) {
    m_active3D.position = position;
  }
}

void CAudioVoice::SetDistances(float minimum, float maximum, bool deferred)
{
  auto guard = Guard();
  m_pending3D.minDistance = minimum;
  m_pending3D.maxDistance = maximum;
  if (!deferred) {
    m_active3D.minDistance = minimum;
    m_active3D.maxDistance = maximum;
  }
}

SVoice3DSettings CAudioVoice::Get3DSettings() const
{
  auto guard = Guard();
  return m_active3D;
}

void CAudioVoice::SetObstruction(int level, float lowFrequencyRatio)
{
  auto guard = Guard();
  m_environment.obstruction = level;
  m_environment.obstructionLowFrequencyRatio = lowFrequencyRatio;
  // Counts calls, even when the values are unchanged.
  ++m_environment.writes;
}

void CAudioVoice::SetOcclusion(int level, float lowFrequencyRatio, float roomRatio)
{
  auto guard = Guard();
  m_environment.occlusion = level;
  m_environment.occlusionLowFrequencyRatio = lowFrequencyRatio;
  m_environment.occlusionRoomRatio = roomRatio;
  ++m_environment.writes;
}

SVoiceEnvironment CAudioVoice::GetEnvironment() const
{
  auto guard = Guard();
  return m_environment;
}

void CAudioVoice::MixInto(float* stereo, int frames, int outputRate, float leftGain, float rightGain)
{
  // Without this test, m_frames - 1 would wrap around and the modulo below would divide by zero.
  if (m_frames == 0) {
    m_playing = false;
    return;
  }
  // Source frames per output frame: 22050 Hz into 44100 is half a frame, 0x80000000. The lower
  // limit on the frequency keeps the step above zero, which the division by it below relies on.
  const std::uint64_t step = (static_cast<std::uint64_t>(m_frequency) << 32) / static_cast<std::uint64_t>(outputRate);
  const std::uint64_t end = static_cast<std::uint64_t>(m_frames) << 32;
  const std::uint64_t lastFrame = static_cast<std::uint64_t>(m_frames - 1) << 32;
  const MixRunFunction mixRun = ChooseMixRun(m_format, m_downmix);
  const int block = m_format.BlockAlign();
  const std::uint8_t* data = m_data->data();
  int done = 0;
  while (done < frames) {
    if (m_position >= end) {
      if (!m_looping) {
        m_playing = false;
        m_position = 0;
        // The rest of the chunk is left as it is, holding the other voices' sum.
        return;
      }
      // The modulo keeps the fraction, so the loop has no jump in pitch: 100.5 in 100 frames
      // becomes 0.5. It also copes with a step longer than the whole loop.
      m_position %= end;
      continue;
    }
    if (m_position < lastFrame) {
      // Counts the steps that start before the last frame, rounded up. With the last frame at 99,
      // position 97.5 and step 0.5 give 3: 97.5, 98 and 98.5, each with its partner inside the
      // data.
      const std::uint64_t reachable = (lastFrame - m_position + step - 1) / step;
      const int run = static_cast<int>(std::min<std::uint64_t>(reachable, static_cast<std::uint64_t>(frames - done)));
      m_position = mixRun(data, m_position, step, run, stereo + 2 * done, leftGain, rightGain);
      done += run;
      continue;
    }
    // The last frame leans towards the loop's start, or holds.
    const std::uint8_t* frame = data + static_cast<std::size_t>(m_frames - 1) * block;
    const std::uint8_t* next = m_looping ? data : frame;
    const float fraction = static_cast<float>(m_position & 0xFFFFFFFFu) * kFractionScale;
    const auto channelAt = [&](int c) {
      const float a = ChannelAt(frame, c, m_format.bitsPerSample);
      return a + (ChannelAt(next, c, m_format.bitsPerSample) - a) * fraction;
    };
    // Voices are made for playable formats only: one channel or two.
    float left = channelAt(0);
    float right = m_format.channels == 2 ? channelAt(1) : left;
    if (m_downmix) {
      left = right = (left + right) * 0.5f;
    }
    stereo[2 * done] += left * leftGain;
    stereo[2 * done + 1] += right * rightGain;
    // This may pass the end; the test at the top of the loop or the one after it deals with that.
    m_position += step;
    ++done;
  }
  // A one-shot voice that has just played its last frame reports stopped now.
  if (!m_looping && m_position >= end) {
    m_playing = false;
    // Rewound so that the next Play starts from the beginning.
    m_position = 0;
  }
}
