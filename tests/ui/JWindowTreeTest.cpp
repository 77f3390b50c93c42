/*
 * Checks how a tree of windows orders its children, passes on activity and routes input. The child
 * list runs from front to back, and the active flag follows the first child from the active root
 * downwards, so changing the order also changes the focus. Keys go down that active chain; presses
 * go by position, modality and capture; releases reach each child. Each spy writes the calls it
 * gets to the fixture's log, and the tests compare that log or the joined names of the children.
 * Tests that look at the toolkit state's flags clear them first, since those are shared globals.
 */
#include "ui/JWindow.h"

#include "core/KeyboardState.h"
#include "core/MouseState.h"
#include "ui/ToolkitState.h"

#include "kit/ui/RectPrinting.h"
#include "kit/ui/SpyWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A root (active, covering 640x480) with named spy children, each added at
// the back with its own rectangle.
class JWindowTree : public testing::Test
{
protected:
  JWindowTree() : m_root(nullptr, nullptr) { m_root.SetSize(640, 480); }

  // The new spy goes behind its siblings, so it becomes active only as the first child of an
  // active parent. The tree frees it unless the test removes it.
  CSpyWindow* Add(CJWindow& parent, const char* name, CRect rect = CRect(0, 0, 10, 10))
  {
    auto* spy = new CSpyWindow(name, m_log);
    spy->SetRect(rect);
    parent.AddChild(spy, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    return spy;
  }

  // Names joined from front to back. The cast is valid only if each child is a spy, so it must not
  // be used on a parent that holds a plain CJWindow.
  static std::string Order(const CJWindow& parent)
  {
    std::string names;
    for (const CJWindow* child : parent.GetChildren()) {
      names += static_cast<const CSpyWindow*>(child)->GetName();
    }
    return names;
  }

  // Looks at the flag itself and not at IsActive, which is also true for a plain window whose
  // top-level window is active. A correct tree gives at most one name. The cast needs spies here
  // too.
  static std::string ActiveOnes(const CJWindow& parent)
  {
    std::string names;
    for (const CJWindow* child : parent.GetChildren()) {
      if (child->HasActiveFlag()) {
        names += static_cast<const CSpyWindow*>(child)->GetName();
      }
    }
    return names;
  }

  // Declared before the root and so destroyed after it: spies freed along with the root still
  // write to the log.
  SpyLog m_log;
  CJScreenWindow m_root;
};

// A had the focus as the first child; putting F in front moves the flag to F and clears it on A.
TEST_F(JWindowTree, AddChildLinksAtTheBackAndAddChildFrontInFront)
{
  Add(m_root, "A");
  Add(m_root, "B");
  auto* front = new CSpyWindow("F", m_log);
  m_root.AddChildFront(front, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
  EXPECT_EQ(Order(m_root), "FAB");
  EXPECT_EQ(ActiveOnes(m_root), "F") << "the new front child of an active window takes the focus";
}

// Raising turns the whole list like a ring and does not pull one window out: C raised from ABCD
// gives CDAB, not CABD. The cyclic order, and with it the Tab order, survives any number of
// raises.
TEST_F(JWindowTree, RaisingRotatesSoTheTabOrderStays)
{
  for (const char* name : {"A", "B", "C", "D"}) {
    Add(m_root, name);
  }
  EXPECT_EQ(ActiveOnes(m_root), "A") << "the first child added to an active window is active";
  m_root.BringToFront(m_root.GetChildren()[2]);
  EXPECT_EQ(Order(m_root), "CDAB");
  EXPECT_EQ(ActiveOnes(m_root), "C");
  // Index 2 now holds A, so the second turn restores the initial order.
  m_root.BringToFront(m_root.GetChildren()[2]);
  EXPECT_EQ(Order(m_root), "ABCD");
  EXPECT_EQ(ActiveOnes(m_root), "A");
}

// The flag runs from the root to dialog, first and inner, each being the first child of its
// parent. Raising second has to clear it on first and also on inner below it.
TEST_F(JWindowTree, ActivationFollowsTheChainOfFirstChildren)
{
  CSpyWindow* dialog = Add(m_root, "dialog");
  CSpyWindow* first = Add(*dialog, "first");
  CSpyWindow* second = Add(*dialog, "second");
  CSpyWindow* inner = Add(*first, "inner");
  EXPECT_TRUE(dialog->HasActiveFlag());
  EXPECT_TRUE(first->HasActiveFlag());
  EXPECT_TRUE(inner->HasActiveFlag());
  EXPECT_FALSE(second->HasActiveFlag());
  EXPECT_TRUE(second->IsActive()) << "a plain window is active when its top-level window is";

  dialog->BringToFront(second);
  EXPECT_FALSE(first->HasActiveFlag());
  EXPECT_FALSE(inner->HasActiveFlag()) << "the whole chain below the old front child goes inactive";
  EXPECT_TRUE(second->HasActiveFlag());
}

// Window "back" lies behind "front", so adding a to it sets no flag. Raising b must first bring
// "back" to the front of the root; only then is b on the active chain.
TEST_F(JWindowTree, RaisingInsideAnInactiveWindowClimbsToTheTop)
{
  CSpyWindow* back = Add(m_root, "back");
  CSpyWindow* front = Add(m_root, "front");
  m_root.BringToFront(front);
  CSpyWindow* a = Add(*back, "a");
  CSpyWindow* b = Add(*back, "b");
  EXPECT_FALSE(a->HasActiveFlag());

  back->BringToFront(b);
  EXPECT_EQ(Order(m_root), "backfront") << "the request climbed to the root first";
  EXPECT_EQ(Order(*back), "ba");
  EXPECT_TRUE(b->HasActiveFlag());
  EXPECT_FALSE(a->HasActiveFlag());
  EXPECT_FALSE(front->HasActiveFlag());
}

// RemoveChild only unlinks. The caller owns the window again, which is why both are deleted at the
// end.
TEST_F(JWindowTree, RemovingTheActiveChildActivatesTheNextFirst)
{
  CSpyWindow* a = Add(m_root, "A");
  CSpyWindow* b = Add(m_root, "B");
  m_root.RemoveChild(a);
  EXPECT_TRUE(b->HasActiveFlag());
  m_root.RemoveChild(b);
  EXPECT_TRUE(m_root.GetChildren().empty());
  delete a;
  delete b;
}

// With the second argument set, hiding a window raises the sibling after it, and showing it raises
// the window itself. Both are turns of the ring, so hiding A gives BCA and showing it again gives
// ABC.
TEST_F(JWindowTree, HidingWithRaise)
{
  CSpyWindow* a = Add(m_root, "A");
  Add(m_root, "B");
  CSpyWindow* c = Add(m_root, "C");
  c->Show(false, true);
  EXPECT_EQ(Order(m_root), "ABC") << "the last child has no next sibling to raise";
  // Cleared here because the calls above may already have set it.
  GetToolkitState().forceRedraw = false;
  a->Show(false, true);
  EXPECT_EQ(Order(m_root), "BCA") << "hiding the first child brings its next sibling to the front";
  EXPECT_TRUE(GetToolkitState().forceRedraw);
  a->Show(true, true);
  EXPECT_EQ(Order(m_root), "ABC");
}

TEST_F(JWindowTree, SendToBackKeepsTheRectAndMovesLast)
{
  CSpyWindow* a = Add(m_root, "A", CRect(5, 6, 15, 16));
  Add(m_root, "B");
  m_root.SendToBack(a);
  EXPECT_EQ(Order(m_root), "BA");
  EXPECT_EQ(a->GetRect(), CRect(5, 6, 15, 16));
}

// The press at 150, 150 lies inside "behind" and outside "modal", yet only the modal front window
// hears of it. The result is false because the modal spy does not take presses, and even then the
// press is not offered further back.
TEST_F(JWindowTree, ModalFrontWindowTakesPressesOutsideItAndShieldsThoseBehind)
{
  CSpyWindow* modal = Add(m_root, "modal", CRect(0, 0, 50, 50));
  CSpyWindow* behind = Add(m_root, "behind", CRect(100, 100, 200, 200));
  behind->SetTakesPress(true);
  modal->SetModal(true);

  EXPECT_FALSE(m_root.MouseDown(0, SUiPoint{150, 150}));
  EXPECT_EQ(m_log, (SpyLog{"modal down 0", "modal mouse 1 0,0"}));
  m_log.clear();
  m_root.MouseUp(0, SUiPoint{150, 150});
  m_root.KeyDown('x');
  m_root.MouseWheel(1, SUiPoint{150, 150});
  bool captured = false;
  m_root.RouteMouseDown(0, SUiPoint{150, 150}, captured);
  m_root.Copy(1);
  for (const std::string& line : m_log) {
    // Searching backwards from position 0 can match only at the start of the line, so this asserts
    // that no entry was written by "behind".
    EXPECT_EQ(line.rfind("behind", 0), std::string::npos) << line;
  }
}

// The modal window is second here, so "front" still gets its presses. A press at 300, 300 lies
// only in "behind": it stops at the modal window, which logs nothing itself because only a first
// child is offered presses outside its rectangle.
TEST_F(JWindowTree, ModalWindowFurtherBackStopsOnlyWhatLiesBehindIt)
{
  CSpyWindow* front = Add(m_root, "front", CRect(0, 0, 50, 50));
  CSpyWindow* modal = Add(m_root, "modal", CRect(100, 0, 150, 50));
  Add(m_root, "behind", CRect(0, 0, 640, 480));
  modal->SetModal(true);
  front->SetTakesPress(true);

  EXPECT_TRUE(m_root.MouseDown(0, SUiPoint{10, 10}));
  m_log.clear();
  EXPECT_FALSE(m_root.MouseDown(0, SUiPoint{300, 300})) << "not the first child: no press outside its rect";
  EXPECT_TRUE(m_log.empty());
}

// The window is raised before it handles the press. Taking the press captures the button, and the
// mask for button 0 is 1.
TEST_F(JWindowTree, PressBringsTheWindowBehindToTheFrontFirst)
{
  Add(m_root, "A", CRect(0, 0, 50, 50));
  CSpyWindow* b = Add(m_root, "B", CRect(100, 100, 150, 150));
  b->SetTakesPress(true);
  EXPECT_TRUE(m_root.MouseDown(0, SUiPoint{120, 120}));
  EXPECT_EQ(Order(m_root), "BA");
  EXPECT_EQ(b->GetCaptureButtons(), 1u);
}

// Once a window has taken a press, moves go to it wherever the pointer is, until that button is
// released. The log shows button 1 as the mask 2, followed by the second point given to MouseMove.
TEST_F(JWindowTree, CapturedButtonGetsEveryMoveUntilItsRelease)
{
  CSpyWindow* slider = Add(m_root, "slider", CRect(0, 0, 50, 50));
  slider->SetTakesPress(true);
  m_root.MouseDown(1, SUiPoint{10, 10});
  m_log.clear();
  CSequence* cursor = nullptr;
  m_root.MouseMove(SUiPoint{300, 300}, SUiPoint{290, 290}, cursor);
  EXPECT_EQ(m_log, SpyLog{"slider mouse 2 290,290"}) << "outside its rect, yet the drag reaches it";
  m_log.clear();
  EXPECT_TRUE(m_root.MouseUp(1, SUiPoint{300, 300}));
  EXPECT_EQ(m_log, SpyLog{"slider up 1"}) << "the release ends the capture without OnMouse";
  EXPECT_EQ(slider->GetCaptureButtons(), 0u);
}

// The pointer position and the press agree on 20, 30, so that is the place Escape must restore
// after the move to 400, 400. Escape counts as handled only while there is a drag to cancel.
TEST_F(JWindowTree, EscapeCancelsADragAndPutsThePointerBack)
{
  CSpyWindow* slider = Add(m_root, "slider", CRect(0, 0, 50, 50));
  slider->SetTakesPress(true);
  GetMouseState().SetPosition(20, 30);
  m_root.MouseDown(0, SUiPoint{20, 30});
  GetMouseState().SetPosition(400, 400);
  EXPECT_TRUE(m_root.KeyDown(CJWindow::kEscapeCode));
  int x = 0;
  int y = 0;
  GetMouseState().GetPosition(x, y);
  EXPECT_EQ((SUiPoint{x, y}), (SUiPoint{20, 30}));
  EXPECT_EQ(slider->GetCaptureButtons(), 0u);
  EXPECT_FALSE(m_root.KeyDown(CJWindow::kEscapeCode)) << "nothing to cancel any more";
}

// The order is the dialog's whole child list after the given number of Tab presses; its first
// letter names the child that must be active.
struct STabCase {
  const char* name;
  bool shift;
  int presses;
  const char* order;
};

class JWindowTabTable : public JWindowTree, public testing::WithParamInterface<STabCase>
{
};

// A dialog of a label and three tab stops, one of them hidden.
TEST_P(JWindowTabTable, TabMovesTheFocusToTheNextVisibleTabStop)
{
  const STabCase& testCase = GetParam();
  CSpyWindow* dialog = Add(m_root, "D");
  for (const char* name : {"a", "l", "b", "h", "c"}) {
    CSpyWindow* child = Add(*dialog, name);
    // The label "l" is no tab stop and "h" is hidden, so Tab must pass over both and visit a, b, c
    // in a circle.
    child->SetTabStop(std::string(name) != "l");
    child->Show(std::string(name) != "h");
  }
  // KeyDown is given only the Tab code, so the shift state comes from the global keyboard state
  // and has to be set before the presses.
  if (testCase.shift) {
    GetKeyboardState().OnKeyDown(42);
  }
  GetToolkitState().keyboardFocusMode = false;
  for (int press = 0; press < testCase.presses; ++press) {
    EXPECT_TRUE(m_root.KeyDown(CJWindow::kTabCode));
  }
  EXPECT_EQ(Order(*dialog), testCase.order);
  EXPECT_EQ(ActiveOnes(*dialog), std::string(1, testCase.order[0]));
  EXPECT_TRUE(GetToolkitState().keyboardFocusMode);
}

// From albhc one Tab raises b and turns the list to bhcal, the next gives calbh, and the third is
// back at a. With Shift the search runs the other way: from a it wraps round to c, then passes
// over the hidden h to reach b.
INSTANTIATE_TEST_SUITE_P(JWindowTree, JWindowTabTable,
                         testing::Values(STabCase{"Forward", false, 1, "bhcal"}, STabCase{"Twice", false, 2, "calbh"},
                                         STabCase{"Around", false, 3, "albhc"}, STabCase{"Back", true, 1, "calbh"},
                                         STabCase{"BackTwice", true, 2, "bhcal"}),
                         [](const testing::TestParamInfo<STabCase>& info) { return info.param.name; });

// With nowhere to move the focus, the dialog reports the key as not handled.
TEST_F(JWindowTree, TabWithASingleChildIsNotTaken)
{
  CSpyWindow* dialog = Add(m_root, "D");
  Add(*dialog, "only")->SetTabStop(true);
  EXPECT_FALSE(dialog->KeyDown(CJWindow::kTabCode));
}

// The parent sees the key before its first child, and b, not being on the active chain, never sees
// it. The log shows the character code: 'q' is 113.
TEST_F(JWindowTree, KeysReachOnlyTheActiveChain)
{
  CSpyWindow* dialog = Add(m_root, "D");
  Add(*dialog, "a");
  Add(*dialog, "b");
  m_root.KeyDown('q');
  EXPECT_EQ(m_log, (SpyLog{"D key 113", "a key 113"}));
}

// The children are added while the dialog has no parent, so nothing is active yet. Putting it in
// front of the active root then turns the list "lab" until the first tab stop leads, giving "abl".
TEST_F(JWindowTree, InitialFocusGoesToTheFirstTabStop)
{
  auto* dialog = new CSpyWindow("D", m_log);
  for (const char* name : {"l", "a", "b"}) {
    Add(*dialog, name)->SetTabStop(std::string(name) != "l");
  }
  GetToolkitState().keyboardFocusMode = false;
  m_root.AddChildFront(dialog, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
  EXPECT_EQ(Order(*dialog), "abl");
  EXPECT_EQ(ActiveOnes(*dialog), "a");
  EXPECT_FALSE(GetToolkitState().keyboardFocusMode) << "the mode is put back";
}

// The label is no tab stop, so the search goes on to the next sibling that is one. Lower-case n
// matches the accelerator, which is stored in upper case. Raising "edit" turns the list, which
// puts "ok" and "label" after it.
TEST_F(JWindowTree, AcceleratorOfALabelActivatesTheControlAfterIt)
{
  CSpyWindow* dialog = Add(m_root, "D");
  Add(*dialog, "ok")->SetTabStop(true);
  Add(*dialog, "label")->SetText("&Name");
  Add(*dialog, "edit")->SetTabStop(true);
  EXPECT_TRUE(m_root.HandleAccelerator('n'));
  EXPECT_EQ(m_log, SpyLog{"edit activate"});
  EXPECT_EQ(Order(*dialog), "editoklabel");
}

// A match that is disabled still uses up the key, so true does not mean that something was
// activated. Only a key that matches no window gives false.
TEST_F(JWindowTree, AcceleratorOfOnlyDisabledWindowsIsConsumedAndOthersAreNot)
{
  CSpyWindow* dialog = Add(m_root, "D");
  CSpyWindow* button = Add(*dialog, "button");
  button->SetTabStop(true);
  button->SetText("&Open");
  button->Enable(false);
  EXPECT_TRUE(m_root.HandleAccelerator('o')) << "refused with the error sound";
  EXPECT_FALSE(m_root.HandleAccelerator('z'));
  EXPECT_TRUE(m_log.empty()) << "nothing was activated";
}

// Nobody captured the button, so both windows hear of the release although 500, 500 is outside
// each of them, and the result is still false.
TEST_F(JWindowTree, ReleasesReachEveryChildWhereverThePointIs)
{
  Add(m_root, "A", CRect(0, 0, 10, 10));
  Add(m_root, "B", CRect(20, 20, 30, 30));
  EXPECT_FALSE(m_root.MouseUp(0, SUiPoint{500, 500}));
  EXPECT_EQ(m_log, (SpyLog{"A up 0", "B up 0"}));
}

// The hidden window is passed over, "a" is asked and declines, "b" takes the command, and so "c"
// is never asked.
TEST_F(JWindowTree, ClipboardCommandsGoToTheVisibleChildrenUntilOneTakesIt)
{
  CSpyWindow* hidden = Add(m_root, "hidden");
  hidden->Show(false);
  Add(m_root, "a");
  Add(m_root, "b")->SetTakesClipboard(true);
  Add(m_root, "c");
  EXPECT_TRUE(m_root.Paste(1));
  EXPECT_EQ(m_log, (SpyLog{"a paste 1", "b paste 1"}));
}

// The plain group has no handler of its own, so the click passes through it to the dialog. Two
// notifications are sent and one is logged: the first-draw one stops at the group.
TEST_F(JWindowTree, NotificationsClimbButFirstDrawDoesNot)
{
  CSpyWindow* dialog = Add(m_root, "D");
  CJWindow* group = new CJWindow;
  dialog->AddChild(group, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
  CSpyWindow* button = Add(*group, "button");
  button->SetText("x");
  group->OnNotify(button, CJWindow::kNotifyClick);
  group->OnNotify(button, CJWindow::kNotifyFirstDraw);
  EXPECT_EQ(m_log, SpyLog{"D notify button 0"});
}

} // namespace
