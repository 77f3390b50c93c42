// The AI base's debug arc: the curve between its two angles and the lines
// from the centre to both ends, nothing elsewhere.

#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "kernel/AIBase.h"

#include <gtest/gtest.h>

namespace
{

struct SPixelCase {
  const char* name;
  int x;
  int y;
  bool drawn;
};

TEST(DebugArc, DrawsTheArcAndTheLinesFromTheCentre)
{
  CFrame frame;
  frame.Create(200, 200, 16);
  frame.FillBytes(0);
  // A quarter turn around +x, half of it scaled down in y.
  CAIBase::DrawArc(&frame, SFloatPair{100.0f, 100.0f}, 60.0f, 0.5f, CColor(255, 255, 255, 255), -0.7853982f,
                   0.7853982f);
  const SPixelCase cases[] = {
      {"the centre", 100, 100, true},
      {"the middle of the arc", 160, 100, true},
      {"half way along the line to the upper end", 121, 89, true},
      {"behind the centre", 40, 100, false},
      {"outside the arc", 175, 100, false},
      {"a quarter turn round", 100, 130, false},
  };
  for (const SPixelCase& c : cases) {
    SCOPED_TRACE(c.name);
    bool drawn = false;
    // Lines may pass a pixel beside the point that rounds onto them.
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        drawn = drawn || frame.GetPixelIndex(c.x + dx, c.y + dy) != 0;
      }
    }
    EXPECT_EQ(drawn, c.drawn);
  }
  // No frame: nothing to draw on.
  CAIBase::DrawArc(nullptr, SFloatPair{0.0f, 0.0f}, 10.0f, 1.0f, CColor(255, 255, 255, 255), 0.0f, 1.0f);
}

} // namespace
