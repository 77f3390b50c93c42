// One game step of a 4096 x 4096 map of 5,000 parts with 50 enemies of the
// faction, each run by its state machine: patrolling (wandering its area
// along paths over the map's way points) and re-checking its target every
// 0.3 s (the closest-target search through the grid, the path query to a
// target beyond weapon reach, the dead-body search, the sighting test).
// Beside it, the same step of the same map with the same 50 enemies without
// their AIs. The step is the layer's: the parts near one player's widened
// view and the always-updated enemies, each updated once.
//
// The map: 225 way-points polygons on a grid (the way points are laid along
// them with the game's tuning), 1,000 walls, 300 standing characters of the
// category the enemies target, 25 dead bodies, 500 crates and 2,950 pieces
// of scenery that block nothing, both of another category. An
// enemy that has left patrolling (it saw a target or a body) is sent back to
// patrol at the start of the next step, so that every step measured is one
// of 50 patrolling enemies; the counters say how many were sent back.

#include "BenchModels.h"

#include "ai/faction/VraskAI.h"
#include "core/FastMath.h"
#include "entities/EntityWalking.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/Polygon2D.h"
#include "graphics/Rect.h"
#include "graphics/RotationSequence.h"
#include "kernel/Layer.h"
#include "kernel/map/FreeRangePoly.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"
#include "kernel/map/WayPointMap.h"
#include "kernel/map/WayPointsPolygon.h"
#include "world/LayerGame.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kSide = 4096;
constexpr int kPolygonColumns = 15;
constexpr int kWallCount = 1000;
constexpr int kTargetCount = 300;
constexpr int kBodyCount = 25;
constexpr int kCrateCount = 500;
constexpr int kPartCount = 5000;
constexpr int kEnemyCount = 50;
constexpr std::uint32_t kSquad = 0x1;
constexpr std::uint32_t kOther = 0x2;
constexpr std::uint32_t kEnemy = 0x4;
constexpr std::uint32_t kDeadBodies = 0x8;
constexpr std::uint32_t kLive = LayerPartActive | LayerPartVisible | LayerPartCollideable | LayerPartFullHeight;
constexpr float kStep = 1.0f / 30.0f;
// Three seconds of play before timing: every enemy has begun, re-checked
// and set off on a walk.
constexpr int kWarmUpSteps = 90;

// The game the AIs ask for the dead bodies' category.
class CBenchGame : public CLayerGame
{
public:
  std::uint32_t GetDeadBodiesCategoryMask() const override { return kDeadBodies; }
};

struct SBox {
  float x, y, halfWidth, halfHeight;
};

struct SEnemy {
  CEntityWalking* entity;
  CVraskAI* ai;
};

// The map, built afresh for each side in a scratch folder holding the
// enemies' model.
class CFactionWorld
{
public:
  explicit CFactionWorld(bool withAIs)
  {
    InitMathTables();
    m_game.SetScreenBitDepth(16);
    m_folder = std::filesystem::temp_directory_path() / "tavrel-faction-bench";
    std::filesystem::create_directories(m_folder / "Cache" / "Models");
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(m_folder);
    CModel model;
    model.ResetProperties();
    model.SetModelName("Fighter");
    model.AddSequence("Idle", MakeStepSequence(0.0f, 1.0f));
    model.AddSequence("Walk", MakeStepSequence(2.0f, 15.0f));
    model.AddSequence("Run", MakeStepSequence(4.0f, 15.0f));
    model.SetPropertyFromText("Move/Turn Speed", "360", nullptr);
    model.SetPropertyFromText("Hit Points", "100", nullptr);
    model.SetPropertyFromText("Bounds Poly", "0, 0, 6, 0, 6, 6, 0, 6", nullptr);
    WriteCacheFile(&model, "Cache/Models/Fighter.mdl16");
    const char* names[] = {"None", "Fighter"};
    GetModelTable().SetEntries(names, 2);
    m_layer = std::make_unique<CLayer>();
    m_layer->GetRecord().SetSize(kSide, kSide);
    m_layer->GetRecord().GetParts().SetSize(kSide, kSide);
    Fill(withAIs);
  }
  ~CFactionWorld()
  {
    m_layer.reset();
    GetModelTable().SetEntries(nullptr, 0);
    std::filesystem::current_path(m_previous);
    std::filesystem::remove_all(m_folder);
  }
  CFactionWorld(const CFactionWorld&) = delete;
  CFactionWorld& operator=(const CFactionWorld&) = delete;

  // One game step; enemies that left patrolling are first sent back.
  void Step()
  {
    for (const SEnemy& enemy : m_enemies) {
      if (enemy.ai != nullptr && enemy.ai->GetCurrentState() != CVraskAI::StatePatrol &&
          !enemy.ai->IsStateChangePending()) {
        enemy.entity->SetCurrentTarget(nullptr);
        enemy.ai->RequestState(CVraskAI::StatePatrol, false);
        ++m_sentBack;
      }
    }
    m_layer->GetRecord().UpdateParts(m_views, kStep);
  }

  double GetSentBack() const { return m_sentBack; }
  std::uint32_t GetWayPointCount() { return m_layer->GetRecord().GetPathData()->GetWayPointCount(); }
  double CountWalking() const
  {
    double walking = 0.0;
    for (const SEnemy& enemy : m_enemies) {
      walking += std::strcmp(enemy.entity->GetCurrentSequenceName(), "Idle") != 0 ? 1.0 : 0.0;
    }
    return walking;
  }

private:
  bool IsClear(float x, float y, float margin) const
  {
    for (const SBox& box : m_boxes) {
      if (std::fabs(x - box.x) < box.halfWidth + margin && std::fabs(y - box.y) < box.halfHeight + margin) {
        return false;
      }
    }
    return true;
  }

