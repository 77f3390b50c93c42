// Ogg Vorbis files, opened by the Ogg decoder and read to the end.

#include "FuzzHarness.h"
#include "FuzzSound.h"

#include "sound/OggDecoder.h"

namespace
{

std::vector<std::string> OggSeeds()
{
  return {std::string(1, '\0') + ReadDataFile("Sounds/Wind.ogg")};
}

} // namespace

TAVREL_FUZZ_TARGET(ogg, &OggSeeds, EFuzzFatal::Finding)
{
  COggDecoder decoder;
  DecodeSoundInput(decoder, bytes, "Fuzz.ogg");
}
