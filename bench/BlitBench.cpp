// Sprite blits and plain copies of the renderer beside SDL doing the same
// work: a 64x96 packed-run sprite with transparent areas into a 640x480
// RGB565 frame beside SDL_BlitSurface of an RLE colour-keyed RGB565 surface of
// the same pixels, at alpha 1.0, and at 0.5 and 0.4 with the surface's alpha
// modulation and blending (SDL special-cases 128); clipped and unclipped.
// Each pair's outputs are compared once before timing (counters on the SDL
// side: pixels that differ and the largest channel difference, in 565 units).
// The flat sprite is also drawn from its stored runs alone, and its counters
// give the memory of both forms. Plain copies beside memcpy of the same rows.

#include "graphics/BlitterRegistry.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/PixelFormatConversion.h"
#include "graphics/RunLengthEncoder.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace
{

constexpr int kSpriteWidth = 64;
constexpr int kSpriteHeight = 96;
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// Where the sprite goes: wholly inside, or cut by the left and bottom edges.
struct SPlace {
  int x;
  int y;
};
constexpr SPlace kUnclipped{288, 192};
constexpr SPlace kClipped{-20, 430};

// The sprite's 32-bit pixels (blue, green, red, alpha): an opaque blob with
// transparent holes and border. Shaded art has a gradient with grain, as
// rendered sprites do (mostly literal runs); flat art has stripes of flat
// colour four pixels wide (many short repeat runs).
std::vector<std::uint8_t> SpritePixels(bool flat)
{
  std::vector<std::uint8_t> pixels(kSpriteWidth * kSpriteHeight * 4, 0);
  for (int y = 0; y < kSpriteHeight; ++y) {
    for (int x = 0; x < kSpriteWidth; ++x) {
      const float dx = (x - 31.5f) / 30.0f, dy = (y - 47.5f) / 46.0f;
      const bool inside = dx * dx + dy * dy < 1.0f && !((x / 8 + y / 12) % 5 == 0);
      if (!inside) {
        continue;
      }
      std::uint8_t* p = &pixels[(y * kSpriteWidth + x) * 4];
      if (flat) {
        const int band = (x / 4 + y / 6) % 3;
        p[0] = static_cast<std::uint8_t>(band == 0 ? 200 : 40 + x);
        p[1] = static_cast<std::uint8_t>(band == 1 ? 180 : 60 + y);
        p[2] = static_cast<std::uint8_t>(band == 2 ? 220 : 30);
      } else {
        const unsigned grain = (static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u) >> 27;
        p[0] = static_cast<std::uint8_t>(60 + 2 * x + grain);
        p[1] = static_cast<std::uint8_t>(40 + y + grain);
        p[2] = static_cast<std::uint8_t>(120 + x + y / 2);
      }
      p[3] = 255;
    }
  }
  return pixels;
}

struct SScene {
  CFrame screen;
  CFrame sprite;
  CFrame storedSprite;
  CFrame plainSprite;
  SDL_Surface* sdlScreen = nullptr;
  SDL_Surface* sdlColourKeyed = nullptr;
  SDL_Surface* sdlPlain = nullptr;

  explicit SScene(bool flat)
  {
    const std::vector<std::uint8_t> pixels = SpritePixels(flat);
    for (CFrame* frame : {&sprite, &storedSprite}) {
      frame->Create(kSpriteWidth, kSpriteHeight, 32);
      std::memcpy(frame->GetPixelData(), pixels.data(), pixels.size());
      SRunLengthOptions options;
      EncodeFrameRunLength(*frame, options);
      ConvertFrameTo16(*frame, false);
    }
    // As frame loading does.
    sprite.DeriveDrawingRuns();
    screen.Create(kScreenWidth, kScreenHeight, 16);
    screen.FillBytes(0x5A);
    plainSprite.Create(kSpriteWidth, kSpriteHeight, 16);
    plainSprite.FillBytes(0x77);

    sdlScreen = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 16, SDL_PIXELFORMAT_RGB565);
    std::memset(sdlScreen->pixels, 0x5A, static_cast<std::size_t>(sdlScreen->pitch) * kScreenHeight);
    // RGB565 with colour key 0 and RLE acceleration, converted from ARGB8888.
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, kSpriteWidth, kSpriteHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kSpriteHeight; ++y) {
      std::memcpy(static_cast<std::uint8_t*>(argb->pixels) + y * argb->pitch, &pixels[y * kSpriteWidth * 4],
                  kSpriteWidth * 4);
    }
    sdlColourKeyed = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_RGB565, 0);
    SDL_FreeSurface(argb);
    for (int y = 0; y < kSpriteHeight; ++y) {
      auto* row = reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(sdlColourKeyed->pixels) +
                                                   y * sdlColourKeyed->pitch);
      for (int x = 0; x < kSpriteWidth; ++x) {
        if (pixels[(y * kSpriteWidth + x) * 4 + 3] == 0) {
          row[x] = 0;
        } else if (row[x] == 0) {
          row[x] = 1;
        }
      }
    }
    SDL_SetSurfaceBlendMode(sdlColourKeyed, SDL_BLENDMODE_NONE);
    SDL_SetColorKey(sdlColourKeyed, SDL_TRUE, 0);
    SDL_SetSurfaceRLE(sdlColourKeyed, 1);
    sdlPlain = SDL_CreateRGBSurfaceWithFormat(0, kSpriteWidth, kSpriteHeight, 16, SDL_PIXELFORMAT_RGB565);
  }
  ~SScene()
  {
    SDL_FreeSurface(sdlScreen);
    SDL_FreeSurface(sdlColourKeyed);
    SDL_FreeSurface(sdlPlain);
  }
};

