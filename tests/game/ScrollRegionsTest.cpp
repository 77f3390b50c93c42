// The playfield's screen-edge scroll regions, the scroll-key table, the
// scrolling velocity and the cursor a player is shown.

#include "game/input/ScrollRegions.h"

#include "core/MouseState.h"
#include "game/Orvane.h"
#include "game/interface/GameCursorTable.h"
#include "graphics/Sequence.h"
#include "ui/CursorTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

// Checks how a cursor position or a set of key bits picks a scroll region, and how that region
// drives the velocity from step to step. The lookups give a pointer to a region held by the
// fixture's CScrollRegions, or null where nothing scrolls, and AdvanceVelocity takes that pointer
// as its direction, with null meaning released. The cursor table is shared beyond the fixture, so
// it is filled before the regions are set up and emptied after each test. The last test turns to
// the cursor and hover label that COrvane keeps.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

const char* const kCursorNames[] = {"Move Down", "Move Down Left", "Move Down Right", "Move Left",    "Move Right",
                                    "Move Up",   "Move Up Left",   "Move Up Right",   "Vision Cursor"};

class ScrollRegionsTest : public testing::Test
{
protected:
  void SetUp() override
  {
    // The 9 is the length of kCursorNames written by hand, so a name added there needs it raised
    // too.
    GetGameCursorTable().SetEntries(kCursorNames, 9);
    m_regions.Setup(kWidth, kHeight);
  }
  void TearDown() override { GetGameCursorTable().SetEntries(nullptr, 0); }

  static int Cursor(const char* name) { return GetGameCursorTable().Find(name); }

  CScrollRegions m_regions;
};

TEST_F(ScrollRegionsTest, EachRegionHasItsRectangleCursorDirectionAndKeys)
{
  struct SCase {
    const char* cursor;
    // Right and bottom are exclusive: the left strip, from 0 to 1, is one pixel wide, and its rows
    // 1 to h - 1 leave the corner pixels to the diagonals.
    int left, top, right, bottom;
    float dx, dy;
    // Two key masks that must both give the region, with 1 for left, 2 right, 4 up and 8 down. 13
    // is 1 + 4 + 8, where up and down cancel and left remains. A diagonal such as 5, which is 1 +
    // 4, has one mask, so it stands twice.
    int keys[2];
  };
  const int w = kWidth;
  const int h = kHeight;
  const SCase cases[] = {
      {"Move Left", 0, 1, 1, h - 1, -1, 0, {1, 13}},     {"Move Right", w - 1, 1, w, h - 1, 1, 0, {2, 14}},
      {"Move Up", 1, 0, w - 1, 1, 0, -1, {4, 7}},        {"Move Down", 1, h - 1, w - 1, h, 0, 1, {8, 11}},
      {"Move Up Left", 0, 0, 1, 1, -1, -1, {5, 5}},      {"Move Up Right", w - 1, 0, w, 1, 1, -1, {6, 6}},
      {"Move Down Left", 0, h - 1, 1, h, -1, 1, {9, 9}}, {"Move Down Right", w - 1, h - 1, w, h, 1, 1, {10, 10}},
  };
  // Cases are matched to regions by index, so the table must keep the regions' order and have
  // kRegionCount rows.
  for (int i = 0; i < CScrollRegions::kRegionCount; ++i) {
    const SCase& c = cases[i];
    SCOPED_TRACE(c.cursor);
    const SScrollRegion& region = m_regions.GetRegion(i);
    EXPECT_EQ(region.left, c.left);
    EXPECT_EQ(region.top, c.top);
    EXPECT_EQ(region.right, c.right);
    EXPECT_EQ(region.bottom, c.bottom);
    EXPECT_EQ(region.cursorIndex, Cursor(c.cursor));
    EXPECT_EQ(region.dx, c.dx);
    EXPECT_EQ(region.dy, c.dy);
    for (int keys : c.keys) {
      // Comparing addresses shows that the lookup returns the stored region itself, not an equal
      // copy.
      EXPECT_EQ(m_regions.ForKeys(keys), &region) << keys;
    }
  }
}

// None, left with right, up with down and all four cancel out; bits above
// the four keys (a peer's message may carry any) are ignored.
TEST_F(ScrollRegionsTest, CombinationsThatCancelScrollNothingAndHigherBitsAreIgnored)
{
  // 16, 0x7FFFFFF0 and -16 all have their low four bits clear, so they count as 0.
  for (int keys : {0, 3, 12, 15, 16, 0x7FFFFFF0, -16}) {
    EXPECT_EQ(m_regions.ForKeys(keys), nullptr) << keys;
  }
  EXPECT_EQ(m_regions.ForKeys(16 | 1), m_regions.ForKeys(1));
  // The low four bits of -1 are 15, so both sides are null here.
  EXPECT_EQ(m_regions.ForKeys(-1), m_regions.ForKeys(15));
}

