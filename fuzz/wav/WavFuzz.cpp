// WAV files (PCM, IMA and MS ADPCM): the bytes as a sound file, opened by the
// WAV decoder and read to the end, whole or in the pieces a streamed sound
// asks for (the first byte chooses).

#include "FuzzHarness.h"

#include "core/FileHandle.h"
#include "sound/WavDecoder.h"

#include <memory>

namespace
{

std::vector<std::string> WavSeeds()
{
  std::vector<std::string> seeds;
  for (const char* name : {"Sounds/Click.wav", "Sounds/Bounce.wav", "Sounds/Thud.wav"}) {
    seeds.push_back(std::string(1, '\0') + ReadDataFile(name));
  }
  return seeds;
}

} // namespace

// Kept small files beside the seeds hold the ADPCM forms (made with sox).
TAVREL_FUZZ_TARGET(wav, &WavSeeds, EFuzzFatal::Finding)
{
  std::string file = bytes;
  const std::size_t way = TakeChoice(file, 3);
  WriteWorkFile("Fuzz.wav", file);
  auto handle = std::make_unique<CFileHandle>();
  if (!handle->Open("Fuzz.wav", kOpenRead)) {
    return;
  }
  CWavDecoder decoder;
  if (!decoder.Open(std::move(handle))) {
    return;
  }
  decoder.GetDuration();
  std::vector<std::uint8_t> buffer(way == 0 ? 4096 : 333);
  if (way == 2) {
    SoundSplitScratch scratch;
    std::vector<std::uint8_t> second(100);
    while (decoder.ReadSplit(buffer.data(), static_cast<std::uint32_t>(buffer.size()), second.data(),
                             static_cast<std::uint32_t>(second.size()), scratch) != 0) {
    }
  } else {
    while (decoder.Read(buffer.data(), static_cast<std::uint32_t>(buffer.size())) != 0) {
    }
  }
  decoder.Close();
}