SScene& Scene(bool flat = false)
{
  static SScene shaded(false);
  static SScene flatScene(true);
  return flat ? flatScene : shaded;
}

void DrawOurs(SScene& scene, CFrame& sprite, SPlace place, float alpha)
{
  CBlitter& blitter = TransparentMaskBlitter();
  blitter.SetAlpha(alpha);
  scene.screen.DrawFrame(&sprite, place.x, place.y, &blitter);
  blitter.SetAlpha(1.0f);
}

// The colour-keyed surface at an alpha: blending through the alpha
// modulation below 1.0, a plain keyed copy at 1.0.
SDL_Surface* SdlSource(SScene& scene, float alpha)
{
  SDL_Surface* source = scene.sdlColourKeyed;
  SDL_SetSurfaceBlendMode(source, alpha == 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceAlphaMod(source, static_cast<Uint8>(std::lround(alpha * 255.0f)));
  return source;
}

void DrawSdl(SScene& scene, SDL_Surface* source, SPlace place)
{
  SDL_Rect target{place.x, place.y, kSpriteWidth, kSpriteHeight};
  SDL_BlitSurface(source, nullptr, scene.sdlScreen, &target);
}

void ResetScreens(SScene& scene)
{
  scene.screen.FillBytes(0x5A);
  std::memset(scene.sdlScreen->pixels, 0x5A, static_cast<std::size_t>(scene.sdlScreen->pitch) * kScreenHeight);
}

// Draws both sides once onto equal screens; the pixels that differ and the
// largest difference of one channel (in 5- or 6-bit units).
void CompareOutputs(benchmark::State& state, SScene& scene, SPlace place, float alpha)
{
  ResetScreens(scene);
  DrawOurs(scene, scene.sprite, place, alpha);
  DrawSdl(scene, SdlSource(scene, alpha), place);
  int differing = 0;
  int largest = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    const auto* ours = reinterpret_cast<const std::uint16_t*>(scene.screen.GetPixelAddress(0, y));
    const auto* theirs = reinterpret_cast<const std::uint16_t*>(static_cast<std::uint8_t*>(scene.sdlScreen->pixels) +
                                                                y * scene.sdlScreen->pitch);
    for (int x = 0; x < kScreenWidth; ++x) {
      if (ours[x] == theirs[x]) {
        continue;
      }
      ++differing;
      for (const auto& [shift, mask] : {std::pair{11, 0x1F}, std::pair{5, 0x3F}, std::pair{0, 0x1F}}) {
        largest = std::max(largest, std::abs(((ours[x] >> shift) & mask) - ((theirs[x] >> shift) & mask)));
      }
    }
  }
  state.counters["differingPixels"] = differing;
  state.counters["largestDifference"] = largest;
  ResetScreens(scene);
}

void OurSprite(benchmark::State& state, SPlace place, float alpha, bool flat)
{
  SScene& scene = Scene(flat);
  for (auto _ : state) {
    DrawOurs(scene, scene.sprite, place, alpha);
    benchmark::ClobberMemory();
  }
}

// The flat sprite drawn from the runs its frame file keeps, with the memory
// of the stored main stream and of the drawing form.
void OurStoredSprite(benchmark::State& state, SPlace place)
{
  SScene& scene = Scene(true);
  for (auto _ : state) {
    DrawOurs(scene, scene.storedSprite, place, 1.0f);
    benchmark::ClobberMemory();
  }
  state.counters["storedBytes"] = static_cast<double>(scene.storedSprite.GetMemoryUsage());
  state.counters["withDrawingFormBytes"] = static_cast<double>(scene.sprite.GetMemoryUsage());
}

void SdlSprite(benchmark::State& state, SPlace place, float alpha, bool flat)
{
  SScene& scene = Scene(flat);
  CompareOutputs(state, scene, place, alpha);
  SDL_Surface* source = SdlSource(scene, alpha);
  for (auto _ : state) {
    DrawSdl(scene, source, place);
    benchmark::ClobberMemory();
  }
}

