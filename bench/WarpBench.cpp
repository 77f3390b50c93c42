// Warp effects beside the plain work they add to: skinning a 64 x 96
// packed-run sprite with a 32 x 32 texture at level 0.5 and drawing it into
// a 640 x 480 RGB565 frame, beside drawing the same sprite unskinned; and one
// 128 x 128 water-warp frame ("Horizontal Then Vertical", 16 bits) beside a
// plain copy of its 128 rows. The skin is measured alone (a new skin for
// every draw) and through the effect's begin and end of a draw, both while
// the texture frame stays (the skin is lent again) and when it moves on with
// every draw. Beside the skin, pixman mixing a tiling of the same texture
// into the sprite's whole 64 x 96 box at the same level, then the same draw:
// the mix of a pixel costs more than its copy, so that the draw alone is a
// floor, not a goal. Beside the water warp, a plain loop reading each of its
// pixels through a table of source indices: the floor of any warp that moves
// every pixel by its own offset.

#include "core/FileHandle.h"
#include "core/GameApplication.h"
#include "core/PathResolver.h"
#include "graphics/BlitterRegistry.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/PersistentFrame.h"
#include "graphics/PixelFormatConversion.h"
#include "graphics/RunLengthEncoder.h"
#include "graphics/Sequence.h"
#include "kernel/effects/SimpleWarpEffect.h"
#include "kernel/effects/WarpScratchBuffer.h"
#include "kernel/effects/WarpSkinning.h"
#include "kernel/map/GroundTextureTable.h"
#include "world/WaterWarpEffectFrame.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr int kSpriteWidth = 64;
constexpr int kSpriteHeight = 96;

// A shaded oval with holes, as rendered sprites are: mostly literal runs.
void MakeSprite(CFrame& sprite)
{
  sprite.Create(kSpriteWidth, kSpriteHeight, 32);
  for (int y = 0; y < kSpriteHeight; ++y) {
    for (int x = 0; x < kSpriteWidth; ++x) {
      const float dx = (x - 31.5f) / 30.0f, dy = (y - 47.5f) / 46.0f;
      if (dx * dx + dy * dy >= 1.0f || (x / 8 + y / 12) % 5 == 0) {
        continue;
      }
      std::uint8_t* p = sprite.GetPixelAddress(x, y);
      const unsigned grain = (static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u) >> 27;
      p[0] = static_cast<std::uint8_t>(60 + 2 * x + grain);
      p[1] = static_cast<std::uint8_t>(40 + y + grain);
      p[2] = static_cast<std::uint8_t>(120 + x + y / 2);
      p[3] = 255;
    }
  }
  SRunLengthOptions options;
  EncodeFrameRunLength(sprite, options);
  ConvertFrameTo16(sprite, false);
  sprite.DeriveDrawingRuns();
}

struct SSpriteScene {
  CFrame screen;
  CFrame sprite;
  CFrame texture;

  SSpriteScene()
  {
    screen.Create(640, 480, 16);
    MakeSprite(sprite);
    texture.Create(32, 32, 16);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        *reinterpret_cast<std::uint16_t*>(texture.GetPixelAddress(x, y)) =
            static_cast<std::uint16_t>(x * 2113 + y * 67);
      }
    }
  }
};

SSpriteScene& SpriteScene()
{
  static SSpriteScene scene;
  return scene;
}

void DrawSprite(SSpriteScene& scene)
{
  scene.screen.DrawFrame(&scene.sprite, 288, 192, &TransparentMaskBlitter());
}

