// The team selection's team display: six members, each a body and a head
// picture (RGB565, black transparent) made as the frame load steps make
// sprites (run-length encoded) and loaded from the sequence cache as the
// display loads them, drawn on their pads into a 640 x 480 frame the way
// the display draws them: at full alpha through the sequence's blitter
// beside SDL_BlitSurface of the same pixels as colour-keyed RGB565
// surfaces (goal: within 1.5x); and beaming, each picture skinned by the
// quellor warp effect and drawn at alpha 0.5, beside SDL_BlitSurface with
// SDL_SetSurfaceAlphaMod(128). The beam without its warp is measured too,
// which gives the warp's share of the beaming frame. The room's picture,
// the pad markers and the name are left out: SDL would draw them alike.
// Before each case both sides draw once onto equal screens: the counters
// give the pixels only one side covered (0: the same work) and how far the
// colours differ. The beam whose level moves with every draw is measured
// too: there no skin is lent twice.
// Measured before the skins were kept (one quiet core, medians of 3):
// standing 1.15x to 1.18x of SDL; beaming 6.4x of SDL's alpha blits, the
// warp 88 % to 90 % of it, half skinning each picture's runs, most of the
// rest drawing the copy from its stored runs. With the skins kept and their
// drawing form lent (core 6 shared with a loaded machine, load 41, medians
// of 5, processor time): standing 1.38x, beaming 0.82x of SDL (without the
// warp 0.62x), the beam with a new level every draw 5.9x.

#include "BenchFolder.h"

#include "kit/graphics/ScreenDepthScope.h"

#include "graphics/Blitter.h"
#include "graphics/Frame.h"
#include "graphics/PixelFormatConversion.h"
#include "graphics/RunLengthEncoder.h"
#include "graphics/Sequence.h"
#include "kernel/effects/SimpleWarpEffect.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kMembers = 6;
constexpr int kBodyWidth = 40;
constexpr int kBodyHeight = 80;
constexpr int kHeadWidth = 24;
constexpr int kHeadHeight = 24;
constexpr int kSkinSize = 32;
constexpr float kBeamAlpha = 0.5f;
constexpr float kBeamSeconds = 1.2f;

// A figure's picture: a shaded ellipse on transparent black, its shade
// told apart by the member.
std::uint16_t FigurePixel(int x, int y, int width, int height, int member)
{
  const int dx = 2 * x - width + 1;
  const int dy = 2 * y - height + 1;
  if (dx * dx * height * height + dy * dy * width * width > width * width * height * height) {
    return 0;
  }
  const int red = (8 + 3 * member + x * 16 / width) & 31;
  const int green = (y * 63 / height) | 1;
  return static_cast<std::uint16_t>((red << 11) | (green << 5) | (member * 5 + 3));
}

// The pixels of one picture, kept to fill the SDL surface alike.
struct SPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint16_t> pixels;
};

SPicture MakeFigure(int width, int height, int member)
{
  SPicture picture{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.pixels.push_back(FigurePixel(x, y, width, height, member));
    }
  }
  return picture;
}

// The picture as the frame load steps leave a sprite made from a 32-bit
// picture: run-length encoded, converted to 16 bits, with its drawing runs.
CFrame* SpriteOf(const SPicture& picture)
{
  auto* frame = new CFrame;
  frame->Create(picture.width, picture.height, 32);
  for (int y = 0; y < picture.height; ++y) {
    std::uint8_t* row = frame->GetPixelAddress(0, y);
    for (int x = 0; x < picture.width; ++x) {
      const std::uint16_t pixel = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
      std::uint8_t* bgra = row + 4 * x;
      bgra[0] = static_cast<std::uint8_t>((pixel & 31) << 3);
      bgra[1] = static_cast<std::uint8_t>(((pixel >> 5) & 63) << 2);
      bgra[2] = static_cast<std::uint8_t>((pixel >> 11) << 3);
      bgra[3] = pixel != 0 ? 255 : 0;
    }
  }
  SRunLengthOptions options;
  EncodeFrameRunLength(*frame, options);
  ConvertFrameTo16(*frame, false);
  frame->DeriveDrawingRuns();
  return frame;
}

// A warp skin: a plain 16-bit frame.
CFrame* PlainFrameOf(const SPicture& picture)
{
  auto* frame = new CFrame;
  frame->Create(picture.width, picture.height, 16);
  for (int y = 0; y < picture.height; ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(frame->GetPixelAddress(0, y));
    for (int x = 0; x < picture.width; ++x) {
      row[x] = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
    }
  }
  return frame;
}

SDL_Surface* SurfaceOf(const SPicture& picture)
{
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 16, SDL_PIXELFORMAT_RGB565);
  for (int y = 0; y < picture.height; ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < picture.width; ++x) {
      row[x] = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
    }
  }
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
  SDL_SetColorKey(surface, SDL_TRUE, 0);
  SDL_SetSurfaceRLE(surface, 1);
  return surface;
}