void OurPlainCopy(benchmark::State& state)
{
  SScene& scene = Scene();
  for (auto _ : state) {
    scene.screen.DrawFrame(&scene.plainSprite, kUnclipped.x, kUnclipped.y, &DefaultBlitter());
    benchmark::ClobberMemory();
  }
}

void MemcpyRows(benchmark::State& state)
{
  SScene& scene = Scene();
  for (auto _ : state) {
    for (int y = 0; y < kSpriteHeight; ++y) {
      std::memcpy(scene.screen.GetPixelAddress(kUnclipped.x, kUnclipped.y + y), scene.plainSprite.GetPixelAddress(0, y),
                  kSpriteWidth * 2);
    }
    benchmark::ClobberMemory();
  }
}

void OurScreenCopy(benchmark::State& state)
{
  SScene& scene = Scene();
  static CFrame back;
  back.Create(kScreenWidth, kScreenHeight, 16);
  for (auto _ : state) {
    scene.screen.DrawFrame(&back, 0, 0, &DefaultBlitter());
    benchmark::ClobberMemory();
  }
}

void MemcpyScreen(benchmark::State& state)
{
  SScene& scene = Scene();
  static std::vector<std::uint8_t> back(kScreenWidth * kScreenHeight * 2);
  for (auto _ : state) {
    for (int y = 0; y < kScreenHeight; ++y) {
      std::memcpy(scene.screen.GetPixelAddress(0, y), &back[y * kScreenWidth * 2], kScreenWidth * 2);
    }
    benchmark::ClobberMemory();
  }
}

BENCHMARK_CAPTURE(OurSprite, ShadedAlpha100Unclipped, kUnclipped, 1.0f, false);
BENCHMARK_CAPTURE(SdlSprite, ShadedAlpha100Unclipped, kUnclipped, 1.0f, false);
BENCHMARK_CAPTURE(OurSprite, ShadedAlpha100Clipped, kClipped, 1.0f, false);
BENCHMARK_CAPTURE(SdlSprite, ShadedAlpha100Clipped, kClipped, 1.0f, false);
BENCHMARK_CAPTURE(OurSprite, ShadedAlpha50Unclipped, kUnclipped, 0.5f, false);
BENCHMARK_CAPTURE(SdlSprite, ShadedAlpha50Unclipped, kUnclipped, 0.5f, false);
BENCHMARK_CAPTURE(OurSprite, ShadedAlpha50Clipped, kClipped, 0.5f, false);
BENCHMARK_CAPTURE(SdlSprite, ShadedAlpha50Clipped, kClipped, 0.5f, false);
BENCHMARK_CAPTURE(OurSprite, ShadedAlpha40Unclipped, kUnclipped, 0.4f, false);
BENCHMARK_CAPTURE(SdlSprite, ShadedAlpha40Unclipped, kUnclipped, 0.4f, false);
BENCHMARK_CAPTURE(OurSprite, ShadedAlpha40Clipped, kClipped, 0.4f, false);
BENCHMARK_CAPTURE(SdlSprite, ShadedAlpha40Clipped, kClipped, 0.4f, false);
BENCHMARK_CAPTURE(OurSprite, FlatAlpha100Unclipped, kUnclipped, 1.0f, true);
BENCHMARK_CAPTURE(SdlSprite, FlatAlpha100Unclipped, kUnclipped, 1.0f, true);
BENCHMARK_CAPTURE(OurStoredSprite, FlatAlpha100Unclipped, kUnclipped);
BENCHMARK_CAPTURE(OurSprite, FlatAlpha100Clipped, kClipped, 1.0f, true);
BENCHMARK_CAPTURE(SdlSprite, FlatAlpha100Clipped, kClipped, 1.0f, true);
BENCHMARK_CAPTURE(OurStoredSprite, FlatAlpha100Clipped, kClipped);
BENCHMARK_CAPTURE(OurSprite, FlatAlpha50Unclipped, kUnclipped, 0.5f, true);
BENCHMARK_CAPTURE(SdlSprite, FlatAlpha50Unclipped, kUnclipped, 0.5f, true);
BENCHMARK_CAPTURE(OurSprite, FlatAlpha50Clipped, kClipped, 0.5f, true);
BENCHMARK_CAPTURE(SdlSprite, FlatAlpha50Clipped, kClipped, 0.5f, true);
BENCHMARK_CAPTURE(OurSprite, FlatAlpha40Unclipped, kUnclipped, 0.4f, true);
BENCHMARK_CAPTURE(SdlSprite, FlatAlpha40Unclipped, kUnclipped, 0.4f, true);
BENCHMARK_CAPTURE(OurSprite, FlatAlpha40Clipped, kClipped, 0.4f, true);
BENCHMARK_CAPTURE(SdlSprite, FlatAlpha40Clipped, kClipped, 0.4f, true);
BENCHMARK(OurPlainCopy);
BENCHMARK(MemcpyRows);
BENCHMARK(OurScreenCopy);
BENCHMARK(MemcpyScreen);

} // namespace
