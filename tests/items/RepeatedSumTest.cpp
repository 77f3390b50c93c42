// The sum of a step added again and again: the same float, to the bit, as
// adding it in turn, whether or not the additions round alike (a tie, a
// binade crossed, a step lost in rounding), for hand-picked runs and a
// seeded sweep; and the runs of play take the closed form.

#include "items/RepeatedSum.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace
{
float SumInTurn(float start, float step, std::uint32_t count)
{
  float sum = start;
  for (std::uint32_t i = 0; i < count; ++i) {
    sum += step;
  }
  return sum;
}

std::uint32_t Bits(float value)
{
  return std::bit_cast<std::uint32_t>(value);
}

constexpr float kFrame = 1.0f / 30.0f;
// 1.5 units of the floats in [1/16, 1/8).
constexpr float kTieStep = 3.0f / 268435456.0f;

struct SSumCase {
  const char* name;
  float start;
  float step;
  std::uint32_t count;
};

const SSumCase kSumCases[] = {
    {"a fresh change", 0.0f, kFrame, 10},
    {"a change under way", 0.2f, kFrame, 3},
    {"a long change", 1000.0f, kFrame, 10},
    // One and a half units of [1/16, 1/8): every addition a tie, which the
    // even neighbour wins.
    {"ties from an even start", 0.0625f, kTieStep, 10},
    {"ties from an odd start", std::nextafter(0.0625f, 1.0f), kTieStep, 10},
    {"a tie in a frame", 0.0625f, kFrame, 1},
    {"binades crossed", 0.1f, kFrame, 40},
    {"a step lost in rounding", 4194304.0f, kFrame, 10},
    {"a step half lost", 524288.0f, kFrame, 10},
    {"the binade's last float reached", std::nextafter(1.0f, 0.0f) - 9.0f * 0.0078125f, 0.0078125f, 9},
    {"no steps", 0.5f, kFrame, 0},
    {"a negative start", -1.0f, kFrame, 10},
    {"a negative step", 1.0f, -kFrame, 10},
    {"a zero step", 1.0f, 0.0f, 10},
    {"a subnormal step", 1.0e-30f, std::numeric_limits<float>::denorm_min(), 7},
    {"a subnormal start", std::numeric_limits<float>::denorm_min(), 1.0e-40f, 7},
    {"an infinite step", 1.0f, std::numeric_limits<float>::infinity(), 3},
    {"a NaN step", 1.0f, std::numeric_limits<float>::quiet_NaN(), 3},
    {"a NaN start", std::numeric_limits<float>::quiet_NaN(), kFrame, 3},
    {"near the largest float", 3.0e38f, 1.0e31f, 5},
    {"many items", 0.5f, 1.0e-6f, 100000},
};

class RepeatedSumCaseTest : public testing::TestWithParam<SSumCase>
{
};

TEST_P(RepeatedSumCaseTest, GivesTheSumOfTheAdditionsInTurn)
{
  const SSumCase& c = GetParam();
  EXPECT_EQ(Bits(CRepeatedSum::Of(c.start, c.step, c.count)), Bits(SumInTurn(c.start, c.step, c.count)));
  float closed = 0.0f;
  if (CRepeatedSum::TryClosedForm(c.start, c.step, c.count, closed)) {
    EXPECT_EQ(Bits(closed), Bits(SumInTurn(c.start, c.step, c.count)));
  }
}

INSTANTIATE_TEST_SUITE_P(Items, RepeatedSumCaseTest, testing::ValuesIn(kSumCases),
                         [](const testing::TestParamInfo<SSumCase>& info) {
                           std::string name;
                           for (const char* letter = info.param.name; *letter != '\0'; ++letter) {
                             name += std::isalnum(static_cast<unsigned char>(*letter)) != 0 ? *letter : '_';
                           }
                           return name;
                         });

// Starts and steps of every magnitude, and steps made to tie with the start's
// unit: whenever the closed form answers, it is the sum in turn.
TEST(RepeatedSumTest, TheClosedFormAgreesWithAdditionsInTurnOverASeededSweep)
{
  std::mt19937 generator(20261217u);
  std::uniform_int_distribution<int> exponent(-40, 30);
  std::uniform_real_distribution<float> mantissa(1.0f, 2.0f);
  std::uniform_int_distribution<std::uint32_t> count(0, 64);
  int closedForms = 0;
  for (int i = 0; i < 200000; ++i) {
    const float start = std::ldexp(mantissa(generator), exponent(generator));
    float step = std::ldexp(mantissa(generator), exponent(generator) / 2 - 8);
    if (i % 4 == 0) {
      // An odd number of half units of the start: every addition a tie.
      const int unitExponent = std::ilogb(start) - 23;
      const float units = std::floor(std::ldexp(step, -unitExponent));
      step = std::ldexp(2.0f * units + 1.0f, unitExponent - 1);
    }
    const std::uint32_t n = count(generator);
    const float expected = SumInTurn(start, step, n);
    ASSERT_EQ(Bits(CRepeatedSum::Of(start, step, n)), Bits(expected)) << start << " + " << step << " x " << n;
    float closed = 0.0f;
    if (CRepeatedSum::TryClosedForm(start, step, n, closed)) {
      ++closedForms;
      ASSERT_EQ(Bits(closed), Bits(expected)) << start << " + " << step << " x " << n;
    }
  }
  // The sweep tests the closed form, not only the fallback.
  EXPECT_GT(closedForms, 50000);
}

// A change of play: a third of a second, or a change that never ends, with
// frames of 1/30 s and up to twenty items of the type.
TEST(RepeatedSumTest, RunsOfPlayWithinOneBinadeTakeTheClosedForm)
{
  float sum = 0.0f;
  EXPECT_TRUE(CRepeatedSum::TryClosedForm(0.26f, kFrame, 6, sum));
  EXPECT_EQ(Bits(sum), Bits(SumInTurn(0.26f, kFrame, 6)));
  EXPECT_TRUE(CRepeatedSum::TryClosedForm(3000.0f, kFrame, 20, sum));
  EXPECT_EQ(Bits(sum), Bits(SumInTurn(3000.0f, kFrame, 20)));
  EXPECT_FALSE(CRepeatedSum::TryClosedForm(0.49f, kFrame, 2, sum)) << "crosses 0.5";
  EXPECT_FALSE(CRepeatedSum::TryClosedForm(0.0625f, kFrame, 2, sum)) << "ties";
}
} // namespace
