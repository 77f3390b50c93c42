/*
 * Checks the mouse state on its own and together with a game window. Wheel and double-click tests
 * set its public fields directly, then compare the answer of a read with what the read leaves
 * behind. The cursor and position tests use the shared mouse state and a null window, which
 * records pointer visibility and warps. Some cursor changes reach that window at once, while
 * forcing and releasing the system cursor wait for a mouse move to be pumped.
 */
#include "core/MouseState.h"

#include "core/ApplicationShell.h"
#include "core/GameWindow.h"
#include "platform/NullWindow.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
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

// Negative case: -200 is -1.667 notches, so the read answers -1 and leaves -0.667. Adding 80, or
// 0.667, brings the wheel back to about zero, and the next read answers 0.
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
  // Rounding down would have answered -2 and left a positive fraction; cutting toward zero keeps
  // the rest on the side the wheel was turned.
  EXPECT_NEAR(mouse.wheel, -0.667f, 0.001f);
}

// The unsigned fields are masks of button bits. The two ending in After hold what must remain once
// the read is done.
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

// A successful read clears the asked buttons from the held mask as well as from the waiting double
// clicks. A read that finds nothing changes neither mask.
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

// In EitherOfTwoClearsBoth just the right button has a double click waiting, yet both asked
// buttons stop being held. In LeftTaken the middle button was not asked about and stays held.
INSTANTIATE_TEST_SUITE_P(
    MouseState, DoubleClickTable,
    testing::Values(SDoubleClickCase{"LeftTaken", kLeft, kLeft | kMiddle, kLeft, true, 0, kMiddle},
                    SDoubleClickCase{"OtherButtonClearsNothing", kRight, kRight, kLeft, false, kRight, kRight},
                    SDoubleClickCase{"EitherOfTwoClearsBoth", kRight, kLeft | kRight, kLeft | kRight, true, 0, 0},
                    SDoubleClickCase{"NoneWaiting", 0, kLeft, kLeft, false, 0, kLeft}),
    [](const testing::TestParamInfo<SDoubleClickCase>& info) { return std::string(info.param.name); });

// The mouse state never looks inside its sequence (core knows no frames).
CSequence* const kSomeSequence = reinterpret_cast<CSequence*>(alignof(std::max_align_t));

// A null game window shows what the mouse state did to the system pointer.
class MouseStateWindow : public testing::Test
{
protected:
  void SetUp() override
  {
    auto owned = std::make_unique<CNullWindow>();
    // The plain pointer is taken before ownership moves to the game window; afterwards the
    // unique_ptr is empty.
    m_window = owned.get();
    SetGameWindow(std::move(owned));
    SetWindowState(true, false);
    // The mouse state is shared between tests, so it is reset to keep one test's cursor flags from
    // reaching the next.
    GetMouseState() = CMouseState{};
  }
  // Pushing only queues the move; PumpMessages delivers it, and that is when a forced or released
  // cursor takes effect.
  void PumpMouseMove()
  {
    SWindowMessage move;
    move.type = EWindowMessage::MouseMove;
    m_window->Push(move);
    PumpMessages();
  }
  CNullWindow* m_window = nullptr;
};

// The first three fields are the inputs and arrow is the expected result: forced, or shown with no
// sequence.
struct SArrowCase {
  bool forced;
  bool shown;
  bool sequence;
  bool arrow;
};

// The system arrow shows while forced (even while the game draws its
// cursor), and while the cursor is shown without a sequence to draw; else
// there is no system cursor, also while the cursor is hidden.
TEST_F(MouseStateWindow, SystemArrowRule)
{
  const SArrowCase cases[] = {
      {false, true, true, false},  {true, true, true, true},     {false, true, false, true},
      {false, false, true, false}, {false, false, false, false}, {true, false, false, true},
  };
  for (const SArrowCase& arrowCase : cases) {
    CMouseState& mouse = GetMouseState();
    mouse = CMouseState{};
    arrowCase.forced ? mouse.ForceSystemCursor() : mouse.ReleaseSystemCursor();
    mouse.SetCursor(arrowCase.sequence ? kSomeSequence : nullptr);
    // The window starts at the opposite of the expected result, so the check cannot pass unless
    // the mouse state really changed it. The shown flag is flipped first for the same reason:
    // setting it to the value it already has would leave the pointer untouched.
    m_window->SetCursorVisible(!arrowCase.arrow);
    mouse.SetCursorShown(!arrowCase.shown);
    mouse.SetCursorShown(arrowCase.shown);
    EXPECT_EQ(m_window->IsCursorVisible(), arrowCase.arrow)
        << "forced " << arrowCase.forced << ", shown " << arrowCase.shown << ", sequence " << arrowCase.sequence;
    EXPECT_EQ(mouse.IsSystemArrowWanted(), arrowCase.arrow);
  }
}

TEST_F(MouseStateWindow, ShownFlagOperationsAnswerThePreviousFlag)
{
  CMouseState& mouse = GetMouseState();
  // The flag starts out false, so the first ShowCursor answers false and the second true.
  EXPECT_FALSE(mouse.ShowCursor());
  EXPECT_TRUE(mouse.ShowCursor());
  EXPECT_TRUE(mouse.HideCursor());
  EXPECT_FALSE(mouse.SetCursorShown(true));
  EXPECT_TRUE(mouse.IsCursorShown());
  // An unchanged flag leaves the system pointer as it is.
  m_window->SetCursorVisible(false);
  EXPECT_TRUE(mouse.SetCursorShown(true));
  EXPECT_FALSE(m_window->IsCursorVisible());
  EXPECT_EQ(mouse.SetCursor(kSomeSequence), nullptr);
  EXPECT_EQ(mouse.SetCursor(nullptr), kSomeSequence);
}

// Forcing happens while the application loses the focus; the arrow changes
// when the pointer next moves over the window, as the system asks then.
TEST_F(MouseStateWindow, ForcingAppliesAtTheNextPointerMove)
{
  CMouseState& mouse = GetMouseState();
  mouse.SetCursor(kSomeSequence);
  mouse.ShowCursor();
  ASSERT_FALSE(m_window->IsCursorVisible());
  mouse.ForceSystemCursor();
  EXPECT_FALSE(m_window->IsCursorVisible());
  PumpMouseMove();
  EXPECT_TRUE(m_window->IsCursorVisible());
  mouse.ReleaseSystemCursor();
  // Releasing waits for the next move just as forcing does.
  EXPECT_TRUE(m_window->IsCursorVisible());
  PumpMouseMove();
  EXPECT_FALSE(m_window->IsCursorVisible());
}

TEST_F(MouseStateWindow, SetPositionMovesTheSystemPointer)
{
  // The negative coordinate must pass through unclamped, both to the window and back from
  // GetPosition.
  GetMouseState().SetPosition(123, -4);
  EXPECT_EQ(m_window->GetWarpCount(), 1);
  EXPECT_EQ(m_window->GetWarpX(), 123);
  EXPECT_EQ(m_window->GetWarpY(), -4);
  int x = 0;
  int y = 0;
  GetMouseState().GetPosition(x, y);
  EXPECT_EQ(x, 123);
  EXPECT_EQ(y, -4);
}

} // namespace
