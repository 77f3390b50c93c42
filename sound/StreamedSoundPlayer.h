#pragma once
// CStreamedSoundPlayer: plays a long sound (music, a voice-over) without
// decoding it whole. A 100000-byte looping ring voice is refilled from the
// decoder every 50 ms by the stream timer's thread, wherever the play cursor
// has left at least 40000 bytes behind it. Without a sound output the player
// has no stream state: every operation does nothing and reports false.

#include <cstdint>
#include <memory>

class CAudioMixer;
struct SStreamState;

class CStreamedSoundPlayer
{
public:
  static constexpr std::uint32_t kRingBytes = 100000;
  static constexpr std::uint32_t kMinimumRefillBytes = 40000;
  static constexpr int kPauseVolume = -3000;
  // The file layer's open flags for streamed files.
  static constexpr std::uint32_t kStreamOpenFlags = 0x410;

  CStreamedSoundPlayer();
  virtual ~CStreamedSoundPlayer();
  CStreamedSoundPlayer(const CStreamedSoundPlayer&) = delete;
  CStreamedSoundPlayer& operator=(const CStreamedSoundPlayer&) = delete;

  // Stops what plays and starts the named file from its beginning; false
  // when it cannot play (no output, no such sound, no timer).
  bool Play(const char* fileName);
  // Asks the stream to stop and returns once it has; its decoder is released.
  void Stop();
  // Releases the decoder of a stream that has ended or was stopped; once
  // per update step.
  void Pump();
  void Pause();
  // Goes on from where Pause stopped.
  void Resume();
  // At -3000 or below the stream pauses; above, it plays at that volume.
  void SetVolume(int volume);
  int GetVolume() const;
  bool IsPlaying() const;
  bool IsPaused() const;

  // The stream timer's procedure: refills the ring of the stream state
  // given as the user value. Runs on the timer's thread.
  static void Refill(void* user);
  // The state the timer refills; none without a sound output.
  SStreamState* GetStreamState() const { return m_state.get(); }

private:
  // Under the stream's mutex: opens the file and writes the ring's first
  // 100000 bytes; false when the stream cannot start.
  bool StartLocked(const char* fileName, CAudioMixer& mixer);
  bool StartTimer();
  void ReleaseLocked();

  std::unique_ptr<SStreamState> m_state;
};
