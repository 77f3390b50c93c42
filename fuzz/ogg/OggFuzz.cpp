// Ogg Vorbis files: the bytes as a sound file, opened by the Ogg decoder and
// read to the end, whole or in the pieces a streamed sound asks for (the first
// byte chooses).

#include "FuzzHarness.h"

#include "core/FileHandle.h"
#include "sound/OggDecoder.h"

#include <memory>

namespace
{

std::vector<std::string> OggSeeds()
{
  return {std::string(1, '\0') + ReadDataFile("Sounds/Wind.ogg")};
}

} // namespace

TAVREL_FUZZ_TARGET(ogg, &OggSeeds, EFuzzFatal::Finding)
{
  std::string file = bytes;
  const std::size_t way = TakeChoice(file, 3);
  WriteWorkFile("Fuzz.ogg", file);
  auto handle = std::make_unique<CFileHandle>();
  if (!handle->Open("Fuzz.ogg", kOpenRead)) {
    return;
  }
  COggDecoder decoder;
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
