// Two hot paths of the scripted actions.
//
// Target names: 1,000 resolutions of part names on a layer of 5,000 named
// parts, beside a std::unordered_multimap from trimmed, case-folded names to
// the same parts (the query text folded the same way). Both return the same
// parts for every name (checked once before timing).
//
// The delayed-action queue: RunDueActions draining 10,000 due items (each
// running a small action under the run guard and deleting it), beside a
// std::priority_queue of (due time, order added) holding the same actions,
// drained by popping and running each through the same guard. Both run
// every item (checked once before timing).

#include "core/ObjectPointerList.h"
#include "core/PropertyBuilder.h"
#include "graphics/Polygon2D.h"
#include "kernel/Action.h"
#include "kernel/ActionQueue.h"
#include "kernel/Layer.h"
#include "kernel/TargetNames.h"
#include "kernel/map/FreeRangePoly.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

// An action whose work is one count: the benchmarks measure the running
// around it.
class CBenchCountAction : public CAction
{
  DECLARE_PERSISTENT(CBenchCountAction)
public:
  bool Execute(CLayer*, CLayerPart*, CLayerPartAI*, CLayerPart*) override
  {
    ++s_runs;
    return true;
  }
  static inline std::uint64_t s_runs = 0;
};

IMPLEMENT_PERSISTENT(CBenchCountAction, 1.0f, CAction)
void CBenchCountAction::DeclareProperties(CPropertyBuilder<CBenchCountAction>&) {}

namespace
{
constexpr int kMapSide = 4097;
constexpr int kPartCount = 5000;
constexpr int kResolutions = 1000;
constexpr int kQueueItems = 10000;

struct SNamedScene {
  SNamedScene()
  {
    layer.GetRecord().SetSize(kMapSide, kMapSide);
    layer.GetRecord().GetParts().SetSize(kMapSide, kMapSide);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(8.0f, kMapSide - 8.0f);
    for (int i = 0; i < kPartCount; ++i) {
      auto* part = new CFreeRangePoly();
      part->ResetProperties();
      const float x = coordinate(random);
      const float y = coordinate(random);
      CPolygon2D square;
      square.InsertPoint(x - 4, y - 4, -1);
      square.InsertPoint(x + 4, y - 4, -1);
      square.InsertPoint(x + 4, y + 4, -1);
      square.InsertPoint(x - 4, y + 4, -1);
      square.Close();
      part->SetPolygon(square);
      // Every tenth name is shared by two parts.
      char name[32];
      std::snprintf(name, sizeof name, "Part %d", i % 10 == 9 ? i - 1 : i);
      part->SetName(name);
      layer.AddPart(part);
      index.emplace(Fold(name), part);
    }
    std::uniform_int_distribution<int> pick(0, kPartCount - 1);
    for (int i = 0; i < kResolutions; ++i) {
      char name[32];
      // Written as content writes it: other case, blanks around.
      std::snprintf(name, sizeof name, " part %d ", pick(random));
      queries.emplace_back(name);
    }
  }

  // Trimmed, case-folded, inner blank runs as one blank.
  static std::string Fold(const std::string& text)
  {
    std::string folded;
    bool blank = false;
    for (const char c : text) {
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        blank = !folded.empty();
        continue;
      }
      if (blank) {
        folded += ' ';
        blank = false;
      }
      folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
  }

