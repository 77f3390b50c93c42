// Decoding a 512 x 512 run-length TGA (32 bits) into a 32-bit frame beside
// stb_image decoding the same bytes (Debian's libstb-dev, header only here;
// without it only our decoder runs). Both decodes are compared pixel for
// pixel once before timing.

#include <benchmark/benchmark.h>

#include "graphics/Frame.h"
#include "graphics/TgaImage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#if __has_include(<stb/stb_image.h>)
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#include <stb/stb_image.h>
#define TAVREL_HAVE_STB 1
#endif

namespace
{

constexpr int kSide = 512;

// Sprite-like content: runs of one colour and stretches of noise.
const std::vector<std::uint8_t>& TestImage()
{
  static const std::vector<std::uint8_t> image = [] {
    CFrame frame;
    frame.Create(kSide, kSide, 32);
    std::uint32_t seed = 1;
    for (int y = 0; y < kSide; ++y) {
      std::uint8_t* row = frame.GetPixelAddress(0, y);
      for (int x = 0; x < kSide; ++x) {
        seed = seed * 1103515245u + 12345u;
        const bool noise = ((x / 16 + y / 16) & 1) != 0;
        for (int c = 0; c < 4; ++c) {
          row[4 * x + c] = noise ? static_cast<std::uint8_t>(seed >> (8 * c)) : static_cast<std::uint8_t>(40 * c);
        }
      }
    }
    std::vector<std::uint8_t> bytes;
    EncodeRleTga(frame, bytes);
    return bytes;
  }();
  return image;
}

void BM_TgaDecode_ReadTgaIntoFrame(benchmark::State& state)
{
  const std::vector<std::uint8_t>& bytes = TestImage();
  CFrame frame;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadTgaIntoFrame(frame, bytes.data(), bytes.size(), "bench.tga", nullptr, 32));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kSide * kSide * 4);
}
BENCHMARK(BM_TgaDecode_ReadTgaIntoFrame);

#ifdef TAVREL_HAVE_STB
// Our frame keeps each pixel as blue, green, red, alpha in memory; stb_image
// hands back red, green, blue, alpha, top row first as the frame.
bool DecodersAgree()
{
  const std::vector<std::uint8_t>& bytes = TestImage();
  CFrame frame;
  if (!ReadTgaIntoFrame(frame, bytes.data(), bytes.size(), "bench.tga", nullptr, 32)) {
    return false;
  }
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  bool same = pixels != nullptr && width == kSide && height == kSide;
  for (int y = 0; same && y < kSide; ++y) {
    const std::uint8_t* ours = frame.GetPixelAddress(0, y);
    const stbi_uc* theirs = pixels + static_cast<std::size_t>(y) * kSide * 4;
    for (int x = 0; same && x < kSide; ++x) {
      same = ours[4 * x] == theirs[4 * x + 2] && ours[4 * x + 1] == theirs[4 * x + 1] &&
             ours[4 * x + 2] == theirs[4 * x] && ours[4 * x + 3] == theirs[4 * x + 3];
    }
  }
  stbi_image_free(pixels);
  return same;
}

void BM_TgaDecode_StbImage(benchmark::State& state)
{
  if (!DecodersAgree()) {
    state.SkipWithError("our decoder and stb_image give different pixels");
    return;
  }
  const std::vector<std::uint8_t>& bytes = TestImage();
  for (auto _ : state) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    benchmark::DoNotOptimize(pixels);
    stbi_image_free(pixels);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kSide * kSide * 4);
}
BENCHMARK(BM_TgaDecode_StbImage);
#endif

} // namespace
