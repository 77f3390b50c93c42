// Presenting a 640 x 480 frame: drawn through a brightness blitter into the
// screen's back buffer and uploaded to the window's texture, beside
// SDL_ConvertPixels doing the same layout change plus the same upload. Both
// turn RGB565 into RGB555 (the neutral screen blitter) or brighten RGB565.
// Runs under any SDL video driver (SDL_VIDEODRIVER=dummy works headless).

#include <benchmark/benchmark.h>

#include <SDL.h>

#include "graphics/BrightnessBlitters.h"
#include "graphics/Frame.h"

#include <cstdint>
#include <cstring>

namespace
{

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct SWindowTexture {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;

  explicit SWindowTexture(Uint32 format)
  {
    SDL_Init(SDL_INIT_VIDEO);
    window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    texture = renderer != nullptr ? SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                                  : nullptr;
  }
  ~SWindowTexture()
  {
    if (texture != nullptr) {
      SDL_DestroyTexture(texture);
    }
    if (renderer != nullptr) {
      SDL_DestroyRenderer(renderer);
    }
    if (window != nullptr) {
      SDL_DestroyWindow(window);
    }
  }
};

void FillSource(CFrame& frame)
{
  frame.Create(kWidth, kHeight, 16);
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(frame.GetPixelAddress(0, y));
    for (int x = 0; x < kWidth; ++x) {
      row[x] = static_cast<std::uint16_t>(x * 97 + y * 31);
    }
  }
}

void PresentThroughBlitter(benchmark::State& state, CBrightnessBlitter& blitter, Uint32 format)
{
  SWindowTexture target(format);
  if (target.texture == nullptr) {
    state.SkipWithError("no SDL texture");
    return;
  }
  CFrame source, backBuffer;
  FillSource(source);
  backBuffer.Create(kWidth, kHeight, 16);
  blitter.SetBrightnessLevel(64);
  for (auto _ : state) {
    backBuffer.DrawFrame(&source, 0, 0, &blitter);
    SDL_UpdateTexture(target.texture, nullptr, backBuffer.GetPixelData(), kWidth * 2);
    benchmark::ClobberMemory();
  }
}

void PresentThroughSdl(benchmark::State& state, Uint32 format)
{
  SWindowTexture target(format);
  if (target.texture == nullptr) {
    state.SkipWithError("no SDL texture");
    return;
  }
  CFrame source, backBuffer;
  FillSource(source);
  backBuffer.Create(kWidth, kHeight, 16);
  for (auto _ : state) {
    SDL_ConvertPixels(kWidth, kHeight, SDL_PIXELFORMAT_RGB565, source.GetPixelData(), kWidth * 2, format,
                      backBuffer.GetPixelData(), kWidth * 2);
    SDL_UpdateTexture(target.texture, nullptr, backBuffer.GetPixelData(), kWidth * 2);
    benchmark::ClobberMemory();
  }
}

void BM_Present_NeutralScreenBlitter555(benchmark::State& state)
{
  PresentThroughBlitter(state, NeutralScreenBlitter(), SDL_PIXELFORMAT_RGB555);
}
void BM_Present_SdlConvertPixels555(benchmark::State& state)
{
  PresentThroughSdl(state, SDL_PIXELFORMAT_RGB555);
}
void BM_Present_BrightenBlitter565(benchmark::State& state)
{
  PresentThroughBlitter(state, BrightenBlitter565(), SDL_PIXELFORMAT_RGB565);
}
void BM_Present_SdlConvertPixels565(benchmark::State& state)
{
  PresentThroughSdl(state, SDL_PIXELFORMAT_RGB565);
}

} // namespace

BENCHMARK(BM_Present_NeutralScreenBlitter555);
BENCHMARK(BM_Present_SdlConvertPixels555);
BENCHMARK(BM_Present_BrightenBlitter565);
BENCHMARK(BM_Present_SdlConvertPixels565);
