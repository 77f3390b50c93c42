// One 640 x 480 draw of a layer's view with 300 still barrels and 10
// walkers that move every frame, beside the same scene drawn without any
// cache: the same parts file their items into the same lists, every tile of
// the terrain is generated anew and every item is drawn, every frame. A
// second reference keeps the plain terrain tiles cached and draws every item,
// to show what baking the still items into the tiles saves alone. Before
// timing, the three draw one frame each with the walkers in one place and
// must give the same picture.

#include "BenchTextureTable.h"

#include "core/FileHandle.h"
#include "core/GameApplication.h"
#include "core/ObjectPointerList.h"
#include "core/PathResolver.h"
#include "entities/EntityAnimated.h"
#include "graphics/DefaultBlitter.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "graphics/OffsetClippedProxyFrame.h"
#include "graphics/PersistentFrame.h"
#include "graphics/RotationSequence.h"
#include "graphics/RunLengthEncoder.h"
#include "graphics/Sequence.h"
#include "kernel/DrawItem.h"
#include "kernel/EntityBase.h"
#include "kernel/Layer.h"
#include "kernel/SortedPartList.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/PlasmaTileMap.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr int kStatics = 300;
constexpr int kWalkers = 10;
constexpr int kMapWidth = 1280;
constexpr int kMapHeight = 960;
constexpr float kViewX = 200.0f;
constexpr float kViewY = 150.0f;

// Opaque 16-bit sprites with transparent holes, run-length encoded, the
// reference point at the bottom centre.
CRotationSequence* SpriteSequence(int width, int height, int frames, unsigned seed)
{
  auto* sequence = new CRotationSequence();
  sequence->ResetProperties();
  for (int i = 0; i < frames; ++i) {
    auto* frame = new CFrame();
    frame->Create(width, height, 16);
    std::mt19937 random(seed + static_cast<unsigned>(i));
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<std::uint16_t*>(frame->GetPixelAddress(0, y));
      for (int x = 0; x < width; ++x) {
        row[x] = random() % 4 == 0 ? 0 : static_cast<std::uint16_t>(random() | 1);
      }
    }
    SRunLengthOptions options;
    EncodeFrameRunLength(*frame, options);
    frame->SetOffsets(-width / 2, -height);
    sequence->AddFrame(frame);
  }
  sequence->SetPropertyFromText("Num Rotations", "1", nullptr);
  sequence->SetFramesPerSecond(10.0f);
  sequence->ApplyOffsets();
  return sequence;
}

void WriteModel(const char* name, CRotationSequence* sequence)
{
  CModel model;
  model.ResetProperties();
  model.SetModelName(name);
  model.AddSequence("Idle", sequence);
  WriteCacheFile(&model, (std::string("Cache/Models/") + name + ".mdl16").c_str());
}

// The models live in a temporary folder made current for the run.
struct SScene {
  CGameApplication application{1.0f / 90, 1.0f / 30, 1.0f / 6};
  std::filesystem::path folder;
  CBenchTextureTable textures;
  CFrame backBuffer;
  std::unique_ptr<CLayer> layer;
  std::vector<CEntityBase*> walkers;
  int frame = 0;

  SScene()
  {
    application.SetScreenBitDepth(16);
    folder = std::filesystem::temp_directory_path() / ("tavrel-layer-bench-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    SetBaseFolder(".");
    ForgetResolvedPaths();
    WriteModel("Barrel", SpriteSequence(24, 64, 1, 10));
    WriteModel("Walker", SpriteSequence(16, 40, 2, 20));
    const char* names[] = {"None", "Barrel", "Walker"};
    GetModelTable().SetEntries(names, 3);

    backBuffer.Create(640, 480, 16);
    layer = std::make_unique<CLayer>(&backBuffer);
    layer->GetRecord().SetSize(kMapWidth, kMapHeight);
    CPlasmaTileMap* terrain = layer->GetTerrain();
    terrain->GetTextures().Resize(3);
    for (int i = 0; i < 3; ++i) {
      terrain->GetTextures().CopyEntry(i, textures, i);
    }
    std::mt19937 random(5);
    for (int y = 0; y < terrain->GetCornersDown(); ++y) {
      for (int x = 0; x < terrain->GetCornersAcross(); ++x) {
        terrain->GetElevationFrame().PutPixel8(x, y, static_cast<std::uint8_t>(random() % 256));
        terrain->GetSeedFrame().PutPixel8(x, y, static_cast<std::uint8_t>(random()));
      }
    }
    terrain->Blend(0);
    // The barrels stand inside the view and its margin.
    for (int i = 0; i < kStatics; ++i) {
      auto* barrel = new CEntityBase();
      barrel->SetModel(1);
      barrel->SetPosition(kViewX - 20.0f + static_cast<float>(random() % 680),
                          kViewY + static_cast<float>(random() % 540));
      layer->AddPart(barrel);
    }
    for (int i = 0; i < kWalkers; ++i) {
      auto* walker = new CEntityAnimated();
      walker->ClearFlags(LayerPartStationary);
      walker->SetModel(2);
      layer->AddPart(walker);
      walkers.push_back(walker);
    }
    layer->SetViewPosition(kViewX, kViewY);
    MoveWalkers();
  }

  ~SScene()
  {
    layer.reset();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }

  // Each walker paces its own row across the view.
  void MoveWalkers()
  {
    ++frame;
    for (int i = 0; i < kWalkers; ++i) {
      const float x = kViewX + static_cast<float>((frame * 3 + i * 61) % 640);
      walkers[static_cast<std::size_t>(i)]->SetPosition(x, kViewY + 40.0f + 45.0f * static_cast<float>(i));
    }
  }
};

SScene& Scene()
{
  static SScene scene;
  return scene;
}

// The same parts into the same lists; then every visible tile generated (or,
// with plain tiles cached, taken from the cache of plain terrain tiles) and
// every item drawn.
class CUncachedDrawer
{
public:
  CUncachedDrawer() { m_tile.Create(65, 65, 16); }