TEST_F(ScrollRegionsTest, TheCursorPointFindsItsRegion)
{
  struct SCase {
    int x, y;
    const char* cursor;
  };
  const SCase cases[] = {
      {0, 0, "Move Up Left"},
      {0, 1, "Move Left"},
      {1, 0, "Move Up"},
      {kWidth - 1, kHeight - 1, "Move Down Right"},
      {kWidth - 1, 240, "Move Right"},
      {320, kHeight - 1, "Move Down"},
      {320, 240, nullptr},
      {kWidth, 0, nullptr},
      {-1, 5, nullptr},
  };
  for (const SCase& c : cases) {
    const SScrollRegion* region = m_regions.At(c.x, c.y);
    if (c.cursor == nullptr) {
      EXPECT_EQ(region, nullptr) << c.x << "," << c.y;
    } else {
      ASSERT_NE(region, nullptr) << c.x << "," << c.y;
      EXPECT_EQ(region->cursorIndex, Cursor(c.cursor)) << c.x << "," << c.y;
    }
  }
  // The loop's first case has already asserted that this point has a region, so the pointer is
  // used without another check.
  const SScrollRegion* corner = m_regions.At(0, 0);
  EXPECT_EQ(corner->dx, -1.0f);
  EXPECT_EQ(corner->dy, -1.0f);
}

TEST_F(ScrollRegionsTest, WithoutTheCursorsEveryRegionShowsEntryZero)
{
  GetGameCursorTable().SetEntries(nullptr, 0);
  // The fixture's Setup ran while the names were still in the table, so it has to run again to
  // look them up in the empty one.
  m_regions.Setup(kWidth, kHeight);
  for (int i = 0; i < CScrollRegions::kRegionCount; ++i) {
    EXPECT_EQ(m_regions.GetRegion(i).cursorIndex, 0) << i;
  }
}

// Speed 450 and acceleration 15: the velocity reaches 450 after 30 steps
// and stays there; released, it decays by the factor 0.9 until it falls to
// 0.05 or below and becomes 0.
TEST_F(ScrollRegionsTest, TheVelocityGrowsToTheSpeedThenDecaysToZero)
{
  const float speed = 450.0f;
  const float acceleration = 15.0f;
  const float factor = COrvaneOptions::ScrollFactorFor(acceleration);
  const SScrollRegion* left = m_regions.ForKeys(1);
  SFloatPair velocity{0.0f, 0.0f};
  for (int step = 1; step <= 40; ++step) {
    CScrollRegions::AdvanceVelocity(velocity, left, acceleration, speed, factor);
    // Exact comparison works because multiples of 15 this small have exact float values: step 7
    // gives -105, and from step 30 on the limit holds -450.
    EXPECT_EQ(velocity.x, -std::min(450.0f, 15.0f * static_cast<float>(step))) << step;
    EXPECT_EQ(velocity.y, 0.0f);
  }
  int steps = 0;
  // The bound of 1000 turns a velocity that never stops into a failed count below instead of an
  // endless loop.
  while (velocity.x != 0.0f && steps < 1000) {
    const float before = velocity.x;
    CScrollRegions::AdvanceVelocity(velocity, nullptr, acceleration, speed, factor);
    ++steps;
    if (velocity.x != 0.0f) {
      EXPECT_EQ(velocity.x, before * factor);
      EXPECT_LT(velocity.x, -0.05f);
    } else {
      // The product is the value that was replaced by 0.
      EXPECT_GE(before * factor, -0.05f) << "stopped only once within the stop speed";
    }
  }
  // After 86 steps about 0.052 is left, still above the stop speed; the 87th gives about 0.047.
  EXPECT_EQ(steps, 87) << "450 x 0.9^87 is the first below 0.05";
}

TEST_F(ScrollRegionsTest, ADiagonalIsHeldToTheSpeedAlongItsLength)
{
  SFloatPair velocity{0.0f, 0.0f};
  for (int step = 0; step < 100; ++step) {
    // 10 is right (2) with down (8). Holding the length to 450 leaves each axis about 318.2, which
    // is 450 divided by the square root of 2.
    CScrollRegions::AdvanceVelocity(velocity, m_regions.ForKeys(10), 15.0f, 450.0f, 0.9f);
  }
  EXPECT_NEAR(std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y), 450.0f, 0.01f);
  EXPECT_FLOAT_EQ(velocity.x, velocity.y);
  EXPECT_GT(velocity.x, 0.0f);
}

// The receiving side of the host's cursor choice.
TEST_F(ScrollRegionsTest, ACursorIndexBeyondTheTableGivesEntryZeroAndMinusOneThePointer)
{
  COrvane game;
  game.SetCursorByIndex(Cursor("Move Left"), "Crate");
  EXPECT_EQ(game.GetCursor(), GetGameCursor(Cursor("Move Left")));
  EXPECT_EQ(GetMouseState().GetCursor(), game.GetCursor());
  EXPECT_STREQ(game.GetHoverLabel(), "Crate");

  game.SetCursorByIndex(1000, "");
  EXPECT_EQ(game.GetCursor(), GetGameCursor(0));
  EXPECT_STREQ(game.GetHoverLabel(), "");

  game.SetCursorByIndex(-1, nullptr);
  EXPECT_EQ(game.GetCursor(), GetToolkitCursor(0));
}

} // namespace
