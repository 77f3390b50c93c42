// One update step of 10,000 gravity particles on a 2048 x 2048 map, each an
// always-updated projectile with a gravity particle AI that tries to
// collide: the motion step, the AI's gravity and bounce, the move through
// the layer's sweep and the refiling in the grid. Beside it, a plain
// structure-of-arrays loop doing the same integration and bounce. The ratio
// is the cost of particles being full layer parts. Goal: the 10,000 take
// under a sixth of a 1/30 s step.

#include "ai/particles/GravityParticleAI.h"
#include "core/Random.h"
#include "entities/EntityProjectile.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/SortList2D.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{

constexpr int kParticleCount = 10000;
constexpr std::int32_t kMapSide = 2048;
constexpr float kStep = 1.0f / 30.0f;
// Without a model a particle bounces by the model defaults.
constexpr float kBounceFactor = 1.0f;
constexpr float kMinBounce = 0.1f;
constexpr float kBounceFriction = 0.0f;
constexpr float kMinBounceFriction = 0.1f;

struct SStart {
  float x, y, height, vx, vy, vz;
};

const std::vector<SStart>& Starts()
{
  static const std::vector<SStart> starts = [] {
    std::vector<SStart> built;
    std::mt19937 random(41);
    std::uniform_real_distribution<float> place(64.0f, kMapSide - 64.0f);
    std::uniform_real_distribution<float> height(0.0f, 60.0f);
    std::uniform_real_distribution<float> speed(-20.0f, 20.0f);
    for (int i = 0; i < kParticleCount; ++i) {
      built.push_back({place(random), place(random), height(random), speed(random), speed(random), speed(random)});
    }
    return built;
  }();
  return starts;
}

void FillLayer(CLayer& layer)
{
  layer.GetRecord().SetSize(kMapSide, kMapSide);
  layer.GetRecord().GetParts().SetSize(kMapSide, kMapSide);
  for (const SStart& start : Starts()) {
    auto* particle = new CEntityProjectile();
    particle->ResetProperties();
    particle->SetShotDuration(0.0f);
    particle->SetRemainingLife(0.0f);
    particle->SetPosition(start.x, start.y);
    particle->SetFlags(LayerPartActive | LayerPartVisible | LayerPartTriesToCollide);
    particle->ClearFlags(LayerPartStationary | LayerPartCollideable);
    layer.GetRecord().AddAlwaysUpdated(particle);
    layer.AddPart(particle);
    particle->SetRenderingHeightFloat(start.height);
    particle->SetVelocity(SMotionVector{start.vx, start.vy, start.vz});
    auto* ai = new CGravityParticleAI();
    ai->ResetProperties();
    particle->AddAI(ai);
  }
  layer.GetRecord().SetHasBeginBeenCalled(true);
}

void BM_GravityParticlesAsLayerParts(benchmark::State& state)
{
  CLayer layer;
  FillLayer(layer);
  const std::vector<CRect> noViews;
  for (auto _ : state) {
    layer.GetRecord().UpdateParts(noViews, kStep);
  }
  state.SetItemsProcessed(state.iterations() * kParticleCount);
}
BENCHMARK(BM_GravityParticlesAsLayerParts)->Unit(benchmark::kMicrosecond);

// The same motion for plain arrays: integration, then the bounce on the
// ground with the same factor, friction and minimums.
struct SParticleArrays {
  std::vector<float> x, y, height, vx, vy, vz;
};

void StepArrays(SParticleArrays& p, float gravity)
{
  const std::size_t count = p.x.size();
  for (std::size_t i = 0; i < count; ++i) {
    p.vz[i] -= gravity * kStep;
    p.x[i] += p.vx[i] * kStep;
    p.y[i] += p.vy[i] * kStep;
    p.height[i] += p.vz[i] * kStep;
    if (p.height[i] < 0.0f) {
      if (p.vz[i] < 0.0f) {
        float tx = p.vx[i] * (1.0f - kBounceFriction);
        float ty = p.vy[i] * (1.0f - kBounceFriction);
        if (tx * tx + ty * ty < kMinBounceFriction * kMinBounceFriction) {
          tx = ty = 0.0f;
        }
        const float normal = p.vz[i] * kBounceFactor;
        p.vx[i] = tx;
        p.vy[i] = ty;
        p.vz[i] = -normal > kMinBounce ? -normal : 0.0f;
      }
      p.height[i] = 0.0f;
    }
  }
}

void BM_GravityParticlesAsArrays(benchmark::State& state)
{
  SParticleArrays p;
  for (const SStart& start : Starts()) {
    p.x.push_back(start.x);
    p.y.push_back(start.y);
    p.height.push_back(start.height);
    p.vx.push_back(start.vx);
    p.vy.push_back(start.vy);
    p.vz.push_back(start.vz);
  }
  const float gravity = 9.8f * CGravityParticleAI::kGravityScale;
  for (auto _ : state) {
    StepArrays(p, gravity);
    benchmark::DoNotOptimize(p.height.data());
  }
  state.SetItemsProcessed(state.iterations() * kParticleCount);
}
BENCHMARK(BM_GravityParticlesAsArrays)->Unit(benchmark::kMicrosecond);

} // namespace
