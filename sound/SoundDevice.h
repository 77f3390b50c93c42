#pragma once
// The global sound device: volumes, the 3-D listener and every playing sample.
// This first version keeps the state the application shell drives; the mixer
// over the platform's audio output comes with the sound subsystem.

class CSoundDevice {
public:
  virtual ~CSoundDevice() = default;

  // Opens the sound output; called once at start-up before any other sound call.
  virtual void Init() {}
  // Releases the sound output.
  virtual void Shutdown() {}
  // Remembers the primary output's volume (on activation).
  virtual void SavePrimaryVolume() { savedPrimaryVolume_ = primaryVolume_; }
  // Sets the game's master volume again, unless all sound is muted.
  virtual void RestoreVolume()
  {
    if (!muted_) {
      primaryVolume_ = masterVolume_;
    }
  }
  // Puts back the primary volume remembered by SavePrimaryVolume.
  virtual void ApplyVolume() { primaryVolume_ = savedPrimaryVolume_; }

  // Advances the update stamp; once at the start of every update step.
  void NextUpdate() { ++updateStamp_; }
  void StopAll() {}
  void SetDistanceFactor(float factor) { distanceFactor_ = factor; }
  void SetRolloffFactor(float factor) { rolloffFactor_ = factor; }

  unsigned GetUpdateStamp() const { return updateStamp_; }
  int GetPrimaryVolume() const { return primaryVolume_; }
  float GetDistanceFactor() const { return distanceFactor_; }
  float GetRolloffFactor() const { return rolloffFactor_; }

protected:
  unsigned updateStamp_ = 0;
  int primaryVolume_ = 0;
  int savedPrimaryVolume_ = 0;
  int masterVolume_ = 0;
  bool muted_ = false;
  float distanceFactor_ = 1.0f;
  float rolloffFactor_ = 5.0f;
};

// The one sound device of the program.
CSoundDevice* GetSoundDevice();
