/*
 * Checks the geometry of CJWindow: where AddChild places a child for each mode, how a parent grows
 * around it, how absolute and clipped rectangles follow position and scrolling, and when scroll
 * bars are needed and can show. Placement, growth and opening at the pointer are tables of cases,
 * each run on a freshly built tree; the rest are single tests. A child gets its rectangle before
 * AddChild, since placing starts from its size and some modes leave it where it was. Tests that
 * are not about growth pass kPlaceNoGrow, so that the parent's size stays a fixed number to reckon
 * from.
 */
#include "ui/JWindow.h"

#include "core/MouseState.h"

#include "kit/ui/BlockFont.h"
#include "kit/ui/RectPrinting.h"

#include <gtest/gtest.h>

namespace
{

// A parent with decoration, as titled windows have: 5 pixels on the left, 7 on top.
class CInsetWindow : public CJWindow
{
public:
  // The two insets differ from each other and from the spacings, so a mix-up of the axes shows in
  // the result: with a spacing of 6 the top left place is x = 5 + 6 = 11 and y = 7 + 6 = 13.
  int GetTopInset() const override { return 7; }
  int GetLeftInset() const override { return 5; }
};

constexpr int kAnchorMode = -1;

// One row of the placement table. The expected rectangle is in the parent's coordinates, and the
// name becomes part of the test's name, so it must be unique and made of letters and digits.
struct SPlaceCase {
  const char* name;
  int mode;
  // A given dx or dy counts in font units, 3 pixels here, unless the flags hold kPlacePixels.
  // kDefaultSpacing leaves the distance to the mode.
  int dx;
  int dy;
  int flags;
  CRect expected;
};

// Parent 200 x 100 with spacings 6 (x) and 9 (y), font height 15 (unit 3);
// anchor A at (50, 40, 80, 60), previous sibling B at (120, 10, 140, 30); the
// window placed is 20 x 10 and starts at (3, 4).
class JWindowPlaceTable : public testing::TestWithParam<SPlaceCase>
{
protected:
  JWindowPlaceTable() : m_font(15)
  {
    m_parent.SetFont(&m_font);
    m_parent.SetRect(CRect(0, 0, 200, 100));
    m_parent.SetSpacing(6, 9);
    // The order matters: the second window added here is the previous sibling of the one each test
    // places, and the first is passed as the anchor.
    m_anchor = AddFixed(CRect(50, 40, 80, 60));
    AddFixed(CRect(120, 10, 140, 30));
  }

