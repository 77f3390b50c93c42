// One step of target selection by 50 enemy state machines on a 4096 x 4096
// layer of 5,000 parts (a quarter of them walls, the rest parts of the
// targeted category and of another one): each machine's closest-target
// choice through the layer's grid and its sighting test with the line of
// sight, beside a naive scan of every part with the same tests (flags,
// category, reach, cone, exclusions) followed by the same sighting test.
// Both pick the same targets; only the search for candidates differs.
//
// Twenty security cameras choose too: their FindTarget through the grid,
// beside the same range, arc and sight tests over every part.

#include "BenchModels.h"

#include "ai/devices/SecurityCameraAI.h"
#include "ai/skeleton/SkeletonAI.h"
#include "core/FastMath.h"
#include "entities/EntityMovable.h"
#include "graphics/Polygon2D.h"
#include "kernel/Layer.h"
#include "kernel/map/FreeRangePoly.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace
{
constexpr int kSide = 4096;
constexpr int kPartCount = 5000;
constexpr int kEnemyCount = 50;
constexpr int kCameraCount = 20;
constexpr std::uint32_t kSquad = 0x1;
constexpr std::uint32_t kOther = 0x2;
constexpr std::uint32_t kEnemy = 0x4;
constexpr std::uint32_t kLive = LayerPartActive | LayerPartVisible | LayerPartCollideable | LayerPartFullHeight;
constexpr float kStep = 1.0f / 30.0f;
// The cameras look along the same sight lines as the machines.
constexpr int kSightHeightClass = 2;

struct SEnemy {
  CEntityMovable* owner;
  CSkeletonAI* ai;
};

struct SCamera {
  CEntityMovable* owner;
  CSecurityCameraAI* ai;
};

class CEnemyField
{
public:
  CEnemyField()
  {
    InitMathTables();
    m_layer.GetRecord().SetSize(kSide, kSide);
    m_layer.GetRecord().GetParts().SetSize(kSide, kSide);
    std::mt19937 random(31);
    std::uniform_real_distribution<float> place(64.0f, kSide - 64.0f);
    std::uniform_real_distribution<float> turn(0.0f, 6.2831855f);
    for (int i = 0; i < kPartCount; ++i) {
      CFreeRangePoly* part = nullptr;
      if (i % 4 == 0) {
        // Walls, lying either way.
        const bool across = (i / 4) % 2 == 0;
        part = MakeBoxPart(place(random), place(random), across ? 32.0f : 4.0f, across ? 4.0f : 32.0f, kLive);
      } else {
        const std::uint32_t category = i % 2 == 0 ? kSquad : kOther;
        part = MakeBoxPart(place(random), place(random), 4.0f, 4.0f, kLive | LayerPartHasHitPoints | category);
      }
      m_layer.AddPart(part);
      m_parts.push_back(part);
    }
    for (int i = 0; i < kEnemyCount; ++i) {
      CEntityMovable* owner = AddEnemyOwner(random, place, turn);
      auto* ai = new CSkeletonAI();
      ai->ResetProperties();
      // Only the choice is measured: no sub-AI moves anybody.
      ai->SetPatrolAI(owner, nullptr);
      ai->SetPursueAI(owner, nullptr);
      ai->SetAttackAI(owner, nullptr);
      ai->SetInvestigateAI(owner, nullptr);
      ai->GetTargetType().SetValidTargets(kSquad);
      owner->AddAI(ai);
      m_enemies.push_back({owner, ai});
    }
    for (int i = 0; i < kCameraCount; ++i) {
      CEntityMovable* owner = AddEnemyOwner(random, place, turn);
      auto* ai = new CSecurityCameraAI();
      ai->ResetProperties();
      ai->SetValidTargets(kSquad);
      owner->AddAI(ai);
      m_cameras.push_back({owner, ai});
    }
  }

  // The machines' patrol-pass choice: the closest-target behaviour's grid
  // query, then the sighting test.
  std::vector<CLayerPart*> StepWithGrid()
  {
    std::vector<CLayerPart*> chosen;
    for (const SEnemy& enemy : m_enemies) {
      CEntityBehaviorStateSetClosestTarget& choice = enemy.ai->GetTargetType();
      choice.SetExclusionList(&enemy.ai->GetFailedTargets());
      choice.RequireFlags(LayerPartCollideable);
      choice.Begin(enemy.owner);
      CLayerPart* target = nullptr;
      if (enemy.ai->ConsiderTarget(enemy.owner, enemy.owner->GetCurrentTarget())) {
        target = enemy.owner->GetCurrentTarget();
      }
      chosen.push_back(target);
      Restart(enemy);
    }
    for (const SCamera& camera : m_cameras) {
      chosen.push_back(camera.ai->FindTarget(camera.owner));
    }
    return chosen;
  }

  // Every part tested in turn with the choice's tests, then the same
  // sighting test.
  std::vector<CLayerPart*> StepWithScan()
  {
    std::vector<CLayerPart*> chosen;
    for (const SEnemy& enemy : m_enemies) {
      CLayerPart* nearest = ScanNearest(enemy);
      CLayerPart* target = nullptr;
      if (enemy.ai->ConsiderTarget(enemy.owner, nearest)) {
        target = enemy.owner->GetCurrentTarget();
      }
      chosen.push_back(target);
      Restart(enemy);
    }
    for (const SCamera& camera : m_cameras) {
      chosen.push_back(ScanCamera(camera));
    }
    return chosen;
  }

private:
  // An enemy entity placed and turned at random, for a machine or a camera.
  CEntityMovable* AddEnemyOwner(std::mt19937& random, std::uniform_real_distribution<float>& place,
                                std::uniform_real_distribution<float>& turn)
  {
    auto* owner = new CEntityMovable();
    owner->ResetProperties();
    owner->SetPosition(place(random), place(random));
    owner->SetFacingAngle(turn(random));
    owner->SetFlags(kLive | kEnemy);
    m_layer.AddPart(owner);
    return owner;
  }

  CLayerPart* ScanNearest(const SEnemy& enemy) const
  {
    CEntityBehaviorStateSetClosestTarget& choice = enemy.ai->GetTargetType();
    const std::uint32_t required = choice.GetRequiredFlags() | LayerPartCollideable;
    const std::uint32_t anyOf = choice.GetValidTargets();
    const float radius = static_cast<float>(choice.GetMaxDistance());
    const float halfAngle = choice.GetVisionConeRadians() * 0.5f;
    const CObjectPointerList& exclusions = enemy.ai->GetFailedTargets();
    SFloatPair centre;
    enemy.owner->GetCenter(centre);
    float best = radius * radius;
    CLayerPart* nearest = nullptr;
    for (CLayerPart* part : m_parts) {
      const std::uint32_t flags = part->GetFlags();
      if ((flags & required) != required || (flags & anyOf) == 0) {
        continue;
      }
      SFloatPair other;
      part->GetCenter(other);
      const float dx = other.x - centre.x;
      const float dy = other.y - centre.y;
      const float distance = dx * dx + dy * dy;
      if (!(distance < best)) {
        continue;
      }
      if (std::fabs(enemy.owner->GetRelativeBearing(other, nullptr, 1.0f)) > halfAngle) {
        continue;
      }
      bool excluded = false;
      for (std::uint32_t i = 0; i < exclusions.GetCount() && !excluded; ++i) {
        excluded = exclusions.GetPartAs<CLayerPart>(i) == part;
      }
      if (!excluded) {
        nearest = part;
        best = distance;
      }
    }
    return nearest;
  }

  // The camera's tests in the camera's order: the nearest part in view that
  // is in sight, ties kept by the one listed last.
  CLayerPart* ScanCamera(const SCamera& camera) const
  {
    const std::uint32_t anyOf = camera.ai->GetValidTargets() & 0xFFFFu;
    CLayerPart* best = nullptr;
    float bestDistance = 0.0f;
    for (auto it = m_parts.rbegin(); it != m_parts.rend(); ++it) {
      CLayerPart* part = *it;
      const std::uint32_t flags = part->GetFlags();
      if ((flags & LayerPartActive) == 0 || (flags & anyOf) == 0 || !camera.ai->IsInView(camera.owner, part)) {
        continue;
      }
      const float distance = camera.owner->DistanceSquaredToPart(part, CLayerPart::kVerticalFactor);
      if (best != nullptr && !(distance < bestDistance)) {
        continue;
      }
      if (!camera.owner->HasLineOfSightTo(part, nullptr, nullptr, kSightHeightClass)) {
        continue;
      }
      best = part;
      bestDistance = distance;
    }
    return best;
  }

  // Back to patrolling without a target, so that every step chooses again.
  static void Restart(const SEnemy& enemy)
  {
    enemy.ai->SetState(enemy.owner, CSkeletonAI::StatePatrol);
    enemy.owner->SetCurrentTarget(nullptr);
  }

  CLayer m_layer;
  std::vector<CLayerPart*> m_parts;
  std::vector<SEnemy> m_enemies;
  std::vector<SCamera> m_cameras;
};

CEnemyField& Field()
{
  static CEnemyField field;
  static const bool agree = field.StepWithGrid() == field.StepWithScan();
  if (!agree) {
    std::abort();
  }
  return field;
}

void BM_TargetSelectionWithGrid(benchmark::State& state)
{
  CEnemyField& field = Field();
  for (auto _ : state) {
    benchmark::DoNotOptimize(field.StepWithGrid());
  }
}
BENCHMARK(BM_TargetSelectionWithGrid);

void BM_TargetSelectionWithScan(benchmark::State& state)
{
  CEnemyField& field = Field();
  for (auto _ : state) {
    benchmark::DoNotOptimize(field.StepWithScan());
  }
}
BENCHMARK(BM_TargetSelectionWithScan);

} // namespace
