// Every registered action class that can be made, run on a small map of a
// game in play: the first run of each class beside its later runs. A class
// that loads data while it plays (instead of in its after-load) shows a
// first run far above the later ones. Reported per class: "first_us" (the
// first run), "later_us" (the mean of the runs that follow) and "goal",
// 1 when the first run stays within ten later runs plus 50 microseconds.
//
// The actions run with their defaults, the map's own part as the trigger
// and instigator. An action that clears the world or ends the session
// takes the map along: the map is started again (outside the timing)
// before the next run.

#include "BenchGame.h"

#include "core/ClassInfo.h"
#include "core/ClassRegistry.h"
#include "entities/EntityAnimated.h"
#include "graphics/Model.h"
#include "kernel/Action.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/TargetNames.h"
#include "world/LayerGameResources.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kActionMapSide = 1024;
constexpr double kFirstRunGoalFactor = 10.0;
constexpr double kFirstRunGoalAllowanceMicroseconds = 50.0;
constexpr const char* kTriggerName = "Bench Trigger";

// A game in play on "Levels/Actions.qop", with one animated part that stands
// in for the trigger and the instigator.
class CActionRunWorld
{
public:
  // Actions that open windows take the toolkit's shared pictures from
  // "Interface"; models and textures come from the project's data too. The
  // models are listed from their folder as the program lists them at start:
  // play looks its interface markers up by name and ends the process without
  // them.
  CActionRunWorld() : m_bench({"Interface", "Models", "Textures", "Fonts", "Sounds"})
  {
    LoadModelFolder(GetModelTable(), "Models", "Models");
    CLayer map;
    map.GetRecord().SetSize(kActionMapSide, kActionMapSide);
    m_ready = map.WriteTextFile("Levels/Actions.qop");
    m_game = &m_bench.MakeGame();
    m_game->GetPlayerViewTable()->AddPlayer(0);
    m_game->GetRoles().GetGameFlow().SetupNewGame();
    m_ready = m_ready && Restart();
  }

  ~CActionRunWorld()
  {
    m_bench.EndGame();
    GetModelTable().SetEntries(nullptr, 0);
  }
  CActionRunWorld(const CActionRunWorld&) = delete;
  CActionRunWorld& operator=(const CActionRunWorld&) = delete;

  bool IsReady() const { return m_ready; }

  // The map and its part looked up again (an action may have taken either
  // away, or started another map); the map started again without them.
  bool EnsureMap()
  {
    m_layer = m_game->GetActiveLayer();
    m_part = m_layer != nullptr
                 ? FindSingleTarget(m_layer, kTriggerName, nullptr, nullptr, nullptr, nullptr, false, nullptr)
                 : nullptr;
    return m_part != nullptr || Restart();
  }

  void Run(CAction* action) { CAction::RunNamed(action, m_layer, m_part, nullptr, m_part, "benchmark"); }

private:
  bool Restart()
  {
    m_layer = nullptr;
    m_part = nullptr;
    if (m_game->GetPlayerViewTable()->GetCount() == 0) {
      m_game->GetPlayerViewTable()->AddPlayer(0);
    }
    if (!m_game->StartNewGame(0, "Actions", "$0,0", nullptr) || m_game->GetActiveLayer() == nullptr) {
      return false;
    }
    m_layer = m_game->GetActiveLayer();
    auto* part = new CEntityAnimated;
    part->ResetProperties();
    part->SetName(kTriggerName);
    part->SetPosition(kActionMapSide / 2.0f, kActionMapSide / 2.0f);
    part->SetFlags(LayerPartActive | LayerPartVisible);
    if (!m_layer->AddPart(part)) {
      delete part;
      return false;
    }
    m_part = part;
    return true;
  }

  CBenchGame m_bench;
  COrvane* m_game = nullptr;
  CLayer* m_layer = nullptr;
  CLayerPart* m_part = nullptr;
  bool m_ready = false;
};

CActionRunWorld& ActionRunWorld()
{
  static CActionRunWorld world;
  return world;
}

double MicrosecondsSince(std::chrono::steady_clock::time_point start)
{
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// The first run of each class in this process, in microseconds: kept over
// the benchmark's repetitions, which only see later runs.
std::map<std::string, double>& FirstRuns()
{
  static std::map<std::string, double> runs;
  return runs;
}

void BM_ActionClassRun(benchmark::State& state, const std::string& className)
{
  CActionRunWorld& world = ActionRunWorld();
  if (!world.IsReady()) {
    state.SkipWithError("the action map did not start");
    return;
  }
  std::unique_ptr<CAction> action(dynamic_cast<CAction*>(CClassRegistry::Get().CreateObject(className.c_str())));
  if (!action) {
    state.SkipWithError("the class made no action");
    return;
  }
  action->ResetProperties();
  auto first = FirstRuns().find(className);
  if (first == FirstRuns().end()) {
    world.EnsureMap();
    const auto start = std::chrono::steady_clock::now();
    world.Run(action.get());
    first = FirstRuns().emplace(className, MicrosecondsSince(start)).first;
  }
  double later = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    world.EnsureMap();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    world.Run(action.get());
    later += MicrosecondsSince(start);
  }
  const double meanLater = later / static_cast<double>(state.iterations());
  state.counters["first_us"] = first->second;
  state.counters["later_us"] = meanLater;
  state.counters["goal"] =
      first->second <= kFirstRunGoalFactor * meanLater + kFirstRunGoalAllowanceMicroseconds ? 1.0 : 0.0;
}

// Every class derived from CAction that is not abstract, by name.
std::vector<std::string> ActionClassNames()
{
  std::vector<std::string> names;
  CClassRegistry& registry = CClassRegistry::Get();
  for (int i = 0; i < registry.GetCount(); ++i) {
    const CClassInfo* info = registry.GetClassInfo(i);
    if (info != nullptr && !info->IsAbstract() && info->IsDerivedFrom(CAction::GetStaticClassInfo())) {
      names.emplace_back(info->GetClassName());
    }
  }
  return names;
}

} // namespace

// The classes register themselves while the program starts, file by file:
// their list is whole only once main runs, so the benchmarks are named here
// rather than by a registrar of this file.
int main(int argc, char** argv)
{
  for (const std::string& name : ActionClassNames()) {
    benchmark::RegisterBenchmark(("BM_ActionClassRun/" + name).c_str(), BM_ActionClassRun, name)
        ->Iterations(200)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
