/*
 * Checks an AI that moves the terrain corners around its owner towards a target elevation, at a
 * rate in units per second. The tests set properties by their text names, call the AI's update
 * directly with the owner and a time step, and then read the corner elevations back from the
 * layer's terrain. Corners lie 64 pixels apart, so an owner at pixel 128 stands on corner 2.
 * Terrain changes last, so tests that compare several areas or stop modes build a new layer, owner
 * and AI for each case.
 */
#include "ai/devices/LandscapeAI.h"

#include "graphics/Frame.h"
#include "kernel/EntityBase.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/PlasmaTileMap.h"
#include "kernel/map/UpdateMonitorInfo.h"
#include "kit/graphics/ScreenDepthScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace
{
using SCorner = std::pair<int, int>;

class LandscapeAITest : public testing::Test
{
protected:
  void SetUp() override
  {
    m_layer.GetRecord().SetSize(512, 512);
    m_owner = new CEntityBase();
    m_owner->SetPosition(128, 128);
    m_owner->SetFlags(LayerPartActive);
    ASSERT_TRUE(m_layer.AddPart(m_owner));
    // Tests rely on the defaults for whatever they do not set, such as the change rate of 40 units
    // per second.
    m_ai.ResetProperties();
  }

  void Set(const char* property, const std::string& value)
  {
    m_ai.SetPropertyFromText(property, value.c_str(), nullptr);
  }

  CPlasmaTileMap& Terrain() { return *m_layer.GetTerrain(); }

  // Every corner of the map whose elevation differs from the given one.
  std::set<SCorner> CornersOtherThan(int elevation)
  {
    std::set<SCorner> corners;
    for (int row = 0; row < Terrain().GetCornersDown(); ++row) {
      for (int column = 0; column < Terrain().GetCornersAcross(); ++column) {
        if (Terrain().GetElevation(column, row) != elevation) {
          corners.insert({column, row});
        }
      }
    }
    return corners;
  }

  // Calls the AI itself, without going through the owner or the layer. With the default step, 30
  // calls make one second.
  void Update(int steps, float step = 1.0f / 30.0f)
  {
    for (int i = 0; i < steps; ++i) {
      m_ai.Update(m_owner, step);
    }
  }

  CLayer m_layer;
  CEntityBase* m_owner = nullptr;
  CLandscapeAI m_ai;
};

TEST_F(LandscapeAITest, FortyUnitsPerSecondMoveACornerByOneOrTwoEachThirtiethOfASecond)
{
  // Far enough away that one second at 40 units cannot reach it and stop the movement early.
  Set("Target Elevation", "255");
  int previous = Terrain().GetElevation(2, 2);
  for (int i = 0; i < 30; ++i) {
    Update(1);
    // A step is worth 40 / 30 = 1.33 units, but a corner moves by whole units. The remainder is
    // carried: 0.33, then 0.67, and about every third step it completes an extra unit and the
    // corner moves by 2.
    const int moved = Terrain().GetElevation(2, 2) - previous;
    EXPECT_TRUE(moved == 1 || moved == 2) << "step " << i << " moved " << moved;
    previous = Terrain().GetElevation(2, 2);
    EXPECT_GE(m_ai.GetLeftoverError(), 0.0f);
    EXPECT_LT(m_ai.GetLeftoverError(), 1.0f);
  }
  // The fraction carried between steps makes the whole second's 40 units,
  // give or take the last fraction's rounding.
  EXPECT_NEAR(Terrain().GetElevation(2, 2), 40, 1);
  // No width or height was set, and the area then takes just the corner under the owner.
  EXPECT_EQ(CornersOtherThan(0), (std::set<SCorner>{{2, 2}}));
}

TEST_F(LandscapeAITest, TheAreaTakesTheCornersOfItsShape)
{
  struct SCase {
    const char* shape;
    int width;
    int height;
    std::set<SCorner> moved;
  };
  // Width and height are full extents around the owner: a width of 64 about pixel 128 spans 96 to
  // 160. The area still takes in the next corner to the right or below, so corner 3 at pixel 192
  // moves while corner 1 at pixel 64 does not.
  const SCase cases[] = {
      // (3, 2) lies exactly on the oval's limit: 64^2 <= 64^2.
      {"Oval", 64, 32, {{2, 2}, {3, 2}}},
      {"Oval", 64, 64, {{2, 2}, {3, 2}, {2, 3}}},
      {"Rectangle", 64, 64, {{2, 2}, {3, 2}, {2, 3}, {3, 3}}},
      // A height of 0 counts as 1: the oval flattens to its row.
      {"Oval", 64, 0, {{2, 2}, {3, 2}}},
  };
  // A new layer and AI for each case, since raised corners and a carried remainder would otherwise
  // leak into the next one.
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.shape) + " " + std::to_string(c.width) + " x " + std::to_string(c.height));
    CLayer layer;
    layer.GetRecord().SetSize(512, 512);
    auto* owner = new CEntityBase();
    owner->SetPosition(128, 128);
    ASSERT_TRUE(layer.AddPart(owner));
    CLandscapeAI ai;
    ai.ResetProperties();
    ai.SetPropertyFromText("Shape", c.shape, nullptr);
    ai.SetPropertyFromText("Width", std::to_string(c.width).c_str(), nullptr);
    ai.SetPropertyFromText("Height", std::to_string(c.height).c_str(), nullptr);
    ai.Update(owner, 0.1f);
    std::set<SCorner> moved;
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        if (layer.GetTerrain()->GetElevation(column, row) != 0) {
          EXPECT_EQ(layer.GetTerrain()->GetElevation(column, row), 4) << "40 units/s for 0.1 s";
          moved.insert({column, row});
        }
      }
    }
    EXPECT_EQ(moved, c.moved);
  }
}

