#include "ui/DirtyRectTracker.h"

#include "core/MouseState.h"
#include "graphics/MouseCursor.h"
#include "graphics/Sequence.h"
#include "ui/JWindow.h"
#include "ui/ToolkitState.h"

#include "kit/ui/PatternFont.h"
#include "kit/ui/UiTestBed.h"

#include <gtest/gtest.h>

namespace
{

// A window that fills its face with a colour the test can change.
class CPlainWindow : public CJWindow
{
public:
  explicit CPlainWindow(CJWindow* parent) : CJWindow(parent, nullptr) {}
  void Draw(CFrameInterface* target) override
  {
    target->FillRect(CRect(0, 0, GetWidth(), GetHeight()), &face);
    CJWindow::Draw(target);
  }
  CColor face = CColor(200, 0, 0, 255);
};

// A tracked window at (100, 100, 200, 160) under a game view that covers
// the screen's rows 0 to 129, so rows 100 to 129 of the window lie in it.
class DirtyRectTracking : public testing::Test
{
protected:
  DirtyRectTracking() : m_root(&m_bed.Frame(), &m_font)
  {
    m_window = new CPlainWindow(&m_root);
    m_window->SetRect(CRect(100, 100, 200, 160));
    m_root.AddChild(m_window, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    m_window->EnableDirtyRectTracking(true);
    GetToolkitState().gameViewRect = CRect(0, 0, 640, 130);
  }
  ~DirtyRectTracking() override { SetMouseCursor(nullptr); }

  // One drawing pass over a black frame; the countdown starts at 0.
  void Pass()
  {
    m_bed.Frame().Clear();
    GetToolkitState().interfaceRedrawCountdown = 0;
    m_root.Render();
  }
  bool Painted(int x, int y)
  {
    CColor pixel;
    m_bed.Frame().GetPixelColor(x, y, &pixel);
    return pixel.GetRed() > 100 || pixel.GetGreen() > 100;
  }
  int Countdown() const { return GetToolkitState().interfaceRedrawCountdown; }

  CUiTestBed m_bed;
  CPatternFont m_font;
  CJScreenWindow m_root;
  CPlainWindow* m_window = nullptr;
};

TEST_F(DirtyRectTracking, ANewDrawingIsDrawnWholeAndAsksForTheBackdrop)
{
  Pass();
  EXPECT_TRUE(Painted(150, 110));
  EXPECT_TRUE(Painted(150, 150));
  EXPECT_EQ(Countdown(), kInterfaceRedrawFrames);
  m_window->face = CColor(0, 200, 0, 255);
  Pass();
  EXPECT_TRUE(Painted(150, 150)) << "a changed drawing is drawn whole";
  EXPECT_EQ(Countdown(), kInterfaceRedrawFrames);
}

TEST_F(DirtyRectTracking, AnUnchangedDrawingIsReplayedOnlyInTheGameView)
{
  Pass();
  Pass();
  EXPECT_TRUE(Painted(150, 110)) << "inside the game view";
  EXPECT_FALSE(Painted(150, 150)) << "outside it the back buffer still holds it";
  EXPECT_EQ(Countdown(), 0);
}

TEST_F(DirtyRectTracking, LastFramesCursorRectangleIsReplayedAndTheCursorAsksForTheBackdrop)
{
  CSequence cursor;
  auto* frame = new CFrame;
  frame->Create(8, 8, 16);
  cursor.AddFrame(frame);
  SetMouseCursor(&cursor);
  GetMouseState().ShowCursor();
  GetMouseState().x = 150;
  GetMouseState().y = 150;
  Pass();
  Pass();
  EXPECT_EQ(Countdown(), kInterfaceRedrawFrames) << "the cursor lies over the window";
  EXPECT_TRUE(Painted(150, 150)) << "where the cursor was";
  EXPECT_TRUE(Painted(157, 157));
  EXPECT_FALSE(Painted(170, 150)) << "beside it";

  GetMouseState().x = 400;
  Pass();
  Pass();
  EXPECT_FALSE(Painted(150, 150)) << "the cursor left the window";
  EXPECT_EQ(Countdown(), 0);
}

TEST_F(DirtyRectTracking, DestroyingAnyWindowRedrawsEveryTrackedWindowWhole)
{
  auto* other = new CPlainWindow(&m_root);
  other->SetRect(CRect(300, 300, 310, 310));
  m_root.AddChild(other, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  Pass();
  Pass();
  ASSERT_FALSE(Painted(150, 150));
  other->Destroy();
  Pass();
  EXPECT_TRUE(Painted(150, 150));
  EXPECT_EQ(Countdown(), kInterfaceRedrawFrames);
  Pass();
  EXPECT_FALSE(Painted(150, 150)) << "the pass cleared the request";
}

TEST_F(DirtyRectTracking, WithoutATrackerTheWindowIsDrawnWholeEveryPass)
{
  m_window->EnableDirtyRectTracking(false);
  EXPECT_FALSE(m_window->IsTrackingDirtyRects());
  Pass();
  Pass();
  EXPECT_TRUE(Painted(150, 150));
  EXPECT_EQ(Countdown(), 0);
}

} // namespace
