// The area actions on a 4097 x 4097 layer of 5,000 parts (8 x 8 boxes centred
// on their positions, one in ten inactive): CDoOnAllWithinRadiusAction at radius 200 and
// CDoOnAllTouchingPolygonAction with a 400 x 280 zone, each at 64 places,
// beside a naive scan of every part with the same flag and inside test. Both
// sides run the same counting child for every part they find (checked equal
// once before timing); the actions ask the layer's sorting grid for the parts
// near the centre first. Goal: the actions at least 10x faster.
// Measured (one core, medians of 3, CPU time for 64 places): the radius
// action 0.19 ms against 4.4 ms for the scan, 23x; the polygon action
// 0.28 ms against 15.7 ms, 56x.

#include "BenchModels.h"

#include "core/PropertyBuilder.h"
#include "graphics/Polygon2D.h"
#include "kernel/Action.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/FreeRangePoly.h"
#include "kernel/map/LayerSaveData.h"
#include "scripting/actions/logic/DoOnAllTouchingPolygonAction.h"
#include "scripting/actions/logic/DoOnAllWithinRadiusAction.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

// The child every found part runs: one count.
class CBenchAreaCountAction : public CAction
{
  DECLARE_PERSISTENT(CBenchAreaCountAction)
public:
  bool Execute(CLayer*, CLayerPart*, CLayerPartAI*, CLayerPart*) override
  {
    ++s_runs;
    return true;
  }
  static inline std::uint64_t s_runs = 0;
};

IMPLEMENT_PERSISTENT(CBenchAreaCountAction, 1.0f, CAction)
void CBenchAreaCountAction::DeclareProperties(CPropertyBuilder<CBenchAreaCountAction>&) {}

// A part whose 8 x 8 box shape is centred on its position, as characters'
// shapes are, filed in the grid by that box.
class CBenchBoxPart : public CLayerPart
{
  DECLARE_PERSISTENT(CBenchBoxPart)
public:
  const CPolygon2D* GetShape() const override { return &Box(); }
  void GetShapeOrigin(SFloatPair& origin) const override { origin = m_position; }
  void GetPosition(SFloatPair& position) const override { position = m_position; }
  void SetPosition(float x, float y) override { m_position = {x, y}; }
  bool GetBounds(CRect& bounds, int, int) override
  {
    Box().GetBoundsAt(m_position, bounds);
    return true;
  }

private:
  static const CPolygon2D& Box()
  {
    static const CPolygon2D box = [] {
      CPolygon2D square;
      square.InsertPoint(-4.0f, -4.0f, -1);
      square.InsertPoint(4.0f, -4.0f, -1);
      square.InsertPoint(4.0f, 4.0f, -1);
      square.InsertPoint(-4.0f, 4.0f, -1);
      square.Close();
      return square;
    }();
    return box;
  }
  SFloatPair m_position{};
};

IMPLEMENT_PERSISTENT(CBenchBoxPart, 1.0f, CLayerPart)
void CBenchBoxPart::DeclareProperties(CPropertyBuilder<CBenchBoxPart>&) {}

namespace
{
constexpr int kMapSide = 4097;
constexpr int kPartCount = 5000;
constexpr int kPlaceCount = 64;
constexpr float kRadius = 200.0f;
// The ratio the radius action takes by default.
constexpr float kYToXRatio = 0.71276593f;
constexpr float kZoneWidth = 400.0f;
constexpr float kZoneHeight = 280.0f;

struct SAreaScene {
  CLayer layer;
  std::vector<CLayerPart*> parts;
  // The radius centres and the zones are not in the layer: each is the
  // instigator the action takes as its centre ("$Instigator").
  std::vector<std::unique_ptr<CBenchBoxPart>> centres;
  std::vector<std::unique_ptr<CFreeRangePoly>> zones;
  CDoOnAllWithinRadiusAction radius;
  CDoOnAllTouchingPolygonAction touching;
  CBenchAreaCountAction scanChild;

