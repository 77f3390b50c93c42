#include "core/Crc32.h"

#include "core/Stream.h"

#include <algorithm>
#include <vector>

#include <zlib.h>

std::uint32_t Crc32Update(std::uint32_t crc, const void* bytes, std::size_t n)
{
  // zlib's routine is the same CRC and faster than any table of ours; it keeps
  // the register complemented between calls, so complement on the way in and out.
  return ~static_cast<std::uint32_t>(crc32_z(~crc & 0xFFFFFFFFu, static_cast<const Bytef*>(bytes), n));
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
