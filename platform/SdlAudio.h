#pragma once
// The sound output through an SDL audio device: SDL's callback thread asks
// the mixer for each block of 16-bit samples. SDL_AUDIODRIVER chooses the
// driver (dummy and disk run without a sound card).

#include "platform/PlatformAudio.h"

#include <cstdint>
#include <memory>

class CSdlAudio : public CPlatformAudio
{
public:
  CSdlAudio() = default;
  ~CSdlAudio() override;

  bool Open() override;
  void Close() override;
  CAudioMixer* GetMixer() override { return m_mixer.get(); }

private:
  static void Callback(void* self, std::uint8_t* stream, int bytes);

  std::unique_ptr<CAudioMixer> m_mixer;
  std::uint32_t m_device = 0;
  int m_channels = 2;
  bool m_subsystemStarted = false;
};
