/*
 * Checks how recording the window tree tells whether the interface changed. A window that has been
 * drawn before and can write its state is described by that state; otherwise it is drawn into the
 * recorder. Either way an unchanged tree must give the same bytes, which Record returns for
 * comparison. The shade window counts its draws, so a test can see which of the two ways was
 * taken. Tests call Render before the first Record, since a window not yet drawn cannot take the
 * cheaper way.
 */
#include "ui/WindowDrawState.h"

#include "core/Stream.h"
#include "graphics/Color.h"
#include "graphics/RecordingFrame.h"
#include "ui/JWindow.h"

#include "kit/ui/PatternFont.h"
#include "kit/ui/UiTestBed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

// A window whose face is one fill of its shade, counting its draws; it lists
// the shade as its state unless told it cannot.
class CShadeWindow : public CJWindow
{
public:
  CShadeWindow(CJWindow* parent, bool listsState) : CJWindow(parent, nullptr), m_listsState(listsState) {}
  void Draw(CFrameInterface* target) override
  {
    ++draws;
    const CColor face(shade, shade, shade, 255);
    target->FillRect(CRect(GetScrollX(), GetScrollY(), GetScrollX() + GetWidth(), GetScrollY() + GetHeight()), &face);
    CJWindow::Draw(target);
  }
  bool WriteDrawState(CWindowDrawState& state) override
  {
    // Answering false makes the recording draw this window each time instead of describing it.
    if (!m_listsState) {
      return false;
    }
    // Draw depends on the shade, so it must be listed: left out, a new shade would change the
    // screen but not the recording.
    state.AppendValue(shade);
    return true;
  }

  int shade = 100;
  int draws = 0;

private:
  bool m_listsState;
};

class WindowDrawState : public testing::Test
{
protected:
  WindowDrawState() : m_root(&m_bed.Frame(), &m_font) { m_recorder.SetFrame(&m_bed.Frame()); }

  CShadeWindow* Add(CJWindow& parent, const CRect& rect, bool listsState)
  {
    auto* window = new CShadeWindow(&parent, listsState);
    window->SetRect(rect);
    parent.AddChild(window, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    return window;
  }

  // The interface as the frame loop records it to tell whether it changed.
  std::vector<std::uint8_t> Record()
  {
    m_recorder.Reset();
    m_root.DrawWindowsInto(m_recorder);
    m_recorder.EndRecording();
    CMemoryStream& stream = m_recorder.GetStream();
    // Copied out because the next Record resets and refills the same stream.
    return std::vector<std::uint8_t>(stream.GetData(), stream.GetData() + stream.GetSize());
  }

  int RedAt(int x, int y)
  {
    CColor pixel;
    m_bed.Frame().GetPixelColor(x, y, &pixel);
    return pixel.GetRed();
  }

  // The root takes the addresses of the frame and the font, so both are declared before it and
  // outlive it.
  CUiTestBed m_bed;
  CPatternFont m_font;
  CJScreenWindow m_root;
  CRecordingFrame m_recorder;
};

TEST_F(WindowDrawState, AWindowAtRestIsDescribedWithoutDrawingAndItsRecordingRepeats)
{
  CShadeWindow* window = Add(m_root, CRect(10, 10, 60, 40), true);
  m_root.Render();
  ASSERT_EQ(window->draws, 1);
  const std::vector<std::uint8_t> first = Record();
  EXPECT_EQ(Record(), first);
  EXPECT_EQ(window->draws, 1);
  // The screen itself is still drawn whole.
  window->shade = 200;
  m_root.Render();
  EXPECT_EQ(window->draws, 2);
  // Halfway between the old shade 100 and the new 200, which leaves room for rounding to 16-bit
  // colour.
  EXPECT_GT(RedAt(20, 20), 150);
}

TEST_F(WindowDrawState, WhatItDrawsOrWhereItDrawsChangedChangesTheRecording)
{
  CShadeWindow* window = Add(m_root, CRect(10, 10, 60, 40), true);
  m_root.Render();
  const std::vector<std::uint8_t> rest = Record();
  window->shade = 101;
  const std::vector<std::uint8_t> shaded = Record();
  EXPECT_NE(shaded, rest);
  window->SetRect(CRect(12, 10, 62, 40));
  EXPECT_NE(Record(), shaded);
  // Still only the draw from Render: both changes showed without drawing the window.
  EXPECT_EQ(window->draws, 1);
}

TEST_F(WindowDrawState, AWindowThatCannotListItsValuesIsRecordedAsItDraws)
{
  CShadeWindow* window = Add(m_root, CRect(10, 10, 60, 40), false);
  m_root.Render();
  const std::vector<std::uint8_t> rest = Record();
  // One draw from Render and one from Record.
  EXPECT_EQ(window->draws, 2);
  EXPECT_EQ(Record(), rest);
  window->shade = 101;
  EXPECT_NE(Record(), rest);
}

TEST_F(WindowDrawState, AWindowNeverDrawnIsDrawnIntoTheRecording)
{
  CShadeWindow* window = Add(m_root, CRect(10, 10, 60, 40), true);
  m_root.Render();
  // Added after Render, so the first Record has to draw it; the second can describe it and the
  // count stays at 1.
  CShadeWindow* late = Add(m_root, CRect(70, 10, 90, 40), true);
  Record();
  EXPECT_EQ(late->draws, 1);
  EXPECT_EQ(window->draws, 1);
  Record();
  EXPECT_EQ(late->draws, 1);
}

TEST_F(WindowDrawState, TheChildrenOfADescribedWindowAreStillDrawnOrDescribed)
{
  CShadeWindow* parent = Add(m_root, CRect(10, 10, 110, 80), true);
  CShadeWindow* drawn = Add(*parent, CRect(5, 5, 25, 25), false);
  CShadeWindow* described = Add(*parent, CRect(30, 5, 50, 25), true);
  m_root.Render();
  const std::vector<std::uint8_t> rest = Record();
  EXPECT_EQ(parent->draws, 1);
  EXPECT_EQ(drawn->draws, 2);
  EXPECT_EQ(described->draws, 1);
  drawn->shade = 7;
  const std::vector<std::uint8_t> changed = Record();
  EXPECT_NE(changed, rest);
  // Compared with the recording made after the first change, so only this child can make the
  // difference.
  described->shade = 7;
  EXPECT_NE(Record(), changed);
}

} // namespace
