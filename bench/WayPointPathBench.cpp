// Way-point maps built from way-points polygons with the game's tuning, of
// about 1k, 10k and 50k way points.
//
// FindWayPointPath: 10,000 pairs of way points within 1600 pixels, unit
// cost, passability already cached (one warm-up pass), beside Boost Graph's
// astar_search on the same graph, weights (segment lengths) and estimate
// (FastSqrt of the squared distance). Before timing, every pair is run on
// both and on two plain reference searches written apart from the engine:
//
// - the same rules (open nodes by f, equal f first in first out, closed way
//   points never reopened, at most 300 nodes): its answers must be the
//   engine's, point for point, failures from the node cap included;
// - the same with closed way points reopened and no node cap: its costs must
//   be Boost's within 1e-3 relative.
//
// The engine's own costs are not held to Boost's. The table square root
// truncates (it answers up to about 1.2 % short), so the estimate is
// admissible but not consistent: between two neighbours it can drop by more
// than the segment's length. A search that never reopens a closed way point
// then keeps the first, longer way it closed a point with. The counters show
// it: on how many pairs, and by how much at worst, the engine's way is longer
// than Boost's; the same rules with an exact square root (a consistent
// estimate) find Boost's costs.
//
// FindNearestWayPoint within "MaxDistToConnect" beside a Boost.Geometry
// R-tree's nearest query; reading a 20k-point ".way" file beside a plain
// read of the same bytes, and beside that read with its records taken into
// plain structures (compared with the map's before timing).

#include "BenchModels.h"

#include "core/FastMath.h"
#include "core/FileHandle.h"
#include "core/ObjectBinary.h"
#include "core/TextObjectFile.h"
#include "graphics/Polygon2D.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/PathLineSegment.h"
#include "kernel/map/PathPointListListCache.h"
#include "kernel/map/PathSearch.h"
#include "kernel/map/PathWayPoint.h"
#include "kernel/map/PointList.h"
#include "kernel/map/SortList2D.h"
#include "kernel/map/UnitCostPathChecker.h"
#include "kernel/map/WayPointMap.h"
#include "kernel/map/WayPointPath.h"
#include "kernel/map/WayPointsPolygon.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

constexpr int kPairCount = 10000;
constexpr float kFarthest = 1600.0f;

// Directed, with an arc each way per segment: on an undirected graph Boost's
// relaxation may also lower the distance of the vertex being examined
// without queueing it again, which with an inconsistent estimate can end a
// search on a cost its own predecessor chain beats.
using CGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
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
  // The checks before timing, made once: their counters, and the reason
  // when the searches disagree.
  bool compared = false;
  std::map<std::string, double> counters;
  std::string disagreement;
};

float Estimate(const SIntPair& a, const SIntPair& b)
{
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return FastSqrt(static_cast<float>(dx * dx + dy * dy));
}

