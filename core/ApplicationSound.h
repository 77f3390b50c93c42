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
  // False when there is no sound output (every sound then does nothing).
  virtual bool Init() { return false; }
  // Releases the sound output.
  virtual void Shutdown() {}
  virtual void SetDistanceFactor(float) {}
  virtual void SetRolloffFactor(float) {}
  // Once at the start of every update step.
  virtual void NextUpdate() {}
  virtual void StopAll() {}
  // Remembers the primary output's volume (on activation).
  virtual bool SavePrimaryVolume() { return false; }
  // Sets the game's master volume on the primary output, unless muted.
  virtual bool ApplyMasterVolume() { return false; }
  // Puts back the primary volume remembered by SavePrimaryVolume, so that
  // the game never leaves its own volume on the shared output.
  virtual bool RestorePrimaryVolume() { return false; }
  // Reads the player's sound choices from the settings file into the application.
  virtual void ApplySoundSettings() {}
  // A music player whose track list holds the music files of the folder;
  // the caller owns it. Null when there is no music.
  virtual CApplicationMusic* CreateMusicPlayer(const char*) { return nullptr; }
  // Loads the game's "Sounds" bank (whole, when the player asked to
  // pre-load every sound).
  virtual void LoadGameSoundBank() {}
};

// Makes the sound the application drives; null puts the silent one back.
void SetApplicationSound(CApplicationSound* sound);
// The registered sound, or a silent one that does nothing.
CApplicationSound& GetApplicationSound();
// Whether a sound was registered (the silent one stands in otherwise).
bool IsApplicationSoundRegistered();

// The audio back end the sound output opens: "sdl" for the game, "null"
// (the default) for tests and tools, "capture" for tests that listen to
// the mix. The entry point sets it with the window's.
void SetAudioBackEnd(const char* name);
const char* GetAudioBackEnd();