  CJWindow* AddFixed(const CRect& rect)
  {
    auto* window = new CJWindow(&m_parent);
    window->SetRect(rect);
    m_parent.AddChild(window, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    return window;
  }

  // Declared before the parent that is given its address, so it is destroyed after it.
  CBlockFont m_font;
  CInsetWindow m_parent;
  CJWindow* m_anchor = nullptr;
};

TEST_P(JWindowPlaceTable, ModesAndSpacings)
{
  const SPlaceCase& testCase = GetParam();
  auto* window = new CJWindow(&m_parent);
  window->SetRect(CRect(3, 4, 23, 14));
  // The anchor is passed for every mode. Those that go by the previous sibling must ignore it:
  // mode 8 lands at y = 30 + 9 = 39 below B, not at 69 below A.
  m_parent.AddChild(window, testCase.mode, m_anchor, testCase.dx, testCase.dy, testCase.flags | CJWindow::kPlaceNoGrow);
  EXPECT_EQ(window->GetRect(), testCase.expected);
  EXPECT_EQ(m_parent.GetRect(), CRect(0, 0, 200, 100)) << "no growing asked";
}

constexpr int kD = CJWindow::kDefaultSpacing;
constexpr int kPixels = CJWindow::kPlacePixels;

// With default distances, mode 1 uses the x spacing for both axes and mode 5 the y spacing. The
// modes beside a window also take the y spacing as their gap: right of A is 80 + 9 = 89. Below a
// window, "centred" means centred in the parent, (200 - 20) / 2 = 90, not under the anchor. A dx
// of 3 is 9 pixels, so mode 1 gives x = 5 + 9 = 14, and 8 with kPixels. Mode 9 shifts by dx but
// keeps its own default dy of 9, where mode 1 lets dy follow dx.
INSTANTIATE_TEST_SUITE_P(
    JWindowLayout, JWindowPlaceTable,
    testing::Values(SPlaceCase{"AsSet", 0, kD, kD, 0, CRect(3, 4, 23, 14)},
                    SPlaceCase{"TopLeftDyFollowsDx", 1, kD, kD, 0, CRect(11, 13, 31, 23)},
                    SPlaceCase{"TopLeftBySpacingY", 5, kD, kD, 0, CRect(14, 16, 34, 26)},
                    SPlaceCase{"TopRight", 2, kD, kD, 0, CRect(174, 13, 194, 23)},
                    SPlaceCase{"TopRightOverTheInset", 3, kD, kD, 0, CRect(174, 6, 194, 16)},
                    SPlaceCase{"BottomRight", 4, kD, kD, 0, CRect(174, 84, 194, 94)},
                    SPlaceCase{"Centred", 6, 50, 50, 0, CRect(90, 45, 110, 55)},
                    SPlaceCase{"BelowAnchor", 7, kD, kD, 0, CRect(50, 69, 70, 79)},
                    SPlaceCase{"BelowPrevious", 8, kD, kD, 0, CRect(120, 39, 140, 49)},
                    SPlaceCase{"BelowAnchorRightAligned", 9, kD, kD, 0, CRect(60, 69, 80, 79)},
                    SPlaceCase{"BelowPreviousRightAligned", 10, kD, kD, 0, CRect(120, 39, 140, 49)},
                    SPlaceCase{"BelowAnchorCentred", 11, kD, kD, 0, CRect(90, 69, 110, 79)},
                    SPlaceCase{"BelowPreviousCentred", 12, kD, kD, 0, CRect(90, 39, 110, 49)},
                    SPlaceCase{"RightOfAnchor", 13, kD, kD, 0, CRect(89, 40, 109, 50)},
                    SPlaceCase{"RightOfPrevious", 14, kD, kD, 0, CRect(149, 10, 169, 20)},
                    SPlaceCase{"RightOfAnchorCentred", 15, kD, kD, 0, CRect(89, 45, 109, 55)},
                    SPlaceCase{"RightOfPreviousCentred", 16, kD, kD, 0, CRect(149, 15, 169, 25)},
                    SPlaceCase{"RightOfAnchorBottoms", 17, kD, kD, 0, CRect(89, 50, 109, 60)},
                    SPlaceCase{"RightOfPreviousBottoms", 18, kD, kD, 0, CRect(149, 20, 169, 30)},
                    SPlaceCase{"AgainstTheRightEdgeFullHeight", 19, kD, kD, 0, CRect(200, 0, 220, 100)},
                    SPlaceCase{"LeftOfAnchor", 20, kD, kD, 0, CRect(21, 40, 41, 50)},
                    SPlaceCase{"LeftOfPrevious", 21, kD, kD, 0, CRect(91, 10, 111, 20)},
                    SPlaceCase{"BottomLeftOverTheInset", 23, kD, kD, 0, CRect(6, 84, 26, 94)},
                    SPlaceCase{"UnknownModePlacesNothing", 24, kD, kD, 0, CRect(3, 4, 23, 14)},
                    SPlaceCase{"UnitsScaleGivenSpacing", 1, 3, kD, 0, CRect(14, 16, 34, 26)},
                    SPlaceCase{"PixelsAsGiven", 1, 3, kD, kPixels, CRect(8, 10, 28, 20)},
                    SPlaceCase{"BothGiven", 1, 2, 1, 0, CRect(11, 10, 31, 20)},
                    SPlaceCase{"RightAlignedOwnDyDefault", 9, 2, kD, 0, CRect(66, 69, 86, 79)},
                    SPlaceCase{"RightAlignedGivenDy", 9, kD, 2, 0, CRect(60, 66, 80, 76)}),
    [](const testing::TestParamInfo<SPlaceCase>& info) { return info.param.name; });

// Without a previous sibling the mode falls back to the top left place, where dy follows dx: y is
// 7 + 6 = 13, not 7 + 9.
TEST(JWindowLayout, BelowPreviousForTheFirstChildIsTopLeft)
{
  CInsetWindow parent;
  parent.SetRect(CRect(0, 0, 200, 100));
  parent.SetSpacing(6, 9);
  auto* window = new CJWindow;
  window->SetRect(CRect(0, 0, 20, 10));
  parent.AddChild(window, CJWindow::kPlaceBelowPrevious, nullptr, kD, kD, CJWindow::kPlaceNoGrow);
  EXPECT_EQ(window->GetRect(), CRect(11, 13, 31, 23));
}

TEST(JWindowLayout, ModeWithoutItsAnchorPlacesNothing)
{
  CJWindow parent;
  parent.SetRect(CRect(0, 0, 200, 100));
  auto* window = new CJWindow;
  window->SetRect(CRect(3, 4, 23, 14));
  // Mode 13 goes to the right of its anchor. With a null anchor the child keeps the rectangle it
  // came with.
  parent.AddChild(window, 13, nullptr, kD, kD, CJWindow::kPlaceNoGrow);
  EXPECT_EQ(window->GetRect(), CRect(3, 4, 23, 14));
}

TEST(JWindowLayout, CentredWindowTallerThanTheViewKeepsItsBottomOnTheViewsBottom)
{
  CJWindow parent;
  parent.SetRect(CRect(0, 0, 200, 100));
  auto* window = new CJWindow;
  window->SetRect(CRect(0, 0, 40, 150));
  parent.AddChild(window, CJWindow::kPlaceCentred, nullptr, kD, kD, CJWindow::kPlaceNoGrow);
  // Plain centring would give y = (100 - 150) / 2 = -25 and a bottom at 125. The window is moved
  // up by 25 more, so the part that does not fit is cut at the top.
  EXPECT_EQ(window->GetRect(), CRect(80, -50, 120, 100));
}

TEST(JWindowLayout, CentredOnTheVisiblePartOfTheParent)
{
  CJWindow root;
  root.SetRect(CRect(0, 0, 640, 480));
  auto* parent = new CJWindow;
  parent->SetRect(CRect(540, 0, 740, 100));
  root.AddChild(parent, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  auto* window = new CJWindow;
  window->SetRect(CRect(0, 0, 20, 10));
  parent->AddChild(window, CJWindow::kPlaceCentred, nullptr, kD, kD, CJWindow::kPlaceNoGrow);
  // The parent starts at 540 on a root 640 wide, so its columns 0 to 100 can be seen: x = (100 -
  // 20) / 2 = 40. Centring on the full width would give 90.
  EXPECT_EQ(window->GetRect(), CRect(40, 45, 60, 55)) << "100 of the parent's 200 pixels are on the screen";
}

// One row of the growth table: the child's rectangle in its parent, then what both windows above
// it should measure afterwards.
struct SGrowCase {
  const char* name;
  int flags;
  CRect child;
  CRect parent;
  CRect grandparent;
};

class JWindowGrowTable : public testing::TestWithParam<SGrowCase>
{
};

// A grandparent 300 x 300 holds at (10, 10) a parent 100 x 50; spacings x are 6
// (parent) and 4 (grandparent); the font's unit is 3.
TEST_P(JWindowGrowTable, GrowthClimbsTheTree)
{
  const SGrowCase& testCase = GetParam();
  CBlockFont font(15);
  CJWindow grandparent;
  grandparent.SetFont(&font);
  grandparent.SetRect(CRect(0, 0, 300, 300));
  grandparent.SetSpacing(4, 4);
  auto* parent = new CJWindow(&grandparent);
  parent->SetRect(CRect(10, 10, 110, 60));
  parent->SetSpacing(6, 6);
  // Added without growing, so a change in the grandparent can come only from the child added
  // below.
  grandparent.AddChild(parent, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  auto* child = new CJWindow(parent);
  child->SetRect(testCase.child);
  parent->AddChild(child, CJWindow::kPlaceAsSet, nullptr, 0, 0, testCase.flags);
  EXPECT_EQ(parent->GetRect(), testCase.parent);
  EXPECT_EQ(grandparent.GetRect(), testCase.grandparent);
}

// Growth adds the spacing of the window that grows. A child ending at x = 300 makes the parent 300
// + 6 = 306 wide, so it ends at 316, and the grandparent grows to 316 + 4 = 320. Only the axis
// that overflows changes: the heights stay at 50 and 300. Without a margin the parent ends at 10 +
// 80 = 90 instead of 96.
INSTANTIATE_TEST_SUITE_P(
    JWindowLayout, JWindowGrowTable,
    testing::Values(SGrowCase{"Inside", 0, CRect(0, 0, 90, 40), CRect(10, 10, 110, 60), CRect(0, 0, 300, 300)},
                    SGrowCase{"TallerBySpacing", 0, CRect(0, 50, 20, 80), CRect(10, 10, 110, 96),
                              CRect(0, 0, 300, 300)},
                    SGrowCase{"GrandparentToo", 0, CRect(0, 0, 300, 20), CRect(10, 10, 316, 60), CRect(0, 0, 320, 300)},
                    SGrowCase{"NoGrow", CJWindow::kPlaceNoGrow, CRect(0, 50, 20, 80), CRect(10, 10, 110, 60),
                              CRect(0, 0, 300, 300)},
                    SGrowCase{"ZeroMargin", CJWindow::kPlaceGrowWithoutMargin, CRect(0, 50, 20, 80),
                              CRect(10, 10, 110, 90), CRect(0, 0, 300, 300)}),
    [](const testing::TestParamInfo<SGrowCase>& info) { return info.param.name; });

TEST(JWindowLayout, GrowToFitTakesAGivenMarginInUnits)
{
  CBlockFont font(15);
  CJWindow parent;
  parent.SetFont(&font);
  parent.SetRect(CRect(0, 0, 10, 10));
  auto* child = new CJWindow(&parent);
  child->SetRect(CRect(0, 0, 20, 20));
  parent.AddChild(child, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  // Two units of 3 pixels are a margin of 6, so each side becomes 20 + 6 = 26.
  parent.GrowToFit(child, 2);
  EXPECT_EQ(parent.GetRect(), CRect(0, 0, 26, 26));
}

TEST(JWindowLayout, DerivedRectanglesFollowTheParentAndItsScroll)
{
  CJWindow root;
  root.SetRect(CRect(0, 0, 640, 480));
  auto* parent = new CJWindow;
  parent->SetRect(CRect(100, 100, 200, 200));
  root.AddChild(parent, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  auto* child = new CJWindow;
  child->SetRect(CRect(50, 50, 150, 150));
  parent->AddChild(child, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  auto* outside = new CJWindow;
  // Its left edge lies exactly on the parent's right edge. Right edges are exclusive, so no pixel
  // is shared and the clipped rectangle is empty.
  outside->SetRect(CRect(100, 0, 120, 20));
  parent->AddChild(outside, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);

  EXPECT_EQ(child->GetAbsoluteRect(), CRect(150, 150, 250, 250));
  EXPECT_EQ(child->GetClippedRect(), CRect(150, 150, 200, 200));
  // The same visible part as above, but in the child's own coordinates: 50 of its 100 pixels each
  // way.
  EXPECT_EQ(child->GetClipRect(), CRect(0, 0, 50, 50));
  EXPECT_EQ(outside->GetClippedRect(), CRect()) << "nothing of it is inside the parent";

  parent->SetContentSize(300, 300);
  parent->SetScrollOffset(30, 40);
  // Scrolling by (30, 40) moves the child from 150 to 120 and 110, while the parent's edge goes on
  // cutting it at 200.
  EXPECT_EQ(child->GetAbsoluteRect(), CRect(120, 110, 220, 210));
  EXPECT_EQ(child->GetClippedRect(), CRect(120, 110, 200, 200));
  EXPECT_EQ(parent->GetClipRect(), CRect(30, 40, 130, 140)) << "the parent's own drawing coordinates scroll";

  parent->MoveTo(0, 0);
  EXPECT_EQ(child->GetAbsoluteRect(), CRect(20, 10, 120, 110)) << "moving the parent moves the subtree";
}

TEST(JWindowLayout, ScrollOffsetStaysInsideTheContent)
{
  CJWindow window;
  window.SetRect(CRect(0, 0, 100, 100));
  window.SetScrollOffset(-5, -5);
  EXPECT_EQ(window.GetScrollX(), 0);
  EXPECT_EQ(window.GetScrollY(), 0);
  EXPECT_FALSE(window.HasScrollRecord()) << "a record of zeros is freed";

  window.SetContentSize(300, 150);
  // The largest offset is the content less the window: 300 - 100 = 200 and 150 - 100 = 50, so both
  // values asked for are cut back.
  window.SetScrollOffset(250, 80);
  EXPECT_EQ(window.GetScrollX(), 200);
  EXPECT_EQ(window.GetScrollY(), 50);
  window.SetScrollY(10);
  EXPECT_EQ(window.GetScrollY(), 10);
  EXPECT_EQ(window.GetContentWidth(), 300);
}

TEST(JWindowLayout, EqualizeWidthsGivesARunTheWidestWidth)
{
  CJWindow parent;
  CJWindow* run[4] = {};
  const int widths[4] = {10, 40, 25, 70};
  for (int index = 0; index < 4; ++index) {
    run[index] = new CJWindow;
    run[index]->SetRect(CRect(0, 0, widths[index], 5 + index));
    parent.AddChild(run[index], CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  }
  // The run takes in both ends, so the widest of 10, 40 and 25 counts and the 70 after it does
  // not. Heights stay as they were, here 5 + 2 = 7 for the last of the run.
  run[0]->EqualizeWidths(run[2]);
  EXPECT_EQ(run[0]->GetWidth(), 40);
  EXPECT_EQ(run[2]->GetWidth(), 40);
  EXPECT_EQ(run[2]->GetHeight(), 7);
  EXPECT_EQ(run[3]->GetWidth(), 70) << "past the last of the run";
}

// One row for opening at the pointer. The last field is where the pointer should be afterwards,
// since it moves along when the window has to be pushed inside.
struct SMouseCase {
  const char* name;
  SUiPoint mouse;
  int dx;
  CRect parent;
  CRect expected;
  SUiPoint pointerAfter;
};

class JWindowAtMouseTable : public testing::TestWithParam<SMouseCase>
{
};

// A 100 x 50 window opened at the pointer on a 640 x 480 root.
TEST_P(JWindowAtMouseTable, OpensBesideThePointerAndStaysInside)
{
  const SMouseCase& testCase = GetParam();
  CJWindow root;
  root.SetRect(CRect(0, 0, 640, 480));
  auto* parent = new CJWindow;
  parent->SetRect(testCase.parent);
  root.AddChild(parent, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  // The mouse state is shared by the whole program and is read during placing, so it must be set
  // before AddChild.
  GetMouseState().SetPosition(testCase.mouse.x, testCase.mouse.y);
  auto* window = new CJWindow;
  window->SetRect(CRect(0, 0, 100, 50));
  parent->AddChild(window, CJWindow::kPlaceAtMouse, nullptr, testCase.dx, kD,
                   CJWindow::kPlaceNoGrow | CJWindow::kPlacePixels);
  EXPECT_EQ(window->GetRect(), testCase.expected);
  int x = 0;
  int y = 0;
  GetMouseState().GetPosition(x, y);
  EXPECT_EQ((SUiPoint{x, y}), testCase.pointerAfter);
}

// Normally the window opens one pixel below the pointer. Near the root's corner it flips to the
// other side: x = 630 - 100 = 530, with no pointer move. When it is pushed, the pointer keeps its
// place beside it: in the small parent the window would end at 200 and 151, so it moves 50 left
// and 31 up, and the pointer goes from (100, 100) to (50, 69).
INSTANTIATE_TEST_SUITE_P(
    JWindowLayout, JWindowAtMouseTable,
    testing::Values(
        SMouseCase{"BelowRight", {200, 100}, kD, CRect(0, 0, 640, 480), CRect(200, 101, 300, 151), {200, 100}},
        SMouseCase{
            "NearTheCornerAboveLeft", {630, 470}, kD, CRect(0, 0, 640, 480), CRect(530, 421, 630, 471), {630, 470}},
        SMouseCase{
            "PushedInsideThePointerFollows", {630, 5}, 20, CRect(0, 0, 640, 480), CRect(540, 6, 640, 56), {620, 5}},
        SMouseCase{"SmallParent", {100, 100}, kD, CRect(0, 0, 150, 120), CRect(50, 70, 150, 120), {50, 69}}),
    [](const testing::TestParamInfo<SMouseCase>& info) { return info.param.name; });

struct SBarCase {
  int width;
  int height;
  int contentWidth;
  int contentHeight;
  SScrollBarChoice choice;
};

// Needing a bar and showing it are separate answers: a bar may be needed in a window too small to
// hold it. One bar takes 15 pixels from the other axis, so content 86 wide no longer fits beside a
// vertical bar in 100, while 85 does. When both are needed, each size limit rises by those 15,
// from 15 to 30 and from 45 to 60.
TEST(JWindowLayout, ScrollBarThresholds)
{
  // {needs vertical, needs horizontal, shows vertical, shows horizontal}
  const SBarCase cases[] = {
      {100, 100, 100, 100, {false, false, false, false}},
      {100, 100, 100, 101, {true, true, true, true}},  // the vertical bar takes 15 of the width
      {100, 100, 85, 101, {true, false, true, false}}, // room left beside the bar
      {100, 100, 86, 101, {true, true, true, true}},
      {100, 100, 101, 90, {true, true, true, true}}, // the horizontal bar would cover content
      {100, 100, 101, 85, {false, true, false, true}},
      {16, 46, 1, 100, {true, false, true, false}}, // vertical alone: W > 15, H > 45
      {15, 46, 0, 100, {true, false, false, false}},
      {16, 45, 1, 100, {true, false, false, false}},
      {61, 61, 100, 100, {true, true, true, true}}, // both needed: W > 30, H > 60 (vertical), H > 30, W > 60
      {31, 61, 30, 100, {true, true, true, false}},
      {31, 60, 30, 100, {true, true, false, false}},
      {46, 16, 100, 1, {false, true, false, true}}, // horizontal alone: H > 15, W > 45
      {46, 15, 100, 0, {false, true, false, false}},
      {45, 16, 100, 1, {false, true, false, false}},
      {61, 31, 100, 30, {true, true, false, true}},
      {60, 31, 100, 30, {true, true, false, false}},
  };

  for (const SBarCase& barCase : cases) {
    EXPECT_EQ(ChooseScrollBars(barCase.width, barCase.height, barCase.contentWidth, barCase.contentHeight),
              barCase.choice)
        << barCase.width << " x " << barCase.height << " over " << barCase.contentWidth << " x "
        << barCase.contentHeight;
  }
}

TEST(JWindowLayout, ScrollingBackAlongABarThatCannotShow)
{
  CJWindow window;
  window.SetRect(CRect(0, 0, 100, 100));
  window.SetContentSize(100, 400);
  window.SetAutomaticScrollBars(true);
  window.SetScrollOffset(0, 120);
  EXPECT_EQ(window.GetScrollY(), 120);
  // The content would still allow an offset of 400 - 40 = 360, so a plain range check would keep
  // the 120. The offset goes back to 0 because no bar is left to scroll back with.
  window.SetSize(100, 40);
  EXPECT_EQ(window.GetScrollY(), 0) << "40 pixels are too few for a vertical bar";
}

} // namespace
