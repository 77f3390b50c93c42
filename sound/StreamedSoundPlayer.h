#pragma once
// A sound played from a stream that is refilled while it plays (music,
// voice-overs). This first version keeps the player's state; decoding and
// output come with the sound subsystem.

class CStreamedSoundPlayer {
public:
  virtual ~CStreamedSoundPlayer() = default;

  // The volume last set, in hundredths of a decibel (0 without a stream).
  int GetVolume() const { return volume_; }
  bool IsPlaying() const { return playing_; }
  // Refills the stream when no timer drives it.
  void Pump() {}
  // At -3000 or below the stream pauses silent; above, it plays at that volume.
  void SetVolume(int volume);
  // Asks the stream to stop and refills until it has stopped.
  void WaitUntilStopped();

protected:
  int volume_ = 0;
  bool playing_ = false;
  bool pausedSilent_ = false;
};
