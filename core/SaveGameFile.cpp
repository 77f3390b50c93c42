/*
 * Packs the body of a saved game behind its header and unpacks it again. Encode compresses into a
 * heap block and copies that behind the two header words. Decode is DecodeToBlock followed by a
 * copy into the caller's vector. DecodeToBlock picks the form of the file by its first four bytes
 * and checks the stated length before it is used to uncompress.
 */
#include "core/SaveGameFile.h"

#include "core/Compression.h"
#include "core/LittleEndian.h"

#include <cstdint>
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
  // Owned before the length is tested, so the early return frees the block as well.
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
  std::uint32_t length = 0;
  const TMallocBlock block(DecodeToBlock(file, length, error));
  if (block == nullptr) {
    return false;
  }
  body.assign(block.get(), block.get() + length);
  return true;
}

std::uint8_t* CSaveGameFile::DecodeToBlock(const std::vector<std::uint8_t>& file, std::uint32_t& length,
                                           std::string& error)
{
  length = 0;
  if (file.size() < 4 || static_cast<std::int32_t>(ReadLittle32(file.data())) != kFileKind) {
    if (file.size() > UINT32_MAX) {
      error = "the game file is too long";
      return nullptr;
    }
    // malloc(0) may return null, which would look like a lack of memory; an empty file gives a
    // block and length 0.
    auto* copy = static_cast<std::uint8_t*>(std::malloc(file.empty() ? 1 : file.size()));
    if (copy == nullptr) {
      error = "there is no memory for the game";
      return nullptr;
    }
    if (!file.empty()) {
      std::memcpy(copy, file.data(), file.size());
    }
    length = static_cast<std::uint32_t>(file.size());
    return copy;
  }
  if (file.size() < kHeaderSize) {
    error = "the header is cut short";
    return nullptr;
  }
  const auto stated = static_cast<std::int32_t>(ReadLittle32(file.data() + 4));
  const std::uint64_t streamLength = file.size() - kHeaderSize;
  // The sign is tested first, so the casts to unsigned keep the value. A stream of 10 bytes can
  // state at most 10320.
  if (stated <= 0 || static_cast<std::uint32_t>(stated) > kMaxBodyLength ||
      static_cast<std::uint64_t>(stated) > streamLength * kMaxInflation || streamLength > UINT32_MAX) {
    error = "the stated length of the game does not fit its data";
    return nullptr;
  }
  const auto stated32 = static_cast<std::uint32_t>(stated);
  std::uint8_t* raw = nullptr;
  const bool inflated =
      UncompressBuffer(&raw, stated32, file.data() + kHeaderSize, static_cast<std::uint32_t>(streamLength));
  TMallocBlock owner(raw);
  if (!inflated) {
    error = "the game's data is damaged";
    return nullptr;
  }
  // Set only on success; on the failure paths the caller sees length 0.
  length = stated32;
  return owner.release();
}
