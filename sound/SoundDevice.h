#pragma once
// The global sound device: volumes, the 3-D listener and every playing sample.
// It is the sound the application drives (registered at start-up). This
// first version keeps the state the application shell drives; the mixer over
// the platform's audio output comes with the sound subsystem.

#include "core/ApplicationSound.h"

class CSoundDevice : public CApplicationSound
{
public:
  void Init() override {}
  void Shutdown() override {}
  void SavePrimaryVolume() override { m_savedPrimaryVolume = m_primaryVolume; }
  void RestoreVolume() override
  {
    if (!m_muted) {
      m_primaryVolume = m_masterVolume;
    }
  }
  void ApplyVolume() override { m_primaryVolume = m_savedPrimaryVolume; }
  void ApplySoundSettings() override;
  // A music player over the ".wav" and ".ogg" files of the folder.
  CApplicationMusic* CreateMusicPlayer(const char* folder) override;

  // Advances the update stamp; once at the start of every update step.
  void NextUpdate() override { ++m_updateStamp; }
  void StopAll() override {}
  void SetDistanceFactor(float factor) override { m_distanceFactor = factor; }
  void SetRolloffFactor(float factor) override { m_rolloffFactor = factor; }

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
