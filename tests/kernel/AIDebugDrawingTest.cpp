/*
 * Draws ellipses, arcs and arrows with the static functions of CAIBase and checks them in two
 * ways: line by line, through a frame that records each antialiased line, and as one picture
 * compared with a kept image. The line checks depend on the order in which the lines are drawn, so
 * a change of order fails them even where the picture stays the same. The sine and cosine tables
 * must be filled before anything is drawn, which the fixture does ahead of each test.
 */
#include "kit/TestPaths.h"
#include "kit/graphics/GoldenImage.h"

#include "core/FastMath.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "kernel/AIBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// The ends are kept in the order they were passed, so a test can tell where a line starts from
// where it stops.
struct SLine {
  float x1, y1, x2, y2;
};

// A frame that keeps the antialiased lines drawn into it.
class CLineKeepingFrame : public CFrame
{
public:
  // Records the line and then lets the base class draw it, so the frame still behaves as a normal
  // one. One call is one entry, which is why the size of the list gives the number of segments.
  void DrawLineAntialiased(float x1, float y1, float x2, float y2, const CColor* color) override
  {
    lines.push_back(SLine{x1, y1, x2, y2});
    CFrame::DrawLineAntialiased(x1, y1, x2, y2, color);
  }
  // Grows until it is cleared; a test that draws a second shape into the same frame has to clear
  // it first.
  std::vector<SLine> lines;
};

const CColor kOrange(255, 100, 25, 255);

// The drawing uses the table sine and cosine, which the game fills at start-up.
class AIDebugDrawing : public testing::Test
{
protected:
  void SetUp() override { InitMathTables(); }
};

struct SSegmentCase {
  float radius;
  float scale;
  int segments;
};

TEST_F(AIDebugDrawing, EllipsesTakeAQuarterOfTheLargerRadiusInSegmentsFrom10To25)
{
  // The count is a quarter of the larger radius, cut to a whole number and held to 10 to 25: 47.9
  // / 4 = 11.975 gives 11, and 20 scaled by 3 is 60, giving 15. With a scale of 0.5 the unscaled
  // 60 is the larger. Negative and NaN radii end at 10, and 1e30, whose quarter fits no int, at
  // 25.
  const SSegmentCase cases[] = {
      {8.0f, 1.0f, 10}, {400.0f, 0.5f, 25}, {60.0f, 1.0f, 15}, {60.0f, 0.5f, 15}, {20.0f, 3.0f, 15},
      {0.0f, 1.0f, 10}, {-50.0f, 1.0f, 10}, {NAN, 1.0f, 10},   {47.9f, 1.0f, 11}, {1.0e30f, 1.0f, 25},
  };
  for (const SSegmentCase& c : cases) {
    SCOPED_TRACE("radius " + std::to_string(c.radius) + " scale " + std::to_string(c.scale));
    CLineKeepingFrame frame;
    frame.Create(64, 64, 16);
    CAIBase::DrawEllipse(&frame, SFloatPair{32.0f, 32.0f}, c.radius, c.scale, kOrange);
    EXPECT_EQ(static_cast<int>(frame.lines.size()), c.segments);
  }
}

TEST_F(AIDebugDrawing, AnEllipseClosesAndAnArcHasLinesToItsCentre)
{
  CLineKeepingFrame frame;
  frame.Create(64, 64, 16);
  // The outline starts at angle 0, at x = 32 + 8 = 40, and the last segment must come back to that
  // point.
  CAIBase::DrawEllipse(&frame, SFloatPair{32.0f, 32.0f}, 8.0f, 1.0f, kOrange);
  ASSERT_EQ(frame.lines.size(), 10u);
  EXPECT_NEAR(frame.lines.front().x1, 40.0f, 0.05f);
  EXPECT_NEAR(frame.lines.back().x2, 40.0f, 0.05f);
  EXPECT_NEAR(frame.lines.back().y2, 32.0f, 0.05f);

  frame.lines.clear();
  CAIBase::DrawArc(&frame, SFloatPair{32.0f, 32.0f}, 20.0f, 0.5f, kOrange, 0.0f, 1.5707964f);
  // A quarter of 20 is 5, raised to 10 segments. The first line runs from the centre to the start
  // at x = 52, the last one meets the end at y = 32 + 20 * 0.5 = 42.
  ASSERT_EQ(frame.lines.size(), 12u) << "10 segments and two radial lines";
  EXPECT_NEAR(frame.lines.front().x1, 32.0f, 0.05f);
  EXPECT_NEAR(frame.lines.front().x2, 52.0f, 0.05f);
  EXPECT_NEAR(frame.lines.back().x1, 32.0f, 0.05f);
  EXPECT_NEAR(frame.lines.back().x2, 32.0f, 0.05f);
  EXPECT_NEAR(frame.lines.back().y2, 42.0f, 0.05f) << "the vertical radius is scaled";
}

