// WAV files (PCM, IMA and MS ADPCM), opened by the WAV decoder and read to the
// end.

#include "FuzzHarness.h"
#include "FuzzSound.h"

#include "sound/WavDecoder.h"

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
  CWavDecoder decoder;
  DecodeSoundInput(decoder, bytes, "Fuzz.wav");
}
