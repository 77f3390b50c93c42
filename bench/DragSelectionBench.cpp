// One drag-selection query: the selectable parts inside a 200 x 150 pixel
// rectangle of a 2048 x 2048 map holding 50 to 1,000 parts (a third of them
// selectable), found through the map's grid as the game does, beside a
// naive scan of every part with the same flag and bounds test.

#include "BenchModels.h"

#include "game/Orvane.h"
#include "graphics/Polygon2D.h"
#include "graphics/Rect.h"
#include "kernel/Layer.h"
#include "kernel/map/FreeRangePoly.h"
#include "kernel/map/LayerSaveData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kSide = 2048;
constexpr float kHalf = 4.0f;
constexpr std::uint32_t kSelectable = 0x4000;
constexpr std::uint32_t kLive = LayerPartActive | LayerPartVisible | LayerPartCollideable;
const CRect kDrag{900, 900, 1100, 1050};

// The map and, for the naive scan, the list of its parts.
struct SScene {
  explicit SScene(int count)
  {
    layer.GetRecord().SetSize(kSide, kSide);
    layer.GetRecord().GetParts().SetSize(kSide, kSide);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(16.0f, static_cast<float>(kSide) - 16.0f);
    for (int i = 0; i < count; ++i) {
      CFreeRangePoly* part = MakeBoxPart(at(random), at(random), kHalf, kHalf, kLive | (i % 3 == 0 ? kSelectable : 0u));
      layer.AddPart(part);
      parts.push_back(part);
    }
  }
  CLayer layer;
  std::vector<CLayerPart*> parts;
};

bool Overlaps(const CRect& a, const CRect& b)
{
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The naive scan: every part's flags and bounds tested.
[[gnu::always_inline]] inline std::vector<CLayerPart*> ScanEveryPart(const SScene& scene)
{
  std::vector<CLayerPart*> selected;
  for (CLayerPart* part : scene.parts) {
    CRect bounds;
    part->GetBounds(bounds, ShapeKindShape, 0);
    if ((part->GetFlags() & kSelectable) == kSelectable && Overlaps(bounds, kDrag)) {
      selected.push_back(part);
    }
  }
  return selected;
}

// Whether the grid finds the parts the scan finds (in its own order): both
// sides are checked before they are timed, so that they do equal work.
bool GridFindsWhatTheScanFinds(SScene& scene)
{
  std::vector<CLayerPart*> grid = COrvanePlayerInput::FindSelectableInRect(scene.layer, kDrag, kSelectable);
  std::vector<CLayerPart*> scan = ScanEveryPart(scene);
  std::sort(grid.begin(), grid.end());
  std::sort(scan.begin(), scan.end());
  return grid == scan;
}

void BM_DragSelectionThroughTheGrid(benchmark::State& state)
{
  SScene scene(static_cast<int>(state.range(0)));
  if (!GridFindsWhatTheScanFinds(scene)) {
    state.SkipWithError("the grid and the scan select different parts");
    return;
  }
  std::size_t found = 0;
  for (auto _ : state) {
    const std::vector<CLayerPart*> selected = COrvanePlayerInput::FindSelectableInRect(scene.layer, kDrag, kSelectable);
    found = selected.size();
    benchmark::DoNotOptimize(selected.data());
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_DragSelectionThroughTheGrid)->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Arg(1000);

void BM_DragSelectionNaiveScan(benchmark::State& state)
{
  SScene scene(static_cast<int>(state.range(0)));
  if (!GridFindsWhatTheScanFinds(scene)) {
    state.SkipWithError("the grid and the scan select different parts");
    return;
  }
  std::size_t found = 0;
  for (auto _ : state) {
    const std::vector<CLayerPart*> selected = ScanEveryPart(scene);
    found = selected.size();
    benchmark::DoNotOptimize(selected.data());
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_DragSelectionNaiveScan)->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Arg(1000);

} // namespace
