#pragma once
// A sound played from a stream that is refilled while it plays (music,
// voice-overs). This first version keeps the player's state; decoding and
// output come with the sound subsystem.

class CStreamedSoundPlayer
{
public:
  virtual ~CStreamedSoundPlayer() = default;

  // The volume last set, in hundredths of a decibel (0 without a stream).
  int GetVolume() const { return m_volume; }
  bool IsPlaying() const { return m_playing; }
  // Refills the stream when no timer drives it.
  void Pump() {}
  // At -3000 or below the stream pauses silent; above, it plays at that volume.
  void SetVolume(int volume);
  // Asks the stream to stop and refills until it has stopped.
  void WaitUntilStopped();

protected:
  int m_volume = 0;
  bool m_playing = false;
  bool m_pausedSilent = false;
};
