#pragma once
// Seeded generators: the shared generators of the game reseeded for one test
// (the engine-state reset after each test reseeds them again), and private
// generators with a fixed seed, so that shuffles and random choices give
// pinned results.

#include "core/Random.h"

#include <cstdint>

namespace Kit
{
constexpr std::uint32_t kDefaultSeed = 12345;

// Reseeds both shared generators.
inline void SeedSharedGenerators(std::uint32_t seed = kDefaultSeed)
{
  GetSharedRandom().Seed(seed);
  GetSharedFloatRandom().Seed(seed);
}

inline CRandom MakeSeededRandom(std::uint32_t seed = kDefaultSeed)
{
  return CRandom(seed);
}
} // namespace Kit
