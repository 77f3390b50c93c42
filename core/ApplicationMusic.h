#pragma once
// The music player as the application's music state drives it: the sound
// subsystem's music player implements it.

#include <string>

class CApplicationMusic
{
public:
  virtual ~CApplicationMusic() = default;

  // Refills the stream when no timer drives it.
  virtual void Pump() = 0;
  // The volume last set, in hundredths of a decibel.
  virtual int GetVolume() const = 0;
  virtual void SetVolume(int volume) = 0;
  virtual bool IsPlaying() const = 0;
  // With a name: that track (nothing when it already plays); with null: the
  // next track of the list. False when it cannot be played.
  virtual bool PlayTrack(const char* name) = 0;
  // Asks the stream to stop and waits until it has.
  virtual void WaitUntilStopped() = 0;
  // The index of a track by name; -1 when absent.
  virtual int FindTrack(const std::string& name) const = 0;
  // The name of a track; empty for an index out of range.
  virtual std::string GetTrackName(int index) const = 0;
};
