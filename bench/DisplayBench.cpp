// Presenting a 640 x 480 frame: drawn through the screen's blitter into the
// screen's back buffer and uploaded to the window's texture, beside
// SDL_ConvertPixels doing the same layout change plus the same upload: RGB565
// into RGB555 (the neutral screen blitter), or RGB565 copied as it is (the
// default copy blitter the screen draws with at neutral brightness). The
// brightening blitter is measured beside the same copy, to show what the
// effect adds. Then the whole full-screen present of the display, 640 x 480
// RGB565 scaled into 1024 x 768, beside SDL doing the same work.
// Runs under any SDL video driver (SDL_VIDEODRIVER=dummy works headless; its
// desktop is 1024 x 768 in XRGB8888).

#include <benchmark/benchmark.h>

#include <SDL.h>

#include "graphics/BrightnessBlitters.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "platform/PixelExpansion.h"
#include "platform/PlatformDisplay.h"
#include "platform/SdlWindow.h"
#include "platform/WindowMessage.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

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

// Both sides' back buffers after one pass must hold the same pixels.
bool BackBuffersAgree(CBlitter& blitter, Uint32 format)
{
  CFrame source, ours, theirs;
  FillSource(source);
  ours.Create(kWidth, kHeight, 16);
  theirs.Create(kWidth, kHeight, 16);
  ours.DrawFrame(&source, 0, 0, &blitter);
  SDL_ConvertPixels(kWidth, kHeight, SDL_PIXELFORMAT_RGB565, source.GetPixelData(), kWidth * 2, format,
                    theirs.GetPixelData(), kWidth * 2);
  return std::memcmp(ours.GetPixelData(), theirs.GetPixelData(), kWidth * kHeight * 2) == 0;
}

void PresentThroughBlitter(benchmark::State& state, CBlitter& blitter, Uint32 format, bool compare)
{
  SWindowTexture target(format);
  if (target.texture == nullptr) {
    state.SkipWithError("no SDL texture");
    return;
  }
  if (compare && !BackBuffersAgree(blitter, format)) {
    state.SkipWithError("the blitter and SDL_ConvertPixels give different pixels");
    return;
  }
  CFrame source, backBuffer;
  FillSource(source);
  backBuffer.Create(kWidth, kHeight, 16);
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
  PresentThroughBlitter(state, NeutralScreenBlitter(), SDL_PIXELFORMAT_RGB555, true);
}
void BM_Present_SdlConvertPixels555(benchmark::State& state)
{
  PresentThroughSdl(state, SDL_PIXELFORMAT_RGB555);
}
void BM_Present_CopyBlitter565(benchmark::State& state)
{
  PresentThroughBlitter(state, DefaultBlitter(), SDL_PIXELFORMAT_RGB565, true);
}
void BM_Present_BrightenBlitter565(benchmark::State& state)
{
  BrightenBlitter565().SetBrightnessLevel(64);
  PresentThroughBlitter(state, BrightenBlitter565(), SDL_PIXELFORMAT_RGB565, false);
}
void BM_Present_SdlConvertPixels565(benchmark::State& state)
{
  PresentThroughSdl(state, SDL_PIXELFORMAT_RGB565);
}

// --- The full-screen present: 640 x 480 RGB565 into the 1024 x 768 desktop.

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

void FillBackBuffer(std::uint8_t* pixels, int pitch)
{
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(pixels + y * pitch);
    for (int x = 0; x < kWidth; ++x) {
      row[x] = static_cast<std::uint16_t>(x * 97 + y * 31);
    }
  }
}

// The display's full-screen present through its own widening of the pixels.
struct SOurScreen {
  CSdlWindow window;
  std::unique_ptr<CPlatformDisplay> display;
  bool ready = false;

  SOurScreen()
  {
    if (!window.Create("bench"))
      return;
    display = CreatePlatformDisplay("sdl", &window);
    if (!display || !display->Open(SDisplayMode{kWidth, kHeight, 16, 0x7E0}, true, 1))
      return;
    // The switch to full screen reaches the renderer as window events.
    SWindowMessage message;
    while (window.PeekMessage(message)) {
    }
    int pitch = 0;
    FillBackBuffer(display->Lock(pitch), pitch);
    display->Unlock();
    ready = true;
  }
  ~SOurScreen()
  {
    display.reset();
    window.Destroy();
  }
};

// SDL's own ways: an RGB565 texture that SDL converts and scales at each
// present (what the display did before), or SDL_ConvertPixels into a texture
// of the window's format that SDL then only scales (the same work as ours).
struct SSdlScreen {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::vector<std::uint16_t> backBuffer;
  std::vector<Uint32> widened;
  Uint32 textureFormat = SDL_PIXELFORMAT_UNKNOWN;