  SAreaScene()
  {
    layer.GetRecord().SetSize(kMapSide, kMapSide);
    layer.GetRecord().GetParts().SetSize(kMapSide, kMapSide);
    std::mt19937 random(4321);
    std::uniform_real_distribution<float> place(20.0f, kMapSide - 420.0f);
    ScatterParts<CBenchBoxPart>(layer, parts, kPartCount, random, place);
    for (int i = 0; i < kPlaceCount; ++i) {
      const float x = place(random);
      const float y = place(random);
      auto centre = std::make_unique<CBenchBoxPart>();
      centre->ResetProperties();
      centre->SetPosition(x, y);
      centres.push_back(std::move(centre));
      auto zone = std::make_unique<CFreeRangePoly>();
      zone->ResetProperties();
      CPolygon2D polygon;
      polygon.InsertPoint(x, y, -1);
      polygon.InsertPoint(x + kZoneWidth, y, -1);
      polygon.InsertPoint(x + kZoneWidth, y + kZoneHeight, -1);
      polygon.InsertPoint(x, y + kZoneHeight, -1);
      polygon.Close();
      zone->SetPolygon(polygon);
      zones.push_back(std::move(zone));
    }
    Prepare(radius);
    radius.SetRadius(kRadius, kYToXRatio);
    Prepare(touching);
  }

  static void Prepare(CDoOnAllInsideAction& action)
  {
    action.ResetProperties();
    action.SetAffectedCategories(0);
    action.SetActions(nullptr, new CBenchAreaCountAction(), nullptr);
  }

  void RunAction(CAction& action, CLayerPart* centre)
  {
    CAction::RunForObject(&action, &layer, centre, nullptr, centre, nullptr);
  }

  // The scan runs the same child for every active part the test accepts.
  template <class Inside> void Scan(CAction& child, CLayerPart* centre, Inside inside)
  {
    for (CLayerPart* part : parts) {
      if ((part->GetFlags() & LayerPartActive) != 0 && inside(part)) {
        CAction::RunForObject(&child, &layer, centre, nullptr, part, nullptr);
      }
    }
  }
  void ScanRadius(CLayerPart* centre)
  {
    const float yFactor = 1.0f / kYToXRatio;
    Scan(scanChild, centre, [&](CLayerPart* part) { return part->IsWithinRangeOfPart(centre, kRadius, yFactor); });
  }
  void ScanZone(CLayerPart* zone)
  {
    Scan(scanChild, zone, [&](CLayerPart* part) { return PolygonMeetsPartAtPosition(zone, part); });
  }
};

SAreaScene& Scene()
{
  static SAreaScene scene;
  return scene;
}

// Both ways find the same parts at every place, or the pair measures nothing.
bool SameCounts()
{
  SAreaScene& scene = Scene();
  for (int i = 0; i < kPlaceCount; ++i) {
    const auto count = [](auto run) {
      const std::uint64_t before = CBenchAreaCountAction::s_runs;
      run();
      return CBenchAreaCountAction::s_runs - before;
    };
    CLayerPart* centre = scene.centres[i].get();
    CLayerPart* zone = scene.zones[i].get();
    if (count([&] { scene.RunAction(scene.radius, centre); }) != count([&] { scene.ScanRadius(centre); }) ||
        count([&] { scene.RunAction(scene.touching, zone); }) != count([&] { scene.ScanZone(zone); })) {
      std::fprintf(stderr, "the action and the scan differ at place %d\n", i);
      return false;
    }
  }
  return true;
}

void Check(benchmark::State& state)
{
  static const bool same = SameCounts();
  if (!same) {
    state.SkipWithError("the action and the scan find different parts");
  }
}

template <class Run> void RunAtEveryPlace(benchmark::State& state, Run run)
{
  Check(state);
  for (auto _ : state) {
    for (int i = 0; i < kPlaceCount; ++i) {
      run(i);
    }
  }
  state.SetItemsProcessed(state.iterations() * kPlaceCount);
}

void BM_WithinRadiusAction(benchmark::State& state)
{
  SAreaScene& scene = Scene();
  RunAtEveryPlace(state, [&](int i) { scene.RunAction(scene.radius, scene.centres[i].get()); });
}
BENCHMARK(BM_WithinRadiusAction);

void BM_WithinRadiusScan(benchmark::State& state)
{
  SAreaScene& scene = Scene();
  RunAtEveryPlace(state, [&](int i) { scene.ScanRadius(scene.centres[i].get()); });
}
BENCHMARK(BM_WithinRadiusScan);

void BM_TouchingPolygonAction(benchmark::State& state)
{
  SAreaScene& scene = Scene();
  RunAtEveryPlace(state, [&](int i) { scene.RunAction(scene.touching, scene.zones[i].get()); });
}
BENCHMARK(BM_TouchingPolygonAction);

void BM_TouchingPolygonScan(benchmark::State& state)
{
  SAreaScene& scene = Scene();
  RunAtEveryPlace(state, [&](int i) { scene.ScanZone(scene.zones[i].get()); });
}
BENCHMARK(BM_TouchingPolygonScan);
} // namespace
