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
  virtual void SavePrimaryVolume() { m_savedPrimaryVolume = m_primaryVolume; }
  // Sets the game's master volume again, unless all sound is muted.
  virtual void RestoreVolume()
  {
    if (!m_muted) {
      m_primaryVolume = m_masterVolume;
    }
  }
  // Puts back the primary volume remembered by SavePrimaryVolume.
  virtual void ApplyVolume() { m_primaryVolume = m_savedPrimaryVolume; }

  // Advances the update stamp; once at the start of every update step.
  void NextUpdate() { ++m_updateStamp; }
  void StopAll() {}
  void SetDistanceFactor(float factor) { m_distanceFactor = factor; }
  void SetRolloffFactor(float factor) { m_rolloffFactor = factor; }

  unsigned GetUpdateStamp() const { return m_updateStamp; }
  int GetPrimaryVolume() const { return m_primaryVolume; }
  float GetDistanceFactor() const { return m_distanceFactor; }
  float GetRolloffFactor() const { return m_rolloffFactor; }

protected:
  unsigned m_updateStamp = 0;
  int m_primaryVolume = 0;
  int m_savedPrimaryVolume = 0;
  int m_masterVolume = 0;
  bool m_muted = false;
  float m_distanceFactor = 1.0f;
  float m_rolloffFactor = 5.0f;
};

// The one sound device of the program.
CSoundDevice* GetSoundDevice();