  explicit SSdlScreen(bool convertFirst)
  {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_FULLSCREEN_DESKTOP);
    renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (renderer == nullptr)
      return;
    SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
    textureFormat = convertFirst ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_RGB565};
    texture = SDL_CreateTexture(renderer, textureFormat, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    backBuffer.resize(static_cast<size_t>(kWidth) * kHeight);
    FillBackBuffer(reinterpret_cast<std::uint8_t*>(backBuffer.data()), kWidth * 2);
    widened.resize(backBuffer.size());
  }
  ~SSdlScreen()
  {
    if (texture != nullptr)
      SDL_DestroyTexture(texture);
    if (renderer != nullptr)
      SDL_DestroyRenderer(renderer);
    if (window != nullptr)
      SDL_DestroyWindow(window);
  }
  void Present()
  {
    if (textureFormat == SDL_PIXELFORMAT_RGB565) {
      SDL_UpdateTexture(texture, nullptr, backBuffer.data(), kWidth * 2);
    } else {
      SDL_ConvertPixels(kWidth, kHeight, SDL_PIXELFORMAT_RGB565, backBuffer.data(), kWidth * 2, textureFormat,
                        widened.data(), kWidth * 4);
      SDL_UpdateTexture(texture, nullptr, widened.data(), kWidth * 4);
    }
    // The 4:3 frame fills the 4:3 screen: like ours, no clearing first.
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
};

// The two sides scale the same way (SDL's RenderCopy of a texture in the
// window's format); what differs is how the texture is filled. Before either is
// timed, our widening must give the texture SDL_ConvertPixels gives.
bool WideningAgrees(benchmark::State& state)
{
  std::vector<std::uint16_t> source(static_cast<size_t>(kWidth) * kHeight);
  FillBackBuffer(reinterpret_cast<std::uint8_t*>(source.data()), kWidth * 2);
  std::vector<Uint32> ours(source.size());
  std::vector<Uint32> theirs(source.size());
  ExpandRgb565ToXrgb8888(source.data(), ours.data(), static_cast<int>(source.size()));
  SDL_ConvertPixels(kWidth, kHeight, SDL_PIXELFORMAT_RGB565, source.data(), kWidth * 2, SDL_PIXELFORMAT_ARGB8888,
                    theirs.data(), kWidth * 4);
  // SDL widens by shifting, ours repeats each channel's top bits into the
  // low ones (so that full intensity stays full): the bits the 16-bit pixel
  // holds must agree.
  const Uint32 kept = 0xFFF8FCF8u;
  size_t widenedDifferently = 0;
  for (size_t i = 0; i < ours.size(); ++i) {
    if ((ours[i] & kept) != (theirs[i] & kept)) {
      state.SkipWithError("our widening and SDL_ConvertPixels give different pixels");
      return false;
    }
    widenedDifferently += ours[i] != theirs[i] ? 1 : 0;
  }
  state.counters["low_bits_differ"] = static_cast<double>(widenedDifferently);
  return true;
}

void BM_FullScreenPresent_Ours(benchmark::State& state)
{
  if (!WideningAgrees(state))
    return;
  SOurScreen screen;
  if (!screen.ready) {
    state.SkipWithError("no full-screen display");
    return;
  }
  for (auto _ : state)
    screen.display->Present(kScreenWidth, kScreenHeight);
}

void SdlFullScreenPresent(benchmark::State& state, bool convertFirst)
{
  if (!WideningAgrees(state))
    return;
  SSdlScreen screen(convertFirst);
  if (screen.texture == nullptr) {
    state.SkipWithError("no SDL texture");
    return;
  }
  for (auto _ : state)
    screen.Present();
}

void BM_FullScreenPresent_SdlConvertPixels(benchmark::State& state)
{
  SdlFullScreenPresent(state, true);
}
void BM_FullScreenPresent_SdlRgb565Texture(benchmark::State& state)
{
  SdlFullScreenPresent(state, false);
}

} // namespace

BENCHMARK(BM_Present_NeutralScreenBlitter555);
BENCHMARK(BM_Present_SdlConvertPixels555);
BENCHMARK(BM_Present_CopyBlitter565);
BENCHMARK(BM_Present_BrightenBlitter565);
BENCHMARK(BM_Present_SdlConvertPixels565);
BENCHMARK(BM_FullScreenPresent_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullScreenPresent_SdlConvertPixels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullScreenPresent_SdlRgb565Texture)->Unit(benchmark::kMicrosecond);
