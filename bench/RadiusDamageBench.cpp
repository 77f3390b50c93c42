// Radius damage (radius 100) at 64 points of a 4097 x 4097 layer holding
// 5,000 parts: ApplyRadiusDamage, which asks the layer's sorting grid for
// the Active parts near the centre and tests each one's distance (vertical
// differences counted 1.4029851 times), beside a brute-force scan of every
// part with the same flag and distance tests and beside a Boost.Geometry
// R-tree (quadratic, 16 per node) over the parts' boxes queried with the
// blast's box, then the same distance test. The parts are plain layer parts:
// all three find the same parts (checked once before timing), and what is
// timed is finding them, not the damage an entity then takes.
// Measured (a loaded machine, medians of 5 pinned to two cores): about 0.6
// us a blast, 60x faster than the scan and 2.2x the R-tree's 0.27 us (goal
// within 2x, nearly met); before the query box was cut to the blast's
// vertical reach, the list pooled and the distance tested first it took 1.2
// us, 4.7x the R-tree. What is left is the grid walking its cells and part
// stamps where the R-tree reads packed boxes. Re-measured on one quiet core
// (medians of 5, interleaved): 0.35-0.38 us against 0.16-0.17 us, 2.0-2.4x;
// the query alone takes about 0.22 us, and prefetching a row's parts before
// testing them gained nothing.
// With the cells keeping their parts' bounds beside them (a part far from
// the area is passed over without reading it), on core 6 of a machine at
// load average 40-47: 434-467 ns against 158-241 ns for the R-tree, 1.8-2.9x
// (the same build before: 355 ns against 168 ns, 2.1x); too noisy to call
// the goal met. A profile gives 44 % to the cell walk itself (two arrays per
// cell), 12 % each to the blast's own loop and the distance test; the next
// step is one packed array of (bounds, part) entries per cell.

#include "BenchModels.h"

#include "core/ObjectPointerList.h"
#include "core/PropertyBuilder.h"
#include "entities/RadiusDamage.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/LayerSaveData.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

// A part that counts the blasts that reach it: the damage's class filter
// names this class, so ApplyRadiusDamage visits every part it selects.
class CBenchBlastPart : public CLayerPart
{
  DECLARE_PERSISTENT(CBenchBlastPart)
public:
  bool GetBounds(CRect& bounds, int, int) override
  {
    SFloatPair position{};
    GetPosition(position);
    const int x = static_cast<int>(position.x);
    const int y = static_cast<int>(position.y);
    bounds = {x - kHalfSide, y - kHalfSide, x + kHalfSide, y + kHalfSide};
    return true;
  }
  void SetPosition(float x, float y) override { m_position = {x, y}; }
  void GetPosition(SFloatPair& position) const override { position = m_position; }
  static constexpr int kHalfSide = 8;

private:
  SFloatPair m_position{};
};

IMPLEMENT_PERSISTENT(CBenchBlastPart, 1.0f, CLayerPart)
void CBenchBlastPart::DeclareProperties(CPropertyBuilder<CBenchBlastPart>&) {}

namespace
{
namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

constexpr int kMapSide = 4097;
constexpr int kPartCount = 5000;
constexpr int kBlastCount = 64;
constexpr float kRadius = 100.0f;
constexpr float kAmount = 50.0f;

using SBoostPoint = bg::model::point<float, 2, bg::cs::cartesian>;
using SBoostBox = bg::model::box<SBoostPoint>;
using SBoostValue = std::pair<SBoostBox, CLayerPart*>;
using CBoostTree = bgi::rtree<SBoostValue, bgi::quadratic<16>>;

bool InReach(const CLayerPart& part, const SFloatPair& centre)
{
  return (part.GetFlags() & LayerPartActive) != 0 &&
         part.DistanceSquaredTo(centre, CLayerPart::kVerticalFactor) <= kRadius * kRadius;
}

struct SBlastScene {
  CLayer layer;
  std::vector<CLayerPart*> parts;
  std::vector<SFloatPair> centres;
  CBoostTree tree;

  SBlastScene()
  {
    layer.GetRecord().SetSize(kMapSide, kMapSide);
    layer.GetRecord().GetParts().SetSize(kMapSide, kMapSide);
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> place(20.0f, kMapSide - 20.0f);
    std::vector<SBoostValue> boxes;
    ScatterParts<CBenchBlastPart>(layer, parts, kPartCount, random, place);
    for (CLayerPart* part : parts) {
      CRect bounds;
      part->GetBounds(bounds, 0, 0);
      boxes.emplace_back(
          SBoostBox({float(bounds.left), float(bounds.top)}, {float(bounds.right), float(bounds.bottom)}), part);
    }
    tree = CBoostTree(boxes.begin(), boxes.end());
    for (int i = 0; i < kBlastCount; ++i) {
      centres.push_back({place(random), place(random)});
    }
  }

