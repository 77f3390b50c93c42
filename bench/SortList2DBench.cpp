// View-sized area queries (640 x 480, shape kind 0, a flag filter) on a
// 4097 x 4097 map holding 5,000 parts of mixed sizes: the sorting grid beside
// a plain scan of every part and beside a Boost.Geometry R-tree (quadratic,
// 16 per node) over the same full-bounds boxes. All three return the same
// parts (compared, part by part, before timing); the R-tree applies the flag filter and the kind-0 test as a
// predicate, as the grid does.

#include "core/ObjectPointerList.h"
#include "core/PropertyBuilder.h"
#include "kernel/LayerPart.h"
#include "kernel/map/SortList2D.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

// A box-shaped part: the full bounds, and kind-0 bounds a few pixels inside.
class CBenchGridPart : public CLayerPart
{
  DECLARE_PERSISTENT(CBenchGridPart)
public:
  bool GetBounds(CRect& bounds, int kind, int) override
  {
    const std::int32_t inset = kind == ShapeKindFullBounds ? 0 : kInset;
    bounds = {m_box.left + inset, m_box.top + inset, m_box.right - inset, m_box.bottom - inset};
    return true;
  }
  void SetBox(const CRect& box) { m_box = box; }
  void SetFlagWord(std::uint32_t flags)
  {
    ClearFlags(~flags);
    SetFlags(flags);
  }

  static constexpr std::int32_t kInset = 2;

private:
  CRect m_box;
};

IMPLEMENT_PERSISTENT(CBenchGridPart, 1.0f, CLayerPart)
void CBenchGridPart::DeclareProperties(CPropertyBuilder<CBenchGridPart>&) {}

