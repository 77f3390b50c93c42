// What the game draws over the playfield, as numbers: the status text's
// time and fade, the pause indicator's pulse and frame, the selection box's
// red and a client's exit countdown.

#include "game/Orvane.h"

#include <gtest/gtest.h>

namespace
{

// Shown for 5 seconds in steps of half a second: opaque while more than 2
// seconds remain (the first 3 seconds), then fading, then gone.
TEST(OrvaneOverlaysTest, AFiveSecondStatusTextIsOpaqueForThreeAndFadesOverTwo)
{
  COrvane game;
  game.GetRoles().GetOverlays().ShowStatusText("Game Saving...", 5.0f);
  struct SCase {
    float elapsed;
    float alpha;
    const char* text;
  };
  const SCase cases[] = {
      {0.5f, 1.0f, "Game Saving..."},
      {2.5f, 1.0f, "Game Saving..."},
      {3.0f, 1.0f, "Game Saving..."},
      {3.5f, 0.75f, "Game Saving..."},
      {4.0f, 0.5f, "Game Saving..."},
      {4.5f, 0.25f, "Game Saving..."},
      {5.0f, 0.0f, ""},
      {5.5f, 0.0f, ""},
  };
  float elapsed = 0.0f;
  for (const SCase& c : cases) {
    while (elapsed < c.elapsed) {
      game.GetRoles().GetOverlays().AdvanceStatusText(0.5f);
      elapsed += 0.5f;
    }
    EXPECT_FLOAT_EQ(COrvaneOverlays::GetStatusTextAlpha(game.GetRoles().GetOverlays().GetStatusTime()), c.alpha)
        << c.elapsed;
    EXPECT_STREQ(game.GetRoles().GetOverlays().GetStatusText(), c.text) << c.elapsed;
  }
  EXPECT_EQ(game.GetRoles().GetOverlays().GetStatusTime(), 0.0f);
}

TEST(OrvaneOverlaysTest, ThePauseIndicatorPulsesOnceASecond)
{
  struct SCase {
    float clock;
    float alpha;
  };
  for (const SCase& c : {SCase{0.0f, 0.7f}, SCase{0.25f, 1.0f}, SCase{0.75f, 0.4f}, SCase{3.25f, 1.0f},
                         SCase{10.75f, 0.4f}, SCase{0.5f, 0.7f}}) {
    EXPECT_NEAR(COrvaneOverlays::GetPauseIndicatorAlpha(c.clock), c.alpha, 1e-5f) << c.clock;
  }
}

TEST(OrvaneOverlaysTest, ThePauseIndicatorFrameFollowsTheClockAtTheSequencesRate)
{
  struct SCase {
    float fps;
    float clock;
    int frames;
    int frame;
  };
  const SCase cases[] = {
      {4.0f, 0.0f, 4, 0},  {4.0f, 0.2f, 4, 1}, {4.0f, 0.9f, 4, 0}, {4.0f, 1.6f, 4, 2},
      {10.0f, 2.5f, 4, 1}, {4.0f, 7.3f, 1, 0}, {4.0f, 7.3f, 0, 0},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(COrvaneOverlays::GetPauseIndicatorFrame(c.fps, c.clock, c.frames), c.frame) << c.fps << " " << c.clock;
  }
}

TEST(OrvaneOverlaysTest, TheSelectionBoxRedCyclesInSixteenSteps)
{
  struct SCase {
    unsigned drawing;
    int red;
  };
  for (const SCase& c : {SCase{0, 15}, SCase{1, 31}, SCase{2, 47}, SCase{15, 255}, SCase{16, 15}, SCase{33, 31},
                         SCase{0xFFFFFFFFu, 255}}) {
    EXPECT_EQ(COrvaneOverlays::GetSelectionBoxRed(c.drawing), c.red) << c.drawing;
  }
}

// 15 seconds of silence show 6; the count reaches 1 just before 20. A press
// on the playfield sets the time back to exactly 10, where 1 - trunc(t - 20)
// alone would announce 11 seconds of a countdown that has 10 left: it shows 10.
TEST(OrvaneOverlaysTest, TheExitCountdownRunsFromTenToOne)
{
  struct SCase {
    float silence;
    int shown;
  };
  for (const SCase& c : {SCase{10.0f, 10}, SCase{10.5f, 10}, SCase{11.0f, 10}, SCase{15.0f, 6}, SCase{15.5f, 5},
                         SCase{19.0f, 2}, SCase{19.9f, 1}}) {
    EXPECT_EQ(COrvaneOverlays::GetExitCountdown(c.silence), c.shown) << c.silence;
  }
}

} // namespace