TEST_F(LandscapeAITest, StopModesDecideWhenTheRateFallsToZero)
{
  struct SCase {
    const char* stopWhen;
    int updates;
    bool stopped;
  };
  // (3, 2) starts at the target 10, (2, 2) at 0 and moves 2 a step.
  const SCase cases[] = {
      {"Any Point Reaches Target", 1, true},
      {"All Points Reach Target", 1, false},
      {"All Points Reach Target", 6, true},
      {"Never", 40, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.stopWhen) + " after " + std::to_string(c.updates));
    CLayer layer;
    layer.GetRecord().SetSize(512, 512);
    auto* owner = new CEntityBase();
    // Halfway between corners 2 and 3, so a width of 64 covers both of them.
    owner->SetPosition(160, 128);
    ASSERT_TRUE(layer.AddPart(owner));
    layer.GetTerrain()->SetElevation(3, 2, 10);
    CLandscapeAI ai;
    ai.ResetProperties();
    ai.SetPropertyFromText("Width", "64", nullptr);
    ai.SetPropertyFromText("Height", "16", nullptr);
    ai.SetPropertyFromText("Target Elevation", "10", nullptr);
    ai.SetPropertyFromText("Stop When", c.stopWhen, nullptr);
    // At 40 units per second a step of 0.05 s is worth 2 units, so corner (2, 2) needs five
    // updates to get from 0 to 10.
    for (int i = 0; i < c.updates; ++i) {
      ai.Update(owner, 0.05f);
    }
    EXPECT_EQ(ai.GetChangeRate() == 0.0f, c.stopped);
    // In the first case the rate drops to 0 during the only update, because (3, 2) is already at
    // the target, yet (2, 2) still moves to 2 in that same pass. The minimum covers the longer
    // cases, where the corner rests at 10.
    EXPECT_EQ(layer.GetTerrain()->GetElevation(2, 2), std::min(2 * c.updates, 10)) << "the pass goes on after a stop";
  }
}

TEST_F(LandscapeAITest, CornersOutsideTheLimitsAreLeftAlone)
{
  Set("Width", "64");
  Set("Height", "16");
  Set("Do Not Modify If Less Than", "5");
  Set("Do Not Modify If GreaterThan", "200");
  // One unit outside each limit: 4 is below 5 and 201 is above 200. Three steps would be enough to
  // move either corner if it were accepted.
  Terrain().SetElevation(2, 2, 4);
  Terrain().SetElevation(3, 2, 201);
  m_owner->SetPosition(160, 128);
  Update(3);
  EXPECT_EQ(Terrain().GetElevation(2, 2), 4);
  EXPECT_EQ(Terrain().GetElevation(3, 2), 201);
  // Corners refused by the limits do not count as changed, and a pass that changes nothing sets
  // the rate to 0.
  EXPECT_EQ(m_ai.GetChangeRate(), 0.0f) << "nothing changed";
}

TEST_F(LandscapeAITest, CornersBeyondTheRightOrBottomEdgeStayZeroButCountAsChanged)
{
  m_owner->SetPosition(600, 600);
  Set("Width", "64");
  Set("Height", "64");
  Set("Stop When", "All Points Reach Target");
  // Two seconds outside the 512 pixel map. These corners count as changed though they stay at 0,
  // so the stop mode is not met and the rate remains 40, unlike corners refused by the limits.
  Update(60);
  EXPECT_TRUE(CornersOtherThan(0).empty());
  EXPECT_EQ(m_ai.GetChangeRate(), 40.0f);
}

