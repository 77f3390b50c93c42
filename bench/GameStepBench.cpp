// The game object run headless on generated maps of 1,000, 10,000 and
// 20,000 entities: one in five a walker patrolling between two points along
// way-point paths (a grid of way points every 40 pixels wherever the scenery
// leaves room), one in a hundred a particle emitter, the rest static
// scenery, at the same density on every map (a 40 x 40 pixel square per
// entity). Measured: one game step (the game's Update of 1/30 s: network
// exchange, clock, the layer's update of its parts; a frame is drawn between
// steps, untimed, as in play) and one frame (the game's Render: the player's
// view drawn into the view frame), with the walkers and emitters always
// updated, and with them updated only near the player's view. Goals: from
// 1,000 to 20,000 entities the always-updated step grows at most linearly,
// and a live particle costs at most twice its cost in bench/ParticleBench.
// Counters: the live particles, the path queries a step makes (the walkers
// plan each leg once and walk it again from their leg caches), the step's
// 90th percentile of processor time (the thread's, so that a loaded machine's
// queue does not count) and of user instructions where the system lets a
// process count its own, and the process's peak resident memory. Beside them, an idle map (scenery only)
// stepped by the game's Update and by the layer game's own: goal, the game
// adds under 10 %.

#include "BenchModels.h"

#include "ai/particles/GenericParticleSystemAI.h"
#include "ai/particles/GravityParticleAI.h"
#include "ai/particles/ParticleInfo.h"
#include "core/FileHandle.h"
#include "core/Stream.h"
#include "core/TextObjectFile.h"
#include "entities/EntityBehaviorMoveToPos.h"
#include "entities/EntityWalking.h"
#include "entities/LegPathCache.h"
#include "game/Orvane.h"
#include "graphics/Frame.h"
#include "graphics/InterfaceFrameTable.h"
#include "graphics/Model.h"
#include "graphics/RotationSequence.h"
#include "graphics/Sequence.h"
#include "graphics/TgaImage.h"
#include "kernel/EntityBase.h"
#include "kernel/Layer.h"
#include "kernel/LayerPartAI.h"
#include "kernel/PlayerViewTable.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/UpdateMonitorList.h"
#include "kernel/map/WayPointMap.h"
#include "world/LayerGame.h"

#include <benchmark/benchmark.h>
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr float kAreaPerEntity = 40.0f * 40.0f;
constexpr float kPatrolLength = 200.0f;
constexpr int kWayPointSpacing = 40;
// Two seconds of play before timing: particles live a second, so their
// number has settled by then.
constexpr int kWarmUpSteps = 60;
// The step is timed over the same twenty seconds of play at every size: a
// walker plans each of its two legs once, the second some seconds in, so a
// window of a fixed time (as Google Benchmark picks it) would hold fewer
// steps, and so more of those plans per step, on the larger maps.
constexpr int kMeasuredSteps = 600;

enum EModel { ModelNone = 0, ModelWalker = 1, ModelRock = 2, ModelSpark = 3 };

enum EUpdating {
  // Walkers and emitters always updated.
  UpdatingAlways = 0,
  // Every part updated only near the player's view.
  UpdatingViewOnly = 1,
  // Always updated, without emitters: the difference is the particles' cost.
  UpdatingAlwaysNoEmitters = 2,
  // Scenery only: nothing moves.
  UpdatingIdle = 3,
};

// Which object runs the map: the game, or the layer game it stands on.
enum EGameKind { GameKindLayerGame = 0, GameKindOrvane = 1 };

// A sequence of rotations x frames of 4 x 4 pixels; a walk steps two pixels
// a frame at 15 frames a second.
CRotationSequence* MakeSequence(std::uint32_t rotations, std::uint32_t frames, bool walk)
{
  auto* sequence = new CRotationSequence();
  sequence->ResetProperties();
  std::vector<SIntPair> deltas;
  for (std::uint32_t r = 0; r < rotations; ++r) {
    const double angle = 6.283185307179586 * r / rotations;
    for (std::uint32_t f = 0; f < frames; ++f) {
      auto* frame = new CFrame();
      frame->Create(4, 4, 16);
      sequence->AddFrame(frame);
      deltas.push_back({static_cast<std::int32_t>(std::lround(2.0 * std::cos(angle))),
                        static_cast<std::int32_t>(std::lround(2.0 * std::sin(angle)))});
    }
  }
  sequence->SetPropertyFromText("Num Rotations", std::to_string(rotations).c_str(), nullptr);
  sequence->SetFramesPerSecond(walk ? 15.0f : 1.0f);
  if (walk) {
    sequence->SetDeltaPairs(deltas.data(), static_cast<std::uint32_t>(deltas.size()));
  }
  return sequence;
}

