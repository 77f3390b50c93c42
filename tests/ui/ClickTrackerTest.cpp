/*
 * Checks how the tracker turns presses, releases, double clicks and pointer moves into clicks,
 * drags and map points. The fixture installs a converter that shifts player 1's view, so that map
 * points and screen points differ, and puts the former converter back afterwards. Two tables walk
 * along the limits for a click and for a drag, and the single tests cover the state that carries
 * over from one call to the next. A drag can begin by time alone, so the tests about holding set
 * the bed's clock before the press and before each update.
 */
#include "ui/ClickTracker.h"

#include "kit/ui/RectPrinting.h"
#include "kit/ui/UiTestBed.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Player 1's view is scrolled by (1000, 2000); player 0 sees the map at the screen.
SUiPoint ScrolledView(SUiPoint screen, int player)
{
  return player == 1 ? SUiPoint{screen.x + 1000, screen.y + 2000} : screen;
}

class ClickTracker : public testing::Test
{
protected:
  // The initializer runs before the body, so m_previous holds the converter that was in place
  // before ScrolledView.
  ClickTracker() : m_previous(GetMapPointConverter()) { SetMapPointConverter(&ScrolledView); }
  // The converter is set through a free function, not on the tracker, so it would outlive this
  // fixture if it were not put back.
  ~ClickTracker() override { SetMapPointConverter(m_previous); }

  CUiTestBed m_bed;
  CClickTracker m_tracker;
  MapPointConverter m_previous;
};

TEST_F(ClickTracker, ANewTrackerIsIdle)
{
  EXPECT_FALSE(m_tracker.IsClicked());
  EXPECT_FALSE(m_tracker.IsDoubleClicked());
  EXPECT_FALSE(m_tracker.IsDragging());
  EXPECT_FALSE(m_tracker.IsHeld());
}

struct SReleaseCase {
  const char* name;
  SUiPoint release;
  // Expected both as the result of ButtonUp and as IsClicked afterwards.
  bool click;
  // A click made before the press and not taken yet: only a near release
  // leaves one, so a drag never also issues the earlier click's order.
  bool earlierClickNotTaken = false;
};

class ClickTrackerReleaseTable : public ClickTracker, public testing::WithParamInterface<SReleaseCase>
{
};

// Pressed at (100, 100): a release less than 4 pixels away is a click.
TEST_P(ClickTrackerReleaseTable, AReleaseNearThePressIsAClick)
{
  const SReleaseCase& testCase = GetParam();
  if (testCase.earlierClickNotTaken) {
    // No ClearClicks follows, so this click is still pending when the press at (100, 100) arrives.
    // A far release must then leave IsClicked false.
    m_tracker.ButtonDown(SUiPoint{300, 200}, 0);
    ASSERT_TRUE(m_tracker.ButtonUp(SUiPoint{300, 200}));
  }
  EXPECT_TRUE(m_tracker.ButtonDown(SUiPoint{100, 100}, 0));
  EXPECT_EQ(m_tracker.ButtonUp(testCase.release), testCase.click);
  EXPECT_EQ(m_tracker.IsClicked(), testCase.click);
  EXPECT_FALSE(m_tracker.IsHeld());
  // The difference is press minus release: a release at (103, 100) leaves (-3, 0), one at (100,
  // 97) leaves (0, 3).
  EXPECT_EQ(m_tracker.GetPressPoint(), (SUiPoint{100 - testCase.release.x, 100 - testCase.release.y}))
      << "after a release the press point holds the difference";
  if (testCase.click) {
    EXPECT_EQ(m_tracker.GetClickPoint(), testCase.release);
  }
}

// ThreeAndThree moves less than 4 on each axis, yet the straight distance is about 4.24, so it is
// no click: the axes are not judged one by one.
INSTANTIATE_TEST_SUITE_P(
    ClickTracker, ClickTrackerReleaseTable,
    testing::Values(SReleaseCase{"Still", {100, 100}, true}, SReleaseCase{"ThreeRight", {103, 100}, true},
                    SReleaseCase{"ThreeUp", {100, 97}, true}, SReleaseCase{"ThreeAndThree", {103, 103}, false},
                    SReleaseCase{"FourLeft", {96, 100}, false}, SReleaseCase{"FarAway", {400, 300}, false},
                    SReleaseCase{"FarAwayAfterAClickNotTaken", {400, 300}, false, true},
                    SReleaseCase{"StillAfterAClickNotTaken", {100, 100}, true, true}),
    [](const testing::TestParamInfo<SReleaseCase>& info) { return info.param.name; });

TEST_F(ClickTracker, AReleaseWithoutAPressLeavesClickedAsItWas)
{
  m_tracker.ButtonDown(SUiPoint{10, 10}, 0);
  m_tracker.ButtonUp(SUiPoint{10, 10});
  // This second release has no press of its own. It returns false but must not drop the click that
  // the first one made.
  EXPECT_FALSE(m_tracker.ButtonUp(SUiPoint{10, 10}));
  EXPECT_TRUE(m_tracker.IsClicked());
  m_tracker.ClearClicks();
  EXPECT_FALSE(m_tracker.ButtonUp(SUiPoint{10, 10}));
  EXPECT_FALSE(m_tracker.IsClicked());
}

