// Saved games' game files: the bytes decoded as a load decodes them, the
// body read whole when it comes out.

#include "FuzzHarness.h"

#include "core/SaveGameFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> SaveGameSeeds()
{
  const std::string body = "CLayerHolder\r\n{\r\n\tReferenced Object List Location=0x00000000\r\n}\r\n";
  std::vector<std::uint8_t> file;
  CSaveGameFile::Encode(reinterpret_cast<const std::uint8_t*>(body.data()), static_cast<std::uint32_t>(body.size()),
                        file);
  return {std::string(file.begin(), file.end()), body};
}

} // namespace

TAVREL_FUZZ_TARGET(savegame, &SaveGameSeeds, EFuzzFatal::Finding)
{
  const std::vector<std::uint8_t> file(bytes.begin(), bytes.end());
  std::vector<std::uint8_t> body;
  std::string error;
  if (CSaveGameFile::Decode(file, body, error)) {
    std::uint32_t sum = 0;
    for (const std::uint8_t byte : body) {
      sum += byte;
    }
    (void)sum;
  }
}
