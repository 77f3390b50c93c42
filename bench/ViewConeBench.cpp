// The visible region of a view cone among walls: CEntityAnimatedViewArea's
// Recompute of a 90-degree cone of 400 pixels among 100 wall segments (the
// walls gathered from the layer's grid, the wedge list and the fan) beside
// CGAL's Triangular_expansion_visibility_2 computing the visibility polygon
// of the same point among the same segments (the arrangement and its
// triangulation made beforehand, so only the query is timed), and beside
// the ray-casting reference of the tests casting 1,000 rays across the cone.
// Every wall faces the viewer, so all three see the same segments.

#include "core/FastMath.h"
#include "entities/EntityAnimatedViewArea.h"
#include "graphics/Polygon2D.h"
#include "kernel/Layer.h"
#include "kit/entities/ViewConeReference.h"

#include <CGAL/Arr_naive_point_location.h>
#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Arrangement_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Triangular_expansion_visibility_2.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace
{

using CKernel = CGAL::Exact_predicates_exact_constructions_kernel;
using CArrangement = CGAL::Arrangement_2<CGAL::Arr_segment_traits_2<CKernel>>;
using CVisibility = CGAL::Triangular_expansion_visibility_2<CArrangement>;

constexpr int kWalls = 100;
constexpr int kRays = 1000;
constexpr float kDistance = 400.0f;
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kVertical = CLayerPart::kVerticalFactor;
const SFloatPair kViewer{1000.0f, 1000.0f};

class CBenchWallPart : public CLayerPart
{
public:
  CBenchWallPart(const SFloatPair& a, const SFloatPair& b)
  {
    m_shape.InsertPoint(a.x, a.y, -1);
    m_shape.InsertPoint(b.x, b.y, -1);
    AssignFlags(LayerPartVisible | LayerPartCollideable | LayerPartActive | LayerPartFullHeight);
  }
  const CPolygon2D* GetShape() const override { return &m_shape; }
  bool GetBounds(CRect& bounds, int, int) override
  {
    m_shape.GetBoundsAt(SFloatPair{0.0f, 0.0f}, bounds);
    return true;
  }
  CClassInfo* GetClassInfo() const override { return CLayerPart::GetStaticClassInfo(); }

private:
  CPolygon2D m_shape;
};

struct SScene {
  CLayer layer;
  CEntityAnimatedViewArea* area = nullptr;
  std::vector<CLayerPart*> walls;
  // The walls in the viewer's map distance space.
  std::vector<std::pair<SFloatPair, SFloatPair>> segments;

  SScene()
  {
    InitMathTables();
    layer.GetRecord().SetSize(2000, 2000);
    layer.GetRecord().GetParts().SetSize(2000, 2000);
    area = new CEntityAnimatedViewArea();
    area->SetPosition(kViewer.x, kViewer.y);
    area->SetFlags(LayerPartActive | LayerPartVisible);
    layer.AddPart(area);
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> spread(-480.0f, 480.0f);
    std::uniform_real_distribution<float> length(20.0f, 80.0f);
    std::uniform_real_distribution<float> turn(0.0f, 6.2831855f);
    while (static_cast<int>(walls.size()) < kWalls) {
      const SFloatPair middle{spread(random), spread(random)};
      if (std::hypot(middle.x, middle.y) < 100.0f) {
        continue;
      }
      const float half = length(random) / 2.0f;
      const float angle = turn(random);
      SFloatPair a{middle.x - half * std::cos(angle), middle.y - half * std::sin(angle)};
      SFloatPair b{middle.x + half * std::cos(angle), middle.y + half * std::sin(angle)};
      // The edge faces the viewer when a . (dy, -dx) < 0; turn it so.
      if (a.x * (b.y - a.y) - a.y * (b.x - a.x) > 0.0f) {
        std::swap(a, b);
      }
      auto* wall = new CBenchWallPart({kViewer.x + a.x, kViewer.y + a.y}, {kViewer.x + b.x, kViewer.y + b.y});
      layer.AddPart(wall);
      walls.push_back(wall);
      segments.emplace_back(SFloatPair{a.x, a.y * kVertical}, SFloatPair{b.x, b.y * kVertical});
    }
    area->SetViewCone(kDistance, kQuarterTurn);
    area->SetFacingAngle(0.0f);
    area->UpdatePlacement();
    area->Recompute();
  }
};

SScene& Scene()
{
  static SScene scene;
  return scene;
}

void BM_ViewAreaRecompute(benchmark::State& state)
{
  SScene& scene = Scene();
  for (auto _ : state) {
    scene.area->Recompute();
    benchmark::DoNotOptimize(scene.area->GetFanCount());
  }
  state.counters["wedges"] = static_cast<double>(scene.area->GetWedges().GetCount());
}
BENCHMARK(BM_ViewAreaRecompute);

void BM_CgalTriangularExpansion(benchmark::State& state)
{
  SScene& scene = Scene();
  CArrangement arrangement;
  std::vector<CArrangement::X_monotone_curve_2> curves;
  for (const auto& [a, b] : scene.segments) {
    curves.emplace_back(CKernel::Point_2(a.x, a.y), CKernel::Point_2(b.x, b.y));
  }
  // A box around the scene, so that the viewer lies in a bounded face.
  const double box = 2000.0;
  const CKernel::Point_2 corners[] = {{-box, -box}, {box, -box}, {box, box}, {-box, box}};
  for (int i = 0; i < 4; ++i) {
    curves.emplace_back(corners[i], corners[(i + 1) % 4]);
  }
  CGAL::insert(arrangement, curves.begin(), curves.end());
  const CKernel::Point_2 viewer(0.0, 0.0);
  CGAL::Arr_naive_point_location<CArrangement> locator(arrangement);
  const auto located = locator.locate(viewer);
  const auto* face = boost::get<CArrangement::Face_const_handle>(&located);
  if (face == nullptr) {
    state.SkipWithError("the viewer lies on a wall");
    return;
  }
  CVisibility visibility(arrangement);
  CArrangement region;
  visibility.compute_visibility(viewer, *face, region);
  for (auto _ : state) {
    region.clear();
    visibility.compute_visibility(viewer, *face, region);
    benchmark::DoNotOptimize(region.number_of_edges());
  }
  state.counters["edges"] = static_cast<double>(region.number_of_edges());
}
BENCHMARK(BM_CgalTriangularExpansion);

void BM_RayCastingReference(benchmark::State& state)
{
  SScene& scene = Scene();
  const double start = scene.area->GetConeStart();
  const double end = scene.area->GetConeEnd();
  for (auto _ : state) {
    const ViewConeTest::CViewConeReference reference(*scene.area, kViewer, scene.walls);
    double sum = 0.0;
    for (int i = 0; i < kRays; ++i) {
      sum += reference.DistanceAlong(start + (end - start) * (i + 0.5) / kRays);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_RayCastingReference);

} // namespace
