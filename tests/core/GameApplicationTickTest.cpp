#include "kit/core/TestApplication.h"

#include "platform/PlatformClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace
{

// A power of two: every reading is then an exact binary fraction of a second,
// so a tick can be made to see exactly a given float's worth of time.
constexpr std::int64_t kFrequency = std::int64_t{1} << 32;

class CRecordingApplication : public CGameApplication
{
public:
  CRecordingApplication(float minimumStep = kTestMinimumStep, float maximumStep = kTestMaximumStep,
                        float maximumFrameTime = kTestMaximumFrameTime)
      : CGameApplication(minimumStep, maximumStep, maximumFrameTime)
  {
  }
  void Update(float seconds) override
  {
    steps.push_back(seconds);
    CGameApplication::Update(seconds);
  }
  void Render() override
  {
    ++renders;
    CGameApplication::Render();
  }
  std::vector<float> steps;
  int renders = 0;
};

std::int64_t Ticks(double seconds)
{
  return static_cast<std::int64_t>(seconds * kFrequency + 0.5);
}

// Moves the clock on so that the application's next tick sees exactly
// `elapsed` seconds, the time it carries included.
std::int64_t ReadingSeeing(const CRecordingApplication& application, std::int64_t now, float elapsed)
{
  const double fresh = (static_cast<double>(elapsed) - application.GetLeftover()) * kFrequency;
  EXPECT_EQ(fresh, std::floor(fresh)) << "not a whole number of ticks";
  return now + static_cast<std::int64_t>(fresh);
}

struct SStepSizes {
  float minimum;
  float maximum;
  float frameCap;
};

constexpr SStepSizes kGameSteps{kTestMinimumStep, kTestMaximumStep, kTestMaximumFrameTime};
// Binary fractions, whose differences are all exact: a remainder after a full
// step can equal the minimum. With the game's steps it never can, as every
// remainder lies on the coarser float grid of the full step.
constexpr SStepSizes kBinarySteps{1.0f / 64.0f, 1.0f / 32.0f, 1.0f / 4.0f};

// An application whose first tick (capped, since the last reading was 0) is
// behind it, so that every case starts from a clean slate.
class GameApplicationTick : public testing::Test
{
protected:
  explicit GameApplicationTick(const SStepSizes& sizes = kGameSteps)
      : m_application(sizes.minimum, sizes.maximum, sizes.frameCap)
  {
  }
  void SetUp() override
  {
    m_application.TickAt(m_now, kFrequency);
    m_application.steps.clear();
    m_application.renders = 0;
  }
  void TickAfter(double seconds)
  {
    m_now += Ticks(seconds);
    m_application.TickAt(m_now, kFrequency);
  }
  // The next tick sees exactly `elapsed` seconds, the carried time included.
  void TickSeeing(float elapsed)
  {
    m_now = ReadingSeeing(m_application, m_now, elapsed);
    m_application.TickAt(m_now, kFrequency);
  }
  std::int64_t m_now = Ticks(1000.0);
  CRecordingApplication m_application;
};

struct STickCase {
  const char* name;
  SStepSizes sizes;
  float elapsed; // what the tick sees, carried time included
  std::vector<float> steps;
  int renders;
  float leftover;
};

void PrintTo(const STickCase& tick, std::ostream* out)
{
  *out << tick.name;
}

class GameApplicationTickTable : public GameApplicationTick, public testing::WithParamInterface<STickCase>
{
protected:
  GameApplicationTickTable() : GameApplicationTick(GetParam().sizes) {}
};

TEST_P(GameApplicationTickTable, StepsRenderAndCarry)
{
  const STickCase& tick = GetParam();
  TickSeeing(tick.elapsed);
  ASSERT_EQ(m_application.steps.size(), tick.steps.size());
  for (std::size_t index = 0; index < tick.steps.size(); ++index) {
    EXPECT_NEAR(m_application.steps[index], tick.steps[index], 1e-6) << "step " << index;
  }
  EXPECT_EQ(m_application.renders, tick.renders);
  EXPECT_NEAR(m_application.GetLeftover(), tick.leftover, 1e-6);
}

constexpr float kMin = kTestMinimumStep;
constexpr float kMax = kTestMaximumStep;
constexpr float kBinaryMin = kBinarySteps.minimum;
constexpr float kBinaryMax = kBinarySteps.maximum;
constexpr float kTiny = 1.0f / (1 << 20);

INSTANTIATE_TEST_SUITE_P(
    Cases, GameApplicationTickTable,
    testing::Values(
        STickCase{"below_minimum_is_carried", kGameSteps, 0.005f, {}, 0, 0.005f},
        STickCase{"one_full_step_carries_the_rest", kGameSteps, 0.04f, {kMax}, 1, 0.04f - kMax},
        STickCase{"remainder_below_minimum_is_carried", kGameSteps, 0.0444f, {kMax}, 1, 0.0444f - kMax},
        STickCase{"short_frame_is_one_step", kGameSteps, 0.02f, {0.02f}, 1, 0.0f},
        STickCase{"exactly_minimum_runs", kGameSteps, kMin, {kMin}, 1, 0.0f},
        STickCase{
            "just_below_minimum_is_carried", kGameSteps, std::nextafter(kMin, 0.0f), {}, 0, std::nextafter(kMin, 0.0f)},
        STickCase{"full_step_then_remainder", kGameSteps, 0.05f, {kMax, 0.05f - kMax}, 1, 0.0f},
        STickCase{"stall_is_capped_at_five_steps", kGameSteps, 2.0f, {kMax, kMax, kMax, kMax, kMax}, 1, 0.0f},
        STickCase{"frame_cap_exactly", kGameSteps, 1.0f / 6.0f, {kMax, kMax, kMax, kMax, kMax}, 1, 0.0f},
        STickCase{"binary_exactly_minimum_runs", kBinarySteps, kBinaryMin, {kBinaryMin}, 1, 0.0f},
        STickCase{"binary_just_below_minimum_is_carried", kBinarySteps, kBinaryMin - kTiny, {}, 0, kBinaryMin - kTiny},
        STickCase{"remainder_of_exactly_minimum_is_stepped",
                  kBinarySteps,
                  kBinaryMax + kBinaryMin,
                  {kBinaryMax, kBinaryMin},
                  1,
                  0.0f},
        STickCase{"remainder_just_below_minimum_is_carried",
                  kBinarySteps,
                  kBinaryMax + kBinaryMin - kTiny,
                  {kBinaryMax},
                  1,
                  kBinaryMin - kTiny}),
    [](const testing::TestParamInfo<STickCase>& info) { return std::string(info.param.name); });

TEST_F(GameApplicationTick, CarriedTimeJoinsTheNextTick)
{
  TickAfter(0.005);
  EXPECT_TRUE(m_application.steps.empty());
  TickAfter(0.007);
  ASSERT_EQ(m_application.steps.size(), 1u);
  EXPECT_NEAR(m_application.steps[0], 0.012f, 1e-6);
  EXPECT_EQ(m_application.renders, 1);
}

TEST_F(GameApplicationTick, GameClockIsTheSumOfSteps)
{
  const double before = m_application.GetGameClock();
  TickAfter(0.05);
  TickAfter(2.0);
  EXPECT_NEAR(m_application.GetGameClock() - before, 0.05 + 1.0 / 6.0, 1e-5);
  EXPECT_EQ(m_application.GetUpdateCount(), 5u + 2u + 5u); // the set-up tick stepped five times
}

// A replay's stepped clock moves on one step a tick: every tick runs exactly
// one step of the maximum step, carrying nothing more, so that a second of
// play is 30 steps and a second of the game's clock.
TEST(GameApplicationSteppedClock, EveryTickRunsOneWholeMaximumStep)
{
  UseSteppedClock(kThirtiethSecondNanoseconds);
  CRecordingApplication application;
  application.Tick();
  application.steps.clear();
  const double before = application.GetGameClock();
  const float carried = application.GetLeftover(); // what the capped first tick left
  for (int tick = 0; tick < 90; ++tick) {
    AdvanceSteppedClock();
    application.Tick();
  }
  UseSteppedClock(0);
  ASSERT_EQ(application.steps.size(), 90u);
  for (float step : application.steps) {
    ASSERT_EQ(step, kTestMaximumStep);
  }
  EXPECT_EQ(application.GetLeftover(), carried) << "no tick carries anything more";
  EXPECT_NEAR(application.GetGameClock() - before, 3.0, 1e-5);
}

TEST(GameApplicationFirstTick, IsCappedAtTheMaximumFrameTime)
{
  CRecordingApplication application;
  application.TickAt(Ticks(3600.0), kFrequency);
  EXPECT_EQ(application.steps.size(), 5u);
  EXPECT_EQ(application.renders, 1);
}

TEST(GameApplicationFirstTick, ZeroFrequencyLeavesTheClockStanding)
{
  CRecordingApplication application;
  application.TickAt(Ticks(1.0), 0);
  EXPECT_TRUE(application.steps.empty());
  EXPECT_EQ(application.renders, 0);
}

TEST(GameApplicationFirstTick, OneFrequencyApartIsOneSecond)
{
  CRecordingApplication application;
  application.TickAt(kFrequency * 10, kFrequency);
  application.steps.clear();
  // One second is above the frame cap, so exactly the cap is stepped.
  application.TickAt(kFrequency * 11, kFrequency);
  float total = 0;
  for (float step : application.steps) {
    total += step;
  }
  EXPECT_NEAR(total, 1.0f / 6.0f, 1e-6);
}

} // namespace

// The main loop sleeps for what SecondsUntilNextStep answers; a tick at the
// reading it points to must then run exactly one step.
TEST_F(GameApplicationTick, WaitEndsWhenTheNextStepIsDue)
{
  TickAfter(0.004);
  ASSERT_TRUE(m_application.steps.empty());
  const double wait = m_application.SecondsUntilNextStep(m_now, kFrequency);
  EXPECT_NEAR(wait, kMin - 0.004, 1e-6);
  EXPECT_NEAR(m_application.SecondsUntilNextStep(m_now + Ticks(0.002), kFrequency), kMin - 0.006, 1e-6);

  TickAfter(wait + 1e-6);
  EXPECT_EQ(m_application.steps.size(), 1u);
  EXPECT_EQ(m_application.renders, 1);
}

TEST_F(GameApplicationTick, NoWaitWhenAStepIsOverdueOrTheClockIsUnusable)
{
  EXPECT_EQ(m_application.SecondsUntilNextStep(m_now + Ticks(0.5), kFrequency), 0.0);
  EXPECT_EQ(m_application.SecondsUntilNextStep(m_now, 0), 0.0);
}
