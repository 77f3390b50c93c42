#include "core/SaveGameFile.h"

#include "core/Compression.h"
#include "core/LittleEndian.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
struct SFreeBlock {
  void operator()(std::uint8_t* block) const { std::free(block); }
};
using TMallocBlock = std::unique_ptr<std::uint8_t, SFreeBlock>;
} // namespace

bool CSaveGameFile::Encode(const std::uint8_t* body, std::uint32_t length, std::vector<std::uint8_t>& file)
{
  file.clear();
  if (length > kMaxBodyLength) {
    return false;
  }
  std::uint8_t* packed = nullptr;
  const std::uint32_t packedLength = CompressBuffer(&packed, body, length);
  const TMallocBlock owner(packed);
  if (packedLength == 0) {
    return false;
  }
  file.resize(kHeaderSize + packedLength);
  WriteLittle32(file.data(), static_cast<std::uint32_t>(kFileKind));
  WriteLittle32(file.data() + 4, length);
  std::memcpy(file.data() + kHeaderSize, packed, packedLength);
  return true;
}

bool CSaveGameFile::Decode(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& body, std::string& error)
{
  body.clear();
  if (file.size() < 4 || static_cast<std::int32_t>(ReadLittle32(file.data())) != kFileKind) {
    body = file;
    return true;
  }
  if (file.size() < kHeaderSize) {
    error = "the header is cut short";
    return false;
  }
  const auto stated = static_cast<std::int32_t>(ReadLittle32(file.data() + 4));
  const std::uint64_t streamLength = file.size() - kHeaderSize;
  if (stated <= 0 || static_cast<std::uint32_t>(stated) > kMaxBodyLength ||
      static_cast<std::uint64_t>(stated) > streamLength * kMaxInflation || streamLength > UINT32_MAX) {
    error = "the stated length of the game does not fit its data";
    return false;
  }
  const auto length = static_cast<std::uint32_t>(stated);
  std::uint8_t* raw = nullptr;
  const bool inflated =
      UncompressBuffer(&raw, length, file.data() + kHeaderSize, static_cast<std::uint32_t>(streamLength));
  const TMallocBlock owner(raw);
  if (!inflated) {
    error = "the game's data is damaged";
    return false;
  }
  body.assign(raw, raw + length);
  return true;
}