void WriteModel(const char* name, bool walker)
{
  CModel model;
  model.ResetProperties();
  model.SetModelName(name);
  model.AddSequence("Idle", MakeSequence(walker ? 8 : 1, 1, false));
  if (walker) {
    model.AddSequence("Walk", MakeSequence(8, 8, true));
    model.SetPropertyFromText("Move/Turn Speed", "360", nullptr);
    model.SetPropertyFromText("Hit Points", "50", nullptr);
  }
  model.SetPropertyFromText("Bounds Poly", "0, 0, 6, 0, 6, 6, 0, 6", nullptr);
  WriteCacheFile(&model, (std::string("Cache/Models/") + name + ".mdl16").c_str());
}

// An empty map of the size, "Levels/<name>.qop".
void WriteEmptyMap(const std::string& name, int side)
{
  const std::string text =
      "CLayerSaveData\r\n{\r\n\tWidth=" + std::to_string(side) + "\r\n\tHeight=" + std::to_string(side) + "\r\n}\r\n";
  auto* bytes = static_cast<std::uint8_t*>(std::malloc(text.size() + 1));
  std::memcpy(bytes, text.data(), text.size());
  CTextObjectFile file;
  file.AttachStream(new CMemoryStream(bytes, static_cast<std::uint32_t>(text.size())), kOpenRead, true);
  CLayer layer;
  layer.LoadFromText(file);
  std::filesystem::create_directories("Levels");
  layer.WriteTextFile(("Levels/" + name + ".qop").c_str());
}

// Walks to the far end of its beat, along a way-point path, whenever it has
// arrived. A leg that found no way (a rock on the line of a map without way
// points) is tried again a second later, as the game's patrols do: asked
// again at once, the map would answer the same every step.
class CPatrolBetweenTwoPointsAI : public CLayerPartAI
{
public:
  CPatrolBetweenTwoPointsAI(const SFloatPair& start, const SFloatPair& end) : m_start(start), m_end(end) {}

  void Update(CLayerPart* owner, float step) override
  {
    auto* walker = static_cast<CEntityWalking*>(owner);
    if (walker->GetBehaviorStack().GetCount() == 0 && WaitedAfterFailure(walker, step)) {
      m_outward = !m_outward;
      auto* move = new CEntityBehaviorMoveToPos();
      move->SetLegPathCache(&m_legPaths);
      move->SetDestinationWithOptions(walker, Goal(), 1.0f, true, false);
      walker->GetBehaviorStack().Push(walker, move, 0);
    }
    CLayerPartAI::Update(owner, step);
  }

private:
  static constexpr float kRetryDelay = 1.0f;
  // Farther than this from its goal, a walker whose move has ended did not
  // get there.
  static constexpr float kArrivedSquared = 16.0f * 16.0f;

  const SFloatPair& Goal() const { return m_outward ? m_end : m_start; }

  // False while the walker waits before trying a failed leg again.
  bool WaitedAfterFailure(CEntityWalking* walker, float step)
  {
    if (m_retryIn > 0.0f) {
      m_retryIn -= step;
      return m_retryIn <= 0.0f;
    }
    if (!m_started) {
      m_started = true;
      return true;
    }
    SFloatPair position;
    walker->GetPosition(position);
    const float dx = position.x - Goal().x;
    const float dy = position.y - Goal().y;
    if (dx * dx + dy * dy <= kArrivedSquared) {
      return true;
    }
    // Failed: the same leg again after the delay.
    m_outward = !m_outward;
    m_retryIn = kRetryDelay;
    return false;
  }

  SFloatPair m_start;
  SFloatPair m_end;
  bool m_outward = false;
  bool m_started = false;
  float m_retryIn = 0.0f;
  // Its two legs' paths, planned on the first pass only, as a patrol's are.
  CLegPathCache m_legPaths;
};

