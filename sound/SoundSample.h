#pragma once
// CSoundSample: one sound file decoded whole into a buffer of the sound
// output, played once or looping, optionally placed in 3-D. A sample asked to
// play while it still plays hands the play to a duplicate that shares its
// sound data. Samples are made by the device (CSoundDevice::CreateSample) and
// deleted through it (CSoundDevice::DeleteSample). Main thread only.

#include "sound/SoundPoint.h"

#include <cstdint>
#include <string>

// Play mode bit: a sample already playing is not restarted; a duplicate plays.
constexpr int kPlayOverlap = 1;
// The group of layer ambient sounds, counted apart from the effects.
constexpr int kAmbientSoundGroup = 257;

class CSoundSample
{
public:
  // Flag bits of the sample.
  static constexpr std::uint32_t kFlag3D = 1u << 1;
  static constexpr std::uint32_t kFlagStereo = 1u << 2;
  static constexpr std::uint32_t kFlagLooping = 1u << 3;
  static constexpr std::uint32_t kFlagLoaded = 1u << 4;
  static constexpr std::uint32_t kFlagPaused = 1u << 5;
  static constexpr std::uint32_t kFlag16Bit = 1u << 6;

  static constexpr int kUnloadedFrequency = 22050;
  static constexpr float kDefaultMinDistance = 10.0f;
  static constexpr float kDefaultMaxDistance = 100.0f;

  CSoundSample() = default;
  CSoundSample(const CSoundSample&) = delete;
  CSoundSample& operator=(const CSoundSample&) = delete;

  // Puts every common field to its state before loading.
  virtual bool Init();
  // Makes this sample a copy sharing the source's sound data; false (and the
  // copy remembered for the first play) when the source is not loaded yet.
  virtual bool CopyFrom(CSoundSample* source);
  // Starts the sample; mode kPlayOverlap hands a busy sample's play to a duplicate.
  virtual void Play(int mode) = 0;
  virtual bool Set3D(bool on);
  // Places the sample (switching 3-D on); false without a 3-D buffer or listener.
  virtual bool SetPosition(const SSoundPoint& point, bool commit);
  virtual bool SetDistances(float minimum, float maximum, bool commit);
  virtual void SetObstruction(int level, float lowFrequencyRatio) = 0;
  virtual void SetOcclusion(int level, float lowFrequencyRatio, float roomRatio) = 0;
  // Sets the volume on the buffer as given: unscaled and not stored.
  virtual void SetBufferVolume(int volume) = 0;
  virtual bool SetFrequency(int hertz);
  virtual bool SetPan(int pan);
  // True when it was playing.
  virtual bool Stop();
  virtual bool Release();
  virtual ~CSoundSample();
  virtual bool IsPlaying() const = 0;
  // Decodes the whole file into a new buffer.
  virtual bool Load(const char* name, std::uint32_t openFlags) = 0;

  // Loads now, or (deferred) only keeps the name until the first use.
  bool LoadFile(const char* name, bool looping, bool deferred, std::uint32_t openFlags);
  // now: performs a pending load or copy; otherwise reads a pending file's
  // bytes into memory so that the later decode reads no file.
  void Preload(bool now);
  void EnsureLoaded();
  void PlayAt(const SSoundPoint& point, int mode);
  // The sample (itself or a duplicate) that can play now; none when this
  // sample already searched in this update step.
  CSoundSample* GetChannel();
  // Playing -> true; otherwise the sample leaves the playing list.
  bool CheckPlaying();
  void SetVolume(int volume);
  void SetPaused(bool paused);
  void SetLooping(bool looping);
  float GetMaxDistance() const { return m_maxDistance; }
  float GetMinDistance() const { return m_minDistance; }
  int GetUserIndex() const { return m_userIndex; }
  void SetUserIndex(int index) { m_userIndex = index; }

  int GetGroup() const { return m_group; }
  void SetGroup(int group) { m_group = group; }
  int GetVolume() const { return m_volume; }
  int GetPan() const { return m_pan; }
  int GetFrequency() const { return m_frequency; }
  int GetFileFrequency() const { return m_fileFrequency; }
  std::uint32_t GetLoadedBytes() const { return m_loadedBytes; }
  std::uint32_t GetFlags() const { return m_flags; }
  bool Is3D() const { return (m_flags & kFlag3D) != 0; }
  bool IsLooping() const { return (m_flags & kFlagLooping) != 0; }
  bool IsLoaded() const { return (m_flags & kFlagLoaded) != 0; }
  bool IsPaused() const { return (m_flags & kFlagPaused) != 0; }
  // Waiting for its first use: a deferred load or copy is pending.
  bool IsPending() const { return !m_pendingName.empty() || m_pendingCopy != nullptr; }
  const std::string& GetPendingName() const { return m_pendingName; }
  const SSoundPoint& GetPosition() const { return m_position; }
  CSoundSample* GetDuplicate() const { return m_duplicate; }
  int GetObstructionLevel() const { return m_obstructionLevel; }
  int GetOcclusionLevel() const { return m_occlusionLevel; }

  // The device's playing list is threaded through its samples.
  CSoundSample* GetNext() const { return m_next; }
  void SetNext(CSoundSample* next) { m_next = next; }

protected:
  // The common start: false when nothing is to be played by this sample
  // (refused, handed to a duplicate, or a looping sample already playing).
  bool StartPlay(int mode);
  // The buffer part of each setter; false without a buffer.
  virtual bool ApplyFrequency(int hertz) = 0;
  virtual bool ApplyPan(int pan) = 0;
  virtual bool Apply3DMode(bool on) = 0;
  virtual bool ApplyPosition(bool commit) = 0;
  virtual bool ApplyDistances(bool commit) = 0;
  virtual void StopBuffer() = 0;
  // The copy of the output's buffer: false when it cannot be duplicated.
  virtual bool CopyBufferFrom(CSoundSample* source) = 0;
  virtual void ReleaseBuffer() = 0;

  int m_group = 0;
  std::uint32_t m_loadedBytes = 0;
  std::string m_pendingName;
  std::uint32_t m_pendingOpenFlags = 0;
  CSoundSample* m_pendingCopy = nullptr;
  std::uint32_t m_flags = 0;
  int m_frequency = kUnloadedFrequency;
  unsigned m_channelStamp = 0;
  CSoundSample* m_duplicate = nullptr;
  CSoundSample* m_next = nullptr;
  int m_fileFrequency = kUnloadedFrequency;
  int m_pan = 0;
  int m_userIndex = -1;
  int m_volume = 0;
  float m_minDistance = kDefaultMinDistance;
  float m_maxDistance = kDefaultMaxDistance;
  int m_obstructionLevel = -1;
  float m_obstructionRatio = 0.0f;
  int m_occlusionLevel = -1;
  float m_occlusionRatio = 0.0f;
  float m_occlusionRoomRatio = 0.0f;
  SSoundPoint m_position;

  void SetFlag(std::uint32_t flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }
};
