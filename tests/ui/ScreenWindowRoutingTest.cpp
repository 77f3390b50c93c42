/*
 * Checks how the root window turns the state of mouse and keyboard into calls on the windows below
 * it. Spy windows write each call they get into one shared log; a test scripts input on the bench,
 * runs one root update through Step and compares the log line by line, so both order and number of
 * calls count. Time for button repeats comes from the bench's ticks, which must be set before the
 * step that should see them. Tables drive the press and clipboard cases, while single tests cover
 * the wheel, repeats, accelerators, the tooltip, the cursor mode and the count of untaken presses.
 */
#include "ui/JWindow.h"

#include "core/KeyboardState.h"
#include "core/MouseState.h"
#include "graphics/Frame.h"
#include "ui/ToolkitState.h"

#include "kit/ui/BlockFont.h"
#include "kit/ui/RectPrinting.h"
#include "kit/ui/SpyWindow.h"
#include "kit/ui/UiTestBed.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{

// The root over the bench's frame, with spies; each step pumps what the test
// scripted and runs one root update, and the spies' log of that step is read
// without the updates.
class ScreenWindowRouting : public testing::Test
{
protected:
  ScreenWindowRouting() : m_root(&m_bed.Frame(), nullptr) {}

  // The spy gets its rectangle before it joins the root. The returned pointer is for setting it up
  // further; apart from the test that deletes a window in mid-repeat, nothing here deletes it.
  CSpyWindow* Add(const char* name, CRect rect)
  {
    auto* spy = new CSpyWindow(name, m_log);
    spy->SetRect(rect);
    m_root.AddChild(spy, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    return spy;
  }

  SpyLog Step()
  {
    // Clearing first keeps out whatever was logged since the last step, so the result belongs to
    // this update alone.
    m_log.clear();
    m_root.Update(1.0f / 30.0f);
    SpyLog routed;
    for (const std::string& line : m_log) {
      // The leading space matches the call and not the window's name: "w update" is dropped, "w
      // down 0" stays.
      if (line.find(" update") == std::string::npos) {
        routed.push_back(line);
      }
    }
    return routed;
  }

  // The order of these members matters. The root takes the bench's frame in its constructor and
  // the spies write to the log, so both are built before the root and destroyed after it.
  CUiTestBed m_bed;
  SpyLog m_log;
  CJScreenWindow m_root;
};

// The input runs first, then one root update, and the routed calls must equal the expected list
// exactly.
struct SRoutingStep {
  std::function<void(CUiTestBed&)> input;
  SpyLog expected;
};

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The three flags are handed to the spy before the first step.
struct SRoutingCase {
  const char* name;
  bool takesPress;
  bool takesDoubleClick;
  bool capturesDoubleClick;
  std::vector<SRoutingStep> steps;
};

// Each row of the table runs as its own test with a new bench, log and root, so no button state
// passes from one case to the next.
class ScreenWindowStepTable : public ScreenWindowRouting, public testing::WithParamInterface<SRoutingCase>
{
};

void Nothing(CUiTestBed&) {}
void Press(CUiTestBed& bed)
{
  bed.ButtonDown(0, 50, 50);
}
void Release(CUiTestBed& bed)
{
  bed.ButtonUp(0, 50, 50);
}
// The second press of a double click arrives as its own event in place of a button-down. In the
// table it is the one input that logs "w route 0", ahead of any press.
void SecondPress(CUiTestBed& bed)
{
  bed.DoubleClick(0, 50, 50);
}

// A window "w" covers the screen; the pointer rests at (50, 50).
TEST_P(ScreenWindowStepTable, ChangesOfTheMouseStateBecomeCallsStepByStep)
{
  const SRoutingCase& testCase = GetParam();
  CSpyWindow* window = Add("w", CRect(0, 0, 640, 480));
  window->SetTakesPress(testCase.takesPress);
  window->SetTakesDoubleClick(testCase.takesDoubleClick, testCase.capturesDoubleClick);
  m_bed.MoveMouse(50, 50);
  // This step takes in the pointer's move, and its log is thrown away, so the table's steps begin
  // with the pointer already resting on the window.
  Step();
  int stepNumber = 0;
  for (const SRoutingStep& step : testCase.steps) {
    step.input(m_bed);
    EXPECT_EQ(Step(), step.expected) << "step " << ++stepNumber;
  }
}

// The expected log of a step that makes no call other than updates.
const SpyLog kNone;

// A press that is taken logs "w mouse 1 0,0" twice in its step, one that is not taken logs it
// once. "w up 0" comes either way, so a window hears of the release even when it refused the
// press.
INSTANTIATE_TEST_SUITE_P(ScreenWindowRouting, ScreenWindowStepTable,
                         testing::Values(
                             // One MouseDown in the step the button is first seen held, one MouseUp
                             // in the step its release is seen; a captured press drags through OnMouse.
                             SRoutingCase{"PressAndRelease",
                                          true,
                                          false,
                                          false,
                                          {{Press, {"w down 0", "w mouse 1 0,0", "w mouse 1 0,0"}},
                                           {Nothing, kNone},
                                           {Release, {"w up 0"}},
                                           {Nothing, kNone}}},
                             SRoutingCase{
                                 "PressNotTaken",
                                 false,
                                 false,
                                 false,
                                 {{Press, {"w down 0", "w mouse 1 0,0"}}, {Nothing, kNone}, {Release, {"w up 0"}}}},
                             // A press and release between two steps (a tap) is never seen held,
                             // but is still a press and a release in that step; the next has none.
                             SRoutingCase{"TapBetweenSteps",
                                          true,
                                          false,
                                          false,
                                          {{[](CUiTestBed& bed) {
                                              Press(bed);
                                              Release(bed);
                                            },
                                            {"w down 0", "w mouse 1 0,0", "w mouse 1 0,0", "w up 0"}},
                                           {Nothing, kNone}}},
                             // The same tap on a window that does not take presses.
                             SRoutingCase{"TapNotTaken",
                                          false,
                                          false,
                                          false,
                                          {{[](CUiTestBed& bed) {
                                              Press(bed);
                                              Release(bed);
                                            },
                                            {"w down 0", "w mouse 1 0,0", "w up 0"}},
                                           {Nothing, kNone}}},
                             // Nobody takes the second press: a new press in its step and a release
                             // in the next, whatever the button does.
                             SRoutingCase{"DoubleClickNobodyTakes",
                                          false,
                                          false,
                                          false,
                                          {{Press, {"w down 0", "w mouse 1 0,0"}},
                                           {Release, {"w up 0"}},
                                           {SecondPress, {"w route 0", "w down 0", "w mouse 1 0,0"}},
                                           {Nothing, {"w up 0"}},
                                           {Release, kNone}}},
                             // Taken and captured: it goes on as a held press until the real release.
                             SRoutingCase{"DoubleClickCaptured",
                                          true,
                                          true,
                                          true,
                                          {{Press, {"w down 0", "w mouse 1 0,0", "w mouse 1 0,0"}},
                                           {Release, {"w up 0"}},
                                           {SecondPress, {"w route 0", "w down 0", "w mouse 1 0,0", "w mouse 1 0,0"}},
                                           {Nothing, kNone},
                                           {Release, {"w up 0"}}}},
                             // Taken without capture: used up.
                             SRoutingCase{"DoubleClickUsedUp",
                                          true,
                                          true,
                                          false,
                                          {{Press, {"w down 0", "w mouse 1 0,0", "w mouse 1 0,0"}},
                                           {Release, {"w up 0"}},
                                           {SecondPress, {"w route 0"}},
                                           {Nothing, kNone},
                                           {Release, kNone}}}),
                         [](const testing::TestParamInfo<SRoutingCase>& info) { return info.param.name; });

TEST_F(ScreenWindowRouting, WheelStepsGoToTheWindowUnderThePointer)
{
  Add("w", CRect(0, 0, 100, 100));
  m_bed.MoveMouse(50, 50);
  // A wheel step is 120 units. The first 60 gives no call but must be kept over the update, so
  // that the second 60 completes one step.
  m_bed.Wheel(60);
  EXPECT_EQ(Step(), kNone);
  m_bed.Wheel(60);
  EXPECT_EQ(Step(), SpyLog{"w wheel 1"});
}

TEST_F(ScreenWindowRouting, HeldButtonRepeatsAfterTheDelayOnlyOverItsWindow)
{
  CSpyWindow* arrow = Add("arrow", CRect(0, 0, 20, 20));
  arrow->SetTakesPress(true);
  arrow->SetRequestsRepeat(250, 50);
  m_bed.MoveMouse(10, 10);
  CUiTestBed::SetTicks(1000);
  m_bed.ButtonDown(0, 10, 10);
  Step();
  // With the press at 1000, a delay of 250 and an interval of 50, 1100 is too early and 1251 is
  // just past the delay. 1290 is only 39 after that repeat, while 1302 and 1353 each come 51 after
  // the one before.
  const std::pair<std::uint32_t, SpyLog> steps[] = {
      {1100, kNone}, {1251, {"arrow repeat 0"}}, {1290, kNone}, {1302, {"arrow repeat 0"}}, {1353, {"arrow repeat 0"}}};
  for (const auto& [ticks, expected] : steps) {
    CUiTestBed::SetTicks(ticks);
    EXPECT_EQ(Step(), expected) << ticks;
  }
  EXPECT_TRUE(arrow->IsRepeating());

  m_bed.MoveMouse(300, 300);
  CUiTestBed::SetTicks(1404);
  SpyLog off = Step();
  // Only the repeat lines are counted, so other calls that the pointer's move may log do not
  // matter. 1404 would be due for a repeat if the pointer were still on the arrow.
  EXPECT_EQ(std::count(off.begin(), off.end(), "arrow repeat 0"), 0) << "paused off the arrow";
  m_bed.MoveMouse(10, 10);
  CUiTestBed::SetTicks(1455);
  off = Step();
  EXPECT_EQ(std::count(off.begin(), off.end(), "arrow repeat 0"), 1) << "not cancelled";
  m_bed.ButtonUp(0, 10, 10);
  Step();
  // 2000 is far past the interval, so silence here shows that the release ended the repeat.
  CUiTestBed::SetTicks(2000);
  EXPECT_EQ(Step(), kNone);
}

TEST_F(ScreenWindowRouting, RepeatTimesDefaultToTheKeyboardSettings)
{
  CSpyWindow* arrow = Add("arrow", CRect(0, 0, 20, 20));
  arrow->SetTakesPress(true);
  // Zero for both times asks for the keyboard's own delay and interval, which the test reads in
  // seconds and turns into ticks of a millisecond.
  arrow->SetRequestsRepeat(0, 0);
  m_bed.MoveMouse(10, 10);
  m_bed.ButtonDown(0, 10, 10);
  Step();
  const auto delay = static_cast<std::uint32_t>(GetKeyRepeatDelay() * 1000.0f);
  const auto interval = static_cast<std::uint32_t>(GetKeyRepeatInterval() * 1000.0f);
  // No ticks are set before the press, so the times below count it as made at 0. At exactly the
  // delay nothing happens yet; the repeat needs one tick more.
  CUiTestBed::SetTicks(delay);
  EXPECT_EQ(Step(), kNone);
  CUiTestBed::SetTicks(delay + 1);
  EXPECT_EQ(Step(), SpyLog{"arrow repeat 0"});
  CUiTestBed::SetTicks(delay + 1 + interval + 1);
  EXPECT_EQ(Step(), SpyLog{"arrow repeat 0"});
}

TEST_F(ScreenWindowRouting, AWindowDeletedWhileRepeatingIsForgotten)
{
  CSpyWindow* arrow = Add("arrow", CRect(0, 0, 20, 20));
  arrow->SetTakesPress(true);
  arrow->SetRequestsRepeat(10, 10);
  m_bed.MoveMouse(10, 10);
  m_bed.ButtonDown(0, 10, 10);
  Step();
  // The button is still held and a repeat is pending. By the next update the root must have
  // dropped both the child and its repeat, or it would call through a dangling pointer at tick
  // 100.
  delete arrow;
  CUiTestBed::SetTicks(100);
  EXPECT_EQ(Step(), SpyLog{}) << "no call reaches the deleted window";
}

// Adds a dialog with two tab stops to the root. No test sets the focus itself: the keys are
// expected at the first tab stop added, so the order of the two AddChild calls matters.
class ScreenWindowKeys : public ScreenWindowRouting
{
protected:
  ScreenWindowKeys()
  {
    m_dialog = Add("dialog", CRect(0, 0, 200, 200));
    m_focused = new CSpyWindow("focused", m_log);
    m_focused->SetTabStop(true);
    m_dialog->AddChild(m_focused, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    m_button = new CSpyWindow("button", m_log);
    // The ampersand marks the letter that activates the button, here "o", which the accelerator
    // tests type.
    m_button->SetText("&Open");
    m_button->SetTabStop(true);
    m_dialog->AddChild(m_button, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  }

  CSpyWindow* m_dialog = nullptr;
  CSpyWindow* m_focused = nullptr;
  CSpyWindow* m_button = nullptr;
};

TEST_F(ScreenWindowKeys, AltWithALetterGoesToTheAccelerators)
{
  m_bed.KeyDown(KeyCode::LeftAlt);
  m_bed.Type('o');
  // With Alt held, neither the dialog nor the focused child sees the key; the accelerator is the
  // only call.
  EXPECT_EQ(Step(), SpyLog{"button activate"});
}

TEST_F(ScreenWindowKeys, ALetterAloneReachesTheFocusedChildFirst)
{
  m_focused->SetTakesKeys(true);
  m_bed.Type('o');
  // The key passes through the dialog on its way down, so the dialog logs it first. 111 is the
  // character code of "o". As the focused child takes it, the button's accelerator stays quiet.
  EXPECT_EQ(Step(), (SpyLog{"dialog key 111", "focused key 111"}));
  m_focused->SetTakesKeys(false);
  m_bed.Type('o');
  EXPECT_EQ(Step(), (SpyLog{"dialog key 111", "focused key 111", "button activate"}))
      << "what nothing took reaches the top level's accelerators";
}

TEST_F(ScreenWindowKeys, NavigationKeysArriveAsTypedCodes)
{
  m_bed.KeyDown(331, 0x25); // Left arrow
  // The windows see the typed code 11 and not the key code 331, and it travels the same way as a
  // letter.
  EXPECT_EQ(Step(), (SpyLog{"dialog key 11", "focused key 11"}));
}

// A modifier of 0 means that none is held, and a null command means that the key must not become
// one.
struct SClipboardCase {
  const char* name;
  int code;
  int modifier;
  const char* command;
};

class ScreenWindowClipboardTable : public ScreenWindowKeys, public testing::WithParamInterface<SClipboardCase>
{
};

TEST_P(ScreenWindowClipboardTable, ClipboardKeysBecomeCommands)
{
  const SClipboardCase& testCase = GetParam();
  m_focused->SetTakesClipboard(true);
  if (testCase.modifier != 0) {
    // KeyDown is called on the root directly, without a step, so the modifier is put straight into
    // the keyboard state.
    GetKeyboardState().OnKeyDown(testCase.modifier);
  }
  m_log.clear();
  const bool taken = m_root.KeyDown(testCase.code);
  // The key is offered as a plain key first and becomes a command only when nobody takes it. Code
  // 3 gives "dialog key 3", "focused key 3", "dialog copy 1", "focused copy 1".
  SpyLog expected = {"dialog key " + std::to_string(testCase.code), "focused key " + std::to_string(testCase.code)};
  if (testCase.command != nullptr) {
    expected.push_back(std::string("dialog ") + testCase.command + " 1");
    expected.push_back(std::string("focused ") + testCase.command + " 1");
  }
  EXPECT_EQ(m_log, expected);
  EXPECT_EQ(taken, testCase.command != nullptr);
}

// The letters arrive as control characters, C being 3 and V 22, so Ctrl is already in the code and
// no modifier is set. Insert and Delete keep one code whatever is held, so the held modifier
// decides between their commands.
INSTANTIATE_TEST_SUITE_P(ScreenWindowRouting, ScreenWindowClipboardTable,
                         testing::Values(SClipboardCase{"CtrlC", 3, 0, "copy"}, SClipboardCase{"CtrlD", 4, 0, "copy"},
                                         SClipboardCase{"ShiftInsert", 16, KeyCode::LeftShift, "paste"},
                                         SClipboardCase{"CtrlInsert", 16, KeyCode::LeftCtrl, "copy"},
                                         SClipboardCase{"InsertAlone", 16, 0, nullptr},
                                         SClipboardCase{"ShiftDelete", 17, KeyCode::LeftShift, "cut"},
                                         SClipboardCase{"DeleteAlone", 17, 0, "clear"},
                                         SClipboardCase{"CtrlV", 22, 0, "paste"},
                                         SClipboardCase{"CtrlX", 24, 0, "cut"}),
                         [](const testing::TestParamInfo<SClipboardCase>& info) { return info.param.name; });

TEST_F(ScreenWindowRouting, WithRoutingOffNoWindowIsUpdatedAndTheSystemCursorShows)
{
  Add("w", CRect(0, 0, 100, 100));
  EXPECT_TRUE(GetMouseState().IsCursorShown());
  m_root.DisableInput();
  EXPECT_FALSE(GetMouseState().IsCursorShown());
  m_bed.Type('a');
  m_log.clear();
  // Update is called directly because Step would filter out the update lines, and these are what
  // is checked: none with routing off, one with it on again.
  m_root.Update(0.1f);
  EXPECT_TRUE(m_log.empty());
  m_root.EnableInput();
  EXPECT_TRUE(GetMouseState().IsCursorShown());
  m_root.Update(0.1f);
  EXPECT_EQ(m_log, SpyLog{"w update"}) << "the key typed meanwhile was discarded";
}

TEST_F(ScreenWindowRouting, TheRootGivesTheCursorModeBack)
{
  GetMouseState().HideCursor();
  {
    // The inner root turns the cursor on while it lives, and its destructor must bring back the
    // hidden mode it found, not simply leave the cursor shown.
    CJScreenWindow root(nullptr, nullptr);
    EXPECT_TRUE(GetMouseState().IsCursorShown());
  }
  EXPECT_FALSE(GetMouseState().IsCursorShown());
}

TEST_F(ScreenWindowRouting, TooltipTextTwiceDoesNotMoveAndStaysOnTheScreen)
{
  CBlockFont font(10, 8);
  m_root.ShowTooltip(&font, -1, "abc", 100, 100);
  m_root.ShowTooltip(&font, -1, "abc", 300, 300);
  CRect rect;
  ASSERT_TRUE(m_root.GetTooltipRect(rect));
  // Three characters of 8 pixels and a height of 10 give (100, 100, 124, 110), and one pixel more
  // on each side gives this rectangle. The second position is ignored because the text is the
  // same.
  EXPECT_EQ(rect, CRect(99, 99, 125, 111)) << "the same text stays where it was, grown by a pixel";

  GetMouseState().SetPosition(630, 475);
  // An x of -1 asks for the pointer's position. Eight characters are 64 pixels wide, so from x 630
  // the box would leave the screen; it is pushed back to 576 to 640 before it grows by a pixel.
  m_root.ShowTooltip(&font, 1, "wide tip", -1, 0);
  ASSERT_TRUE(m_root.GetTooltipRect(rect));
  EXPECT_EQ(rect, CRect(575, 466, 641, 481)) << "below the pointer, pushed back inside 640 x 480";

  // An empty text takes the tooltip away, and there is then no rectangle to give.
  m_root.ShowTooltip(&font, -1, "", 0, 0);
  EXPECT_FALSE(m_root.GetTooltipRect(rect));
}

TEST_F(ScreenWindowRouting, HoverThatNoWindowClaimsHidesTheTooltip)
{
  CBlockFont font(10, 8);
  Add("w", CRect(0, 0, 10, 10));
  m_root.ShowTooltip(&font, -1, "tip", 10, 10);
  // The window covers only the corner up to (10, 10), so no window lies under the pointer to keep
  // the tooltip up.
  m_bed.MoveMouse(300, 300);
  Step();
  EXPECT_EQ(m_root.GetTooltipText(), nullptr);
}

TEST_F(ScreenWindowRouting, TheRootTakesANewScreenSizeAtItsNextDrawing)
{
  EXPECT_EQ(m_root.GetRect(), CRect(0, 0, 640, 480));
  // The frame is resized in place, so the root still points at the same object and can read the
  // new size from it when it draws.
  m_bed.Frame().Create(800, 600, 16);
  m_root.Render();
  EXPECT_EQ(m_root.GetRect(), CRect(0, 0, 800, 600));
}

} // namespace

// A press no window takes counts only while a window is open: on the bare
// root there is nothing to take it.
TEST_F(ScreenWindowRouting, CountsThePressesNoOpenWindowTakes)
{
  m_bed.MoveMouse(20, 20);
  m_bed.ButtonDown(0, 20, 20);
  Step();
  m_bed.ButtonUp(0, 20, 20);
  Step();
  EXPECT_EQ(m_root.GetUntakenPresses(), 0) << "no window open";
  CSpyWindow* button = Add("A", CRect(10, 10, 50, 30));
  button->SetTakesPress(true);
  struct SPressCase {
    int x;
    int untakenAfter;
  };
  // The window spans x 10 to 50. Presses at 20 and 30 hit it and leave the count alone; those at
  // 100 and 200 miss it and add one each. Each press is released before the next, so that it
  // counts as a new one.
  for (const SPressCase& pressCase : {SPressCase{20, 0}, SPressCase{100, 1}, SPressCase{30, 1}, SPressCase{200, 2}}) {
    m_bed.MoveMouse(pressCase.x, 20);
    m_bed.ButtonDown(0, pressCase.x, 20);
    Step();
    m_bed.ButtonUp(0, pressCase.x, 20);
    Step();
    EXPECT_EQ(m_root.GetUntakenPresses(), pressCase.untakenAfter) << "a press at x " << pressCase.x;
  }
  // The press now lands on the window and is refused, which counts just like a press beside it.
  button->SetTakesPress(false);
  m_bed.MoveMouse(20, 20);
  m_bed.ButtonDown(0, 20, 20);
  Step();
  EXPECT_EQ(m_root.GetUntakenPresses(), 3) << "a window that does not take its press";
}
