#pragma once
// A sound output in memory: nothing plays by itself; each Render call moves
// the output's clock on by that many frames and keeps what the mix gave.

#include "platform/PlatformAudio.h"

#include <cstdint>
#include <memory>
#include <vector>

class CCaptureAudio : public CPlatformAudio
{
public:
  static constexpr int kDefaultRate = 44100;

  explicit CCaptureAudio(int rate = kDefaultRate, int channels = 2);
  ~CCaptureAudio() override;

  bool Open() override;
  void Close() override;
  CAudioMixer* GetMixer() override { return m_mixer.get(); }

  // Mixes the next frames and appends them to the captured samples.
  void Render(int frames);
  // Interleaved 16-bit samples of the output's channels.
  const std::vector<std::int16_t>& GetCaptured() const { return m_captured; }
  void ClearCaptured() { m_captured.clear(); }
  int GetRate() const { return m_rate; }
  int GetChannels() const { return m_channels; }

private:
  int m_rate;
  int m_channels;
  std::unique_ptr<CAudioMixer> m_mixer;
  std::vector<std::int16_t> m_captured;
};
