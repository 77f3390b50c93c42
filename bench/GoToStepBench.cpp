// One update step of 200 walkers, each run by a go-to AI, going back and
// forth between two points on either side of the project's map "Doorway"
// (tools/make_doorway.py) with its door open: round the block and through
// the doorway along the paths of the map's way points. Beside it, the same
// walkers with the move behaviour's path finding off, so that each walks one
// straight segment (and slides along the block and the wall it meets). The
// counter "ai_share" is the share of the step spent in the go-to AIs (the
// path following: steering along the segments, way points reached, walks
// planned when a walker turns back); the rest is the walkers' own move with
// its collision sweeps. The other counters say how many walkers walk at the
// end and how many walks were begun.

#include "BenchModels.h"

#include "ai/movement/GoToAI.h"
#include "core/FastMath.h"
#include "core/GameApplication.h"
#include "core/ObjectPointerList.h"
#include "core/TextObjectFile.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityOverlayWalking.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/Model.h"
#include "kernel/Layer.h"
#include "kernel/LayerPartAI.h"
#include "kernel/map/FreeRangePoly.h"
#include "kernel/map/GroundTextureTable.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr int kWalkerCount = 200;
constexpr float kStep = 1.0f / 30.0f;
constexpr float kMarkerHalfSide = 4.0f;

// The map "Doorway" loaded as the game loads it, in a scratch folder that
// links the project's data folders.
class CDoorwayWorld
{
public:
  CDoorwayWorld() : m_application(1.0f / 90, 1.0f / 30, 1.0f / 6)
  {
    InitMathTables();
    m_application.SetScreenBitDepth(16);
    m_folder = std::filesystem::temp_directory_path() / "tavrel-goto-bench";
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder / "Levels");
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(m_folder);
    const std::filesystem::path data = std::filesystem::path(TAVREL_SOURCE_DIR) / "data";
    for (const char* folder : {"Models", "Textures"}) {
      std::filesystem::create_directory_symlink(data / folder, folder);
    }
    std::filesystem::copy_file(data / "Levels" / "Doorway.qop", std::filesystem::path("Levels") / "Doorway.qop");
    const char* models[] = {"!Unknown Model", "Marker", "Trooper", "Door"};
    GetModelTable().SetEntries(models, 4);
    const char* textures[] = {"Sand", "Grass", "Rock"};
    m_textures.SetEntries(textures, 3);
    SetGroundTextureTableForTesting(&m_textures);
    m_backBuffer.Create(640, 480, 16);
    m_layer = std::make_unique<CLayer>(&m_backBuffer);
    m_layer->SetPartialFileName("Doorway.qop");
    CTextObjectFile file;
    m_loaded = file.Open("Levels/Doorway.qop", kOpenRead, false) && m_layer->LoadFromText(file);
    file.Close();
  }
  ~CDoorwayWorld()
  {
    m_layer.reset();
    SetGroundTextureTableForTesting(nullptr);
    m_textures.DeleteObjects();
    GetModelTable().SetEntries(nullptr, 0);
    std::filesystem::current_path(m_previous);
    std::filesystem::remove_all(m_folder);
  }
  CDoorwayWorld(const CDoorwayWorld&) = delete;
  CDoorwayWorld& operator=(const CDoorwayWorld&) = delete;

  bool IsLoaded() const { return m_loaded; }
  CLayer& GetLayer() { return *m_layer; }

  CLayerPart* FindNamed(const char* name)
  {
    CObjectPointerList all;
    m_layer->GetGrid()->Query(all, nullptr, ShapeKindFullBounds, 0, 0, 0);
    for (std::uint32_t i = 0; i < all.GetCount(); ++i) {
      auto* part = all.GetPartAs<CLayerPart>(i);
      if (part->GetName() != nullptr && std::strcmp(part->GetName(), name) == 0) {
        return part;
      }
    }
    return nullptr;
  }

  // A marker the walkers walk to: an 8 x 8 square that blocks nothing.
  void AddMarker(const char* name, float x, float y)
  {
    auto* marker = new CFreeRangePoly();
    marker->ResetProperties();
    marker->SetPolygon(BoxPolygon(x, y, kMarkerHalfSide, kMarkerHalfSide));
    marker->SetName(name);
    marker->AssignFlags((marker->GetFlags() & ~(LayerPartCollideable | LayerPartVisible)) | LayerPartActive);
    m_layer->AddPart(marker);
  }

