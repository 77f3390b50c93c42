/*
 * Compares a seeded random generator with known draws and table words, then checks its range
 * functions, its draw counter and copying. The counter matters because each draw advances the
 * sequence, so one draw more or less changes all later results. The last test covers a separate
 * helper that moves one element within an array.
 */
#include "core/Random.h"
#include "core/MoveArrayElement.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct SKnownDraws {
  std::uint32_t seed;
  std::vector<std::uint32_t> draws;
};

// Worked out by hand from the seeding and draw rules, independently of this code.
TEST(Random, FirstDrawsForSeedsZeroAndOne)
{
  const std::vector<SKnownDraws> cases = {
      {0, {0x2CA56EF7u, 0x9286A67Du, 0xCB7C94FBu, 0x4DB9BF0Fu, 0xC84A5D19u}},
      {1, {0x2EA21C16u, 0xC1104F5Du, 0x6CEE88CAu, 0x9A6B2A12u, 0xCC9E2EC6u}},
  };
  for (const SKnownDraws& c : cases) {
    CRandom random(c.seed);
    for (std::uint32_t expected : c.draws) {
      EXPECT_EQ(random.Next(), expected) << "seed " << c.seed;
    }
    EXPECT_EQ(random.GetDraws(), 5u);
  }
}

TEST(Random, SeededTable)
{
  CRandom random(0);
  EXPECT_EQ(random.GetTableWord(249), 0u);
  EXPECT_EQ(random.GetTableWord(220), 1u);
  EXPECT_EQ(random.GetTableWord(3), 0xD131ECDDu);
  // The top bit is set, so seeding has to fill all 32 bits of a word.
  EXPECT_NE(random.GetTableWord(3) & 0x80000000u, 0u);
  CRandom other(1);
  EXPECT_EQ(other.GetTableWord(249), 0x41C6u);
}

TEST(Random, EdgeCases)
{
  CRandom random(7);
  // A limit of zero answers 0 without drawing, while a limit of one draws although only 0 is
  // possible.
  EXPECT_EQ(random.RandomInt(0), 0u);
  EXPECT_EQ(random.GetDraws(), 0u);
  EXPECT_EQ(random.RandomInt(1), 0u);
  EXPECT_EQ(random.GetDraws(), 1u);
  EXPECT_EQ(random.RandomRange(5, 5), 5);
  EXPECT_EQ(random.GetDraws(), 2u);
  // Reversed bounds return the first bound and take no draw; the equal bounds above do take one.
  EXPECT_EQ(random.RandomRange(5, 4), 5);
  EXPECT_EQ(random.GetDraws(), 2u);
  EXPECT_EQ(random.RandomFloat(2.0f, 2.0f), 2.0f);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_LT(random.RandomInt(10), 10u);
    const std::int32_t value = random.RandomRange(-3, 3);
    EXPECT_GE(value, -3);
    EXPECT_LE(value, 3);
    const float f = random.RandomFloat(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    // The upper bound itself is accepted for floats.
    EXPECT_LE(f, 2.0f);
  }
}

TEST(Random, SameSeedSameSequenceAndCopyContinues)
{
  CRandom a(12345), b(12345);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(a.Next(), b.Next());
  }
  // Seed 1 differs from the source's 12345, so the equal draws below can come only from the copy.
  CRandom c(1);
  c.CopyFrom(a);
  // The copy takes over the state of the sequence but not the number of draws made.
  EXPECT_EQ(c.GetDraws(), 0u);
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(a.Next(), c.Next());
  }
  // RandomInt scales the draw: (n x value) >> 32.
  CRandom d(0);
  // The first draw for seed 0 is about 0.1744 of 2^32, so the result is 174. The 64-bit constant
  // keeps the upper half of the product, which the shift needs.
  EXPECT_EQ(d.RandomInt(1000), static_cast<std::uint32_t>((1000ull * 0x2CA56EF7u) >> 32));
}

TEST(MoveArrayElement, ShiftsTheElementsBetween)
{
  std::vector<int> values = {0, 1, 2, 3, 4};
  // The third argument is the destination and the fourth the source: the element at 3 moves to 1,
  // and those at 1 and 2 shift up by one.
  MoveArrayElement(values.data(), sizeof(int), 1, 3);
  EXPECT_EQ(values, (std::vector<int>{0, 3, 1, 2, 4}));
  // Moving towards the end shifts the elements between down by one.
  MoveArrayElement(values.data(), sizeof(int), 4, 0);
  EXPECT_EQ(values, (std::vector<int>{3, 1, 2, 4, 0}));
  MoveArrayElement(values.data(), sizeof(int), 2, 2);
  EXPECT_EQ(values, (std::vector<int>{3, 1, 2, 4, 0}));
}

} // namespace