CGenericParticleSystemAI* MakeEmitter()
{
  auto* emitter = new CGenericParticleSystemAI();
  emitter->ResetProperties();
  // Ten bursts a second of two sparks, each living a second: about twenty
  // live particles an emitter.
  emitter->SetBurstFrequency(10.0f, 0.0f);
  emitter->GetSpeedEnvelope().SetStartValue(60.0f);
  emitter->GetAgeEnvelope().SetStartValue(1.0f);
  emitter->GetOuterConeEnvelope().SetStartValue(45.0f);
  emitter->GetTrajectoryEnvelope().SetStartValue(45.0f);
  auto* info = new CParticleInfo();
  info->ResetProperties();
  info->SetModelIndex(ModelSpark);
  info->SetNumParticles(2, 0);
  auto* gravity = new CGravityParticleAI();
  gravity->ResetProperties();
  info->SetAI(gravity);
  emitter->AddParticleInfo(info);
  return emitter;
}

// The window texture the in-game windows need when play starts.
void WriteWindowTexture()
{
  CFrame texture;
  texture.Create(8, 8, 24);
  texture.Clear();
  WriteRleTga(texture, "Interface/Window Texture.tga", kOpenMakeFolders);
}

// The game in a scratch folder that holds its models, map and window texture.
class CGeneratedGame
{
public:
  CGeneratedGame(int entities, EUpdating updating, EGameKind kind = GameKindOrvane) : m_entities(entities)
  {
    m_folder = std::filesystem::temp_directory_path() / ("tavrel-game-step-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_folder / "Cache" / "Models");
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(m_folder);
    WriteModel("Walker", true);
    WriteModel("Rock", false);
    WriteModel("Spark", false);
    WriteWindowTexture();
    ListBenchModels({"None", "Walker", "Rock", "Spark"});
    m_side = static_cast<int>(std::lround(std::sqrt(kAreaPerEntity * static_cast<float>(entities))));
    WriteEmptyMap("Generated", m_side);
    // Play opens the info bar, whose open button cannot be made without its
    // pictures listed; their files are absent, so it draws nothing.
    const char* frames[] = {"!None", "Info Bar/Open Button Default", "Info Bar/Open Button Press"};
    GetInterfaceFrameTable().SetEntries(frames, 3);

    m_game = kind == GameKindOrvane ? std::make_unique<COrvane>() : std::make_unique<CLayerGame>();
    m_game->SetScreenBitDepth(16);
    m_game->GetPlayerViewTable()->AddPlayer(0);
    // Appended piece by piece: GCC 12 warns falsely of an overlapping copy
    // in a literal joined to a temporary string.
    std::string spawn("$");
    spawn += std::to_string(m_side / 2);
    spawn += ',';
    spawn += std::to_string(m_side / 2);
    if (!m_game->StartNewGame(0, "Generated", spawn.c_str(), nullptr) || m_game->GetActiveLayer() == nullptr) {
      std::abort();
    }
    m_game->GetPlayerViewTable()->GetAt(0)->ready = 1;
    m_game->SetViewCenter(static_cast<float>(m_side) / 2, static_cast<float>(m_side) / 2, 0, 0);
    Populate(updating);
    LayWayPoints();
  }

  ~CGeneratedGame()
  {
    m_game.reset();
    GetModelTable().SetEntries(nullptr, 0);
    GetInterfaceFrameTable().SetEntries(nullptr, 0);
    std::filesystem::current_path(m_previous);
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
  }
  CGeneratedGame(const CGeneratedGame&) = delete;
  CGeneratedGame& operator=(const CGeneratedGame&) = delete;

  CLayerGame& Game() { return *m_game; }
  int GetWalkers() const { return m_walkers; }
  int GetEmitters() const { return m_emitters; }

  // The parts the layer keeps always updated that are neither walkers nor
  // emitters: the live particles.
  int LiveParticles()
  {
    const CUpdateMonitorList& monitors = m_game->GetActiveLayer()->GetRecord().GetMonitors();
    return static_cast<int>(monitors.GetCount()) - m_alwaysUpdatedOwners;
  }

  // The path queries the layer's way-point map has answered so far.
  double PathQueries() { return double(m_game->GetActiveLayer()->GetRecord().GetPathData()->GetPathQueryCount()); }

private:
  void Populate(EUpdating updating)
  {
    CLayer& layer = *m_game->GetActiveLayer();
    std::mt19937 random(static_cast<std::uint32_t>(m_entities));
    const float margin = kPatrolLength + 16.0f;
    std::uniform_real_distribution<float> place(16.0f, static_cast<float>(m_side) - 16.0f);
    std::uniform_real_distribution<float> inner(margin, std::max(margin + 1.0f, static_cast<float>(m_side) - margin));
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
    for (int i = 0; i < m_entities; ++i) {
      if (i % 5 == 0 && updating != UpdatingIdle) {
        const SFloatPair start{inner(random), inner(random)};
        const float angle = turn(random);
        const SFloatPair end{start.x + kPatrolLength * std::cos(angle), start.y + kPatrolLength * std::sin(angle)};
        auto* walker = new CEntityWalking();
        walker->ResetProperties();
        walker->SetModel(ModelWalker);
        walker->SetPosition(start.x, start.y);
        walker->SetFlags(LayerPartActive | LayerPartVisible | LayerPartHasHitPoints);
        walker->ClearFlags(LayerPartStationary);
        layer.AddPart(walker);
        walker->AddAI(new CPatrolBetweenTwoPointsAI(start, end));
        KeepUpdated(layer, walker, updating);
        ++m_walkers;
      } else if (i % 100 == 1 && updating != UpdatingAlwaysNoEmitters && updating != UpdatingIdle) {
        auto* fountain = new CEntityBase();
        fountain->ResetProperties();
        fountain->SetModel(ModelRock);
        fountain->SetPosition(place(random), place(random));
        fountain->SetFlags(LayerPartActive | LayerPartVisible);
        fountain->ClearFlags(LayerPartStationary);
        layer.AddPart(fountain);
        fountain->AddAI(MakeEmitter());
        KeepUpdated(layer, fountain, updating);
        ++m_emitters;
      } else {
        auto* rock = new CEntityBase();
        rock->ResetProperties();
        rock->SetModel(ModelRock);
        rock->SetPosition(place(random), place(random));
        rock->SetFlags(LayerPartActive | LayerPartVisible | LayerPartStationary);
        layer.AddPart(rock);
      }
    }
  }

  // A square grid of way points wherever the scenery leaves room, joined to
  // their neighbours and diagonals, as a map's way-point rings would be: a
  // walker whose straight line a rock blocks plans round it.
  void LayWayPoints()
  {
    CLayer& layer = *m_game->GetActiveLayer();
    CWayPointMap& map = *layer.GetRecord().GetPathData();
    map.SetMaxDistToConnect(kWayPointSpacing * 3 / 2);
    for (int y = kWayPointSpacing / 2; y < m_side; y += kWayPointSpacing) {
      for (int x = kWayPointSpacing / 2; x < m_side; x += kWayPointSpacing) {
        if (!CWayPointMap::IsPointObstructed(&layer, static_cast<float>(x), static_cast<float>(y), 4.0f)) {
          map.AddWayPoint(SIntPair{x, y});
        }
      }
    }
  }

  void KeepUpdated(CLayer& layer, CLayerPart* part, EUpdating updating)
  {
    if (updating != UpdatingViewOnly) {
      layer.GetRecord().AddAlwaysUpdated(part);
      ++m_alwaysUpdatedOwners;
    }
  }

  int m_entities;
  int m_side = 0;
  int m_walkers = 0;
  int m_emitters = 0;
  int m_alwaysUpdatedOwners = 0;
  std::filesystem::path m_folder;
  std::filesystem::path m_previous;
  std::unique_ptr<CLayerGame> m_game;
};

double PeakResidentMegabytes()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

double Percentile90(std::vector<double> samples)
{
  if (samples.empty()) {
    return 0.0;
  }
  const auto at = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() * 9 / 10);
  std::nth_element(samples.begin(), at, samples.end());
  return *at;
}

