#include "core/Crc32.h"

#include "core/Stream.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// Eight tables let the update take eight bytes per step (slicing by eight);
// table 0 is the standard byte-wise table.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables()
{
  CrcTables tables{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t crc = i;
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    tables[0][i] = crc;
  }
  for (std::uint32_t i = 0; i < 256; ++i) {
    for (std::size_t t = 1; t < 8; ++t) {
      tables[t][i] = (tables[t - 1][i] >> 8) ^ tables[0][tables[t - 1][i] & 0xFF];
    }
  }
  return tables;
}

constexpr CrcTables kCrcTables = MakeCrcTables();

std::uint32_t LoadLittle32(const std::uint8_t* p)
{
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

} // namespace

std::uint32_t Crc32Update(std::uint32_t crc, const void* bytes, std::size_t n)
{
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  const auto& t = kCrcTables;
  while (n >= 8) {
    const std::uint32_t low = LoadLittle32(p) ^ crc;
    const std::uint32_t high = LoadLittle32(p + 4);
    crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
          t[3][high & 0xFF] ^ t[2][(high >> 8) & 0xFF] ^ t[1][(high >> 16) & 0xFF] ^ t[0][high >> 24];
    p += 8;
    n -= 8;
  }
  while (n-- > 0) {
    crc = (crc >> 8) ^ t[0][(*p++ ^ crc) & 0xFF];
  }
  return crc;
}

std::uint32_t Crc32OfStream(CStream& stream)
{
  constexpr std::uint32_t kChunk = 65536;
  std::uint32_t crc = Crc32Init();
  stream.Seek(0);
  const std::int32_t size = stream.GetSize();
  std::uint32_t remaining = size > 0 ? static_cast<std::uint32_t>(size) : 0;
  std::vector<std::uint8_t> buffer(std::min(remaining, kChunk));
  while (remaining > 0) {
    const std::uint32_t want = std::min(remaining, kChunk);
    const std::uint32_t got = stream.Read(buffer.data(), want);
    if (got == 0) {
      break;
    }
    crc = Crc32Update(crc, buffer.data(), got);
    remaining -= got;
  }
  return Crc32Final(crc);
}