// The sequence of frames written to the cache as the sequence table's entry.
void WriteSequence(const char* name, const std::vector<SPicture>& pictures, float framesPerSecond,
                   CFrame* (*makeFrame)(const SPicture&))
{
  CSequence sequence;
  sequence.ResetProperties();
  for (const SPicture& picture : pictures) {
    sequence.AddFrame(makeFrame(picture));
  }
  sequence.SetFramesPerSecond(framesPerSecond);
  WriteCacheFile(&sequence, ("Cache/Sequences/" + std::string(name) + ".seq16").c_str());
}

// The quellor effect's skins: four noisy 32 x 32 textures.
std::vector<SPicture> MakeSkins()
{
  std::vector<SPicture> skins;
  std::uint32_t seed = 52;
  for (int i = 0; i < 4; ++i) {
    SPicture skin{kSkinSize, kSkinSize, {}};
    for (int p = 0; p < kSkinSize * kSkinSize; ++p) {
      seed = seed * 1664525u + 1013904223u;
      skin.pixels.push_back(static_cast<std::uint16_t>(seed >> 16) | 0x0821u);
    }
    skins.push_back(skin);
  }
  return skins;
}

// Six pads in two rows of three, as a quellor room spreads them.
SDL_Point PadPoint(int member)
{
  return SDL_Point{120 + (member % 3) * 140, 140 + (member / 3) * 150};
}

struct STeamScene {
  STeamScene()
  {
    std::vector<SPicture> bodies;
    std::vector<SPicture> heads;
    for (int member = 0; member < kMembers; ++member) {
      bodies.push_back(MakeFigure(kBodyWidth, kBodyHeight, member));
      heads.push_back(MakeFigure(kHeadWidth, kHeadHeight, member));
    }
    WriteSequence("Members/Body", bodies, 10.0f, SpriteOf);
    WriteSequence("Members/Head", heads, 10.0f, SpriteOf);
    WriteSequence("Quellor Effect", MakeSkins(), 0.0f, PlainFrameOf);
    const char* names[] = {"Members/Body", "Members/Head", "Quellor Effect"};
    GetSequenceTable().SetEntries(names, 3);
    body = GetSequenceTable().GetSequence(0);
    head = GetSequenceTable().GetSequence(1);
    warp.SetWarpEffect(2);
    // Halfway down the beam's fall: the skin mixed into the members.
    warp.SetIntensity(0.5f);

    screen.Create(kScreenWidth, kScreenHeight, 16);
    screen.FillBytes(0x3C);
    sdlScreen = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 16, SDL_PIXELFORMAT_RGB565);
    for (int member = 0; member < kMembers; ++member) {
      sdlBodies[static_cast<std::size_t>(member)] = SurfaceOf(bodies[static_cast<std::size_t>(member)]);
      sdlHeads[static_cast<std::size_t>(member)] = SurfaceOf(heads[static_cast<std::size_t>(member)]);
    }
  }
  ~STeamScene()
  {
    for (SDL_Surface* surface : sdlBodies) {
      SDL_FreeSurface(surface);
    }
    for (SDL_Surface* surface : sdlHeads) {
      SDL_FreeSurface(surface);
    }
    SDL_FreeSurface(sdlScreen);
    GetSequenceTable().SetEntries(nullptr, 0);
  }
  STeamScene(const STeamScene&) = delete;
  STeamScene& operator=(const STeamScene&) = delete;

  bool Loaded() const
  {
    return body != nullptr && head != nullptr && body->GetFrameCount() == kMembers &&
           head->GetFrameCount() == kMembers && GetSequenceTable().GetSequence(2) != nullptr;
  }

  // The member's picture of the sequence as the display draws it: skinned
  // and at the beam's alpha while beaming.
  void DrawPicture(CSequence* sequence, int member, int x, int y, bool beaming, bool skinned)
  {
    CFrame* image = sequence->GetFrame(static_cast<std::uint32_t>(member));
    CBlitter* blitter = sequence->GetBlitter();
    if (!beaming) {
      screen.DrawFrame(image, x, y, blitter);
      return;
    }
    if (skinned) {
      warp.SkinFrameAt(image, kBeamSeconds);
    }
    const float saved = blitter->GetAlpha();
    blitter->SetAlpha(kBeamAlpha);
    screen.DrawFrame(image, x, y, blitter);
    blitter->SetAlpha(saved);
    if (skinned) {
      warp.RestoreFrame(image);
    }
  }

  void DrawTeam(bool beaming, bool skinned)
  {
    for (int member = kMembers - 1; member >= 0; --member) {
      const SDL_Point pad = PadPoint(member);
      DrawPicture(body, member, pad.x, pad.y, beaming, skinned);
      DrawPicture(head, member, pad.x + (kBodyWidth - kHeadWidth) / 2, pad.y - kHeadHeight, beaming, skinned);
    }
  }

  void BlitTeamWithSdl(std::uint8_t alpha)
  {
    for (int member = kMembers - 1; member >= 0; --member) {
      const SDL_Point pad = PadPoint(member);
      const auto index = static_cast<std::size_t>(member);
      SDL_SetSurfaceAlphaMod(sdlBodies[index], alpha);
      SDL_SetSurfaceAlphaMod(sdlHeads[index], alpha);
      SDL_Rect target{pad.x, pad.y, 0, 0};
      SDL_BlitSurface(sdlBodies[index], nullptr, sdlScreen, &target);
      target = SDL_Rect{pad.x + (kBodyWidth - kHeadWidth) / 2, pad.y - kHeadHeight, 0, 0};
      SDL_BlitSurface(sdlHeads[index], nullptr, sdlScreen, &target);
    }
  }

  CBenchFolder folder;
  CScreenDepthScope depth{16};
  CSequence* body = nullptr;
  CSequence* head = nullptr;
  CSimpleWarpEffect warp;
  CFrame screen;
  SDL_Surface* sdlScreen = nullptr;
  std::array<SDL_Surface*, kMembers> sdlBodies{};
  std::array<SDL_Surface*, kMembers> sdlHeads{};
};

