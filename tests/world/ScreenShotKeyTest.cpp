/*
 * Feeds a CScreenShotKey from scripted keyboard events, frame by frame, and checks that one press
 * of the key gives one picture however long it is held. One key object lives through all frames of
 * a case, so it can tell a repeat from a new press.
 */
#include "world/ScreenShotKey.h"

#include "core/KeyboardState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

constexpr int kShotKey = 66;

// What the keyboard receives between two frames, and whether that frame's
// take writes a picture.
struct SShotFrame {
  std::vector<std::string> messages; // "down" or "up"
  bool shot;
};

struct SShotCase {
  const char* name;
  std::vector<SShotFrame> frames;
};

class ScreenShotKeyTable : public testing::TestWithParam<SShotCase>
{
};

TEST_P(ScreenShotKeyTable, OnePictureAPress)
{
  CKeyboardState& keyboard = GetKeyboardState();
  // The keyboard is shared state, so it is cleared before and after each case.
  keyboard.Clear(true);
  CScreenShotKey key(kShotKey);
  int frame = 0;
  for (const SShotFrame& step : GetParam().frames) {
    for (const std::string& message : step.messages) {
      if (message == "down") {
        keyboard.OnKeyDown(kShotKey);
      } else {
        keyboard.OnKeyUp(kShotKey);
      }
    }
    EXPECT_EQ(key.TakePress(keyboard), step.shot) << "frame " << ++frame;
  }
  keyboard.Clear(true);
}

// In the last case the down of the second frame is a repeat, as the key is still held from the
// first; its up ends that press, so the down of the third frame counts again.
INSTANTIATE_TEST_SUITE_P(
    ScreenShotKey, ScreenShotKeyTable,
    testing::Values(SShotCase{"PressedAndReleased", {{{"down"}, true}, {{"up"}, false}, {{}, false}}},
                    // The keyboard's auto-repeat sets the pressed bit again while held.
                    SShotCase{"HeldWhileTheKeyboardRepeats",
                              {{{"down"}, true}, {{"down", "down"}, false}, {{"down"}, false}, {{"up"}, false}}},
                    SShotCase{"PressAndReleaseWithinOneFrame", {{{"down", "up"}, true}, {{}, false}}},
                    SShotCase{"TwoPressesInTwoFrames",
                              {{{"down"}, true}, {{"up"}, false}, {{"down"}, true}, {{"down", "up"}, false}}},
                    SShotCase{"ReleasedAndPressedAgainAfterARepeat",
                              {{{"down"}, true}, {{"down", "up"}, false}, {{"down", "up"}, true}}}),
    [](const testing::TestParamInfo<SShotCase>& info) { return info.param.name; });

} // namespace