  void Draw(SScene& scene, bool plainTilesCached)
  {
    CLayer& layer = *scene.layer;
    CPlasmaTileMap* terrain = layer.GetTerrain();
    CSortedPartList& ground = CLayerSaveData::GetGroundDrawList();
    CSortedPartList& sorted = CLayerSaveData::GetSortedDrawList();
    CRect view;
    layer.GetBounds(view);
    const CRect query = CLayerSaveData::AlignToCells(CLayerSaveData::WidenForDrawing(view), 64, 64);
    m_parts.Reset();
    layer.QueryParts(m_parts, &query, ShapeKindAppearance, LayerPartVisible | LayerPartActive,
                     LayerPartMarkedForDeletion, 0);
    CEntityBase::ResetDrawItemPool();
    ground.RemoveAll();
    sorted.RemoveAll();
    for (std::uint32_t i = 0; i < m_parts.GetCount(); ++i) {
      int extra[3] = {0, 0, 0};
      m_parts.GetPartAs<CLayerPart>(i)->Draw(&ground, &sorted, query, 0, extra);
    }
    sorted.Sort();
    ground.Sort();
    for (int y = view.top / 64; y <= (view.bottom - 1) / 64; ++y) {
      for (int x = view.left / 64; x <= (view.right - 1) / 64; ++x) {
        if (plainTilesCached) {
          terrain->DrawTerrainTile(m_tile, x, y);
        } else {
          terrain->BuildTileImage(x, y, &m_tile);
        }
        layer.Blit(&m_tile, CRect(0, 0, 64, 64), CRect(x * 64, y * 64, x * 64 + 64, y * 64 + 64), &DefaultBlitter());
      }
    }
    for (CDrawItem* item : ground) {
      item->Draw(&layer);
    }
    for (CDrawItem* item : sorted) {
      item->Draw(&layer);
    }
  }

private:
  CFrame m_tile;
  CObjectPointerList m_parts;
};

std::vector<std::uint8_t> BackBufferPixels(SScene& scene)
{
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < scene.backBuffer.GetHeight(); ++y) {
    const std::uint8_t* row = scene.backBuffer.GetPixelAddress(0, y);
    pixels.insert(pixels.end(), row, row + scene.backBuffer.GetWidth() * 2);
  }
  return pixels;
}

// With the walkers in one place, the cached view and both references draw
// the same picture.
bool PicturesAgree()
{
  static const bool agree = [] {
    SScene& scene = Scene();
    scene.MoveWalkers();
    scene.layer->DrawView(nullptr);
    const std::vector<std::uint8_t> cached = BackBufferPixels(scene);
    CUncachedDrawer drawer;
    drawer.Draw(scene, false);
    const std::vector<std::uint8_t> generated = BackBufferPixels(scene);
    drawer.Draw(scene, true);
    return generated == cached && BackBufferPixels(scene) == cached;
  }();
  return agree;
}

void CachedLayerDraw(benchmark::State& state)
{
  if (!PicturesAgree()) {
    state.SkipWithError("the cached view and the uncached references draw different pictures");
    return;
  }
  SScene& scene = Scene();
  for (auto _ : state) {
    scene.MoveWalkers();
    scene.layer->DrawView(nullptr);
    benchmark::DoNotOptimize(scene.backBuffer.GetPixelData());
  }
}

void UncachedReferenceDraw(benchmark::State& state)
{
  if (!PicturesAgree()) {
    state.SkipWithError("the cached view and the uncached references draw different pictures");
    return;
  }
  const bool plainTilesCached = state.range(0) != 0;
  SScene& scene = Scene();
  CUncachedDrawer drawer;
  for (auto _ : state) {
    scene.MoveWalkers();
    drawer.Draw(scene, plainTilesCached);
    benchmark::DoNotOptimize(scene.backBuffer.GetPixelData());
  }
}

BENCHMARK(CachedLayerDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(UncachedReferenceDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