  CLayer layer;
  std::unordered_multimap<std::string, CLayerPart*> index;
  std::vector<std::string> queries;
};

SNamedScene& Scene()
{
  static SNamedScene scene;
  return scene;
}

// The parts each side finds for every query, in address order.
bool NameResolutionsAgree(SNamedScene& scene)
{
  CObjectPointerList result;
  std::size_t found = 0;
  for (const std::string& query : scene.queries) {
    CollectTargets(&scene.layer, query.c_str(), nullptr, nullptr, result);
    std::vector<CLayerPart*> ours;
    for (std::uint32_t i = 0; i < result.GetCount(); ++i) {
      ours.push_back(result.GetPartAs<CLayerPart>(i));
    }
    std::vector<CLayerPart*> theirs;
    const auto range = scene.index.equal_range(SNamedScene::Fold(query));
    for (auto it = range.first; it != range.second; ++it) {
      theirs.push_back(it->second);
    }
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    if (ours != theirs) {
      return false;
    }
    found += ours.size();
  }
  return found > 0;
}

void BM_TargetNames_CollectTargets(benchmark::State& state)
{
  SNamedScene& scene = Scene();
  if (!NameResolutionsAgree(scene)) {
    state.SkipWithError("the target names and the multimap find different parts");
    return;
  }
  CObjectPointerList result;
  std::size_t found = 0;
  for (auto _ : state) {
    for (const std::string& query : scene.queries) {
      CollectTargets(&scene.layer, query.c_str(), nullptr, nullptr, result);
      found += result.GetCount();
    }
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations() * kResolutions);
}
BENCHMARK(BM_TargetNames_CollectTargets)->Unit(benchmark::kMicrosecond);

void BM_TargetNames_UnorderedMultimap(benchmark::State& state)
{
  SNamedScene& scene = Scene();
  if (!NameResolutionsAgree(scene)) {
    state.SkipWithError("the target names and the multimap find different parts");
    return;
  }
  std::vector<CLayerPart*> result;
  std::size_t found = 0;
  for (auto _ : state) {
    for (const std::string& query : scene.queries) {
      result.clear();
      const auto range = scene.index.equal_range(SNamedScene::Fold(query));
      for (auto it = range.first; it != range.second; ++it) {
        result.push_back(it->second);
      }
      found += result.size();
    }
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations() * kResolutions);
}
BENCHMARK(BM_TargetNames_UnorderedMultimap)->Unit(benchmark::kMicrosecond);

void FillActionQueue(CActionQueue& queue)
{
  for (int i = 0; i < kQueueItems; ++i) {
    // Due times out of order: the queue runs by order added all the same.
    queue.Add(-static_cast<float>(i % 7), nullptr, nullptr, nullptr, nullptr, new CBenchCountAction);
  }
}

bool QueuesRunEveryItem();

void BM_Queue_RunDueActions(benchmark::State& state)
{
  if (!QueuesRunEveryItem()) {
    state.SkipWithError("a queue left due items unrun");
    return;
  }
  CLayer layer;
  CActionQueue& queue = layer.GetRecord().GetActionQueue();
  for (auto _ : state) {
    state.PauseTiming();
    FillActionQueue(queue);
    state.ResumeTiming();
    queue.RunDueActions(1.0f / 30.0f);
  }
  benchmark::DoNotOptimize(CBenchCountAction::s_runs);
  state.SetItemsProcessed(state.iterations() * kQueueItems);
}
BENCHMARK(BM_Queue_RunDueActions)->Unit(benchmark::kMicrosecond);

struct SQueued {
  float time;
  int order;
  CAction* action;
  bool operator<(const SQueued& other) const
  {
    // std::priority_queue pops the largest: the earliest time, then the first added.
    return time != other.time ? time > other.time : order > other.order;
  }
};

std::priority_queue<SQueued> FilledPriorityQueue()
{
  std::priority_queue<SQueued> queue;
  for (int i = 0; i < kQueueItems; ++i) {
    queue.push({-static_cast<float>(i % 7), i, new CBenchCountAction});
  }
  return queue;
}

void DrainPriorityQueue(std::priority_queue<SQueued>& queue, CLayer& layer)
{
  while (!queue.empty() && queue.top().time <= 0.0f) {
    std::unique_ptr<CAction> action(queue.top().action);
    queue.pop();
    CAction::RunForObject(action.get(), &layer, nullptr, nullptr, nullptr, nullptr);
  }
}

// One drain of each side runs every one of the 10,000 items.
bool QueuesRunEveryItem()
{
  CLayer layer;
  const std::uint64_t before = CBenchCountAction::s_runs;
  FillActionQueue(layer.GetRecord().GetActionQueue());
  layer.GetRecord().GetActionQueue().RunDueActions(1.0f / 30.0f);
  const std::uint64_t ours = CBenchCountAction::s_runs - before;
  std::priority_queue<SQueued> queue = FilledPriorityQueue();
  DrainPriorityQueue(queue, layer);
  const std::uint64_t theirs = CBenchCountAction::s_runs - before - ours;
  return ours == kQueueItems && theirs == kQueueItems && queue.empty();
}

void BM_Queue_PriorityQueue(benchmark::State& state)
{
  if (!QueuesRunEveryItem()) {
    state.SkipWithError("a queue left due items unrun");
    return;
  }
  CLayer layer;
  for (auto _ : state) {
    state.PauseTiming();
    std::priority_queue<SQueued> queue = FilledPriorityQueue();
    state.ResumeTiming();
    DrainPriorityQueue(queue, layer);
  }
  benchmark::DoNotOptimize(CBenchCountAction::s_runs);
  state.SetItemsProcessed(state.iterations() * kQueueItems);
}
BENCHMARK(BM_Queue_PriorityQueue)->Unit(benchmark::kMicrosecond);
} // namespace
