// The fractal terrain and its tile heap: tiles generated per second; the
// 16-bit texture mix of one tile beside pixman compositing the same two
// RGB565 images through an a8 mask of the same per-pixel levels; heap churn
// with 16-bit tile-sized blocks beside malloc/free under a std::list LRU of
// the same capacity; a 640 x 480 view drawn from cached tiles beside
// SDL_BlitSurface of the same RGB565 tiles.

#include "BenchTextureTable.h"

#include "core/ClassInfo.h"
#include "core/GameApplication.h"
#include "graphics/FrameTable.h"
#include "graphics/PersistentFrame.h"
#include "graphics/ScreenDepth.h"
#include "kernel/map/BlockHandle.h"
#include "kernel/map/CompactingBlockHeap.h"
#include "kernel/map/GroundTextureTable.h"
#include "kernel/map/PlasmaTileMap.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

namespace
{

constexpr std::uint32_t kTileBytes16 = 65 * 65 * 2;

// A 16-bit screen, a terrain of 16 x 16 tiles over three textures with
// random corners.
struct STerrainScene {
  CGameApplication application{1.0f / 90, 1.0f / 30, 1.0f / 6};
  CBenchTextureTable table;
  CPlasmaTileMap terrain;

  STerrainScene()
  {
    application.SetScreenBitDepth(16);
    terrain.SetPixelSize(17 * 64, 17 * 64);
    terrain.GetTextures().Resize(3);
    for (int i = 0; i < 3; ++i) {
      terrain.GetTextures().CopyEntry(i, table, i);
    }
    std::mt19937 random(5);
    for (int y = 0; y < terrain.GetCornersDown(); ++y) {
      for (int x = 0; x < terrain.GetCornersAcross(); ++x) {
        terrain.SetElevation(x, y, static_cast<int>(random() % 256));
        terrain.GetSeedFrame().PutPixel8(x, y, static_cast<std::uint8_t>(random()));
      }
    }
    terrain.SetBlending(1.0f); // every elevation blends: the mix's slowest case
    terrain.Blend(0);
  }
};

void BM_TileGeneration16(benchmark::State& state)
{
  STerrainScene scene;
  CFrame tile;
  tile.Create(65, 65, 16);
  int index = 0;
  for (auto _ : state) {
    scene.terrain.BuildTileImage(index % 16, (index / 16) % 16, &tile);
    benchmark::DoNotOptimize(tile.GetPixelData());
    ++index;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = tiles");
}
BENCHMARK(BM_TileGeneration16);

// One elevation ramp over the tile: every pixel blends, at levels across the range.
struct SMixScene : STerrainScene {
  std::vector<std::uint8_t> elevations = std::vector<std::uint8_t>(65 * 65);
  CFrame tile;

  SMixScene()
  {
    for (int y = 0; y < 65; ++y) {
      for (int x = 0; x < 65; ++x) {
        elevations[static_cast<std::size_t>(y * 65 + x)] = static_cast<std::uint8_t>(1 + (x + y) % 84);
      }
    }
    tile.Create(65, 65, 16);
  }
};

void BM_Mix16OneTile(benchmark::State& state)
{
  SMixScene scene;
  const SPlasmaImage image{scene.elevations.data(), 65, 65, 65};
  for (auto _ : state) {
    scene.terrain.MixTextures(&scene.tile, image, 192, 320, 64, 64);
    benchmark::DoNotOptimize(scene.tile.GetPixelData());
  }
  state.SetItemsProcessed(state.iterations() * 64 * 64);
}
BENCHMARK(BM_Mix16OneTile);

void BM_Mix16PixmanReference(benchmark::State& state)
{
  std::mt19937 random(9);
  std::vector<std::uint16_t> a(64 * 64), b(64 * 64);
  std::vector<std::uint8_t> levels(64 * 64);
  for (int i = 0; i < 64 * 64; ++i) {
    a[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(random());
    b[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(random());
    levels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(((1 + i % 84) * 3) & 255);
  }
  pixman_image_t* destination =
      pixman_image_create_bits(PIXMAN_r5g6b5, 64, 64, reinterpret_cast<std::uint32_t*>(a.data()), 128);
  pixman_image_t* source =
      pixman_image_create_bits(PIXMAN_r5g6b5, 64, 64, reinterpret_cast<std::uint32_t*>(b.data()), 128);
  pixman_image_t* mask =
      pixman_image_create_bits(PIXMAN_a8, 64, 64, reinterpret_cast<std::uint32_t*>(levels.data()), 64);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, source, mask, destination, 0, 0, 0, 0, 0, 0, 64, 64);
    benchmark::DoNotOptimize(a.data());
  }
  pixman_image_unref(destination);
  pixman_image_unref(source);
  pixman_image_unref(mask);
  state.SetItemsProcessed(state.iterations() * 64 * 64);
}
BENCHMARK(BM_Mix16PixmanReference);

// The same access pattern for both: 1,000 tiles touched in a random order,
// nearly twice what the capacity holds, so that close to half the touches
// allocate and evict.
std::vector<int> TileWalk()
{
  std::mt19937 random(12);
  std::vector<int> walk(1 << 16);
  for (int& tile : walk) {
    tile = static_cast<int>(random() % 1000);
  }
  return walk;
}

void BM_HeapChurn8450(benchmark::State& state)
{
  CCompactingBlockHeap heap(CPlasmaTileMap::kTileHeapSize);
  const auto handles = std::make_unique<CBlockHandle[]>(1000);
  const std::vector<int> walk = TileWalk();
  std::size_t step = 0;
  double misses = 0;
  for (auto _ : state) {
    CBlockHandle& handle = handles[static_cast<std::size_t>(walk[step++ & 0xFFFF])];
    if (handle.IsEmpty()) {
      handle.Allocate(kTileBytes16, heap, CCompactingBlockHeap::kPurgeableFlag);
      ++misses;
    }
    std::uint8_t* data = handle.Lock();
    benchmark::DoNotOptimize(data[0] = 1);
    handle.Unlock();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["miss_ratio"] = misses / static_cast<double>(state.iterations());
  state.counters["compactions"] = heap.GetCompactionCount();
}
BENCHMARK(BM_HeapChurn8450);

void BM_HeapChurnMallocLruReference(benchmark::State& state)
{
  const std::size_t capacity = CPlasmaTileMap::kTileHeapSize / (kTileBytes16 + CCompactingBlockHeap::kHeaderSize);
  std::list<std::pair<int, void*>> recency;
  std::unordered_map<int, std::list<std::pair<int, void*>>::iterator> held;
  const std::vector<int> walk = TileWalk();
  std::size_t step = 0;
  double misses = 0;
  for (auto _ : state) {
    const int tile = walk[step++ & 0xFFFF];
    auto found = held.find(tile);
    if (found != held.end()) {
      recency.splice(recency.begin(), recency, found->second);
    } else {
      if (recency.size() == capacity) {
        std::free(recency.back().second);
        held.erase(recency.back().first);
        recency.pop_back();
      }
      recency.emplace_front(tile, std::malloc(kTileBytes16));
      ++misses;
      held[tile] = recency.begin();
    }
    auto* data = static_cast<std::uint8_t*>(recency.front().second);
    benchmark::DoNotOptimize(data[0] = 1);
  }
  for (auto& entry : recency) {
    std::free(entry.second);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["miss_ratio"] = misses / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeapChurnMallocLruReference);

// A 640 x 480 view of the terrain: 10 x 8 tiles, every one cached in plane 2
// after a first draw, so each draw is the cache lookups and the tile blits;
// beside SDL_BlitSurface of the same tiles, the pictures compared first.
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;
constexpr int kViewTilesAcross = 10;
constexpr int kViewTilesDown = 8;

// The same 65 x 65 RGB565 tile images as SDL surfaces, their 64 x 64 shown
// parts blitted onto a 640 x 480 RGB565 surface.
class CSdlTileView
{
public:
  explicit CSdlTileView(STerrainScene& scene)
  {
    CFrame tile;
    tile.Create(65, 65, 16);
    for (int y = 0; y < kViewTilesDown; ++y) {
      for (int x = 0; x < kViewTilesAcross; ++x) {
        scene.terrain.BuildTileImage(x, y, &tile);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 65, 65, 16, SDL_PIXELFORMAT_RGB565);
        for (int row = 0; row < 65; ++row) {
          std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + row * surface->pitch, tile.GetPixelAddress(0, row),
                      65 * 2);
        }
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        m_tiles.push_back(surface);
      }
    }
    m_screen = SDL_CreateRGBSurfaceWithFormat(0, kViewWidth, kViewHeight, 16, SDL_PIXELFORMAT_RGB565);
  }
  ~CSdlTileView()
  {
    for (SDL_Surface* surface : m_tiles) {
      SDL_FreeSurface(surface);
    }
    SDL_FreeSurface(m_screen);
  }
  CSdlTileView(const CSdlTileView&) = delete;
  CSdlTileView& operator=(const CSdlTileView&) = delete;

  void Draw()
  {
    for (int y = 0; y < kViewTilesDown; ++y) {
      for (int x = 0; x < kViewTilesAcross; ++x) {
        SDL_Rect source{0, 0, 64, 64};
        SDL_Rect dest{x * 64, y * 64, 64, 64};
        SDL_BlitSurface(m_tiles[static_cast<std::size_t>(y * kViewTilesAcross + x)], &source, m_screen, &dest);
      }
    }
  }
  const void* GetPixels() const { return m_screen->pixels; }

  // Whether the view holds the picture this one draws, row by row.
  bool SamePicture(const CFrame& view)
  {
    Draw();
    for (int row = 0; row < kViewHeight; ++row) {
      if (std::memcmp(static_cast<const std::uint8_t*>(m_screen->pixels) + row * m_screen->pitch,
                      view.GetPixelAddress(0, row), kViewWidth * 2) != 0) {
        return false;
      }
    }
    return true;
  }

private:
  std::vector<SDL_Surface*> m_tiles;
  SDL_Surface* m_screen = nullptr;
};

// Both sides of the pair draw the same picture, checked before timing.
bool ViewsAgree(STerrainScene& scene)
{
  CFrame view;
  view.Create(kViewWidth, kViewHeight, 16);
  scene.terrain.Draw(view, nullptr);
  scene.terrain.Draw(view, nullptr);
  CSdlTileView sdl(scene);
  return sdl.SamePicture(view);
}

void BM_CachedView640x480(benchmark::State& state)
{
  STerrainScene scene;
  if (!ViewsAgree(scene)) {
    state.SkipWithError("the cached view and SDL's blits drew different pictures");
    return;
  }
  CFrame view;
  view.Create(kViewWidth, kViewHeight, 16);
  scene.terrain.Draw(view, nullptr);
  for (auto _ : state) {
    scene.terrain.Draw(view, nullptr);
    benchmark::DoNotOptimize(view.GetPixelData());
  }
  state.counters["composed"] = scene.terrain.GetComposedTileCount();
}
BENCHMARK(BM_CachedView640x480);

void BM_CachedViewSdlBlitReference(benchmark::State& state)
{
  STerrainScene scene;
  if (!ViewsAgree(scene)) {
    state.SkipWithError("the cached view and SDL's blits drew different pictures");
    return;
  }
  CSdlTileView sdl(scene);
  for (auto _ : state) {
    sdl.Draw();
    benchmark::DoNotOptimize(sdl.GetPixels());
  }
}
BENCHMARK(BM_CachedViewSdlBlitReference);

} // namespace
