#pragma once
// Frames for the graphics tests: random sprites with transparent areas,
// runs of equal pixels and every band of alpha.

#include "core/ObjectBinary.h"
#include "core/Stream.h"
#include "core/TextObjectFile.h"
#include "graphics/Frame.h"
#include "graphics/PixelFormatConversion.h"
#include "graphics/RunLengthEncoder.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace GraphicsTest
{

// A 32-bit sprite: a transparent border, then patches of one colour and
// noise, with alphas from every band (0, 1-5, 6-250, 251-255).
inline void FillSprite32(CFrame& frame, int width, int height, std::uint32_t seed)
{
  frame.Create(width, height, 32);
  std::mt19937 random(seed);
  std::uint8_t colour[4] = {200, 100, 50, 255};
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = frame.GetPixelAddress(0, y);
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = row + 4 * x;
      const int choice = static_cast<int>(random() % 16);
      if (choice < 3 || x < 2 || y < 1) {
        std::memset(p, 0, 4); // transparent
        continue;
      }
      if (choice < 9) { // keep the current colour: repeat runs
        std::memcpy(p, colour, 4);
        continue;
      }
      colour[0] = static_cast<std::uint8_t>(random());
      colour[1] = static_cast<std::uint8_t>(random());
      colour[2] = static_cast<std::uint8_t>(random());
      const int band = static_cast<int>(random() % 4);
      colour[3] = band == 0   ? 255
                  : band == 1 ? static_cast<std::uint8_t>(251 + random() % 5)
                  : band == 2 ? static_cast<std::uint8_t>(6 + random() % 245)
                              : static_cast<std::uint8_t>(1 + random() % 5);
      std::memcpy(p, colour, 4);
    }
  }
}

// The sprite above as a 16-bit packed-run frame with main, translucent and
// alpha streams.
inline void MakePackedSprite16(CFrame& frame, int width, int height, std::uint32_t seed)
{
  FillSprite32(frame, width, height, seed);
  SRunLengthOptions options;
  options.variant = ERunLengthVariant::Alpha;
  EncodeFrameRunLength(frame, options);
  ConvertFrameTo16(frame, false);
}

// A 16-bit byte-run frame (value 0 transparent).
inline void MakeByteRunSprite16(CFrame& frame, int width, int height, std::uint32_t seed)
{
  frame.Create(width, height, 16);
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(frame.GetPixelAddress(0, y));
    for (int x = 0; x < width; ++x) {
      row[x] = random() % 4 == 0 ? 0 : static_cast<std::uint16_t>(random() | 1);
    }
  }
  SRunLengthOptions options;
  EncodeFrameRunLength(frame, options);
}

inline void FillRandom(CFrame& frame, std::uint32_t seed)
{
  std::mt19937 random(seed);
  for (int y = 0; y < frame.GetHeight(); ++y) {
    std::uint8_t* row = frame.GetPixelAddress(0, y);
    for (int i = 0; i < frame.GetWidth() * frame.GetBytesPerPixel(); ++i) {
      row[i] = static_cast<std::uint8_t>(random());
    }
  }
}

// The binary object form of an object, as caches hold it.
inline std::string BinaryOf(CPersistentObject* object)
{
  CTextObjectFile file;
  file.AttachStream(new CMemoryStream(), kOpenCreate | kOpenWrite, true);
  WriteObjectBinary(object, file);
  std::string bytes(static_cast<std::size_t>(file.GetSize()), '\0');
  file.Seek(0);
  file.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  return bytes;
}

} // namespace GraphicsTest