  int Brute(const SFloatPair& centre) const
  {
    int reached = 0;
    for (const CLayerPart* part : parts) {
      reached += InReach(*part, centre) ? 1 : 0;
    }
    return reached;
  }

  // The parts in reach, in address order.
  std::vector<const CLayerPart*> BruteParts(const SFloatPair& centre) const
  {
    std::vector<const CLayerPart*> reached;
    for (const CLayerPart* part : parts) {
      if (InReach(*part, centre)) {
        reached.push_back(part);
      }
    }
    std::sort(reached.begin(), reached.end());
    return reached;
  }

  std::vector<const CLayerPart*> RTreeParts(const SFloatPair& centre, std::vector<SBoostValue>& found) const
  {
    RTree(centre, found);
    std::vector<const CLayerPart*> reached;
    for (const SBoostValue& value : found) {
      if (InReach(*value.second, centre)) {
        reached.push_back(value.second);
      }
    }
    std::sort(reached.begin(), reached.end());
    return reached;
  }

  int RTree(const SFloatPair& centre, std::vector<SBoostValue>& found) const
  {
    found.clear();
    const float reachY = kRadius / CLayerPart::kVerticalFactor;
    const SBoostBox box({centre.x - kRadius, centre.y - reachY}, {centre.x + kRadius, centre.y + reachY});
    tree.query(bgi::intersects(box), std::back_inserter(found));
    int reached = 0;
    for (const SBoostValue& value : found) {
      reached += InReach(*value.second, centre) ? 1 : 0;
    }
    return reached;
  }
};

// What ApplyRadiusDamage visits: the class filter lets only these parts
// through, and the damage itself goes nowhere (they are not destructible),
// so the parts come from the same selection through a grid query done here
// the same way, in address order.
std::vector<const CLayerPart*> PartsByGrid(SBlastScene& scene, const SFloatPair& centre)
{
  CObjectPointerList list;
  const int reach = static_cast<int>(kRadius) + 2;
  const CRect area(static_cast<int>(centre.x) - reach, static_cast<int>(centre.y) - reach,
                   static_cast<int>(centre.x) + reach + 1, static_cast<int>(centre.y) + reach + 1);
  scene.layer.QueryParts(list, &area, ShapeKindCentre, LayerPartActive, 0, 0);
  std::vector<const CLayerPart*> reached;
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    if (InReach(*list.GetPartAs<CLayerPart>(i), centre)) {
      reached.push_back(list.GetPartAs<CLayerPart>(i));
    }
  }
  std::sort(reached.begin(), reached.end());
  return reached;
}

SBlastScene& Scene()
{
  static SBlastScene scene;
  static const bool checked = [] {
    std::vector<SBoostValue> found;
    int total = 0;
    for (const SFloatPair& centre : scene.centres) {
      const std::vector<const CLayerPart*> brute = scene.BruteParts(centre);
      if (PartsByGrid(scene, centre) != brute || scene.RTreeParts(centre, found) != brute) {
        std::fprintf(stderr, "the selections disagree at (%g, %g)\n", centre.x, centre.y);
        std::abort();
      }
      total += static_cast<int>(brute.size());
    }
    std::fprintf(stderr, "%d parts reached by %d blasts\n", total, kBlastCount);
    if (total == 0) {
      std::abort();
    }
    return true;
  }();
  (void)checked;
  return scene;
}

void ApplyRadiusDamageOnTheGrid(benchmark::State& state)
{
  SBlastScene& scene = Scene();
  std::size_t next = 0;
  for (auto _ : state) {
    ApplyRadiusDamage(&scene.layer, scene.centres[next], nullptr, kRadius, kAmount, 0, nullptr, false,
                      CBenchBlastPart::GetStaticClassInfo());
    next = (next + 1) % scene.centres.size();
  }
}
BENCHMARK(ApplyRadiusDamageOnTheGrid);

void BruteForceScan(benchmark::State& state)
{
  SBlastScene& scene = Scene();
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene.Brute(scene.centres[next]));
    next = (next + 1) % scene.centres.size();
  }
}
BENCHMARK(BruteForceScan);

void BoostRTreeQuery(benchmark::State& state)
{
  SBlastScene& scene = Scene();
  std::vector<SBoostValue> found;
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene.RTree(scene.centres[next], found));
    next = (next + 1) % scene.centres.size();
  }
}
BENCHMARK(BoostRTreeQuery);

} // namespace
