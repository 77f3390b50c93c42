#pragma once
// CRandom: an R250 generator (lagged XOR over a table of 250 words) whose table
// is filled from a seed by a linear congruential generator. Objects that must
// replay the same numbers (terrain drawn from seeds stored in maps) embed their
// own instance; the sequence for a seed is exact and fixed.

#include <cstdint>

class CRandom
{
public:
  // Seeded from the tick count.
  CRandom();
  explicit CRandom(std::uint32_t seed);

  void Seed(std::uint32_t value);
  // An integer in [0, n); 0 without drawing when n is 0.
  std::uint32_t RandomInt(std::uint32_t n);
  // An integer in [low, high]; low without drawing when high = low - 1.
  std::int32_t RandomRange(std::int32_t low, std::int32_t high);
  // A float in [low, high).
  float RandomFloat(float low, float high);
  // Continues the other's sequence from the same point.
  void CopyFrom(const CRandom& other);
  // One raw 32-bit draw.
  std::uint32_t Next();

  std::uint32_t GetDraws() const { return m_draws; }
  std::uint32_t GetSeed() const { return m_seed; }
  std::uint32_t GetTableWord(int i) const { return m_table[i]; }

  static constexpr int kTableSize = 250;

private:
  std::uint8_t m_valid = 1;
  std::uint32_t m_draws = 0;
  std::uint32_t m_seed = 0;
  std::uint32_t m_lcgState = 0;
  std::uint32_t m_indexA = 0;
  std::uint32_t m_indexB = 103;
  std::uint32_t m_table[kTableSize] = {};
};

// The generator shared by gameplay code (file-list shuffles and the like).
CRandom& GetSharedRandom();
// The second shared generator, kept apart so that the particles' float draws
// and the spawn-point choice do not shift the sequence of the first.
CRandom& GetSharedFloatRandom();