  void AddBox(std::mt19937& random, float halfWidth, float halfHeight, std::uint32_t flags)
  {
    std::uniform_real_distribution<float> place(64.0f, kSide - 64.0f);
    const SBox box{place(random), place(random), halfWidth, halfHeight};
    m_boxes.push_back(box);
    m_layer->AddPart(MakeBoxPart(box.x, box.y, box.halfWidth, box.halfHeight, flags));
    ++m_partCount;
  }

  // A character standing on a clear spot; none when the spot drawn is not
  // clear.
  CEntityWalking* AddCharacter(std::mt19937& random, std::uint32_t category)
  {
    std::uniform_real_distribution<float> place(200.0f, kSide - 200.0f);
    std::uniform_real_distribution<float> turn(0.0f, 6.2831855f);
    const float x = place(random);
    const float y = place(random);
    const float facing = turn(random);
    if (!IsClear(x, y, 12.0f)) {
      return nullptr;
    }
    auto* entity = new CEntityWalking();
    entity->ResetProperties();
    entity->SetModel(1);
    entity->SetPosition(x - 3.0f, y - 3.0f);
    entity->SetFlags(kLive | LayerPartHasHitPoints | category);
    entity->ClearFlags(LayerPartStationary);
    entity->SetSequence("Idle");
    entity->SetFacingAngle(facing);
    m_layer->AddPart(entity);
    m_boxes.push_back({x, y, 3.0f, 3.0f});
    ++m_partCount;
    return entity;
  }

  void Fill(bool withAIs)
  {
    AddWayPointsGrid(*m_layer, kPolygonColumns, false);
    m_partCount += kPolygonColumns * kPolygonColumns;
    std::mt19937 random(44);
    for (int i = 0; i < kWallCount; ++i) {
      // Walls, lying either way.
      const bool across = i % 2 == 0;
      AddBox(random, across ? 32.0f : 4.0f, across ? 4.0f : 32.0f, kLive | LayerPartStationary);
    }
    // The way points keep clear of the walls.
    m_layer->GetRecord().GetPathData()->Build(m_layer.get(), 10.0f, 15.0f, 29.85f, 79.6f, 5.0f);
    for (int i = 0; i < kCrateCount; ++i) {
      AddBox(random, 4.0f, 4.0f, kLive | LayerPartHasHitPoints | kOther);
    }
    for (int i = 0; i < kBodyCount; ++i) {
      AddBox(random, 6.0f, 3.0f, LayerPartActive | LayerPartVisible | kDeadBodies);
    }
    for (int targets = 0; targets < kTargetCount;) {
      if (AddCharacter(random, kSquad) != nullptr) {
        ++targets;
      }
    }
    while (m_partCount < kPartCount) {
      AddBox(random, 4.0f, 4.0f, LayerPartActive | LayerPartVisible | kOther);
    }
    while (static_cast<int>(m_enemies.size()) < kEnemyCount) {
      CEntityWalking* entity = AddCharacter(random, kEnemy);
      if (entity == nullptr) {
        continue;
      }
      m_layer->GetRecord().AddAlwaysUpdated(entity);
      CVraskAI* ai = nullptr;
      if (withAIs) {
        ai = new CVraskAI();
        ai->ResetProperties();
        ai->SetValidTargets(kSquad);
        // Begun by the layer's first step, as on a loaded map.
        entity->AddAI(ai);
      }
      m_enemies.push_back({entity, ai});
    }
    // The player's view in the middle of the map, widened as the game widens
    // it for updates.
    const int left = kSide / 2 - 320;
    const int top = kSide / 2 - 240;
    m_views.emplace_back(left - 480, top - 360, left + 640 + 480, top + 480 + 360);
    for (int i = 0; i < kWarmUpSteps; ++i) {
      Step();
    }
    m_sentBack = 0.0;
  }

  CBenchGame m_game;
  std::filesystem::path m_folder;
  std::filesystem::path m_previous;
  std::unique_ptr<CLayer> m_layer;
  std::vector<SBox> m_boxes;
  std::vector<SEnemy> m_enemies;
  std::vector<CRect> m_views;
  int m_partCount = 0;
  double m_sentBack = 0.0;
};

void RunFactionStep(benchmark::State& state, bool withAIs)
{
  CFactionWorld world(withAIs);
  double walking = 0.0;
  for (auto _ : state) {
    world.Step();
    benchmark::ClobberMemory();
  }
  walking = world.CountWalking();
  const double steps = static_cast<double>(state.iterations());
  state.counters["way_points"] = world.GetWayPointCount();
  state.counters["walking"] = walking / kEnemyCount;
  state.counters["sent_back_per_step"] = steps > 0.0 ? world.GetSentBack() / steps : 0.0;
}

void BM_FactionStepWithAIs(benchmark::State& state)
{
  RunFactionStep(state, true);
}

void BM_FactionStepWithoutAIs(benchmark::State& state)
{
  RunFactionStep(state, false);
}

BENCHMARK(BM_FactionStepWithAIs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FactionStepWithoutAIs)->Unit(benchmark::kMicrosecond);

} // namespace
