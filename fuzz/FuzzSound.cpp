#include "FuzzSound.h"

#include "FuzzHarness.h"

#include "core/FileHandle.h"
#include "sound/SoundDecoder.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace
{

enum ESoundReadWay : std::size_t {
  kReadWhole,       // big reads, as a sound loaded at once
  kReadSmallPieces, // small reads that end inside a block
  kReadSplitPieces, // two regions per read, as a streamed sound's ring buffer
  kSoundReadWays,
};

void ReadToEnd(CSoundDecoder& decoder, std::size_t way)
{
  std::vector<std::uint8_t> buffer(way == kReadWhole ? 4096 : 333);
  if (way == kReadSplitPieces) {
    SoundSplitScratch scratch;
    std::vector<std::uint8_t> second(100);
    while (decoder.ReadSplit(buffer.data(), static_cast<std::uint32_t>(buffer.size()), second.data(),
                             static_cast<std::uint32_t>(second.size()), scratch) != 0) {
    }
    return;
  }
  while (decoder.Read(buffer.data(), static_cast<std::uint32_t>(buffer.size())) != 0) {
  }
}

} // namespace

void DecodeSoundInput(CSoundDecoder& decoder, const std::string& bytes, const std::string& fileName)
{
  std::string file = bytes;
  const std::size_t way = TakeChoice(file, kSoundReadWays);
  WriteWorkFile(fileName, file);
  auto handle = std::make_unique<CFileHandle>();
  if (!handle->Open(fileName.c_str(), kOpenRead)) {
    return;
  }
  if (!decoder.Open(std::move(handle))) {
    return;
  }
  decoder.GetDuration();
  ReadToEnd(decoder, way);
  decoder.Close();
}