namespace
{
namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

constexpr std::int32_t kMapSide = 4097;
constexpr int kPartCount = 5000;
constexpr int kViewCount = 64;
constexpr std::uint32_t kRequired = LayerPartActive | LayerPartVisible;
constexpr std::uint32_t kExcluded = LayerPartMarkedForDeletion;

using SBoostPoint = bg::model::point<int, 2, bg::cs::cartesian>;
using SBoostBox = bg::model::box<SBoostPoint>;
using SBoostValue = std::pair<SBoostBox, CBenchGridPart*>;
using CBoostTree = bgi::rtree<SBoostValue, bgi::quadratic<16>>;

bool Passes(const CLayerPart& part)
{
  return (part.GetFlags() & (kRequired | kExcluded)) == kRequired;
}

bool Meet(const CRect& a, const CRect& b)
{
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// Right and bottom are exclusive on the grid's side; Boost boxes hold both
// corners, so they end one pixel earlier.
SBoostBox ToBoostBox(const CRect& rect)
{
  return {{rect.left, rect.top}, {rect.right - 1, rect.bottom - 1}};
}

struct SScene {
  CSortList2D grid;
  std::vector<CBenchGridPart*> parts;
  CBoostTree tree;
  std::vector<CRect> views;

  SScene()
  {
    grid.SetSize(kMapSide, kMapSide);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> position(0, kMapSide - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<SBoostValue> values;
    for (int i = 0; i < kPartCount; ++i) {
      // Mostly small props and characters, some buildings, a few large areas.
      const int kind = percent(random);
      const int largest = kind < 70 ? 32 : (kind < 95 ? 160 : 600);
      std::uniform_int_distribution<int> size(8, largest);
      const int x = position(random);
      const int y = position(random);
      auto* part = new CBenchGridPart;
      part->SetBox({x, y, x + size(random), y + size(random)});
      // One part in ten is asleep and fails the filter.
      part->SetFlagWord(percent(random) < 90 ? kRequired : LayerPartVisible);
      grid.Add(part);
      parts.push_back(part);
      CRect box;
      part->GetBounds(box, ShapeKindFullBounds, 0);
      values.emplace_back(ToBoostBox(box), part);
    }
    tree = CBoostTree(values.begin(), values.end());
    std::uniform_int_distribution<int> left(-100, kMapSide - 540);
    std::uniform_int_distribution<int> top(-100, kMapSide - 380);
    for (int i = 0; i < kViewCount; ++i) {
      const int x = left(random);
      const int y = top(random);
      views.push_back({x, y, x + 640, y + 480});
    }
  }
};

SScene& Scene()
{
  static SScene* scene = new SScene; // the parts live for the whole run
  return *scene;
}

std::size_t GridQuery(SScene& scene, CObjectPointerList& result, const CRect& view)
{
  scene.grid.Query(result, &view, ShapeKindAppearance, kRequired, kExcluded, 0);
  return result.GetCount();
}

std::size_t NaiveQuery(SScene& scene, std::vector<CLayerPart*>& result, const CRect& view)
{
  result.clear();
  for (CBenchGridPart* part : scene.parts) {
    if (!Passes(*part)) {
      continue;
    }
    CRect bounds;
    if (part->GetBounds(bounds, ShapeKindFullBounds, 0) && Meet(bounds, view) &&
        part->GetBounds(bounds, ShapeKindAppearance, 0) && Meet(bounds, view)) {
      result.push_back(part);
    }
  }
  return result.size();
}

std::size_t TreeQuery(SScene& scene, std::vector<SBoostValue>& result, const CRect& view)
{
  result.clear();
  const auto matches = [&view](const SBoostValue& value) {
    CRect bounds;
    return Passes(*value.second) && value.second->GetBounds(bounds, ShapeKindAppearance, 0) && Meet(bounds, view);
  };
  scene.tree.query(bgi::intersects(ToBoostBox(view)) && bgi::satisfies(matches), std::back_inserter(result));
  return result.size();
}

// The parts a query found, in one order for every query.
std::vector<const CLayerPart*> Sorted(std::vector<const CLayerPart*> parts)
{
  std::sort(parts.begin(), parts.end());
  return parts;
}

// The three must find the same parts, each once, before their times mean
// anything.
bool ResultsAgree(SScene& scene)
{
  CObjectPointerList grid;
  std::vector<CLayerPart*> naive;
  std::vector<SBoostValue> tree;
  for (const CRect& view : scene.views) {
    GridQuery(scene, grid, view);
    NaiveQuery(scene, naive, view);
    TreeQuery(scene, tree, view);
    std::vector<const CLayerPart*> gridParts;
    for (std::uint32_t i = 0; i < grid.GetCount(); ++i) {
      gridParts.push_back(grid.GetPartAs<CLayerPart>(i));
    }
    std::vector<const CLayerPart*> treeParts;
    for (const SBoostValue& value : tree) {
      treeParts.push_back(value.second);
    }
    const std::vector<const CLayerPart*> expected = Sorted({naive.begin(), naive.end()});
    if (Sorted(gridParts) != expected || Sorted(treeParts) != expected ||
        std::adjacent_find(expected.begin(), expected.end()) != expected.end()) {
      return false;
    }
  }
  return true;
}

template <class TList, class TQuery> void RunViews(benchmark::State& state, TQuery query)
{
  SScene& scene = Scene();
  if (!ResultsAgree(scene)) {
    state.SkipWithError("the queries disagree");
    return;
  }
  TList result;
  std::size_t found = 0;
  std::size_t view = 0;
  for (auto _ : state) {
    found += query(scene, result, scene.views[view]);
    view = (view + 1) % scene.views.size();
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations());
  state.counters["parts per view"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

void BM_ViewQueryGrid(benchmark::State& state)
{
  RunViews<CObjectPointerList>(state, &GridQuery);
}

void BM_ViewQueryNaiveScan(benchmark::State& state)
{
  RunViews<std::vector<CLayerPart*>>(state, &NaiveQuery);
}

void BM_ViewQueryBoostRtree(benchmark::State& state)
{
  RunViews<std::vector<SBoostValue>>(state, &TreeQuery);
}

// Filing: every part of a scene like the one above moved by a few pixels (to
// and fro, so that the scene stays the same) and filed again, on the grid
// (Refile) and on the R-tree (remove and insert). Both must answer the views
// alike after the moves before their times mean anything.
struct SMovingScene {
  SScene scene;
  std::int32_t step = 3;

  // Moves every part and calls refile(part, old box, new box).
  template <class Refile> void MoveAll(const Refile& refile)
  {
    for (CBenchGridPart* part : scene.parts) {
      CRect box;
      part->GetBounds(box, ShapeKindFullBounds, 0);
      const CRect moved{box.left + step, box.top + step, box.right + step, box.bottom + step};
      part->SetBox(moved);
      refile(part, box, moved);
    }
    step = -step;
  }
};

SMovingScene& MovingScene()
{
  static SMovingScene* scene = new SMovingScene; // the parts live for the whole run
  return *scene;
}

void RefileOnGrid(SMovingScene& moving)
{
  moving.MoveAll([&moving](CBenchGridPart* part, const CRect&, const CRect&) { moving.scene.grid.Refile(part); });
}

void RefileOnTree(SMovingScene& moving)
{
  moving.MoveAll([&moving](CBenchGridPart* part, const CRect& from, const CRect& to) {
    moving.scene.tree.remove(SBoostValue(ToBoostBox(from), part));
    moving.scene.tree.insert(SBoostValue(ToBoostBox(to), part));
  });
}

// The side not timed is brought up to date afterwards (the tree built again
// from the boxes, or every part refiled on the grid), so that the next run
// starts from one scene.
void RebuildTree(SMovingScene& moving)
{
  std::vector<SBoostValue> values;
  for (CBenchGridPart* part : moving.scene.parts) {
    CRect box;
    part->GetBounds(box, ShapeKindFullBounds, 0);
    values.emplace_back(ToBoostBox(box), part);
  }
  moving.scene.tree = CBoostTree(values.begin(), values.end());
}

void RefileEveryPart(SMovingScene& moving)
{
  for (CBenchGridPart* part : moving.scene.parts) {
    moving.scene.grid.Refile(part);
  }
}

template <class TRefile, class TResync> void RunRefiles(benchmark::State& state, TRefile refile, TResync resync)
{
  SMovingScene& moving = MovingScene();
  moving.MoveAll([&moving](CBenchGridPart* part, const CRect& from, const CRect& to) {
    moving.scene.grid.Refile(part);
    moving.scene.tree.remove(SBoostValue(ToBoostBox(from), part));
    moving.scene.tree.insert(SBoostValue(ToBoostBox(to), part));
  });
  if (!ResultsAgree(moving.scene)) {
    state.SkipWithError("the queries disagree after the moves");
    return;
  }
  for (auto _ : state) {
    refile(moving);
  }
  resync(moving); // after the loop: not timed
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(moving.scene.parts.size()));
}

void BM_RefileGrid(benchmark::State& state)
{
  RunRefiles(state, &RefileOnGrid, &RebuildTree);
}

void BM_RefileBoostRtree(benchmark::State& state)
{
  RunRefiles(state, &RefileOnTree, &RefileEveryPart);
}

BENCHMARK(BM_ViewQueryGrid);
BENCHMARK(BM_ViewQueryNaiveScan);
BENCHMARK(BM_ViewQueryBoostRtree);
BENCHMARK(BM_RefileGrid);
BENCHMARK(BM_RefileBoostRtree);
} // namespace