private:
  CGameApplication m_application;
  CFrameTable m_textures{nullptr, "Textures"};
  CFrame m_backBuffer;
  std::filesystem::path m_folder;
  std::filesystem::path m_previous;
  std::unique_ptr<CLayer> m_layer;
  bool m_loaded = false;
};

void OpenTheDoor(CDoorwayWorld& world)
{
  auto* door = dynamic_cast<CEntityAnimated*>(world.FindNamed("Door"));
  if (door == nullptr) {
    return;
  }
  // An open door lets walkers through; its animation plays no part here.
  door->ClearFlags(LayerPartCollideable);
}

struct SWalker {
  CEntityOverlayWalking* entity;
  CGoToAI* ai;
  bool east;
};

void RunGoToStep(benchmark::State& state, bool pathFinding)
{
  CDoorwayWorld world;
  if (!world.IsLoaded()) {
    state.SkipWithError("the map Doorway did not load");
    return;
  }
  OpenTheDoor(world);
  world.AddMarker("West", 64.0f, 240.0f);
  world.AddMarker("East", 576.0f, 240.0f);
  auto* like = dynamic_cast<CEntityOverlayWalking*>(world.FindNamed("Trooper"));
  if (like == nullptr) {
    state.SkipWithError("the map has no Trooper");
    return;
  }
  // The walkers pass through one another: only the map's walls stop them.
  const std::uint32_t flags = like->GetFlags() & ~LayerPartCollideable;
  std::mt19937 random(30);
  std::uniform_real_distribution<float> x(24.0f, 160.0f);
  std::uniform_real_distribution<float> y(40.0f, 440.0f);
  std::vector<SWalker> walkers;
  std::vector<std::unique_ptr<CGoToAI>> owned;
  for (int i = 0; i < kWalkerCount; ++i) {
    auto* walker = new CEntityOverlayWalking();
    walker->ResetProperties();
    walker->SetModel(like->GetModelIndex());
    walker->AssignFlags(flags);
    walker->SetPosition(x(random), y(random));
    walker->SetSequence("Idle");
    world.GetLayer().AddPart(walker);
    owned.push_back(std::make_unique<CGoToAI>());
    CGoToAI* ai = owned.back().get();
    ai->ResetProperties();
    ai->SetDestination("East");
    ai->SetDoneAction(nullptr);
    if (!pathFinding) {
      ai->GetMoveBehavior().ClearMoveFlags(CEntityBehaviorMoveToPos::MoveDoPathFinding);
    }
    // Run by the benchmark itself, so that its time can be told apart.
    ai->Begin(walker);
    walkers.push_back({walker, ai, true});
  }
  double walksBegun = 0.0;
  using CClock = std::chrono::steady_clock;
  CClock::duration inAIs{};
  CClock::duration inAll{};
  for (auto _ : state) {
    const CClock::time_point stepStart = CClock::now();
    for (SWalker& walker : walkers) {
      if (walker.ai->IsFinished()) {
        // Arrived (or stopped): back the other way, so that every step has
        // every walker on the move.
        walker.east = !walker.east;
        walker.ai->SetDestination(walker.east ? "East" : "West");
        walker.ai->Begin(walker.entity);
        walksBegun += 1.0;
      }
      const CClock::time_point aiStart = CClock::now();
      walker.ai->Update(walker.entity, kStep);
      inAIs += CClock::now() - aiStart;
      walker.entity->PreUpdate(kStep);
      walker.entity->Update(kStep);
    }
    benchmark::ClobberMemory();
    inAll += CClock::now() - stepStart;
  }
  state.counters["ai_share"] = inAll.count() > 0 ? static_cast<double>(inAIs.count()) / inAll.count() : 0.0;
  state.SetItemsProcessed(state.iterations() * kWalkerCount);
  double walking = 0.0;
  for (const SWalker& walker : walkers) {
    walking += std::strcmp(walker.entity->GetCurrentSequenceName(), "Idle") != 0 ? 1.0 : 0.0;
  }
  state.counters["walking"] = walking / kWalkerCount;
  state.counters["walks_begun"] = walksBegun;
}

void BM_GoToStepWithPaths(benchmark::State& state)
{
  RunGoToStep(state, true);
}

void BM_GoToStepStraight(benchmark::State& state)
{
  RunGoToStep(state, false);
}

BENCHMARK(BM_GoToStepWithPaths)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GoToStepStraight)->Unit(benchmark::kMicrosecond);

} // namespace
