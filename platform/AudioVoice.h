#pragma once
// CAudioVoice: one buffer of PCM data and the state of its playback (cursor,
// looping, volume, pan, frequency, 3-D placement). Duplicates share the data.
// The voice belongs to its owner; while its mixer lives, the mixer plays it
// and every change takes the mixer's lock, since the output mixes on its own
// thread. A voice whose mixer has gone is silent.

#include "platform/AudioFormat.h"
#include "platform/AudioPoint.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CAudioMixer;

// The 3-D settings of a voice; the mixer plays the committed copy.
struct SVoice3DSettings {
  bool enabled = true;
  SAudioPoint position;
  float minDistance = 1.0f;
  float maxDistance = 1.0e9f;
};

// The environment values sent to a voice. There is no reverb processing:
// they are stored, and counted so that callers can see what reached the voice.
struct SVoiceEnvironment {
  int obstruction = 0;
  float obstructionLowFrequencyRatio = 0.0f;
  int occlusion = 0;
  float occlusionLowFrequencyRatio = 0.0f;
  float occlusionRoomRatio = 0.0f;
  int writes = 0;
};

class CAudioVoice
{
public:
  using SharedData = std::shared_ptr<std::vector<std::uint8_t>>;

  CAudioVoice(CAudioMixer* mixer, SharedData data, const SAudioFormat& format, bool has3D);
  ~CAudioVoice();
  CAudioVoice(const CAudioVoice&) = delete;
  CAudioVoice& operator=(const CAudioVoice&) = delete;

  const SAudioFormat& GetFormat() const { return m_format; }
  std::uint32_t GetSize() const { return static_cast<std::uint32_t>(m_data->size()); }
  bool Has3D() const { return m_has3D; }
  bool IsAttached() const { return m_mixer != nullptr; }

  // The region [offset, offset + bytes) of the data, wrapping at its end
  // into a second part; false when the region does not fit the buffer. The
  // writer keeps out of the part the mix reads: from the play cursor to
  // the write cursor.
  bool Lock(std::uint32_t offset, std::uint32_t bytes, std::uint8_t*& first, std::uint32_t& firstBytes,
            std::uint8_t*& second, std::uint32_t& secondBytes);
  // Ends the writing of a locked region: the next mix sees what was written.
  void Unlock();

  // Starts (or goes on) from the play cursor; false when detached.
  bool Play(bool looping);
  void Stop();
  bool IsPlaying() const;
  bool IsLooping() const;
  // Byte offsets: the mixer has read the data before the play cursor; data
  // from the write cursor on may be written. A streamed voice's write cursor
  // runs ahead of the play cursor (wrapping) by what one mix may read;
  // other voices are read only while the mix runs, so theirs is the play
  // cursor.
  void GetCursors(std::uint32_t& play, std::uint32_t& write) const;
  void SetPlayCursor(std::uint32_t offset);

  void SetVolume(int volume);
  int GetVolume() const;
  void SetPan(int pan);
  int GetPan() const;
  void SetFrequency(int hertz);
  int GetFrequency() const;

  // 3-D settings, at once or deferred to the mixer's next commit.
  void Set3DEnabled(bool enabled, bool deferred);
  void SetPosition(const SAudioPoint& position, bool deferred);
  void SetDistances(float minimum, float maximum, bool deferred);
  SVoice3DSettings Get3DSettings() const;

  void SetObstruction(int level, float lowFrequencyRatio);
  void SetOcclusion(int level, float lowFrequencyRatio, float roomRatio);
  SVoiceEnvironment GetEnvironment() const;

private:
  friend class CAudioMixer;

  // The mixer's lock while attached; no lock for a detached voice.
  std::unique_lock<std::mutex> Guard() const;
  // The mixer's side, called under its lock.
  void Detach() { m_mixer = nullptr; }
  void CommitDeferred() { m_active3D = m_pending3D; }
  // The bytes one mix may read past the play cursor, interpolation included.
  std::uint32_t WriteLead() const;
  // Adds the next frames of the voice to interleaved stereo floats, each
  // channel scaled by its gain; stops a one-shot voice at its end.
  void MixInto(float* stereo, int frames, int outputRate, float leftGain, float rightGain);

  CAudioMixer* m_mixer;
  SharedData m_data;
  SAudioFormat m_format;
  std::uint32_t m_frames = 0;
  bool m_has3D = false;
  bool m_playing = false;
  bool m_looping = false;
  bool m_downmix = false;       // mono output: a stereo source's channels summed into each side
  bool m_streamed = false;      // refilled while it plays: the write cursor runs ahead
  std::uint64_t m_position = 0; // frames, 32.32 fixed point
  int m_volume = 0;
  int m_pan = 0;
  int m_frequency = 0;
  SVoice3DSettings m_pending3D;
  SVoice3DSettings m_active3D;
  SVoiceEnvironment m_environment;
};