// Draws both sides once onto equal screens: the pixels one side drew and
// the other did not (the same work covers the same pixels), the pixels that
// differ, and the largest difference of one channel (5- or 6-bit units).
void CompareWithSdl(benchmark::State& state, STeamScene& scene, bool beaming, bool skinned)
{
  constexpr std::uint16_t kBackground = 0x3C3C;
  scene.screen.FillBytes(0x3C);
  std::memset(scene.sdlScreen->pixels, 0x3C, static_cast<std::size_t>(scene.sdlScreen->pitch) * kScreenHeight);
  scene.DrawTeam(beaming, skinned);
  scene.BlitTeamWithSdl(beaming ? 128 : 255);
  int coveredByOneSide = 0;
  int differing = 0;
  int largest = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    const auto* ours = reinterpret_cast<const std::uint16_t*>(scene.screen.GetPixelAddress(0, y));
    const auto* theirs = reinterpret_cast<const std::uint16_t*>(static_cast<std::uint8_t*>(scene.sdlScreen->pixels) +
                                                                y * scene.sdlScreen->pitch);
    for (int x = 0; x < kScreenWidth; ++x) {
      coveredByOneSide += (ours[x] != kBackground) != (theirs[x] != kBackground) ? 1 : 0;
      if (ours[x] == theirs[x]) {
        continue;
      }
      ++differing;
      for (const auto& [shift, mask] : {std::pair{11, 0x1F}, std::pair{5, 0x3F}, std::pair{0, 0x1F}}) {
        largest = std::max(largest, std::abs(((ours[x] >> shift) & mask) - ((theirs[x] >> shift) & mask)));
      }
    }
  }
  state.counters["coveredByOneSide"] = coveredByOneSide;
  state.counters["differingPixels"] = differing;
  state.counters["largestDifference"] = largest;
}

void DrawOurTeam(benchmark::State& state, bool beaming, bool skinned)
{
  STeamScene scene;
  if (!scene.Loaded()) {
    state.SkipWithError("the members' sequences did not load");
    return;
  }
  CompareWithSdl(state, scene, beaming, skinned);
  for (auto _ : state) {
    scene.DrawTeam(beaming, skinned);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kMembers);
}

// The beam as the screen draws it while the level falls: a new level for
// every drawing of the team, so no skin is ever lent twice.
void BM_TeamDisplayBeamingFalling(benchmark::State& state)
{
  STeamScene scene;
  if (!scene.Loaded()) {
    state.SkipWithError("the members' sequences did not load");
    return;
  }
  int step = 0;
  for (auto _ : state) {
    scene.warp.SetIntensity(static_cast<float>(1 + step) / 256.0f);
    step = (step + 1) % 254;
    scene.DrawTeam(true, true);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_TeamDisplayBeamingFalling);

void BlitSdlTeam(benchmark::State& state, std::uint8_t alpha)
{
  STeamScene scene;
  for (auto _ : state) {
    scene.BlitTeamWithSdl(alpha);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kMembers);
}

void BM_TeamDisplayStanding(benchmark::State& state)
{
  DrawOurTeam(state, false, false);
}
BENCHMARK(BM_TeamDisplayStanding);

void BM_SdlColorKeyTeam(benchmark::State& state)
{
  BlitSdlTeam(state, 255);
}
BENCHMARK(BM_SdlColorKeyTeam);

void BM_TeamDisplayBeaming(benchmark::State& state)
{
  DrawOurTeam(state, true, true);
}
BENCHMARK(BM_TeamDisplayBeaming);

void BM_TeamDisplayBeamingWithoutWarp(benchmark::State& state)
{
  DrawOurTeam(state, true, false);
}
BENCHMARK(BM_TeamDisplayBeamingWithoutWarp);

void BM_SdlAlphaModTeam(benchmark::State& state)
{
  BlitSdlTeam(state, 128);
}
BENCHMARK(BM_SdlAlphaModTeam);

} // namespace
