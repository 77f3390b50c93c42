#pragma once
// The bytes of an uncompressed 24-bit TGA (top row first) of one colour, for
// tests that put pictures where a frame table loads them.

#include <cstddef>
#include <cstdint>
#include <string>

inline std::string PlainTga(int width, int height, std::uint8_t red = 0x80, std::uint8_t green = 0x80,
                            std::uint8_t blue = 0x80)
{
  std::string bytes(18, '\0');
  bytes[2] = 2;
  bytes[12] = static_cast<char>(width);
  bytes[14] = static_cast<char>(height);
  bytes[16] = 24;
  bytes[17] = 0x20;
  for (int pixel = 0; pixel < width * height; ++pixel) {
    bytes += static_cast<char>(blue);
    bytes += static_cast<char>(green);
    bytes += static_cast<char>(red);
  }
  return bytes;
}
