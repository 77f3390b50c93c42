#pragma once
// 32-bit words inside the tile heap's arena. Blocks have any byte size, so
// their headers and the free-tree nodes inside them are not aligned: words
// are copied in and out rather than read through a pointer.

#include <cstdint>
#include <cstring>

inline std::uint32_t LoadArenaWord(const std::uint8_t* at)
{
  std::uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

inline void StoreArenaWord(std::uint8_t* at, std::uint32_t value)
{
  std::memcpy(at, &value, sizeof value);
}
