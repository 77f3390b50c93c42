/*
 * Fills a ring of 250 words from a 32-bit seed, then makes each number by XORing two of them and
 * storing the result over one. The two indices start 103 apart and advance together, so the
 * distance around the ring never changes. Ranged integers and floats scale one such draw.
 */
#include "core/Random.h"

#include "core/Timing.h"

namespace
{

std::uint32_t NextIndex(std::uint32_t i)
{
  return i + 1 == CRandom::kTableSize ? 0 : i + 1;
}

// The game's own tick count: under a stepped clock a replayed run draws the
// same numbers.
std::uint32_t TickCount()
{
  return GetTickCount();
}

} // namespace

CRandom::CRandom()
{
  Seed(TickCount());
}

CRandom::CRandom(std::uint32_t seed)
{
  Seed(seed);
}

void CRandom::Seed(std::uint32_t value)
{
  m_valid = 1;
  m_draws = 0;
  m_seed = m_lcgState = value;
  m_indexA = 0;
  m_indexB = 103;
  for (int k = kTableSize - 1; k >= 0; --k) {
    // Bits 16 to 47 of the full 64-bit step, before it is cut to the 32-bit state.
    const std::uint64_t step = std::uint64_t(m_lcgState) * 1103515245u + 12345u;
    m_table[k] = static_cast<std::uint32_t>(step >> 16);
    m_lcgState = static_cast<std::uint32_t>(step);
  }
  // Makes 32 words, from index 3 to 220, linearly independent under XOR: word j gets bit 31 - j
  // set and all higher bits cleared. For j = 1, the mask 0x7FFFFFFF clears bit 31 and 0x40000000
  // sets bit 30.
  for (int j = 0; j < 32; ++j) {
    std::uint32_t& word = m_table[3 + 7 * j];
    word = (word & (0xFFFFFFFFu >> j)) | (0x80000000u >> j);
  }
}

std::uint32_t CRandom::Next()
{
  ++m_draws;
  const std::uint32_t i = m_indexA;
  m_indexA = NextIndex(i);
  const std::uint32_t j = m_indexB;
  m_indexB = NextIndex(j);
  const std::uint32_t value = m_table[j] ^ m_table[i];
  m_table[i] = value;
  return value;
}

std::uint32_t CRandom::RandomInt(std::uint32_t n)
{
  if (n == 0) {
    return 0;
  }
  // Takes the high half of the product: n = 6 and a draw of 0x80000000 give 3.
  return static_cast<std::uint32_t>((std::uint64_t(n) * Next()) >> 32);
}

std::int32_t CRandom::RandomRange(std::int32_t low, std::int32_t high)
{
  // Unsigned, so a span across zero cannot overflow: -2 to 3 gives 6.
  const std::uint32_t count = static_cast<std::uint32_t>(high) - static_cast<std::uint32_t>(low) + 1u;
  if (count == 0) {
    return low;
  }
  const auto offset = static_cast<std::uint32_t>((std::uint64_t(count) * Next()) >> 32);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(low) + offset);
}

float CRandom::RandomFloat(float low, float high)
{
  const double value = Next();
  return static_cast<float>(low + (high - low) * value * (1.0 / 4294967296.0));
}

void CRandom::CopyFrom(const CRandom& other)
{
  m_seed = other.m_seed;
  m_lcgState = other.m_lcgState;
  m_indexA = other.m_indexA;
  m_indexB = other.m_indexB;
  for (int i = 0; i < kTableSize; ++i) {
    m_table[i] = other.m_table[i];
  }
  m_draws = 0;
}

CRandom& GetSharedRandom()
{
  static CRandom shared;
  return shared;
}

CRandom& GetSharedFloatRandom()
{
  static CRandom shared;
  return shared;
}
