/*
 * Checks the table-driven sine, cosine and arc tangent, the approximate square root, the rounding
 * helpers, segment intersection and angle clamping against known values. The fixture fills the
 * tables before the first test, and the tests then only read them. Approximate results are held to
 * a tolerance, while exact comparisons mark values that must not drift.
 */
#include "core/FastMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
class FastMathTest : public testing::Test
{
protected:
  static void SetUpTestSuite() { InitMathTables(); }
};

TEST_F(FastMathTest, SineReadsOneStepAhead)
{
  // One step is 2π/4000 = 0.0015708, which is entry 1, so an angle of 0 gives the sine of one step
  // and the cosine falls just short of 1.
  EXPECT_NEAR(FastSin(0.0f), 0.0015708f, 1e-7f);
  EXPECT_EQ(FastSin(0.0f), GetSineTableEntry(1));
  EXPECT_NEAR(FastCos(0.0f), 0.99999877f, 1e-7f);
  EXPECT_NEAR(FastSin(-kFastHalfPi), -1.0f, 1e-5f);
  float s = 0, c = 0;
  FastSinCos(&s, &c, 1.0f);
  EXPECT_EQ(s, FastSin(1.0f));
  EXPECT_EQ(c, FastCos(1.0f));
}

TEST_F(FastMathTest, AngleIndexStaysInsideTheTable)
{
  const float inf = std::numeric_limits<float>::infinity();
  // Negative angles, full turns, NaN, infinities and huge values must still give an index within
  // the table, or the lookups below would read out of bounds.
  const float values[] = {-kFastTwoPi,
                          -2 * kFastTwoPi,
                          std::nextafter(kFastTwoPi, 0.0f),
                          kFastTwoPi,
                          std::numeric_limits<float>::quiet_NaN(),
                          inf,
                          -inf,
                          1e30f,
                          -1e30f};
  for (float v : values) {
    const int index = SineTableIndex(v);
    EXPECT_GE(index, 0) << v;
    EXPECT_LE(index, kSineTableSize - 1) << v;
    (void)FastSin(v);
    (void)FastCos(v);
  }
  // Just under a full turn the whole step is 3999, and reading one ahead makes 4000, so the table
  // needs an entry past the 4000 steps.
  EXPECT_EQ(SineTableIndex(std::nextafter(kFastTwoPi, 0.0f)), 4000);
}

TEST_F(FastMathTest, ArcTangentKnownAnswers)
{
  EXPECT_FLOAT_EQ(FastAtan2(1, 1), 0.7853982f);
  EXPECT_EQ(FastAtan2(0, -5), kFastPi);
  EXPECT_EQ(FastAtan2(0, 5), 0.0f);
  EXPECT_EQ(FastAtan2(-2, 0), -kFastHalfPi);
  EXPECT_EQ(FastAtan2(2, 0), kFastHalfPi);
  EXPECT_EQ(GetArcTangentTableEntry(0), 0.0f);
  // Entry 1000 is the arc tangent of 1, which fits a ratio counted in thousandths.
  EXPECT_NEAR(GetArcTangentTableEntry(1000), 0.7853982f, 1e-7f);
  // Every quadrant and both branches within a table step of the exact angle.
  const float points[][2] = {{1, 3}, {3, 1}, {-1, 3}, {-3, 1}, {1, -3}, {3, -1}, {-1, -3}, {-3, -1}};
  for (const auto& p : points)
    EXPECT_NEAR(FastAtan2(p[1], p[0]), std::atan2(p[1], p[0]), 1e-3f) << p[0] << "," << p[1];
  const float inf = std::numeric_limits<float>::infinity();
  (void)FastAtan2(inf, inf);
  (void)FastAtan2(std::numeric_limits<float>::quiet_NaN(), 1.0f);
}

TEST_F(FastMathTest, SquareRoot)
{
  EXPECT_EQ(FastSqrt(4.0f), 2.0f);
  EXPECT_EQ(FastSqrt(0.0f), 0.0f);
  EXPECT_EQ(FastSqrt(-0.0f), 0.0f);
  EXPECT_NEAR(FastSqrt(2.0f), 1.4142f, 0.014f);
  for (float v : {0.001f, 0.5f, 3.0f, 17.0f, 12345.0f, 1e20f})
    EXPECT_NEAR(FastSqrt(v), std::sqrt(v), std::sqrt(v) * 0.01f) << v;
}

TEST_F(FastMathTest, Rounding)
{
  EXPECT_EQ(FloorToInt(-0.5f), -1);
  EXPECT_EQ(CeilToInt(-0.5f), 0);
  EXPECT_EQ(FloorToInt(2.5f), 2);
  EXPECT_EQ(CeilToInt(2.5f), 3);
  EXPECT_EQ(FloorToInt(3.0f), 3);
  EXPECT_EQ(FloorFloat(-1.25f), -2.0f);
  EXPECT_EQ(CeilFloat(1.25f), 2.0f);
  EXPECT_EQ(FloorLog2(1), 0);
  EXPECT_EQ(FloorLog2(0), -1);
  EXPECT_EQ(FloorLog2(1024), 10);
  EXPECT_EQ(FloorLog2(0xFFFFFFFFu), 31);
}

TEST_F(FastMathTest, SegmentIntersection)
{
  float x = -1, y = -1;
  EXPECT_EQ(IntersectSegments(&x, &y, 0, 0, 10, 0, 5, -5, 5, 5, true), 1);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_FLOAT_EQ(y, 0);
  // Parallel segments give 0 when the crossing must lie on both segments, and 2 when the lines may
  // be extended.
  EXPECT_EQ(IntersectSegments(&x, &y, 0, 0, 10, 0, 0, 1, 10, 1, true), 0);
  EXPECT_EQ(IntersectSegments(&x, &y, 0, 0, 10, 0, 0, 1, 10, 1, false), 2);
  EXPECT_EQ(IntersectSegments(&x, &y, 0, 0, 1, 0, 5, -5, 5, 5, true), 0);
  // Clears the earlier 5 and 0, which would otherwise let a call that writes nothing pass.
  x = y = -1;
  EXPECT_EQ(IntersectSegments(&x, &y, 0, 0, 1, 0, 5, -5, 5, 5, false), 1);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_FLOAT_EQ(y, 0);
}

TEST_F(FastMathTest, AngleClamp)
{
  EXPECT_FLOAT_EQ(ClampAngle(-3.0f, 0, 6.0f), 3.2831855f);
  EXPECT_FLOAT_EQ(ClampAngle(7.0f, 0, 6.0f), 0.7168145f);
  EXPECT_EQ(ClampAngle(1.0f, 0, 6.0f), 1.0f);
  // One added turn gives -10 + 6.283 = -3.717, still below 0, so the lower bound comes back; a
  // second turn would give 2.566 and the upper bound.
  EXPECT_EQ(ClampAngle(-10.0f, 0, 1.0f), 0.0f);
  EXPECT_EQ(ClampAngle(20.0f, 0, 1.0f), 1.0f);
}
} // namespace
