/*
 * Checks the animation and drawing of the mouse cursor, whose sequence, position and time live in
 * the process-wide mouse state. Setting a cursor, advancing its time and drawing it all go through
 * that state, so the fixture sets the position before each test and clears the cursor afterwards.
 * The first frame is red and later ones are blue, so a pixel's colour tells which frame was drawn.
 */
#include "graphics/MouseCursor.h"

#include "core/MouseState.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "graphics/Rect.h"
#include "graphics/Sequence.h"

#include <gtest/gtest.h>

#include <tuple>

namespace
{

// A cursor of solid 4 x 4 frames whose hot spot is one pixel in from the top left.
class MouseCursor : public testing::Test
{
protected:
  static void Fill(CSequence& cursor, int frames, float framesPerSecond)
  {
    for (int index = 0; index < frames; ++index) {
      auto* frame = new CFrame();
      frame->Create(4, 4, 16);
      const CColor colour(index == 0 ? 255 : 0, 0, index == 0 ? 0 : 255, 255);
      frame->Fill(&colour);
      frame->SetOffsets(-1, -1);
      cursor.AddFrame(frame);
    }
    cursor.SetFramesPerSecond(framesPerSecond);
  }

  MouseCursor()
  {
    Fill(m_twoFrames, 2, 2.0f);
    Fill(m_oneFrame, 1, 10.0f);
    m_target.Create(64, 64, 16);
    m_target.Clear();
    GetMouseState().SetPosition(20, 30);
    GetMouseState().ShowCursor();
  }

  // The mouse state outlives the fixture and would keep pointing at a sequence member that is
  // about to be destroyed.
  ~MouseCursor() override { GetMouseState().SetCursor(nullptr); }

  std::tuple<bool, bool> RedOrBlueAt(int x, int y)
  {
    CColor pixel;
    m_target.GetPixelColor(x, y, &pixel);
    // The target has 16 bits per pixel, so the channels are compared with a threshold instead of
    // an exact 255.
    return {pixel.GetRed() > 200, pixel.GetBlue() > 200};
  }

  CSequence m_twoFrames;
  CSequence m_oneFrame;
  CSequence m_empty;
  CFrame m_target;
};

TEST_F(MouseCursor, AnimatesInFramesAndRestartsAtTheEnd)
{
  EXPECT_EQ(SetMouseCursor(&m_twoFrames), nullptr);
  // Time is counted in frames: 0.25 seconds at 2 frames per second add 0.5.
  AnimateMouseCursor(0.25f);
  EXPECT_FLOAT_EQ(GetMouseState().GetCursorTime(), 0.5f);
  AnimateMouseCursor(0.25f);
  EXPECT_FLOAT_EQ(GetMouseState().GetCursorTime(), 1.0f);
  AnimateMouseCursor(0.75f);
  EXPECT_FLOAT_EQ(GetMouseState().GetCursorTime(), 0.0f) << "2.5 frames of 2: back to 0, the fraction dropped";
}

TEST_F(MouseCursor, ASequenceOfOneFrameDoesNotAnimate)
{
  SetMouseCursor(&m_oneFrame);
  AnimateMouseCursor(1.0f);
  EXPECT_FLOAT_EQ(GetMouseState().GetCursorTime(), 0.0f);
}

TEST_F(MouseCursor, ASequenceWithFewerFramesThanTheTimeRestarts)
{
  SetMouseCursor(&m_twoFrames);
  // 0.6 * 2 = 1.2 frames, which lies beyond the single frame of the next sequence.
  AnimateMouseCursor(0.6f);
  EXPECT_EQ(SetMouseCursor(&m_oneFrame), &m_twoFrames);
  EXPECT_FLOAT_EQ(GetMouseState().GetCursorTime(), 0.0f);
  GetMouseState().SetCursorTime(0.5f);
  SetMouseCursor(&m_twoFrames);
  EXPECT_FLOAT_EQ(GetMouseState().GetCursorTime(), 0.5f) << "time inside the new sequence is kept";
}

TEST_F(MouseCursor, DrawsTheCurrentFrameWithItsHotSpotAtThePointer)
{
  SetMouseCursor(&m_twoFrames);
  DrawMouseCursor(&m_target);
  // The pointer at 20, 30 with offsets of -1 puts the top left at 19, 29. Four pixels reach 22,
  // 32, so 23, 33 is the first one outside.
  EXPECT_EQ(RedOrBlueAt(19, 29), std::make_tuple(true, false));
  EXPECT_EQ(RedOrBlueAt(22, 32), std::make_tuple(true, false));
  EXPECT_EQ(RedOrBlueAt(23, 33), std::make_tuple(false, false));
  CRect rect;
  ASSERT_TRUE(GetMouseCursorRect(rect));
  EXPECT_EQ(rect, CRect(19, 29, 23, 33));

  AnimateMouseCursor(0.5f);
  DrawMouseCursor(&m_target);
  EXPECT_EQ(RedOrBlueAt(20, 30), std::make_tuple(false, true)) << "the second frame";
}

TEST_F(MouseCursor, NothingIsDrawnWithoutAFrameOrWhileHidden)
{
  CRect rect;
  EXPECT_FALSE(GetMouseCursorRect(rect)) << "no sequence";
  SetMouseCursor(&m_empty);
  DrawMouseCursor(&m_target);
  EXPECT_FALSE(GetMouseCursorRect(rect)) << "a sequence without frames";

  SetMouseCursor(&m_twoFrames);
  GetMouseState().HideCursor();
  DrawMouseCursor(&m_target);
  EXPECT_FALSE(GetMouseCursorRect(rect)) << "hidden";
  GetMouseState().ForceSystemCursor();
  GetMouseState().ShowCursor();
  DrawMouseCursor(&m_target);
  EXPECT_TRUE(GetMouseCursorRect(rect)) << "the forced system arrow does not stop the drawing";
  EXPECT_EQ(RedOrBlueAt(20, 30), std::make_tuple(true, false));
  // Undoes the force above, since the state is shared with later tests.
  GetMouseState().ReleaseSystemCursor();
}

TEST_F(MouseCursor, ADamagedRateRestartsTheAnimation)
{
  m_twoFrames.SetFramesPerSecond(-3.0f);
  SetMouseCursor(&m_twoFrames);
  AnimateMouseCursor(0.1f);
  // 0.1 * -3 would give a time of -0.3, before the first frame; it goes back to 0 instead.
  EXPECT_FLOAT_EQ(GetMouseState().GetCursorTime(), 0.0f);
}

} // namespace
