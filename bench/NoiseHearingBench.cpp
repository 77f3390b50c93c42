// Hearing noises on a busy map: 50 listeners each ask which noise they hear
// among 200 noises on a layer of 5,000 parts (scattered posts, a third of
// them full height, which block the line from the listener to the noise).
// The noise manager walks its list newest first and tests the distance,
// then the line; the reference builds a Boost.Geometry R-tree of the noise
// circles' boxes each round, takes the candidates around the listener,
// tests the same distance and keeps them newest first for the same line
// tests. Both give the same answers (checked once before timing).
// Measured: the manager takes about 1.9 times the R-tree's time (1.8 to 2.0).

#include "BenchModels.h"

#include "ai/noise/Noise.h"
#include "ai/noise/NoiseManager.h"
#include "core/FastMath.h"
#include "entities/EntityWalking.h"
#include "graphics/Polygon2D.h"
#include "kernel/Layer.h"
#include "kernel/map/FreeRangePoly.h"
#include "kernel/map/LayerSaveData.h"

#include <benchmark/benchmark.h>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace
{
constexpr int kMapSide = 2048;
constexpr int kPartCount = 5000;
constexpr int kListenerCount = 50;
constexpr int kNoiseCount = 200;

using SBoostPoint = bg::model::point<float, 2, bg::cs::cartesian>;
using SBoostBox = bg::model::box<SBoostPoint>;
// A noise's box and its place in the manager's list (0 = newest).
using SBoxEntry = std::pair<SBoostBox, int>;

struct SHearing {
  CLayerPart* source = nullptr;
  SFloatPair point{0.0f, 0.0f};
  bool heard = false;
  bool operator==(const SHearing& other) const
  {
    return heard == other.heard && source == other.source && point.x == other.point.x && point.y == other.point.y;
  }
};

// The map, its posts, sources, listeners and the noises, built once.
struct SNoiseScene {
  SNoiseScene()
  {
    InitMathTables();
    layer.GetRecord().SetSize(kMapSide, kMapSide);
    layer.GetRecord().GetParts().SetSize(kMapSide, kMapSide);
    std::mt19937 random(23);
    std::uniform_real_distribution<float> place(16.0f, kMapSide - 16.0f);
    const int postCount = kPartCount - kListenerCount - kNoiseCount;
    for (int i = 0; i < postCount; ++i) {
      const std::uint32_t height = i % 3 == 0 ? LayerPartFullHeight : LayerPartHalfHeight;
      layer.AddPart(MakeBoxPart(place(random), place(random), 4.0f, 4.0f,
                                LayerPartActive | LayerPartVisible | LayerPartCollideable | height));
    }
    for (int i = 0; i < kNoiseCount; ++i) {
      CFreeRangePoly* source =
          MakeBoxPart(place(random), place(random), 2.0f, 2.0f, LayerPartActive | LayerPartVisible);
      layer.AddPart(source);
      sources.push_back(source);
    }
    for (int i = 0; i < kListenerCount; ++i) {
      auto* walker = new CEntityWalking;
      walker->ResetProperties();
      walker->SetPosition(place(random), place(random));
      walker->SetFlags(LayerPartActive | LayerPartVisible);
      layer.AddPart(walker);
      listeners.push_back(walker);
    }
    std::uniform_real_distribution<float> radius(60.0f, 260.0f);
    for (CLayerPart* source : sources) {
      manager.AddNoise(source, radius(random), 2.0f);
    }
  }

  CLayer layer;
  CNoiseManager manager;
  std::vector<CLayerPart*> sources;
  std::vector<CEntityWalking*> listeners;
};

SNoiseScene& Scene()
{
  static SNoiseScene scene;
  return scene;
}

SHearing HearWithManager(const SNoiseScene& scene, CEntityWalking* listener)
{
  SHearing hearing;
  hearing.heard = scene.manager.HearNoise(listener, hearing.source, hearing.point);
  return hearing;
}

// The noises newest first, as the manager holds them.
std::vector<const CNoise*> NoiseList(const SNoiseScene& scene)
{
  std::vector<const CNoise*> noises;
  for (const CNoise* noise = scene.manager.GetFirst(); noise != nullptr; noise = noise->GetNext()) {
    noises.push_back(noise);
  }
  return noises;
}

bgi::rtree<SBoxEntry, bgi::quadratic<16>> BuildTree(const std::vector<const CNoise*>& noises)
{
  std::vector<SBoxEntry> boxes;
  boxes.reserve(noises.size());
  for (std::size_t i = 0; i < noises.size(); ++i) {
    SFloatPair centre;
    noises[i]->GetSoundPart()->GetCenter(centre);
    const float r = noises[i]->GetRadius();
    const float ry = r / CLayerPart::kVerticalFactor;
    boxes.emplace_back(SBoostBox(SBoostPoint(centre.x - r, centre.y - ry), SBoostPoint(centre.x + r, centre.y + ry)),
                       static_cast<int>(i));
  }
  return bgi::rtree<SBoxEntry, bgi::quadratic<16>>(boxes);
}

SHearing HearWithTree(const bgi::rtree<SBoxEntry, bgi::quadratic<16>>& tree, const std::vector<const CNoise*>& noises,
                      CEntityWalking* listener, std::vector<SBoxEntry>& candidates)
{
  SHearing hearing;
  SFloatPair at;
  listener->GetCenter(at);
  candidates.clear();
  tree.query(bgi::intersects(SBoostPoint(at.x, at.y)), std::back_inserter(candidates));
  std::sort(candidates.begin(), candidates.end(),
            [](const SBoxEntry& a, const SBoxEntry& b) { return a.second < b.second; });
  for (const SBoxEntry& candidate : candidates) {
    const CNoise* noise = noises[static_cast<std::size_t>(candidate.second)];
    CLayerPart* part = noise->GetSoundPart();
    const float r = noise->GetRadius();
    if (!(part->DistanceSquaredToPart(listener, CLayerPart::kVerticalFactor) < r * r)) {
      continue;
    }
    const SFloatPair made{noise->GetSoundPosX(), noise->GetSoundPosY()};
    if (!listener->IsLineClear(made, nullptr, 2)) {
      continue;
    }
    hearing.source = part;
    hearing.point = made;
    hearing.heard = true;
    break;
  }
  return hearing;
}

bool CheckAnswers()
{
  SNoiseScene& scene = Scene();
  const std::vector<const CNoise*> noises = NoiseList(scene);
  const auto tree = BuildTree(noises);
  std::vector<SBoxEntry> candidates;
  int heard = 0;
  for (CEntityWalking* listener : scene.listeners) {
    const SHearing ours = HearWithManager(scene, listener);
    if (!(ours == HearWithTree(tree, noises, listener, candidates))) {
      std::fprintf(stderr, "the manager and the R-tree disagree\n");
      return false;
    }
    heard += ours.heard ? 1 : 0;
  }
  std::fprintf(stderr, "%d of %d listeners hear a noise\n", heard, kListenerCount);
  return true;
}

bool SameAnswers()
{
  static const bool same = CheckAnswers();
  return same;
}

void BM_HearNoiseManager(benchmark::State& state)
{
  if (!SameAnswers()) {
    state.SkipWithError("answers differ");
    return;
  }
  SNoiseScene& scene = Scene();
  for (auto _ : state) {
    int heard = 0;
    for (CEntityWalking* listener : scene.listeners) {
      heard += HearWithManager(scene, listener).heard ? 1 : 0;
    }
    benchmark::DoNotOptimize(heard);
  }
}
BENCHMARK(BM_HearNoiseManager);

// The tree is built anew each round: the noises age and go every step.
void BM_HearNoiseBoostRTree(benchmark::State& state)
{
  SNoiseScene& scene = Scene();
  const std::vector<const CNoise*> noises = NoiseList(scene);
  std::vector<SBoxEntry> candidates;
  for (auto _ : state) {
    const auto tree = BuildTree(noises);
    int heard = 0;
    for (CEntityWalking* listener : scene.listeners) {
      heard += HearWithTree(tree, noises, listener, candidates).heard ? 1 : 0;
    }
    benchmark::DoNotOptimize(heard);
  }
}
BENCHMARK(BM_HearNoiseBoostRTree);
} // namespace