void BM_DrawPackedSprite(benchmark::State& state)
{
  SSpriteScene& scene = SpriteScene();
  for (auto _ : state) {
    DrawSprite(scene);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawPackedSprite);

// What a warp effect does around the blit: the main block copied into the
// scratch buffer and skinned, lent to the frame, drawn, given back.
void BM_SkinAndDrawPackedSprite(benchmark::State& state)
{
  SSpriteScene& scene = SpriteScene();
  SWarpTexture texture;
  texture.pixels = scene.texture.GetPixelData();
  texture.rowOffsets = scene.texture.GetRowOffsets();
  texture.columnMask = 31;
  texture.rowMask = 31;
  texture.texelCount = 32 * 32;
  const SRunStream main = scene.sprite.GetStream(EFrameStream::Main);
  for (auto _ : state) {
    std::uint8_t* scratch = AcquireScratchBuffer(main.size);
    SkinPackedRunsBlend(main, scratch, kSpriteWidth, kSpriteHeight, texture, 128);
    std::uint8_t* own = scene.sprite.ExchangeStreamBlock(EFrameStream::Main, scratch);
    DrawSprite(scene);
    scene.sprite.ExchangeStreamBlock(EFrameStream::Main, own);
    ReleaseScratchBuffer();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SkinAndDrawPackedSprite);

// A plain 64 x 96 RGB565 block, the sprite's box, mixed toward the texture
// tiled over it by pixman at level 128 (the texture over the block through a
// solid mask of alpha 128), then the sprite drawn unskinned. Pixman mixes
// every pixel of the box, ours only the sprite's stored ones, and the two
// mixes round differently: not like for like, the nearest library form.
void BM_PixmanMixThenDraw(benchmark::State& state)
{
  SSpriteScene& scene = SpriteScene();
  std::vector<std::uint16_t> pixels(static_cast<std::size_t>(kSpriteWidth * kSpriteHeight));
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = static_cast<std::uint16_t>(i * 2654435761u >> 16);
  }
  pixman_image_t* destination = pixman_image_create_bits(
      PIXMAN_r5g6b5, kSpriteWidth, kSpriteHeight, reinterpret_cast<std::uint32_t*>(pixels.data()), kSpriteWidth * 2);
  // The texture tiled over the box beforehand, so that pixman reads a plain
  // image of the box's size.
  std::vector<std::uint16_t> tiled(pixels.size());
  for (int y = 0; y < kSpriteHeight; ++y) {
    for (int x = 0; x < kSpriteWidth; ++x) {
      tiled[static_cast<std::size_t>(y * kSpriteWidth + x)] =
          *reinterpret_cast<const std::uint16_t*>(scene.texture.GetPixelAddress(x & 31, y & 31));
    }
  }
  pixman_image_t* texture = pixman_image_create_bits(PIXMAN_r5g6b5, kSpriteWidth, kSpriteHeight,
                                                     reinterpret_cast<std::uint32_t*>(tiled.data()), kSpriteWidth * 2);
  const pixman_color_t half = {0, 0, 0, 0x8080};
  pixman_image_t* level = pixman_image_create_solid_fill(&half);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, texture, level, destination, 0, 0, 0, 0, 0, 0, kSpriteWidth,
                             kSpriteHeight);
    DrawSprite(scene);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(level);
  pixman_image_unref(texture);
  pixman_image_unref(destination);
}
BENCHMARK(BM_PixmanMixThenDraw);

// The sequence table's "Ripple": four 32 x 32 textures at 30 frames per
// second, written as a cache file in a temporary folder made current.
class CBenchRipple
{
public:
  CBenchRipple() : m_application(1.0f / 90, 1.0f / 30, 1.0f / 6)
  {
    m_application.SetScreenBitDepth(16);
    m_previous = std::filesystem::current_path();
    m_folder = std::filesystem::temp_directory_path() / ("tavrel-warp-bench-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(m_folder);
    std::filesystem::current_path(m_folder);
    SetBaseFolder(".");
    ForgetResolvedPaths();
    CSequence ripple;
    ripple.ResetProperties();
    for (int n = 0; n < 4; ++n) {
      auto* texture = new CFrame();
      texture->Create(32, 32, 16);
      for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
          *reinterpret_cast<std::uint16_t*>(texture->GetPixelAddress(x, y)) =
              static_cast<std::uint16_t>(x * 2113 + y * 67 + n * 4099);
        }
      }
      ripple.AddFrame(texture);
    }
    ripple.SetFramesPerSecond(30.0f);
    WriteCacheFile(&ripple, "Cache/Sequences/Ripple.seq16");
    const char* names[] = {"Ripple"};
    GetSequenceTable().SetEntries(names, 1);
  }
  ~CBenchRipple()
  {
    GetSequenceTable().DeleteObjects();
    std::filesystem::current_path(m_previous);
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
  }

private:
  CGameApplication m_application;
  std::filesystem::path m_previous;
  std::filesystem::path m_folder;
};

