// Way-point maps built from way-points polygons with the game's tuning, of
// about 1k, 10k and 50k way points.
//
// FindWayPointPath: 10,000 pairs of way points within 1600 pixels, unit
// cost, passability already cached (one warm-up pass), beside Boost Graph's
// astar_search on the same graph, weights (segment lengths) and estimate
// (FastSqrt of the squared distance). Before timing, every pair is run once
// on both: the path costs must agree within 1e-3 relative where both
// complete; the engine's failures from its 300-node cap are counted apart.
//
// FindNearestWayPoint within "MaxDistToConnect" beside a Boost.Geometry
// R-tree's nearest query; reading a 20k-point ".way" file beside a plain
// read of the same bytes.

#include "ai/PathSearch.h"
#include "ai/UnitCostPathChecker.h"
#include "ai/WayPointPath.h"
#include "ai/WayPointsPolygon.h"
#include "core/FastMath.h"
#include "core/FileHandle.h"
#include "core/ObjectBinary.h"
#include "core/TextObjectFile.h"
#include "graphics/Polygon2D.h"
#include "world/Layer.h"
#include "world/LayerSaveData.h"
#include "world/PathLineSegment.h"
#include "world/PathPointListListCache.h"
#include "world/PathWayPoint.h"
#include "world/PointList.h"
#include "world/SortList2D.h"
#include "world/WayPointMap.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace
{
namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

constexpr int kPairCount = 10000;
constexpr float kFarthest = 1600.0f;

using CGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                     boost::property<boost::edge_weight_t, float>>;
using SVertex = boost::graph_traits<CGraph>::vertex_descriptor;
using SBoostPoint = bg::model::point<float, 2, bg::cs::cartesian>;
using SIndexedPoint = std::pair<SBoostPoint, std::uint32_t>;

struct SScene {
  CLayer layer;
  CWayPointMap map;
  CGraph graph;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
  bgi::rtree<SIndexedPoint, bgi::quadratic<16>> tree;
};

float Estimate(const SIntPair& a, const SIntPair& b)
{
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return FastSqrt(static_cast<float>(dx * dx + dy * dy));
}

// Boxes and triangles on a grid, so that the rings of neighbours meet.
void AddPolygons(CLayer& layer, int columns)
{
  for (int row = 0; row < columns; ++row) {
    for (int column = 0; column < columns; ++column) {
      const float left = 100.0f + static_cast<float>(column) * 260.0f;
      const float top = 100.0f + static_cast<float>(row) * 260.0f;
      CPolygon2D shape;
      shape.InsertPoint(left, top, -1);
      shape.InsertPoint(left + 180.0f, top, -1);
      if ((row + column) % 2 == 0) {
        shape.InsertPoint(left + 180.0f, top + 180.0f, -1);
      }
      shape.InsertPoint(left, top + 180.0f, -1);
      shape.Close();
      auto* polygon = new CWayPointsPolygon();
      polygon->ResetProperties();
      polygon->SetPolygon(shape);
      layer.AddPart(polygon);
    }
  }
}

std::unique_ptr<SScene> MakeScene(int columns)
{
  auto scene = std::make_unique<SScene>();
  const int side = 300 + columns * 260;
  scene->layer.GetRecord().SetSize(static_cast<std::uint32_t>(side), static_cast<std::uint32_t>(side));
  scene->layer.GetRecord().GetParts().SetSize(side, side);
  AddPolygons(scene->layer, columns);
  scene->map.Build(&scene->layer, 10.0f, 15.0f, 29.85f, 79.6f, 5.0f);
  const CWayPointMap& map = scene->map;
  scene->graph = CGraph(map.GetWayPointCount());
  for (std::uint32_t i = 0; i < map.GetSegmentCount(); ++i) {
    const CPathLineSegment& segment = map.GetSegment(i);
    boost::add_edge(segment.GetAIndex(), segment.GetBIndex(), segment.GetLength(), scene->graph);
  }
  std::mt19937 random(7);
  std::uniform_int_distribution<std::uint32_t> pick(0, map.GetWayPointCount() - 1);
  while (scene->pairs.size() < kPairCount) {
    const std::uint32_t s = pick(random);
    const std::uint32_t t = pick(random);
    if (s != t && Estimate(map.GetWayPoint(s).GetPosition(), map.GetWayPoint(t).GetPosition()) <= kFarthest) {
      scene->pairs.emplace_back(s, t);
    }
  }
  for (std::uint32_t i = 0; i < map.GetWayPointCount(); ++i) {
    const SIntPair p = map.GetWayPoint(i).GetPosition();
    scene->tree.insert({SBoostPoint(static_cast<float>(p.x), static_cast<float>(p.y)), i});
  }
  return scene;
}

// Columns of polygons for about 1k, 10k and 50k way points.
int ColumnsFor(int thousands)
{
  return thousands <= 1 ? 3 : (thousands <= 10 ? 10 : 22);
}

SScene& Scene(int thousands)
{
  static std::map<int, std::unique_ptr<SScene>> s_scenes;
  auto& scene = s_scenes[thousands];
  if (!scene) {
    scene = MakeScene(ColumnsFor(thousands));
  }
  return *scene;
}

struct CStopAtGoal : boost::default_astar_visitor {
  struct SFound {
  };
  SVertex goal;
  explicit CStopAtGoal(SVertex g) : goal(g) {}
  void examine_vertex(SVertex v, const CGraph&)
  {
    if (v == goal) {
      throw SFound{};
    }
  }
};

class CEstimate : public boost::astar_heuristic<CGraph, float>
{
public:
  CEstimate(const CWayPointMap& map, SVertex goal) : m_map(&map), m_goal(map.GetWayPoint(goal).GetPosition()) {}
  float operator()(SVertex v) const
  {
    return Estimate(m_map->GetWayPoint(static_cast<std::uint32_t>(v)).GetPosition(), m_goal);
  }

private:
  const CWayPointMap* m_map;
  SIntPair m_goal;
};

struct SBoostSearch {
  std::vector<SVertex> predecessors;
  std::vector<float> distances;
  std::vector<float> costs;
  // The cost of the path found, or a negative number for none.
  float Run(SScene& scene, std::uint32_t s, std::uint32_t t)
  {
    const std::size_t count = boost::num_vertices(scene.graph);
    predecessors.resize(count);
    distances.resize(count);
    costs.resize(count);
    try {
      boost::astar_search(scene.graph, s, CEstimate(scene.map, t),
                          boost::visitor(CStopAtGoal(t))
                              .predecessor_map(predecessors.data())
                              .distance_map(distances.data())
                              .rank_map(costs.data()));
    } catch (const CStopAtGoal::SFound&) {
      return distances[t];
    }
    return -1.0f;
  }
};

// The length of the engine's path along its way points.
float EngineCost(const CPointList& list)
{
  float cost = 0.0f;
  for (std::uint32_t i = 0; i + 1 < list.GetCount(); ++i) {
    const double dx = static_cast<double>(list.GetPoint(i).x) - list.GetPoint(i + 1).x;
    const double dy = static_cast<double>(list.GetPoint(i).y) - list.GetPoint(i + 1).y;
    cost += static_cast<float>(std::sqrt(dx * dx + dy * dy));
  }
  return cost;
}

// One pass of every pair on both searches: warms the passability cache and
// compares the answers.
void Compare(benchmark::State& state, SScene& scene)
{
  CUnitCostPathChecker checker;
  CPathPointListListCache cache;
  CWayPointPath path;
  SBoostSearch reference;
  int both = 0;
  int different = 0;
  int capped = 0;
  int otherFailures = 0;
  double worst = 0.0;
  for (const auto& [s, t] : scene.pairs) {
    CPointList& list = cache.AttachList(path);
    const bool found = FindWayPointPath(nullptr, scene.map, s, t, list, checker);
    const float boostCost = reference.Run(scene, s, t);
    if (!found) {
      (GetPathSearch().RanOutOfNodes() ? capped : otherFailures) += 1;
      continue;
    }
    if (boostCost < 0.0f) {
      continue;
    }
    ++both;
    const double relative = std::fabs(EngineCost(list) - boostCost) / std::max(boostCost, 1.0f);
    worst = std::max(worst, relative);
    different += relative > 1e-3 ? 1 : 0;
  }
  state.counters["way_points"] = scene.map.GetWayPointCount();
  state.counters["both_complete"] = both;
  state.counters["cost_differs"] = different;
  state.counters["worst_relative"] = worst;
  state.counters["engine_capped_300"] = capped;
  state.counters["engine_other_failures"] = otherFailures;
}

void BM_FindWayPointPath(benchmark::State& state)
{
  SScene& scene = Scene(static_cast<int>(state.range(0)));
  Compare(state, scene);
  CUnitCostPathChecker checker;
  CPathPointListListCache cache;
  CWayPointPath path;
  for (auto _ : state) {
    for (const auto& [s, t] : scene.pairs) {
      CPointList& list = cache.AttachList(path);
      benchmark::DoNotOptimize(FindWayPointPath(nullptr, scene.map, s, t, list, checker));
    }
  }
}
BENCHMARK(BM_FindWayPointPath)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_BoostAstar(benchmark::State& state)
{
  SScene& scene = Scene(static_cast<int>(state.range(0)));
  SBoostSearch reference;
  for (auto _ : state) {
    for (const auto& [s, t] : scene.pairs) {
      benchmark::DoNotOptimize(reference.Run(scene, s, t));
    }
  }
  state.counters["way_points"] = scene.map.GetWayPointCount();
}
BENCHMARK(BM_BoostAstar)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

std::vector<SIntPair> QueryPoints(SScene& scene)
{
  std::mt19937 random(11);
  const int side = static_cast<int>(scene.layer.GetRecord().GetWidth());
  std::uniform_int_distribution<int> coordinate(0, side - 1);
  std::vector<SIntPair> points(kPairCount);
  for (SIntPair& point : points) {
    point = {coordinate(random), coordinate(random)};
  }
  return points;
}

void BM_FindNearestWayPoint(benchmark::State& state)
{
  SScene& scene = Scene(static_cast<int>(state.range(0)));
  const std::vector<SIntPair> points = QueryPoints(scene);
  const std::uint32_t radius = scene.map.GetMaxDistToConnect();
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (const SIntPair& point : points) {
      std::uint32_t index = 0;
      found += scene.map.FindNearestWayPoint(point, radius, &index, nullptr, false) ? 1 : 0;
    }
  }
  state.counters["found"] = found;
}
BENCHMARK(BM_FindNearestWayPoint)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_RtreeNearest(benchmark::State& state)
{
  SScene& scene = Scene(static_cast<int>(state.range(0)));
  const std::vector<SIntPair> points = QueryPoints(scene);
  const auto radius = static_cast<float>(scene.map.GetMaxDistToConnect());
  int found = 0;
  std::vector<SIndexedPoint> result;
  for (auto _ : state) {
    found = 0;
    for (const SIntPair& point : points) {
      result.clear();
      const SBoostPoint query(static_cast<float>(point.x), static_cast<float>(point.y));
      scene.tree.query(bgi::nearest(query, 1), std::back_inserter(result));
      found += !result.empty() && bg::comparable_distance(result[0].first, query) <= radius * radius ? 1 : 0;
    }
  }
  state.counters["found"] = found;
}
BENCHMARK(BM_RtreeNearest)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// The ".way" file of a map of about 20k way points, written once.
const std::string& WayFile()
{
  static std::string s_path;
  if (s_path.empty()) {
    auto scene = MakeScene(14);
    s_path = (std::filesystem::temp_directory_path() / "tavrel-bench-20k.way").string();
    CTextObjectFile file;
    file.Open(s_path.c_str(), kOpenCreate | kOpenWrite | kOpenAsIs, true);
    WriteObjectBinary(&scene->map, file);
    file.Close();
  }
  return s_path;
}

void BM_ReadWayFile(benchmark::State& state)
{
  const std::string& path = WayFile();
  std::uint32_t count = 0;
  for (auto _ : state) {
    CWayPointMap map;
    CTextObjectFile file;
    file.Open(path.c_str(), kOpenRead | kOpenInMemory | kOpenAsIs, true);
    benchmark::DoNotOptimize(ReadObjectBinary(&map, file));
    count = map.GetWayPointCount();
  }
  state.counters["way_points"] = count;
}
BENCHMARK(BM_ReadWayFile)->Unit(benchmark::kMillisecond);

void BM_PlainReadOfTheSameBytes(benchmark::State& state)
{
  const std::string& path = WayFile();
  std::vector<char> bytes;
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::fseek(file, 0, SEEK_END);
    bytes.resize(static_cast<std::size_t>(std::ftell(file)));
    std::fseek(file, 0, SEEK_SET);
    benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PlainReadOfTheSameBytes)->Unit(benchmark::kMillisecond);
} // namespace
