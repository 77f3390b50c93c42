#pragma once
// The sound device and the music as the application's start-up, update and
// shutdown drive them. The sound subsystem implements it and registers it at
// start-up; a program linked without sound runs silent.

class CApplicationMusic;

class CApplicationSound
{
public:
  virtual ~CApplicationSound() = default;

  // Opens the sound output; once at start-up before any other sound call.
  virtual void Init() {}
  // Releases the sound output.
  virtual void Shutdown() {}
  virtual void SetDistanceFactor(float) {}
  virtual void SetRolloffFactor(float) {}
  // Once at the start of every update step.
  virtual void NextUpdate() {}
  virtual void StopAll() {}
  // Remembers the primary output's volume (on activation).
  virtual void SavePrimaryVolume() {}
  // Sets the game's master volume again, unless all sound is muted.
  virtual void RestoreVolume() {}
  // Puts back the primary volume remembered by SavePrimaryVolume.
  virtual void ApplyVolume() {}
  // Reads the player's sound choices from the settings file into the application.
  virtual void ApplySoundSettings() {}
  // A music player whose track list holds the music files of the folder;
  // the caller owns it. Null when there is no music.
  virtual CApplicationMusic* CreateMusicPlayer(const char*) { return nullptr; }
};

// Makes the sound the application drives; null puts the silent one back.
void SetApplicationSound(CApplicationSound* sound);
// The registered sound, or a silent one that does nothing.
CApplicationSound& GetApplicationSound();
