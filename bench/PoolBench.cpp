// PoolAllocate/PoolFree beside malloc/free and beside the standard library's
// unsynchronised pool resource, with the same pattern in each: a batch of blocks
// taken, then given back in reverse order.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory_resource>

#include "core/Pool.h"

namespace
{

constexpr int kBatch = 64;

// Sizes from 8 to 300 bytes, mixed, for the mixed-size runs.
struct SMixedSizes {
  size_t sizes[kBatch];
  SMixedSizes()
  {
    for (int i = 0; i < kBatch; ++i) {
      sizes[i] = 8 + (static_cast<size_t>(i) * 37) % 293;
    }
  }
};
const SMixedSizes kMixedSizes;

size_t SizeOf(const benchmark::State& state, int i)
{
  return state.range(0) ? static_cast<size_t>(state.range(0)) : kMixedSizes.sizes[i];
}

template <class TAllocate, class TFree> void RunPattern(benchmark::State& state, TAllocate allocate, TFree release)
{
  void* blocks[kBatch];
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      blocks[i] = allocate(SizeOf(state, i));
      *static_cast<char*>(blocks[i]) = 1;
    }
    benchmark::DoNotOptimize(blocks);
    for (int i = kBatch; i-- > 0;) {
      release(blocks[i], SizeOf(state, i));
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_Pool(benchmark::State& state)
{
  RunPattern(
      state, [](size_t size) { return PoolAllocate(size); }, [](void* p, size_t size) { PoolFree(p, size); });
}

void BM_Malloc(benchmark::State& state)
{
  RunPattern(
      state, [](size_t size) { return std::malloc(size); }, [](void* p, size_t) { std::free(p); });
}

void BM_PmrPool(benchmark::State& state)
{
  std::pmr::unsynchronized_pool_resource resource;
  RunPattern(
      state, [&](size_t size) { return resource.allocate(size, 8); },
      [&](void* p, size_t size) { resource.deallocate(p, size, 8); });
}

// Argument 0 stands for the mixed sizes.
void Sizes(benchmark::internal::Benchmark* benchmark)
{
  for (int size : {8, 16, 32, 64, 128, 256, 300, 0}) {
    benchmark->Arg(size);
  }
}

BENCHMARK(BM_Pool)->Apply(Sizes);
BENCHMARK(BM_Malloc)->Apply(Sizes);
BENCHMARK(BM_PmrPool)->Apply(Sizes);

} // namespace
