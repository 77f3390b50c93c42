#include "core/MouseState.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace
{

// Wheel deltas (120 per notch) added before each read, and the steps each read answers.
struct SWheelCase {
  const char* name;
  std::vector<int> deltasBeforeRead;
  std::vector<int> steps;
};

class WheelStepTable : public testing::TestWithParam<SWheelCase>
{
};

TEST_P(WheelStepTable, StepsAreWholeAndTheFractionWaits)
{
  const SWheelCase& testCase = GetParam();
  CMouseState mouse;
  for (std::size_t i = 0; i < testCase.steps.size(); ++i) {
    mouse.wheel += static_cast<float>(testCase.deltasBeforeRead[i]) * (1.0f / 120.0f);
    EXPECT_EQ(mouse.TakeWheelSteps(), testCase.steps[i]) << "read " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(MouseState, WheelStepTable,
                         testing::Values(SWheelCase{"TwoHalvesMakeOneStep", {60, 60}, {0, 1}},
                                         SWheelCase{"NegativeTruncatesTowardZero", {-200, 80}, {-1, 0}},
                                         SWheelCase{"SeveralNotchesAtOnce", {360, 0}, {3, 0}},
                                         SWheelCase{"BackAndForthCancel", {120, -120}, {1, -1}}),
                         [](const testing::TestParamInfo<SWheelCase>& info) { return std::string(info.param.name); });

TEST(MouseState, NegativeFractionStaysForLater)
{
  CMouseState mouse;
  mouse.wheel = -200.0f / 120.0f;
  EXPECT_EQ(mouse.TakeWheelSteps(), -1);
  EXPECT_NEAR(mouse.wheel, -0.667f, 0.001f);
}

struct SDoubleClickCase {
  const char* name;
  unsigned doubleClicked;
  unsigned held;
  unsigned asked;
  bool answer;
  unsigned doubleClickedAfter;
  unsigned heldAfter;
};

class DoubleClickTable : public testing::TestWithParam<SDoubleClickCase>
{
};

TEST_P(DoubleClickTable, TakesOnlyTheAskedButtons)
{
  const SDoubleClickCase& testCase = GetParam();
  CMouseState mouse;
  mouse.doubleClicks = testCase.doubleClicked;
  mouse.buttons = testCase.held;
  EXPECT_EQ(mouse.TakeDoubleClick(testCase.asked), testCase.answer);
  EXPECT_EQ(mouse.doubleClicks, testCase.doubleClickedAfter);
  EXPECT_EQ(mouse.buttons, testCase.heldAfter);
}

constexpr unsigned kLeft = CMouseState::LeftButton;
constexpr unsigned kRight = CMouseState::RightButton;
constexpr unsigned kMiddle = CMouseState::MiddleButton;

INSTANTIATE_TEST_SUITE_P(
    MouseState, DoubleClickTable,
    testing::Values(SDoubleClickCase{"LeftTaken", kLeft, kLeft | kMiddle, kLeft, true, 0, kMiddle},
                    SDoubleClickCase{"OtherButtonClearsNothing", kRight, kRight, kLeft, false, kRight, kRight},
                    SDoubleClickCase{"EitherOfTwoClearsBoth", kRight, kLeft | kRight, kLeft | kRight, true, 0, 0},
                    SDoubleClickCase{"NoneWaiting", 0, kLeft, kLeft, false, 0, kLeft}),
    [](const testing::TestParamInfo<SDoubleClickCase>& info) { return std::string(info.param.name); });

struct SArrowCase {
  bool forced;
  bool gameCursor;
  bool sequence;
  bool arrow;
};

// The system arrow shows while forced, and whenever the game draws no cursor
// of its own; a forced arrow shows even while the game draws its cursor.
TEST(MouseState, SystemArrowRule)
{
  const SArrowCase cases[] = {
      {false, true, true, false}, {true, true, true, true},    {false, true, false, true},
      {false, false, true, true}, {false, false, false, true}, {true, false, false, true},
  };
  // The mouse state never looks inside its sequence (core knows no frames).
  CSequence* const someSequence = reinterpret_cast<CSequence*>(alignof(std::max_align_t));
  for (const SArrowCase& arrowCase : cases) {
    CMouseState mouse;
    arrowCase.forced ? mouse.ForceSystemCursor() : mouse.ReleaseSystemCursor();
    mouse.SetGameCursorVisible(arrowCase.gameCursor);
    mouse.SetCursor(arrowCase.sequence ? someSequence : nullptr);
    EXPECT_EQ(mouse.IsSystemArrowWanted(), arrowCase.arrow)
        << "forced " << arrowCase.forced << ", game cursor " << arrowCase.gameCursor << ", sequence "
        << arrowCase.sequence;
  }
}

} // namespace