// The calling thread's processor time, in milliseconds.
double ThreadMilliseconds()
{
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The instructions the calling thread retires in user space; counts nothing
// where the system does not let a process count them (no counter, or a
// container's filter).
class CInstructionCounter
{
public:
  CInstructionCounter()
  {
    perf_event_attr attributes{};
    attributes.type = PERF_TYPE_HARDWARE;
    attributes.size = sizeof(attributes);
    attributes.config = PERF_COUNT_HW_INSTRUCTIONS;
    attributes.exclude_kernel = 1;
    attributes.exclude_hv = 1;
    m_descriptor = static_cast<int>(syscall(SYS_perf_event_open, &attributes, 0, -1, -1, 0));
  }
  ~CInstructionCounter()
  {
    if (m_descriptor >= 0) {
      close(m_descriptor);
    }
  }
  CInstructionCounter(const CInstructionCounter&) = delete;
  CInstructionCounter& operator=(const CInstructionCounter&) = delete;

  bool IsCounting() const { return m_descriptor >= 0; }
  double Read() const
  {
    std::uint64_t count = 0;
    if (m_descriptor < 0 || read(m_descriptor, &count, sizeof(count)) != static_cast<ssize_t>(sizeof(count))) {
      return 0.0;
    }
    return static_cast<double>(count);
  }

private:
  int m_descriptor = -1;
};

// The measured step alone goes through here, so that a profiler can count
// it apart from the warm-up (valgrind --toggle-collect=*RunMeasuredStep*).
[[gnu::noinline]] void RunMeasuredStep(CLayerGame& game)
{
  game.Update(kStep);
}

void BM_GameStep(benchmark::State& state)
{
  const auto entities = static_cast<int>(state.range(0));
  CGeneratedGame generated(entities, static_cast<EUpdating>(state.range(1)));
  CLayerGame& game = generated.Game();
  for (int i = 0; i < kWarmUpSteps; ++i) {
    game.Update(kStep);
  }
  const CInstructionCounter counter;
  std::vector<double> milliseconds;
  std::vector<double> instructions;
  double particles = 0.0;
  const double queriesBefore = generated.PathQueries();
  for (auto _ : state) {
    const double began = ThreadMilliseconds();
    const double counted = counter.Read();
    RunMeasuredStep(game);
    instructions.push_back(counter.Read() - counted);
    milliseconds.push_back(ThreadMilliseconds() - began);
    particles += generated.LiveParticles();
    // A frame between steps, as in play: what it leaves in the caches is
    // what the next step starts from.
    state.PauseTiming();
    game.Render();
    state.ResumeTiming();
  }
  state.counters["entities"] = entities;
  state.counters["walkers"] = generated.GetWalkers();
  state.counters["emitters"] = generated.GetEmitters();
  state.counters["live_particles"] = particles / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  state.counters["p90_cpu_ms"] = Percentile90(milliseconds);
  state.counters["path_queries_per_step"] =
      (generated.PathQueries() - queriesBefore) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  if (counter.IsCounting()) {
    state.counters["p90_instructions"] = Percentile90(instructions);
  }
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

void BM_GameFrame(benchmark::State& state)
{
  const auto entities = static_cast<int>(state.range(0));
  CGeneratedGame generated(entities, static_cast<EUpdating>(state.range(1)));
  CLayerGame& game = generated.Game();
  for (int i = 0; i < kWarmUpSteps; ++i) {
    game.Update(kStep);
  }
  for (auto _ : state) {
    state.PauseTiming();
    game.Update(kStep);
    state.ResumeTiming();
    game.Render();
  }
  state.counters["entities"] = entities;
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

// One step of an idle map: the game's Update against the layer game's own
// (its timers, input, network exchange and world update).
void BM_IdleUpdate(benchmark::State& state)
{
  CGeneratedGame generated(static_cast<int>(state.range(0)), UpdatingIdle, static_cast<EGameKind>(state.range(1)));
  CLayerGame& game = generated.Game();
  for (int i = 0; i < kWarmUpSteps; ++i) {
    game.Update(kStep);
  }
  for (auto _ : state) {
    game.Update(kStep);
  }
  state.counters["entities"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_GameStep)
    ->ArgNames({"entities", "updating"})
    ->ArgsProduct({{1000, 10000}, {UpdatingAlways, UpdatingViewOnly, UpdatingAlwaysNoEmitters}})
    ->Args({20000, UpdatingAlways})
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrame)
    ->ArgNames({"entities", "updating"})
    ->ArgsProduct({{1000, 10000}, {UpdatingAlways}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleUpdate)
    ->ArgNames({"entities", "game"})
    ->ArgsProduct({{1000}, {GameKindLayerGame, GameKindOrvane}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