TEST_F(AIDebugDrawing, AnArrowHasA30PixelShaftAndTwoBarbsAt145Degrees)
{
  CLineKeepingFrame frame;
  frame.Create(64, 64, 16);
  CAIBase::DrawArrow(&frame, SFloatPair{10.0f, 20.0f}, 0.0f, 0.5f, 255, 0, 0);
  ASSERT_EQ(frame.lines.size(), 3u);
  EXPECT_NEAR(frame.lines[0].x2, 40.0f, 0.05f);
  EXPECT_NEAR(frame.lines[0].y2, 20.0f, 0.05f);
  // The barbs start at the tip, (40, 20), and are 10 long at 2.53 radians from the shaft, so both
  // end near x = 31.8. The scale of 0.5 halves just their height, to about 2.9 above and below the
  // shaft.
  for (int barb = 1; barb <= 2; ++barb) {
    EXPECT_NEAR(frame.lines[barb].x1, 40.0f, 0.05f);
    EXPECT_NEAR(frame.lines[barb].x2, 40.0f + 10.0f * std::cos(2.5307274f), 0.05f);
  }
  EXPECT_NEAR(frame.lines[1].y2, 20.0f + 5.0f * std::sin(2.5307274f), 0.05f);
  EXPECT_NEAR(frame.lines[2].y2, 20.0f - 5.0f * std::sin(2.5307274f), 0.05f);
}

TEST_F(AIDebugDrawing, NoFrameDrawsNothing)
{
  // There is nothing to compare here: the test passes if the calls return without touching the
  // null frame.
  CAIBase::DrawEllipse(nullptr, SFloatPair{0.0f, 0.0f}, 10.0f, 1.0f, kOrange);
  CAIBase::DrawArc(nullptr, SFloatPair{0.0f, 0.0f}, 10.0f, 1.0f, kOrange, 0.0f, 1.0f);
  CAIBase::DrawArrow(nullptr, SFloatPair{0.0f, 0.0f}, 0.0f, 1.0f, 1, 2, 3);
}

TEST_F(AIDebugDrawing, EllipsesArcsAndArrowsMatchTheKeptPicture)
{
  CFrame frame;
  frame.Create(160, 120, 16);
  const CRect all(0, 0, 160, 120);
  const CColor black(0, 0, 0, 255);
  // Filled first, so the edges of the lines blend with a known background.
  frame.FillRect(all, &black);
  constexpr float kGround = 0.71276593f;
  CAIBase::DrawEllipse(&frame, SFloatPair{20.0f, 20.0f}, 8.0f, 1.0f, CColor(255, 255, 255, 255));
  CAIBase::DrawEllipse(&frame, SFloatPair{70.0f, 30.0f}, 40.0f, kGround, kOrange);
  CAIBase::DrawEllipse(&frame, SFloatPair{130.0f, 30.0f}, 24.0f, 1.0f, CColor(200, 150, 20, 255));
  // Runs from -45 to 45 degrees, which covers a negative start angle and an arc that passes
  // through 0.
  CAIBase::DrawArc(&frame, SFloatPair{30.0f, 90.0f}, 25.0f, kGround, CColor(200, 205, 20, 255), -0.7853982f,
                   0.7853982f);
  CAIBase::DrawArc(&frame, SFloatPair{80.0f, 90.0f}, 30.0f, 1.0f, CColor(20, 200, 255, 255), 3.1415927f, 4.712389f);
  // Four arrows from one point, a quarter turn apart, with green at 0, 60, 120 and 180 so that
  // they can be told apart in the picture.
  for (int i = 0; i < 4; ++i) {
    CAIBase::DrawArrow(&frame, SFloatPair{125.0f, 90.0f}, 1.5707964f * static_cast<float>(i), kGround, 255, 60 * i, 40);
  }
  CFrame picture;
  GoldenImage::ToRgb24(frame, picture);
  GoldenImage::CompareWithGolden(picture, std::string(TAVREL_FIXTURES_DIR) + "/ai/debug_drawing.tga");
}

} // namespace