struct SDragStep {
  // A reading of the clock, not the time since the press.
  std::uint32_t ticks;
  SUiPoint point;
  bool dragging;
};

struct SDragCase {
  const char* name;
  std::vector<SDragStep> steps;
};

class ClickTrackerDragTable : public ClickTracker, public testing::WithParamInterface<SDragCase>
{
};

// Pressed at (100, 100) at tick 1000.
TEST_P(ClickTrackerDragTable, APressBecomesADragByTimeOrDistance)
{
  // Hold time counts from here: at 1250 the button has been held 250 ticks and is still a press,
  // at 1251 it is a drag.
  CUiTestBed::SetTicks(1000);
  m_tracker.ButtonDown(SUiPoint{100, 100}, 0);
  int stepNumber = 0;
  for (const SDragStep& step : GetParam().steps) {
    CUiTestBed::SetTicks(step.ticks);
    EXPECT_EQ(m_tracker.UpdateDrag(step.point, 0), step.dragging) << "step " << ++stepNumber;
    EXPECT_EQ(m_tracker.IsDragging(), step.dragging);
  }
}

// Unlike the click limit, this one is per axis: (104, 96) is about 5.7 pixels away but only 4 on
// each axis, so it stays a press. In the last case the pointer is back on the press point after
// 150 ticks, and the drag still holds.
INSTANTIATE_TEST_SUITE_P(
    ClickTracker, ClickTrackerDragTable,
    testing::Values(SDragCase{"InsideTheSquareStaysAPress", {{1100, {104, 96}, false}, {1200, {96, 104}, false}}},
                    SDragCase{"FiveAwayDrags", {{1100, {105, 100}, true}}},
                    SDragCase{"FiveUpDrags", {{1100, {100, 95}, true}}},
                    SDragCase{"HeldLongDrags", {{1250, {100, 100}, false}, {1251, {100, 100}, true}}},
                    SDragCase{"ADragStaysADrag", {{1100, {120, 100}, true}, {1150, {100, 100}, true}}}),
    [](const testing::TestParamInfo<SDragCase>& info) { return info.param.name; });

TEST_F(ClickTracker, AStillPressHeldLongIsADragYetItsReleaseStillClicks)
{
  CUiTestBed::SetTicks(0);
  m_tracker.ButtonDown(SUiPoint{50, 50}, 0);
  CUiTestBed::SetTicks(300);
  EXPECT_TRUE(m_tracker.UpdateDrag(SUiPoint{51, 51}, 0));
  // The drag began by time only. The release is one pixel off on each axis, and that distance
  // alone decides the click.
  EXPECT_TRUE(m_tracker.ButtonUp(SUiPoint{51, 51}));
  EXPECT_FALSE(m_tracker.IsDragging()) << "a release ends the drag";
}

TEST_F(ClickTracker, WithoutAPressUpdateDragChangesNothing)
{
  CUiTestBed::SetTicks(5000);
  // Both the distance and the clock are far past the drag limits, so only the absence of a press
  // keeps this false.
  EXPECT_FALSE(m_tracker.UpdateDrag(SUiPoint{300, 300}, 0));
  EXPECT_EQ(m_tracker.GetMapPoint(), (SUiPoint{0, 0}));
}

TEST_F(ClickTracker, DoubleClickReplacesTheClick)
{
  m_tracker.ButtonDown(SUiPoint{10, 10}, 0);
  m_tracker.ButtonUp(SUiPoint{10, 10});
  EXPECT_TRUE(m_tracker.DoubleClick(SUiPoint{11, 12}));
  EXPECT_TRUE(m_tracker.IsDoubleClicked());
  EXPECT_FALSE(m_tracker.IsClicked());
  EXPECT_EQ(m_tracker.GetClickPoint(), (SUiPoint{11, 12}));
  EXPECT_FALSE(m_tracker.IsHeld()) << "the held flag does not change";
  // DoubleClick did not count as a press, so this release finds none and returns false.
  EXPECT_FALSE(m_tracker.ButtonUp(SUiPoint{11, 12}));
  EXPECT_FALSE(m_tracker.IsDoubleClicked()) << "every release clears it";
}

TEST_F(ClickTracker, MapPointsComeFromThePlayersView)
{
  m_tracker.ButtonDown(SUiPoint{300, 200}, 1);
  EXPECT_EQ(m_tracker.GetPressMapPoint(), (SUiPoint{1300, 2200}));
  EXPECT_TRUE(m_tracker.UpdateDrag(SUiPoint{100, 250}, 1));
  EXPECT_EQ(m_tracker.GetMapPoint(), (SUiPoint{1100, 2250}));
  CRect rect;
  m_tracker.GetDragRect(rect);
  EXPECT_EQ(rect, CRect(1100, 2200, 1300, 2250)) << "a drag from right to left has left below right";
}

TEST_F(ClickTracker, WithoutAConverterMapPointsAreScreenPoints)
{
  // Player 1 is used because ScrolledView would have shifted that player's point. The fixture's
  // destructor replaces the null converter again.
  SetMapPointConverter(nullptr);
  m_tracker.ButtonDown(SUiPoint{300, 200}, 1);
  EXPECT_EQ(m_tracker.GetPressMapPoint(), (SUiPoint{300, 200}));
}

} // namespace
