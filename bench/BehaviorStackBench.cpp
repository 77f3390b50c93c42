// One update step of 5,000 animated entities, each looping a sequence with a
// looped-sequence behaviour on its behaviour stack, beside a loop that calls
// the same behaviours' Update directly (both leave every entity on the same
// frame, compared before timing). The pool counters show whether a
// step takes blocks after the warm-up.

#include "core/GameApplication.h"
#include "core/Pool.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityBehaviorPlaySequenceLooped.h"
#include "graphics/Frame.h"
#include "graphics/Model.h"
#include "graphics/RotationSequence.h"
#include "graphics/Sequence.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace
{

constexpr int kEntityCount = 5000;
constexpr float kStep = 1.0f / 30.0f;

// Blocks the pool has handed out and not taken back, over every class.
std::int64_t PoolBlocksInUse()
{
  const CSmallBlockAllocator& pool = CSmallBlockAllocator::Get();
  std::int64_t total = 0;
  for (std::uint32_t i = 0; i < pool.GetClassCount(); ++i) {
    total += pool.GetClass(i).GetInUse();
  }
  return total;
}

// A model "Loop" of one 10-frame sequence at 30 frames a second, written as
// a cache file in a scratch folder and listed in the model table.
class CLoopWorld
{
public:
  CLoopWorld() : m_application(1.0f / 90, 1.0f / 30, 1.0f / 6)
  {
    m_application.SetScreenBitDepth(16);
    m_folder = std::filesystem::temp_directory_path() / "tavrel-behavior-bench";
    std::filesystem::create_directories(m_folder / "Cache" / "Models");
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(m_folder);
    CModel model;
    model.ResetProperties();
    model.SetModelName("Loop");
    auto* sequence = new CRotationSequence();
    sequence->ResetProperties();
    for (int i = 0; i < 10; ++i) {
      auto* frame = new CFrame();
      frame->Create(4, 4, 16);
      sequence->AddFrame(frame);
    }
    sequence->SetFramesPerSecond(30.0f);
    model.AddSequence("Loop", sequence);
    WriteCacheFile(&model, "Cache/Models/Loop.mdl16");
    const char* names[] = {"None", "Loop"};
    GetModelTable().SetEntries(names, 2);
  }
  ~CLoopWorld()
  {
    GetModelTable().SetEntries(nullptr, 0);
    std::filesystem::current_path(m_previous);
    std::filesystem::remove_all(m_folder);
  }
  CLoopWorld(const CLoopWorld&) = delete;
  CLoopWorld& operator=(const CLoopWorld&) = delete;

private:
  CGameApplication m_application;
  std::filesystem::path m_folder;
  std::filesystem::path m_previous;
};

struct SLooper {
  std::unique_ptr<CEntityAnimated> entity;
  CEntityBehaviorPlaySequenceLooped* behavior = nullptr;
};

std::vector<SLooper> MakeLoopers(bool onStack)
{
  std::vector<SLooper> loopers(kEntityCount);
  for (int i = 0; i < kEntityCount; ++i) {
    SLooper& looper = loopers[static_cast<std::size_t>(i)];
    looper.entity.reset(new CEntityAnimated());
    looper.entity->ResetProperties();
    looper.entity->SetModel(1);
    looper.entity->SetSequence("Loop");
    looper.behavior = new CEntityBehaviorPlaySequenceLooped();
    looper.behavior->ResetProperties();
    if (onStack) {
      looper.entity->GetBehaviorStack().Push(looper.entity.get(), looper.behavior, 0);
      looper.entity->GetBehaviorStack().Update(kStep, looper.entity.get());
    } else {
      looper.behavior->Begin(looper.entity.get());
    }
  }
  return loopers;
}

void ReportPool(benchmark::State& state, std::int64_t before)
{
  state.counters["pool_blocks_taken_per_run"] =
      static_cast<double>(PoolBlocksInUse() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kEntityCount);
}

void StepStack(std::vector<SLooper>& loopers)
{
  for (SLooper& looper : loopers) {
    looper.entity->GetBehaviorStack().Update(kStep, looper.entity.get());
  }
}

void StepDirectly(std::vector<SLooper>& loopers)
{
  for (SLooper& looper : loopers) {
    benchmark::DoNotOptimize(looper.behavior->Update(kStep, looper.entity.get()));
  }
}

// Both sides must leave every entity on the same frame after the same steps
// (a step count that ends between the sequence's frames and past its loop)
// before their times mean anything.
bool StepsAgree()
{
  constexpr int kComparedSteps = 17;
  std::vector<SLooper> stacked = MakeLoopers(true);
  std::vector<SLooper> direct = MakeLoopers(false);
  for (int i = 0; i < kComparedSteps; ++i) {
    StepStack(stacked);
    StepDirectly(direct);
  }
  bool agree = true;
  for (std::size_t i = 0; i < stacked.size(); ++i) {
    agree = agree && stacked[i].entity->GetCurrentFrame() == direct[i].entity->GetCurrentFrame() &&
            stacked[i].entity->GetCurrentFrameIndex() == direct[i].entity->GetCurrentFrameIndex();
    stacked[i].entity->GetBehaviorStack().Clear(stacked[i].entity.get());
    delete direct[i].behavior;
  }
  return agree;
}

void BM_StackStep(benchmark::State& state)
{
  CLoopWorld world;
  if (!StepsAgree()) {
    state.SkipWithError("the stack and the direct calls leave the entities on different frames");
    return;
  }
  std::vector<SLooper> loopers = MakeLoopers(true);
  const std::int64_t before = PoolBlocksInUse();
  for (auto _ : state) {
    StepStack(loopers);
    benchmark::ClobberMemory();
  }
  ReportPool(state, before);
  for (SLooper& looper : loopers) {
    looper.entity->GetBehaviorStack().Clear(looper.entity.get());
  }
}

void BM_DirectUpdate(benchmark::State& state)
{
  CLoopWorld world;
  std::vector<SLooper> loopers = MakeLoopers(false);
  const std::int64_t before = PoolBlocksInUse();
  for (auto _ : state) {
    StepDirectly(loopers);
    benchmark::ClobberMemory();
  }
  ReportPool(state, before);
  for (SLooper& looper : loopers) {
    delete looper.behavior;
  }
}

BENCHMARK(BM_StackStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