std::unique_ptr<SScene> MakeScene(int columns)
{
  auto scene = std::make_unique<SScene>();
  const int side = 300 + columns * 260;
  scene->layer.GetRecord().SetSize(static_cast<std::uint32_t>(side), static_cast<std::uint32_t>(side));
  scene->layer.GetRecord().GetParts().SetSize(side, side);
  // Boxes and triangles.
  AddWayPointsGrid(scene->layer, columns, true);
  scene->map.Build(&scene->layer, 10.0f, 15.0f, 29.85f, 79.6f, 5.0f);
  const CWayPointMap& map = scene->map;
  scene->graph = CGraph(map.GetWayPointCount());
  for (std::uint32_t i = 0; i < map.GetSegmentCount(); ++i) {
    const CPathLineSegment& segment = map.GetSegment(i);
    boost::add_edge(segment.GetAIndex(), segment.GetBIndex(), segment.GetLength(), scene->graph);
    boost::add_edge(segment.GetBIndex(), segment.GetAIndex(), segment.GetLength(), scene->graph);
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

// A plain A* over the map's way points written apart from the engine, for
// the checks before timing. Every segment is passable at cost 1 (the unit
// checker with no entity). Open way points are ordered by f and then by the
// order they were put in, so that equal f is first in first out.
struct SReferenceSearch {
  enum class EResult { Found, Exhausted, Capped };
  struct SOptions {
    bool exactEstimate = false;
    bool reopenClosed = false;
    // 0: no cap.
    std::uint32_t nodeCap = CPathSearch::kNodeCount;
  };
  struct SState {
    float g = 0.0f;
    float f = 0.0f;
    std::uint32_t parent = 0;
    std::uint64_t ticket = 0;
    std::uint32_t visit = 0;
    bool open = false;
    bool closed = false;
  };

  std::vector<SState> states;
  std::set<std::tuple<float, std::uint64_t, std::uint32_t>> open;
  std::vector<std::uint32_t> route;
  float cost = 0.0f;
  std::uint32_t visit = 0;
  std::uint64_t tickets = 0;

  float EstimateTo(const CWayPointMap& map, std::uint32_t from, std::uint32_t goal, bool exact) const
  {
    const SIntPair a = map.GetWayPoint(from).GetPosition();
    const SIntPair b = map.GetWayPoint(goal).GetPosition();
    if (!exact) {
      return Estimate(a, b);
    }
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
  }

  SState& At(std::uint32_t wayPoint)
  {
    SState& state = states[wayPoint];
    if (state.visit != visit) {
      state = SState{};
      state.visit = visit;
    }
    return state;
  }

  void Open(std::uint32_t wayPoint, SState& state)
  {
    state.ticket = tickets++;
    state.open = true;
    state.closed = false;
    open.emplace(state.f, state.ticket, wayPoint);
  }

  EResult Run(const CWayPointMap& map, std::uint32_t s, std::uint32_t t, const SOptions& options)
  {
    states.resize(map.GetWayPointCount());
    ++visit;
    open.clear();
    route.clear();
    std::uint32_t inUse = 1;
    SState& first = At(s);
    first.f = EstimateTo(map, s, t, options.exactEstimate);
    first.parent = s;
    Open(s, first);
    while (!open.empty()) {
      const std::uint32_t here = std::get<2>(*open.begin());
      if (here == t) {
        cost = At(t).g;
        for (std::uint32_t at = t; at != s; at = At(at).parent) {
          route.push_back(at);
        }
        route.push_back(s);
        return EResult::Found;
      }
      const float g = At(here).g;
      bool ranOut = false;
      for (const std::int32_t index : map.GetWayPoint(here).GetSegments()) {
        const CPathLineSegment& segment = map.GetSegment(static_cast<std::uint32_t>(index));
        const std::uint32_t there = segment.GetOtherEnd(here);
        if (there == here) {
          continue;
        }
        SState& next = At(there);
        const float newG = g + segment.GetLength() * 1.0f;
        const float newF = newG + EstimateTo(map, there, t, options.exactEstimate);
        if (next.closed) {
          if (!options.reopenClosed || !(newF < next.f)) {
            continue;
          }
          next.g = newG;
          next.f = newF;
          next.parent = here;
          Open(there, next);
          continue;
        }
        if (next.open) {
          if (next.f <= newF) {
            continue;
          }
          open.erase({next.f, next.ticket, there});
          next.g = newG;
          next.f = newF;
          next.parent = here;
          Open(there, next);
          continue;
        }
        next.g = newG;
        next.f = newF;
        next.parent = here;
        Open(there, next);
        ++inUse;
        if (options.nodeCap != 0 && inUse == options.nodeCap) {
          ranOut = true;
          break;
        }
      }
      SState& closing = At(here);
      open.erase({closing.f, closing.ticket, here});
      closing.open = false;
      closing.closed = true;
      if (ranOut) {
        return EResult::Capped;
      }
    }
    return EResult::Exhausted;
  }
};

// How often, and by how much at worst, one search's costs exceed another's.
struct SCostGap {
  int compared = 0;
  int longer = 0;
  double worst = 0.0;
  void Add(float cost, float best)
  {
    ++compared;
    const double relative = (static_cast<double>(cost) - best) / std::max(best, 1.0f);
    longer += std::fabs(relative) > 1e-3 ? 1 : 0;
    worst = std::max(worst, std::fabs(relative));
  }
};

// One pass of every pair on the engine, Boost and the reference searches:
// warms the passability cache and checks the answers.
void CompareOnce(SScene& scene)
{
  CUnitCostPathChecker checker;
  CPathPointListListCache cache;
  CWayPointPath path;
  SBoostSearch boostSearch;
  SReferenceSearch same;
  SReferenceSearch reopening;
  SReferenceSearch exact;
  SReferenceSearch::SOptions reopenOptions;
  reopenOptions.reopenClosed = true;
  reopenOptions.nodeCap = 0;
  SReferenceSearch::SOptions exactOptions;
  exactOptions.exactEstimate = true;
  int capped = 0;
  int otherFailures = 0;
  int notTheSame = 0;
  SCostGap engineToBoost;
  SCostGap reopeningToBoost;
  SCostGap exactToBoost;
  for (const auto& [s, t] : scene.pairs) {
    CPointList& list = cache.AttachList(path);
    const bool found = FindWayPointPath(nullptr, scene.map, s, t, list, checker);
    const bool ranOut = !found && GetPathSearch().RanOutOfNodes();
    const float boostCost = boostSearch.Run(scene, s, t);

    // The same rules: the same answer, the same way points.
    const SReferenceSearch::EResult result = same.Run(scene.map, s, t, SReferenceSearch::SOptions{});
    bool agrees = found == (result == SReferenceSearch::EResult::Found) &&
                  ranOut == (result == SReferenceSearch::EResult::Capped);
    if (agrees && found) {
      agrees = list.GetCount() == same.route.size();
      for (std::uint32_t i = 0; agrees && i < list.GetCount(); ++i) {
        const SIntPair expected = scene.map.GetWayPoint(same.route[same.route.size() - 1 - i]).GetPosition();
        agrees = list.GetPoint(i).x == expected.x && list.GetPoint(i).y == expected.y;
      }
    }
    notTheSame += agrees ? 0 : 1;

    // Reopening, without a cap: Boost's costs.
    if ((reopening.Run(scene.map, s, t, reopenOptions) == SReferenceSearch::EResult::Found) != (boostCost >= 0.0f)) {
      scene.disagreement = "the reopening reference and Boost disagree on whether a path exists";
      return;
    }
    if (boostCost >= 0.0f) {
      reopeningToBoost.Add(reopening.cost, boostCost);
    }
    if (found && boostCost >= 0.0f) {
      engineToBoost.Add(same.cost, boostCost);
      if (exact.Run(scene.map, s, t, exactOptions) == SReferenceSearch::EResult::Found) {
        exactToBoost.Add(exact.cost, boostCost);
      }
    }
    if (!found) {
      (ranOut ? capped : otherFailures) += 1;
    }
  }
  scene.counters = {{"way_points", scene.map.GetWayPointCount()},
                    {"engine_capped_300", capped},
                    {"engine_other_failures", otherFailures},
                    {"both_complete", engineToBoost.compared},
                    {"engine_not_as_reference", notTheSame},
                    {"engine_longer_than_boost", engineToBoost.longer},
                    {"engine_worst_relative", engineToBoost.worst},
                    {"reopening_differs_from_boost", reopeningToBoost.longer},
                    {"reopening_worst_relative", reopeningToBoost.worst},
                    {"exact_estimate_longer", exactToBoost.longer},
                    {"exact_estimate_worst_relative", exactToBoost.worst}};
  if (notTheSame != 0) {
    scene.disagreement = "the engine's answers are not those of the reference search with the same rules";
  } else if (reopeningToBoost.longer != 0) {
    scene.disagreement = "the reopening reference's costs are not Boost's";
  }
}

// False, with the reason in the state, when the searches disagree.
bool Compare(benchmark::State& state, SScene& scene)
{
  if (!scene.compared) {
    CompareOnce(scene);
    scene.compared = true;
  }
  for (const auto& [name, value] : scene.counters) {
    state.counters[name] = value;
  }
  if (!scene.disagreement.empty()) {
    state.SkipWithError(scene.disagreement.c_str());
    return false;
  }
  return true;
}

void BM_FindWayPointPath(benchmark::State& state)
{
  SScene& scene = Scene(static_cast<int>(state.range(0)));
  if (!Compare(state, scene)) {
    return;
  }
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
  if (!Compare(state, scene)) {
    return;
  }
  SBoostSearch reference;
  for (auto _ : state) {
    for (const auto& [s, t] : scene.pairs) {
      benchmark::DoNotOptimize(reference.Run(scene, s, t));
    }
  }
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

std::int64_t SquaredDistance(const SIntPair& a, const SIntPair& b)
{
  const std::int64_t dx = static_cast<std::int64_t>(a.x) - b.x;
  const std::int64_t dy = static_cast<std::int64_t>(a.y) - b.y;
  return dx * dx + dy * dy;
}

// Both queries answer the same distance for every point, except where the
// R-tree's nearest way point lies on the right or bottom edge of the square
// that the engine's query leaves out (its square is half open). Answers the
// number of such points, or -1 when the answers differ otherwise.
int CompareNearest(SScene& scene, const std::vector<SIntPair>& points)
{
  const auto radius = static_cast<std::int64_t>(scene.map.GetMaxDistToConnect());
  int onTheOpenEdge = 0;
  std::vector<SIndexedPoint> result;
  for (const SIntPair& point : points) {
    std::uint32_t index = 0;
    const bool found = scene.map.FindNearestWayPoint(point, static_cast<std::uint32_t>(radius), &index, nullptr, false);
    result.clear();
    scene.tree.query(bgi::nearest(SBoostPoint(static_cast<float>(point.x), static_cast<float>(point.y)), 1),
                     std::back_inserter(result));
    if (result.empty()) {
      if (found) {
        return -1;
      }
      continue;
    }
    const SIntPair nearest = scene.map.GetWayPoint(result[0].second).GetPosition();
    const std::int64_t best = SquaredDistance(point, nearest);
    const bool onEdge = best <= radius * radius && (nearest.x - point.x == radius || nearest.y - point.y == radius);
    if (found && SquaredDistance(point, scene.map.GetWayPoint(index).GetPosition()) == best) {
      continue;
    }
    if (!found && best > radius * radius) {
      continue;
    }
    if (!onEdge) {
      return -1;
    }
    ++onTheOpenEdge;
  }
  return onTheOpenEdge;
}

void BM_FindNearestWayPoint(benchmark::State& state)
{
  SScene& scene = Scene(static_cast<int>(state.range(0)));
  const std::vector<SIntPair> points = QueryPoints(scene);
  const std::uint32_t radius = scene.map.GetMaxDistToConnect();
  const int onTheOpenEdge = CompareNearest(scene, points);
  if (onTheOpenEdge < 0) {
    state.SkipWithError("the engine's nearest way points are not the R-tree's");
    return;
  }
  state.counters["on_the_open_edge"] = onTheOpenEdge;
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
    if (!ReadObjectBinary(&map, file)) {
      state.SkipWithError("the \".way\" file did not read back");
      return;
    }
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

// The same bytes read, then their records taken into plain structures: a
// way point's fields and its own list of segment indices, a segment's fields.
// Any reader into a graph of lists per way point does this much; the map's
// read also grows the quad tree and its table of positions.
struct SPlainWayPoint {
  std::uint32_t flags;
  std::int32_t x;
  std::int32_t y;
  std::vector<std::int32_t> segments;
};
struct SPlainSegment {
  std::uint32_t flags;
  float maxPassWidth;
  float length;
  float angleAToB;
  std::uint32_t a;
  std::uint32_t b;
};
struct SPlainGraph {
  std::vector<SPlainWayPoint> wayPoints;
  std::vector<SPlainSegment> segments;
};

// False on a short or damaged file, as the map's own read is.
bool ReadPlainGraph(const std::vector<char>& bytes, SPlainGraph& graph)
{
  std::size_t at = 0;
  const auto field = [&bytes, &at](std::uint32_t& value) {
    if (bytes.size() - at < 4) {
      return false;
    }
    std::memcpy(&value, bytes.data() + at, 4);
    at += 4;
    return true;
  };
  std::uint32_t skipped = 0;
  std::uint32_t count = 0;
  graph.wayPoints.clear();
  graph.segments.clear();
  // Tag, signature and the two properties, then the way points.
  for (int i = 0; i < 4; ++i) {
    if (!field(skipped)) {
      return false;
    }
  }
  if (!field(count) || count > (bytes.size() - at) / 24) {
    return false;
  }
  graph.wayPoints.resize(count);
  for (SPlainWayPoint& point : graph.wayPoints) {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t segments = 0;
    if (!field(skipped) || !field(skipped) || !field(point.flags) || !field(x) || !field(y) || !field(segments) ||
        segments > (bytes.size() - at) / 4) {
      return false;
    }
    point.x = static_cast<std::int32_t>(x);
    point.y = static_cast<std::int32_t>(y);
    point.segments.resize(segments);
    std::memcpy(point.segments.data(), bytes.data() + at, std::size_t(segments) * 4);
    at += std::size_t(segments) * 4;
  }
  if (!field(count) || count > (bytes.size() - at) / 32) {
    return false;
  }
  graph.segments.resize(count);
  for (SPlainSegment& segment : graph.segments) {
    at += 8;
    std::memcpy(&segment, bytes.data() + at, sizeof segment);
    at += sizeof segment;
  }
  return true;
}

bool SameGraph(const SPlainGraph& plain, const CWayPointMap& map)
{
  if (plain.wayPoints.size() != map.GetWayPointCount() || plain.segments.size() != map.GetSegmentCount()) {
    return false;
  }
  for (std::uint32_t i = 0; i < map.GetWayPointCount(); ++i) {
    const CPathWayPoint& point = map.GetWayPoint(i);
    const SPlainWayPoint& other = plain.wayPoints[i];
    if (point.GetFlags() != other.flags || point.GetPosition().x != other.x || point.GetPosition().y != other.y ||
        point.GetSegments() != other.segments) {
      return false;
    }
  }
  for (std::uint32_t i = 0; i < map.GetSegmentCount(); ++i) {
    const CPathLineSegment& segment = map.GetSegment(i);
    const SPlainSegment& other = plain.segments[i];
    if (segment.GetFlags() != other.flags || segment.GetLength() != other.length ||
        segment.GetAngleAToB() != other.angleAToB || segment.GetAIndex() != other.a || segment.GetBIndex() != other.b) {
      return false;
    }
  }
  return true;
}

void BM_PlainReadIntoPlainGraph(benchmark::State& state)
{
  const std::string& path = WayFile();
  std::vector<char> bytes;
  const auto readBytes = [&bytes, &path] {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::fseek(file, 0, SEEK_END);
    bytes.resize(static_cast<std::size_t>(std::ftell(file)));
    std::fseek(file, 0, SEEK_SET);
    benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
  };
  // The records must read as the map reads them before the times compare.
  readBytes();
  SPlainGraph checked;
  CWayPointMap map;
  CTextObjectFile file;
  file.Open(path.c_str(), kOpenRead | kOpenInMemory | kOpenAsIs, true);
  if (!ReadPlainGraph(bytes, checked) || !ReadObjectBinary(&map, file) || !SameGraph(checked, map)) {
    state.SkipWithError("the plain read and the map's disagree");
    return;
  }
  for (auto _ : state) {
    SPlainGraph graph;
    readBytes();
    benchmark::DoNotOptimize(ReadPlainGraph(bytes, graph));
  }
}
BENCHMARK(BM_PlainReadIntoPlainGraph)->Unit(benchmark::kMillisecond);
} // namespace
