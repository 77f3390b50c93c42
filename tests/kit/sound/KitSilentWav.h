#pragma once
// The bytes of a short silent PCM WAV file (mono, 16 bits, 22050 Hz, 100
// samples), for suites that need a sound bank entry to load and play.

#include <cstdint>
#include <string>

namespace Kit
{
inline std::string SilentWav()
{
  auto word = [](std::uint32_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i) {
      text += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return text;
  };
  const std::uint32_t dataBytes = 200;
  return "RIFF" + word(36 + dataBytes, 4) + "WAVE" + "fmt " + word(16, 4) + word(1, 2) + word(1, 2) + word(22050, 4) +
         word(44100, 4) + word(2, 2) + word(16, 2) + "data" + word(dataBytes, 4) + std::string(dataBytes, '\0');
}
} // namespace Kit