TEST_F(LandscapeAITest, AnAreaPastTheLeftOrTopEdgeStartsAtCornerZero)
{
  m_owner->SetPosition(10, 10);
  Set("Width", "200");
  Set("Height", "200");
  Update(1, 0.1f);
  // Pixels -90 to 110: corners 0 to 2 both ways, none wrapped to the far side.
  std::set<SCorner> expected;
  for (int row = 0; row <= 2; ++row) {
    for (int column = 0; column <= 2; ++column) {
      expected.insert({column, row});
    }
  }
  EXPECT_EQ(CornersOtherThan(0), expected);

  // The same terrain is used again, so the set of raised corners has to stay as the first area
  // left it.
  m_owner->SetPosition(-500, 10);
  CLandscapeAI leftOfTheMap;
  leftOfTheMap.ResetProperties();
  leftOfTheMap.SetPropertyFromText("Stop When", "Never", nullptr);
  leftOfTheMap.Update(m_owner, 0.1f);
  EXPECT_EQ(CornersOtherThan(0), expected) << "an area wholly left of the map takes no corner";
}

TEST_F(LandscapeAITest, NothingMovesWithoutARateOrAWholeUnit)
{
  Set("Change Rate", "0");
  // A rate of 0 must leave no remainder behind either, or the half unit expected below would be
  // off.
  Update(30);
  EXPECT_TRUE(CornersOtherThan(0).empty());
  Set("Change Rate", "20");
  Update(1, 0.025f); // half a unit, carried
  EXPECT_TRUE(CornersOtherThan(0).empty());
  EXPECT_FLOAT_EQ(m_ai.GetLeftoverError(), 0.5f);
  // The second half unit completes a whole one: 0.5 + 20 x 0.025 = 1.
  Update(1, 0.025f);
  EXPECT_EQ(Terrain().GetElevation(2, 2), 1);
}

TEST_F(LandscapeAITest, BeginMonitorsTheOwnersAreaSoItRunsOutOfView)
{
  Set("Width", "300");
  Set("Height", "100");
  EXPECT_TRUE(m_ai.Begin(m_owner));
  CUpdateMonitorList& monitors = m_layer.GetRecord().GetMonitors();
  ASSERT_EQ(monitors.GetCount(), 1u);
  EXPECT_EQ(monitors.GetAt(0)->GetPart(), m_owner);
  // The monitor takes the full width and height as its half extents, so it reaches 300 pixels to
  // each side where the area itself reaches 150.
  EXPECT_EQ(monitors.GetAt(0)->GetHalfWidth(), 300u);
  EXPECT_EQ(monitors.GetAt(0)->GetHalfHeight(), 100u);
  // Never added to a layer, so there is nowhere to register a monitor and Begin reports failure.
  CEntityBase loose;
  EXPECT_FALSE(m_ai.Begin(&loose));
}
TEST_F(LandscapeAITest, DebugDrawingOutlinesTheAreaOnlyWhileRunning)
{
  // Declared before the frame, so the screen depth set here outlasts the 16 bit frame that is
  // drawn into.
  CScreenDepthScope screen(16);
  CFrame frame;
  frame.Create(256, 256, 16);
  Set("Width", "64");
  Set("Height", "32");
  struct SCase {
    const char* shape;
    const char* rate;
    bool sides;  // (96, 128) and (160, 128): both shapes reach them
    bool corner; // (96, 112): the rectangle's corner, outside the oval
  };
  // The area spans pixels 96 to 160 across and 112 to 144 down. At (96, 112) both offsets are at
  // their full half extent, which is on the rectangle but outside the oval. A rate of 0 draws
  // nothing.
  const SCase cases[] = {
      {"Rectangle", "40", true, true},
      {"Oval", "40", true, false},
      {"Rectangle", "0", false, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.shape) + " at rate " + c.rate);
    // The frame is shared by the cases; without clearing, the rectangle's corner would still be
    // set when the oval is checked.
    frame.FillBytes(0);
    Set("Shape", c.shape);
    Set("Change Rate", c.rate);
    m_ai.DrawDebug(m_owner, &frame);
    EXPECT_EQ(frame.IsPixelSet(96, 128), c.sides);
    EXPECT_EQ(frame.IsPixelSet(160, 128), c.sides);
    EXPECT_EQ(frame.IsPixelSet(96, 112), c.corner);
    EXPECT_FALSE(frame.IsPixelSet(128, 128)) << "only the outline";
  }
}
} // namespace
