#pragma once
// CAudioMixer: the software mixer behind every audio back end. It plays the
// voices made through it, resampled from their frequency to the output rate,
// with volume, pan and 3-D placement relative to one listener, scaled by the
// primary volume, into 16-bit mono or stereo output. The primary format's
// channels choose stereo (pan applies) or mono (every voice centred). The
// back end calls Mix from its output thread; the other calls come from the
// game's thread; one lock keeps them apart.

#include "platform/AudioFormat.h"
#include "platform/AudioPoint.h"
#include "platform/AudioVoice.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// The listener's settings; the mixer plays the committed copy.
struct SAudioListener {
  SAudioPoint position;
  SAudioPoint front{0.0f, 0.0f, 1.0f};
  SAudioPoint top{0.0f, 1.0f, 0.0f};
  float distanceFactor = 1.0f;
  float rolloffFactor = 1.0f;
};

class CAudioMixer
{
public:
  // The output the mix is rendered for: its rate and 1 or 2 channels.
  CAudioMixer(int outputRate, int outputChannels);
  ~CAudioMixer();
  CAudioMixer(const CAudioMixer&) = delete;
  CAudioMixer& operator=(const CAudioMixer&) = delete;

  int GetOutputRate() const { return m_outputRate; }
  int GetOutputChannels() const { return m_outputChannels; }

  // A new silent voice holding bytes of zero data; none for a format the
  // mixer cannot play, an empty buffer, or a 3-D voice while they are refused.
  std::unique_ptr<CAudioVoice> CreateVoice(const SAudioFormat& format, std::uint32_t bytes, bool with3D);
  // A voice for a sound streamed through a ring of bytes: no 3-D placement,
  // and its write cursor runs ahead of its play cursor by what one mix reads.
  std::unique_ptr<CAudioVoice> CreateStreamVoice(const SAudioFormat& format, std::uint32_t bytes);
  // A voice over the same data, format and settings, stopped at its start.
  std::unique_ptr<CAudioVoice> DuplicateVoice(const CAudioVoice& source);
  // Makes CreateVoice refuse 3-D voices, as an output without 3-D does.
  void SetRefuses3D(bool refuses);

  // The primary format as the game set it; its channels choose stereo or mono.
  bool SetPrimaryFormat(const SAudioFormat& format);
  SAudioFormat GetPrimaryFormat() const;
  // The primary volume scales the whole mix (hundredths of a decibel).
  void SetPrimaryVolume(int volume);
  int GetPrimaryVolume() const;

  void SetListenerPosition(const SAudioPoint& position, bool deferred);
  void SetListenerOrientation(const SAudioPoint& front, const SAudioPoint& top, bool deferred);
  void SetDistanceFactor(float factor, bool deferred);
  void SetRolloffFactor(float factor, bool deferred);
  SAudioListener GetListener() const;
  // Applies every deferred listener and voice setting at once.
  void CommitDeferredSettings();
  int GetCommitCount() const;
  // The reverb environment: stored only, there is no reverb processing.
  void SetEnvironment(int room);
  void SetEnvironmentSize(float size);
  int GetEnvironment() const;
  float GetEnvironmentSize() const;

  // Renders the next frames of the mix as interleaved 16-bit samples of the
  // output's channels. Allocation-free.
  void Mix(std::int16_t* output, int frames);

  // The left and right gains of a voice as the mix applies them.
  void GetVoiceGains(const CAudioVoice& voice, float& left, float& right) const;

private:
  friend class CAudioVoice;
  static constexpr int kChunkFrames = 1024;

  std::unique_ptr<CAudioVoice> MakeVoice(const SAudioFormat& format, std::uint32_t bytes, bool with3D);

  std::mutex& Lock() const { return m_lock; }
  void Remove(CAudioVoice* voice);
  void ComputeGains(const CAudioVoice& voice, float& left, float& right) const;
  float DistanceGain(const SVoice3DSettings& settings, float distance) const;

  mutable std::mutex m_lock;
  int m_outputRate;
  int m_outputChannels;
  std::vector<CAudioVoice*> m_voices;
  std::vector<float> m_accumulator;
  SAudioFormat m_primaryFormat{2, 16, 22050};
  int m_primaryVolume = 0;
  SAudioListener m_pendingListener;
  SAudioListener m_listener;
  int m_commits = 0;
  int m_environment = 0;
  float m_environmentSize = 7.5f;
  bool m_refuses3D = false;
};
