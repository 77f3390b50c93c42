#include "TestApplication.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

constexpr std::int64_t kFrequency = 1000000000;

class CRecordingApplication : public CGameApplication
{
public:
  CRecordingApplication() : CGameApplication(kTestMinimumStep, kTestMaximumStep, kTestMaximumFrameTime) {}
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

// An application whose first tick (capped, since the last reading was 0) is
// behind it, so that every case starts from a clean slate.
class GameApplicationTick : public testing::Test
{
protected:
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
  std::int64_t m_now = Ticks(1000.0);
  CRecordingApplication m_application;
};

struct STickCase {
  const char* name;
  double interval;
  std::vector<float> steps;
  int renders;
  float leftover;
};

class GameApplicationTickTable : public GameApplicationTick, public testing::WithParamInterface<STickCase>
{
};

TEST_P(GameApplicationTickTable, StepsRenderAndCarry)
{
  const STickCase& tick = GetParam();
  TickAfter(tick.interval);
  ASSERT_EQ(m_application.steps.size(), tick.steps.size());
  for (std::size_t index = 0; index < tick.steps.size(); ++index) {
    EXPECT_NEAR(m_application.steps[index], tick.steps[index], 1e-6) << "step " << index;
  }
  EXPECT_EQ(m_application.renders, tick.renders);
  EXPECT_NEAR(m_application.GetLeftover(), tick.leftover, 1e-6);
}

constexpr float kMax = 1.0f / 30.0f;

INSTANTIATE_TEST_SUITE_P(
    Cases, GameApplicationTickTable,
    testing::Values(STickCase{"below_minimum_is_carried", 0.005, {}, 0, 0.005f},
                    STickCase{"one_full_step_carries_the_rest", 0.04, {kMax}, 1, 0.04f - kMax},
                    STickCase{"remainder_below_minimum_is_carried", 0.0444, {kMax}, 1, 0.0444f - kMax},
                    STickCase{"short_frame_is_one_step", 0.02, {0.02f}, 1, 0.0f},
                    STickCase{"exactly_minimum_runs", 1.0 / 90.0, {1.0f / 90.0f}, 1, 0.0f},
                    STickCase{"full_step_then_remainder", 0.05, {kMax, 0.05f - kMax}, 1, 0.0f},
                    STickCase{"stall_is_capped_at_five_steps", 2.0, {kMax, kMax, kMax, kMax, kMax}, 1, 0.0f},
                    STickCase{"frame_cap_exactly", 1.0 / 6.0, {kMax, kMax, kMax, kMax, kMax}, 1, 0.0f}),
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
