#pragma once
// Little-endian 16- and 32-bit fields in byte buffers, as the file formats
// store them whatever the host's byte order.

#include <cstdint>

inline std::uint16_t ReadLittle16(const std::uint8_t* p)
{
  return std::uint16_t(p[0] | p[1] << 8);
}

inline std::uint32_t ReadLittle32(const std::uint8_t* p)
{
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

inline void WriteLittle16(std::uint8_t* p, std::uint32_t value)
{
  p[0] = std::uint8_t(value);
  p[1] = std::uint8_t(value >> 8);
}

inline void WriteLittle32(std::uint8_t* p, std::uint32_t value)
{
  for (int i = 0; i < 4; ++i) {
    p[i] = std::uint8_t(value >> (8 * i));
  }
}
