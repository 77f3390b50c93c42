#pragma once
// CDirectSoundDevice: the sound device over the platform's sound output
// (chosen at start-up by GetAudioBackEnd). When the output cannot start the
// device still exists, holds no output, and every sound does nothing. There
// is no reverb driver: nothing is ever loaded by name from the game folder.

#include "sound/SoundDevice.h"

#include <memory>

class CPlatformAudio;

class CDirectSoundDevice : public CSoundDevice
{
public:
  static constexpr int kPrimaryRate = 22050;
  static constexpr int kPrimaryBits = 16;

  CDirectSoundDevice();
  ~CDirectSoundDevice() override;

  bool Init() override;
  void Shutdown() override;
  CSoundSample* CreateSample() override;
  bool SavePrimaryVolume() override;
  bool SetStereo(bool stereo) override;
  bool SetMasterVolume(int volume) override;
  bool Mute(bool on) override;
  bool ApplyMasterVolume() override;
  bool RestorePrimaryVolume() override;

  // The output of the device; none before Init or when it failed.
  CPlatformAudio* GetOutput() const { return m_output.get(); }
  // Shuts down and puts every field back as after construction.
  void Reset();

private:
  // The primary format: rate + 5 samples per second, as the output reports
  // it for the game's request.
  bool SetPrimaryFormat(int rate, int bits);
  void SetUpListener();

  std::unique_ptr<CPlatformAudio> m_output;
};

// The static device of the program.
CDirectSoundDevice& GetDirectSoundDevice();
