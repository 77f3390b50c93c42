// The team selection's animation timing: looping frame indices, and each
// member's own speed.

#include "frontend/panels/TeamAnimation.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
TEST(TeamAnimation, AFrameIndexIsTheRoundedFrameWrappedIntoTheSequence)
{
  struct SCase {
    float rate;
    float seconds;
    int frames;
    int index;
  };
  const float infinity = std::numeric_limits<float>::infinity();
  const SCase cases[] = {
      {10.0f, 0.0f, 8, 0},   {10.0f, 0.26f, 8, 3}, {10.0f, 0.8f, 8, 0},    {10.0f, 1.24f, 8, 4},
      {10.0f, -0.3f, 8, 5},  {-4.0f, 0.5f, 3, 1},  {12.0f, 2.0f, 1, 0},    {12.0f, 2.0f, 0, -1},
      {12.0f, 2.0f, -3, -1}, {1e9f, 1e9f, 7, 1},   {infinity, 1.0f, 5, 0},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(LoopingFrameIndex(c.rate, c.seconds, c.frames), c.index)
        << c.rate << " x " << c.seconds << " of " << c.frames;
  }
}

TEST(TeamAnimation, EachMemberAnimatesAtItsOwnRate)
{
  struct SCase {
    int entry;
    int count;
    float rate;
  };
  // Of a sequence at 10 frames a second: a lone member at 9.9, a pair at 9.9 and 10.9.
  const SCase cases[] = {{0, 1, 9.9f}, {0, 2, 9.9f}, {1, 2, 10.9f}, {3, 4, 11.4f}, {0, 0, 9.9f}};
  for (const SCase& c : cases) {
    EXPECT_FLOAT_EQ(TeamMemberFrameRate(10.0f, c.entry, c.count), c.rate) << c.entry << " of " << c.count;
  }
}
} // namespace
