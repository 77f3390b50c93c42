/*
 * Checks the UI test bed itself: scripted input must reach the keyboard and mouse state, the tick
 * clock must read what the test sets, and the frame must have the expected size and depth. Two
 * tests draw the same pattern and compare it with one golden, once unchanged and once with a small
 * patch that has to be caught. The last test uses no bed: it drives spy windows and compares the
 * log they share.
 */
#include "core/KeyboardState.h"
#include "core/MouseState.h"
#include "core/Timing.h"
#include "graphics/Color.h"
#include "graphics/TgaImage.h"
#include "kit/TestPaths.h"

#include "kit/ui/SpyWindow.h"
#include "kit/ui/UiGolden.h"
#include "kit/ui/UiTestBed.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace
{

// Three coloured bands and a white box: enough to catch a swapped channel or
// a misplaced row.
void DrawPattern(CFrame& frame)
{
  const CColor red(255, 0, 0, 255);
  const CColor green(0, 255, 0, 255);
  const CColor blue(0, 0, 255, 255);
  const CColor white(255, 255, 255, 255);
  frame.FillRect(CRect(0, 0, 640, 160), &red);
  frame.FillRect(CRect(0, 160, 640, 320), &green);
  frame.FillRect(CRect(0, 320, 640, 480), &blue);
  frame.FillRect(CRect(300, 220, 340, 260), &white);
}

TEST(UiTestBed, ScriptedMessagesGoThroughThePump)
{
  CUiTestBed bed;
  bed.KeyDown(0x1E, 'A');
  bed.Type('a');
  bed.MoveMouse(120, 45);
  bed.ButtonDown(1, 120, 45);
  bed.Wheel(120);

  EXPECT_TRUE(GetKeyboardState().IsDown(0x1E));
  // The character comes from Type, not from the 'A' that KeyDown carries.
  EXPECT_EQ(GetKeyboardState().GetChar(), static_cast<unsigned>('a'));
  EXPECT_EQ(GetMouseState().x, 120);
  EXPECT_EQ(GetMouseState().y, 45);
  EXPECT_EQ(GetMouseState().GetButtons(), static_cast<unsigned>(CMouseState::RightButton));
  EXPECT_EQ(GetMouseState().TakeWheelSteps(), 1);
}

TEST(UiTestBed, TheTestSetsTheTickClock)
{
  CUiTestBed bed;
  EXPECT_EQ(GetTickCount(), 0u);
  CUiTestBed::SetTicks(1000);
  CUiTestBed::AdvanceTicks(250);
  EXPECT_EQ(GetTickCount(), 1250u);
}

TEST(UiTestBed, FrameIsA640x480Rgb565Frame)
{
  CUiTestBed bed;
  EXPECT_EQ(bed.Frame().GetWidth(), 640);
  EXPECT_EQ(bed.Frame().GetHeight(), 480);
  EXPECT_EQ(bed.Frame().GetBitDepth(), 16);
}

TEST(UiTestBed, PictureMatchesItsGolden)
{
  CUiTestBed bed;
  DrawPattern(bed.Frame());
  CompareWithUiGolden(bed.Frame(), "test_bed_pattern");
}

TEST(UiTestBed, ChangedPictureFailsAndLeavesADiffImage)
{
  CUiTestBed bed;
  DrawPattern(bed.Frame());
  const CColor black(0, 0, 0, 255);
  // The patch lies in the blue band and covers (11, 401), while (100, 401) on the same row stays
  // unchanged.
  bed.Frame().FillRect(CRect(10, 400, 12, 402), &black);
  // A diff left by an earlier run could satisfy the read below even if this one wrote none.
  std::filesystem::remove("test_bed_pattern.diff.tga");

  EXPECT_NONFATAL_FAILURE(CompareWithUiGolden(bed.Frame(), "test_bed_pattern"), "diff image");

  CFrame diff;
  ASSERT_EQ(ReadTgaFile(diff, "test_bed_pattern.diff.tga", kOpenAsIs, nullptr, 24), 24);
  // At 24 bits a pixel is stored blue, green, red, so index 0 is blue and index 2 is red.
  const std::uint8_t* changed = diff.GetPixelAddress(11, 401);
  const std::uint8_t* same = diff.GetPixelAddress(100, 401);
  EXPECT_EQ(changed[0], 0);
  EXPECT_EQ(changed[2], 255) << "a differing pixel is red";
  EXPECT_EQ(same[2], 0) << "the blue band stays blue, darkened";
  CFrame golden;
  ASSERT_EQ(ReadTgaFile(golden, TAVREL_FIXTURES_DIR "/ui/test_bed_pattern.tga", kOpenAsIs, nullptr, 24), 24);
  // Unchanged pixels keep a quarter of the golden's value, in whole numbers: 255 would give 63.
  EXPECT_EQ(same[0], golden.GetPixelAddress(100, 401)[0] / 4);
  std::filesystem::remove("test_bed_pattern.diff.tga");
}

TEST(UiTestBed, SpiesLogTheCallsInOrder)
{
  // Declared outside the inner block because the windows' destructors still write to it when that
  // block ends.
  SpyLog log;
  {
    CSpyWindow root("root", log);
    root.SetRect(CRect(0, 0, 100, 100));
    auto* back = new CSpyWindow("back", log);
    auto* front = new CSpyWindow("front", log);
    // The child added first is updated first but drawn last, so it ends up on top.
    for (CSpyWindow* child : {front, back}) {
      child->SetRect(CRect(0, 0, 10, 10));
      root.AddChild(child, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
    }
    root.Update(0.1f);
    CFrame frame;
    frame.Create(100, 100, 16);
    root.Draw(&frame);
  }
  const SpyLog expected = {"root update",      "front update", "back update",     "root draw",
                           "root notify ? 2",  "back draw",    "back notify ? 2", "front draw",
                           "front notify ? 2", "root ~",       "front ~",         "back ~"};
  EXPECT_EQ(log, expected);
}

} // namespace
