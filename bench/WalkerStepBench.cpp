// One update step of 200 walkers crossing a 2048 x 2048 map among 2,000
// static box walls: each runs a move-to-position behaviour from its stack,
// steers along its path (one straight segment to its target, planned again
// when it loses ground), moves by its walk sequence's frame deltas and is
// swept against the walls with sliding. Beside it, a physics engine steps
// 200 dynamic circles steered at the same targets among the same boxes.
// Goal: our step at most twice the physics engine's.

#include "BenchModels.h"

#include "core/GameApplication.h"
#include "entities/EntityBehaviorMoveToPos.h"
#include "entities/EntityWalking.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/Polygon2D.h"
#include "graphics/RotationSequence.h"
#include "kernel/Layer.h"
#include "kernel/map/FreeRangePoly.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace
{

constexpr int kMapSide = 2048;
constexpr int kWallCount = 2000;
constexpr int kWalkerCount = 200;
constexpr float kStep = 1.0f / 30.0f;
constexpr float kWalkerSide = 6.0f;
// Pixels per physics-engine metre: its tuning wants bodies near a metre.
constexpr float kPixelsPerMetre = 8.0f;

struct SBox {
  float x, y, width, height;
};

struct SScene {
  std::vector<SBox> walls;
  std::vector<SFloatPair> starts;
  std::vector<SFloatPair> targets;
};

bool Inside(const SBox& box, float x, float y, float margin)
{
  return x > box.x - margin && x < box.x + box.width + margin && y > box.y - margin && y < box.y + box.height + margin;
}

bool Clear(const SScene& scene, float x, float y)
{
  for (const SBox& wall : scene.walls) {
    if (Inside(wall, x, y, 12.0f)) {
      return false;
    }
  }
  return true;
}

// The same walls, starts and targets for both sides.
const SScene& Scene()
{
  static const SScene scene = [] {
    SScene built;
    std::mt19937 random(29);
    std::uniform_real_distribution<float> place(32.0f, kMapSide - 64.0f);
    std::uniform_real_distribution<float> size(8.0f, 24.0f);
    for (int i = 0; i < kWallCount; ++i) {
      built.walls.push_back({place(random), place(random), size(random), size(random)});
    }
    while (static_cast<int>(built.targets.size()) < kWalkerCount) {
      const SFloatPair start{place(random), place(random)};
      const float angle = place(random);
      const SFloatPair target{start.x + 600.0f * std::cos(angle), start.y + 600.0f * std::sin(angle)};
      if (target.x > 32.0f && target.y > 32.0f && target.x < kMapSide - 32.0f && target.y < kMapSide - 32.0f &&
          Clear(built, start.x, start.y) && Clear(built, target.x, target.y)) {
        built.starts.push_back(start);
        built.targets.push_back(target);
      }
    }
    return built;
  }();
  return scene;
}

CRotationSequence* MakeIdle()
{
  auto* sequence = new CRotationSequence();
  sequence->ResetProperties();
  for (int r = 0; r < 8; ++r) {
    auto* frame = new CFrame();
    frame->Create(4, 4, 16);
    sequence->AddFrame(frame);
  }
  sequence->SetPropertyFromText("Num Rotations", "8", nullptr);
  sequence->SetFramesPerSecond(1.0f);
  return sequence;
}

// The walker model written as a cache file in a scratch folder, and a layer
// holding the walls.
class CWalkerWorld
{
public:
  CWalkerWorld() : m_application(1.0f / 90, 1.0f / 30, 1.0f / 6)
  {
    m_application.SetScreenBitDepth(16);
    m_folder = std::filesystem::temp_directory_path() / "tavrel-walker-bench";
    std::filesystem::create_directories(m_folder / "Cache" / "Models");
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(m_folder);
    CModel model;
    model.ResetProperties();
    model.SetModelName("Walker");
    model.AddSequence("Idle", MakeIdle());
    // A walk stepping 2 pixels a frame at 15 frames a second.
    model.AddSequence("Walk", MakeStepSequence(2.0f, 15.0f));
    model.SetPropertyFromText("Move/Turn Speed", "360", nullptr);
    model.SetPropertyFromText("Hit Points", "50", nullptr);
    model.SetPropertyFromText("Bounds Poly", "0, 0, 6, 0, 6, 6, 0, 6", nullptr);
    WriteCacheFile(&model, "Cache/Models/Walker.mdl16");
    const char* names[] = {"None", "Walker"};
    GetModelTable().SetEntries(names, 2);
    m_layer = std::make_unique<CLayer>();
    m_layer->GetRecord().SetSize(kMapSide, kMapSide);
    m_layer->GetRecord().GetParts().SetSize(kMapSide, kMapSide);
    for (const SBox& box : Scene().walls) {
      AddWall(box);
    }
  }
  ~CWalkerWorld()
  {
    m_layer.reset();
    GetModelTable().SetEntries(nullptr, 0);
    std::filesystem::current_path(m_previous);
    std::filesystem::remove_all(m_folder);
  }
  CWalkerWorld(const CWalkerWorld&) = delete;
  CWalkerWorld& operator=(const CWalkerWorld&) = delete;

  CLayer& GetLayer() { return *m_layer; }

private:
  void AddWall(const SBox& box)
  {
    auto* wall = new CFreeRangePoly();
    wall->ResetProperties();
    CPolygon2D shape;
    shape.InsertPoint(box.x, box.y, -1);
    shape.InsertPoint(box.x + box.width, box.y, -1);
    shape.InsertPoint(box.x + box.width, box.y + box.height, -1);
    shape.InsertPoint(box.x, box.y + box.height, -1);
    shape.Close();
    wall->SetPolygon(shape);
    wall->SetFlags(LayerPartActive | LayerPartCollideable | LayerPartFullHeight | LayerPartStationary);
    m_layer->AddPart(wall);
  }

  CGameApplication m_application;
  std::filesystem::path m_folder;
  std::filesystem::path m_previous;
  std::unique_ptr<CLayer> m_layer;
};

// A move to the destination along one straight segment: planning over way
// points is not part of the step measured.
void OrderMove(CEntityWalking* walker, const SFloatPair& destination)
{
  CEntityBehaviorMoveToPos* move = CreateMoveToPosBehavior(walker, destination, 1.0f, true, true);
  walker->GetBehaviorStack().Push(walker, move, 0);
}

void BM_WalkersStep(benchmark::State& state)
{
  CWalkerWorld world;
  const SScene& scene = Scene();
  std::vector<CEntityWalking*> walkers;
  std::vector<bool> outward(kWalkerCount, true);
  for (int i = 0; i < kWalkerCount; ++i) {
    auto* walker = new CEntityWalking();
    walker->ResetProperties();
    walker->SetModel(1);
    walker->SetPosition(scene.starts[i].x - kWalkerSide / 2, scene.starts[i].y - kWalkerSide / 2);
    walker->SetFlags(LayerPartActive | LayerPartHasHitPoints);
    walker->ClearFlags(LayerPartStationary);
    world.GetLayer().AddPart(walker);
    OrderMove(walker, scene.targets[i]);
    walkers.push_back(walker);
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      CEntityWalking* walker = walkers[i];
      if (walker->GetBehaviorStack().GetCount() == 0) {
        // Arrived: walk back, so that every step has every walker moving.
        outward[i] = !outward[i];
        OrderMove(walker, outward[i] ? scene.targets[i] : scene.starts[i]);
      }
      walker->PreUpdate(kStep);
      walker->Update(kStep);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWalkerCount);
  // Shows that the step measured is one of walkers on the move.
  double walking = 0.0;
  double fromStart = 0.0;
  for (std::size_t i = 0; i < walkers.size(); ++i) {
    walking += std::strcmp(walkers[i]->GetCurrentSequenceName(), "Walk") == 0 ? 1.0 : 0.0;
    SFloatPair centre;
    walkers[i]->GetCenter(centre);
    fromStart += std::hypot(centre.x - scene.starts[i].x, centre.y - scene.starts[i].y);
  }
  state.counters["walking"] = walking / kWalkerCount;
  state.counters["mean_px_from_start"] = fromStart / kWalkerCount;
}

// The physics engine's side: static boxes, dynamic circles of the walkers'
// size whose velocity is set toward their target each step, as steering.
void BM_PhysicsCirclesStep(benchmark::State& state)
{
  const SScene& scene = Scene();
  b2World world(b2Vec2(0.0f, 0.0f));
  for (const SBox& box : scene.walls) {
    b2BodyDef definition;
    definition.position.Set((box.x + box.width / 2) / kPixelsPerMetre, (box.y + box.height / 2) / kPixelsPerMetre);
    b2Body* body = world.CreateBody(&definition);
    b2PolygonShape shape;
    shape.SetAsBox(box.width / 2 / kPixelsPerMetre, box.height / 2 / kPixelsPerMetre);
    body->CreateFixture(&shape, 0.0f);
  }
  std::vector<b2Body*> circles;
  for (int i = 0; i < kWalkerCount; ++i) {
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position.Set(scene.starts[i].x / kPixelsPerMetre, scene.starts[i].y / kPixelsPerMetre);
    definition.fixedRotation = true;
    b2Body* body = world.CreateBody(&definition);
    b2CircleShape shape;
    shape.m_radius = kWalkerSide / 2 / kPixelsPerMetre;
    body->CreateFixture(&shape, 1.0f);
    circles.push_back(body);
  }
  std::vector<bool> outward(kWalkerCount, true);
  constexpr float kSpeed = 30.0f / kPixelsPerMetre;
  for (auto _ : state) {
    for (std::size_t i = 0; i < circles.size(); ++i) {
      const SFloatPair& goal = outward[i] ? scene.targets[i] : scene.starts[i];
      const b2Vec2 at = circles[i]->GetPosition();
      b2Vec2 toward(goal.x / kPixelsPerMetre - at.x, goal.y / kPixelsPerMetre - at.y);
      const float length = toward.Normalize();
      if (length < 0.5f) {
        outward[i] = !outward[i];
      }
      circles[i]->SetLinearVelocity(kSpeed * toward);
    }
    world.Step(kStep, 8, 3);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWalkerCount);
  double fromStart = 0.0;
  for (std::size_t i = 0; i < circles.size(); ++i) {
    const b2Vec2 at = circles[i]->GetPosition();
    fromStart += std::hypot(at.x * kPixelsPerMetre - scene.starts[i].x, at.y * kPixelsPerMetre - scene.starts[i].y);
  }
  state.counters["mean_px_from_start"] = fromStart / kWalkerCount;
}

BENCHMARK(BM_WalkersStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsCirclesStep)->Unit(benchmark::kMicrosecond);

} // namespace
