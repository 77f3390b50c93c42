// A menu button's cross-fade halfway through: the picture of the previous
// state at half alpha, then the current one at half alpha, both 200x40
// RGB565 pictures with transparent black, through the button's own drawing
// of its pictures, beside SDL_BlitSurface of the same pictures as RLE
// colour-keyed RGB565 surfaces with SDL_SetSurfaceAlphaMod.

#include "graphics/Frame.h"
#include "ui/JBitmapButton.h"
#include "ui/JMenuButton.h"
#include "ui/WindowResources.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

namespace
{
constexpr int kFadeScreenWidth = 640;
constexpr int kFadeScreenHeight = 480;
constexpr int kPictureWidth = 200;
constexpr int kPictureHeight = 40;
constexpr float kHalfFadeSeconds = 0.125f;

// A gradient with a transparent (black) rounded edge, as button pictures have.
std::uint16_t FadePicturePixel(int x, int y, int shift)
{
  const bool corner = (x < 3 || x >= kPictureWidth - 3) && (y < 3 || y >= kPictureHeight - 3);
  if (corner) {
    return 0;
  }
  const int red = (x * 31 / kPictureWidth + shift) & 31;
  const int green = (y * 63 / kPictureHeight) | 1;
  return static_cast<std::uint16_t>((red << 11) | (green << 5) | 9);
}

struct SFadeScene {
  SFadeScene()
  {
    CWindowResources::SetLoadedByFirstWindow(false);
    screen.Create(kFadeScreenWidth, kFadeScreenHeight, 16);
    screen.FillBytes(0x5A);
    sdlScreen = SDL_CreateRGBSurfaceWithFormat(0, kFadeScreenWidth, kFadeScreenHeight, 16, SDL_PIXELFORMAT_RGB565);
    std::memset(sdlScreen->pixels, 0x5A, static_cast<std::size_t>(sdlScreen->pitch) * kFadeScreenHeight);
    MakePicture(normal, sdlNormal, 0);
    MakePicture(pressed, sdlPressed, 11);
  }
  ~SFadeScene()
  {
    SDL_FreeSurface(sdlScreen);
    SDL_FreeSurface(sdlNormal);
    SDL_FreeSurface(sdlPressed);
  }
  SFadeScene(const SFadeScene&) = delete;
  SFadeScene& operator=(const SFadeScene&) = delete;

  static void MakePicture(CFrame& frame, SDL_Surface*& surface, int shift)
  {
    frame.Create(kPictureWidth, kPictureHeight, 16);
    surface = SDL_CreateRGBSurfaceWithFormat(0, kPictureWidth, kPictureHeight, 16, SDL_PIXELFORMAT_RGB565);
    for (int y = 0; y < kPictureHeight; ++y) {
      auto* ours = reinterpret_cast<std::uint16_t*>(frame.GetPixelAddress(0, y));
      auto* theirs = reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < kPictureWidth; ++x) {
        ours[x] = theirs[x] = FadePicturePixel(x, y, shift);
      }
    }
    frame.DeriveDrawingRuns();
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    SDL_SetColorKey(surface, SDL_TRUE, 0);
    SDL_SetSurfaceRLE(surface, 1);
    SDL_SetSurfaceAlphaMod(surface, 128);
  }

  CFrame screen;
  CFrame normal;
  CFrame pressed;
  SDL_Surface* sdlScreen = nullptr;
  SDL_Surface* sdlNormal = nullptr;
  SDL_Surface* sdlPressed = nullptr;
};

void OurMenuButtonCrossFade(benchmark::State& state)
{
  SFadeScene scene;
  CJMenuButton button(&scene.normal, &scene.pressed);
  button.SetFadeSpeed(4.0f);
  button.Update(1.0f);
  button.SetState(CJBitmapButton::StatePressed);
  button.Update(kHalfFadeSeconds);
  for (auto _ : state) {
    button.DrawImage(&scene.screen, &scene.pressed);
    benchmark::ClobberMemory();
  }
  // The fade stays halfway: drawing never advances it.
  if (button.GetCrossFade() != 0.5f) {
    state.SkipWithError("the cross-fade moved");
  }
}

void SdlAlphaModCrossFade(benchmark::State& state)
{
  SFadeScene scene;
  for (auto _ : state) {
    // Where the button draws them: its corner, at the screen's.
    SDL_Rect target{0, 0, 0, 0};
    SDL_BlitSurface(scene.sdlNormal, nullptr, scene.sdlScreen, &target);
    target = SDL_Rect{0, 0, 0, 0};
    SDL_BlitSurface(scene.sdlPressed, nullptr, scene.sdlScreen, &target);
    benchmark::ClobberMemory();
  }
}
} // namespace

BENCHMARK(OurMenuButtonCrossFade);
BENCHMARK(SdlAlphaModCrossFade);