// What a draw item with a warp effect does: the effect skins the frame at
// the draw's game time, the frame is drawn, the effect gives it back. The
// game time either stays (every strip and every frame drawn between two
// game steps) or moves to the next texture frame with every draw.
void SkinThroughEffect(benchmark::State& state, bool newTextureEachDraw)
{
  SSpriteScene& scene = SpriteScene();
  CBenchRipple ripple;
  CSimpleWarpEffect effect;
  effect.ResetProperties();
  effect.SetPropertyFromText("Warp Effect", "Ripple", nullptr);
  // The skin is made (at the animated level, 0.6) before timing.
  effect.SkinFrameAt(&scene.sprite, 0.0f);
  state.counters["skinned"] = effect.IsApplied() ? 1 : 0;
  effect.RestoreFrame(&scene.sprite);
  float time = 0.0f;
  for (auto _ : state) {
    if (newTextureEachDraw) {
      time += 1.0f / 30;
    }
    effect.SkinFrameAt(&scene.sprite, time);
    DrawSprite(scene);
    effect.RestoreFrame(&scene.sprite);
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(SkinThroughEffect, SameTextureFrame, false);
BENCHMARK_CAPTURE(SkinThroughEffect, NewTextureFrameEachDraw, true);

class CBenchGroundTextures : public CFrameTable
{
public:
  CBenchGroundTextures()
  {
    const char* names[] = {"Water"};
    SetEntries(names, 1);
    SetGroundTextureTableForTesting(this);
  }
  ~CBenchGroundTextures() override
  {
    SetGroundTextureTableForTesting(nullptr);
    DeleteObjects();
  }
  CPersistentObject* Load(const char*, const char*, CPersistentObject** entryObject) override
  {
    auto* frame = new CPersistentFrame();
    frame->Create(128, 128, 16);
    for (int i = 0; i < 128 * 128 * 2; ++i) {
      frame->GetPixelData()[i] = static_cast<std::uint8_t>(i * 37 + i / 256);
    }
    *entryObject = frame;
    return frame;
  }
};

void BM_WaterWarpFrame(benchmark::State& state)
{
  CGameApplication application(1.0f / 90, 1.0f / 30, 1.0f / 6);
  application.SetScreenBitDepth(16);
  CBenchGroundTextures textures;
  CWaterWarpEffectFrame warp;
  float time = 0.0f;
  for (auto _ : state) {
    time += 1.0f / 30;
    benchmark::DoNotOptimize(warp.GetFrameAt(time));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WaterWarpFrame);

void BM_CopyOf128Rows(benchmark::State& state)
{
  CFrame source;
  CFrame target;
  source.Create(128, 128, 16);
  target.Create(128, 128, 16);
  for (auto _ : state) {
    for (int y = 0; y < 128; ++y) {
      std::memcpy(target.GetPixelAddress(0, y), source.GetPixelAddress(0, y), 256);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyOf128Rows);

// Output pixel (i, j) read from the source at row i + V(k), column
// k = j + H(i), through a table of 128 x 128 source indices made once from
// two smooth waves of the water warp's size: one index load, one pixel load
// and one store per pixel.
void BM_GatherOf128Rows(benchmark::State& state)
{
  CFrame source;
  CFrame target;
  source.Create(128, 128, 16);
  target.Create(128, 128, 16);
  std::vector<std::uint32_t> index(128 * 128);
  for (int i = 0; i < 128; ++i) {
    const int h = static_cast<int>(std::lround(6.0 * std::sin(i * 0.098)));
    for (int j = 0; j < 128; ++j) {
      const int k = (j + h) & 127;
      const int v = static_cast<int>(std::lround(6.0 * std::sin(k * 0.147)));
      index[static_cast<std::size_t>(i * 128 + j)] = static_cast<std::uint32_t>(((i + v) & 127) * 128 + k);
    }
  }
  const auto* in = reinterpret_cast<const std::uint16_t*>(source.GetPixelData());
  auto* out = reinterpret_cast<std::uint16_t*>(target.GetPixelData());
  for (auto _ : state) {
    for (std::size_t p = 0; p < index.size(); ++p) {
      out[p] = in[index[p]];
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GatherOf128Rows);

} // namespace
