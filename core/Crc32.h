#pragma once
// CRC-32 of the ZIP format: reflected polynomial 0xEDB88320, start value
// 0xFFFFFFFF, final complement.

#include <cstddef>
#include <cstdint>

class CStream;

inline std::uint32_t Crc32Init()
{
  return 0xFFFFFFFFu;
}
std::uint32_t Crc32Update(std::uint32_t crc, const void* bytes, std::size_t n);
inline std::uint32_t Crc32Final(std::uint32_t crc)
{
  return ~crc;
}
// Seeks to 0 and reads the whole stream in chunks of at most 65,536 bytes;
// the stream is left at its end.
std::uint32_t Crc32OfStream(CStream& stream);
