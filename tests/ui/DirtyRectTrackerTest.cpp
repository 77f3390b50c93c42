/*
 * Checks which pixels a tracked window paints again and when it asks for the backdrop by raising
 * the redraw countdown. The first tests draw a flat window over a black frame and sample single
 * pixels, so whatever a pass left out shows as black. The sprite tests compare a replay with a
 * whole drawing over the same background, pixel by pixel, because translucent runs blend with what
 * lies below. View rectangle, tracking switch and cursor are global, so each test that changes
 * them has to put them back.
 */
#include "ui/DirtyRectTracker.h"

#include "core/MouseState.h"
#include "graphics/MouseCursor.h"
#include "graphics/Sequence.h"
#include "ui/JWindow.h"
#include "ui/ToolkitState.h"
#include "ui/WindowResources.h"

#include "kit/graphics/GraphicsTestHelpers.h"
#include "kit/ui/KitScreenPatterns.h"
#include "kit/ui/PatternFont.h"
#include "kit/ui/UiTestBed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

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
  // Changing the face alters the drawing while the window's place and size stay the same.
  CColor face = CColor(200, 0, 0, 255);
};

// A window that draws a packed-run sprite with translucent runs through the
// interface blitter, as the interface's pictures are drawn.
class CSpriteWindow : public CJWindow
{
public:
  CSpriteWindow(CJWindow* parent, CFrame* sprite) : CJWindow(parent, nullptr), m_sprite(sprite) {}
  void Draw(CFrameInterface* target) override
  {
    target->Blit(m_sprite, CRect(0, 0, m_sprite->GetWidth(), m_sprite->GetHeight()),
                 CRect(0, 0, m_sprite->GetWidth(), m_sprite->GetHeight()), &GetWindowResources().GetInterfaceBlitter());
    CJWindow::Draw(target);
  }

private:
  // Not owned; the sprite must outlive the window.
  CFrame* m_sprite;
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
    // The view ends at row 130, so samples at y 110 lie inside it and those at y 150 outside.
    GetToolkitState().gameViewRect = CRect(0, 0, 640, 130);
  }
  ~DirtyRectTracking() override { SetMouseCursor(nullptr); }

  // One drawing pass over a black frame; the countdown starts at 0.
  void Pass()
  {
    // In the game the back buffer would keep the old pixels. Here it is wiped, so Painted tells
    // what this pass alone has drawn.
    m_bed.Frame().Clear();
    // Any value above 0 after the pass was therefore set by this pass.
    GetToolkitState().interfaceRedrawCountdown = 0;
    m_root.Render();
  }
  bool Painted(int x, int y)
  {
    CColor pixel;
    m_bed.Frame().GetPixelColor(x, y, &pixel);
    // The faces have red or green at 200 and the cleared frame is black, so a limit of 100 leaves
    // room for colour rounding.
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
  // The same rectangle with another colour must be noticed as a new drawing.
  m_window->face = CColor(0, 200, 0, 255);
  Pass();
  EXPECT_TRUE(Painted(150, 150)) << "a changed drawing is drawn whole";
  EXPECT_EQ(Countdown(), kInterfaceRedrawFrames);
}

TEST_F(DirtyRectTracking, AnUnchangedDrawingIsReplayedOnlyInTheGameView)
{
  // The first pass draws the window whole; only the second can be a replay.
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
  // The first pass draws everything and leaves the cursor's rectangle behind for the second to
  // replay. The cursor is 8 by 8 at (150, 150), so (157, 157) is its last pixel.
  Pass();
  Pass();
  EXPECT_EQ(Countdown(), kInterfaceRedrawFrames) << "the cursor lies over the window";
  EXPECT_TRUE(Painted(150, 150)) << "where the cursor was";
  EXPECT_TRUE(Painted(157, 157));
  EXPECT_FALSE(Painted(170, 150)) << "beside it";

  GetMouseState().x = 400;
  // The first pass after the move still has the old rectangle to replay, so only the second is
  // checked.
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
  // Makes sure the window has settled into replaying; otherwise the whole drawing below would
  // prove nothing.
  ASSERT_FALSE(Painted(150, 150));
  // This window does not touch the tracked one, so the redraw cannot come from an overlap.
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
  // An untracked window is drawn whole but never asks for the backdrop.
  EXPECT_EQ(Countdown(), 0);
}

// An unchanged window replayed inside the map's view gives the pixels it
// gave when drawn whole, wherever the view's edge cuts its runs.
TEST(DirtyRectTrackingSprites, AReplayCutByTheViewsEdgeMatchesTheWholeDrawing)
{
  CUiTestBed bed;
  CPatternFont font;
  CFrame sprite;
  GraphicsTest::MakePackedSprite16(sprite, 72, 48, 52);
  const CRect spriteRect(250, 200, 322, 248);
  // The sprite covers columns 250 to 321 and rows 200 to 247. A view ending at 301 keeps its first
  // 51 columns, one starting at 319 only its last 3.
  const struct {
    const char* edge;
    CRect view;
  } cases[] = {{"right", CRect(0, 0, 301, 480)},
               {"right, one pixel in", CRect(0, 0, 253, 480)},
               {"left", CRect(270, 0, 640, 480)},
               {"left, three pixels out", CRect(319, 0, 640, 480)},
               {"bottom", CRect(0, 0, 640, 221)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edge);
    CJScreenWindow root(&bed.Frame(), &font);
    auto* window = new CSpriteWindow(&root, &sprite);
    window->SetRect(spriteRect);
    root.AddChild(window, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    window->EnableDirtyRectTracking(true);
    GetToolkitState().gameViewRect = c.view;
    // Only this overlap is compared, as an unchanged window is not painted again outside the view.
    CRect inView(std::max(spriteRect.left, c.view.left), std::max(spriteRect.top, c.view.top),
                 std::min(spriteRect.right, c.view.right), std::min(spriteRect.bottom, c.view.bottom));
    for (int frame = 0; frame < 3; ++frame) {
      KitScreenPatterns::PaintScrollingView(bed.Frame(), CRect(0, 0, 640, 480), 0);
      // Drawn whole, as the window is new or a redraw was forced at the end of the round before.
      // Its pixels are the reference.
      root.Render();
      const std::vector<std::uint16_t> whole = KitScreenPatterns::PixelsIn(bed.Frame(), inView);
      // The same pattern, also with 0 as its last argument, so translucent runs blend over the
      // same pixels in the replay as in the whole drawing.
      KitScreenPatterns::PaintScrollingView(bed.Frame(), c.view, 0);
      root.Render();
      EXPECT_EQ(KitScreenPatterns::PixelsIn(bed.Frame(), inView), whole) << "frame " << frame;
      // Makes the next round start with a whole drawing again.
      GetToolkitState().forceRedraw = true;
    }
  }
  GetToolkitState().gameViewRect = CRect();
}

// A window unchanged long enough to have its replay learnt keeps giving what
// drawing it whole gives, in the map's view (new pixels every frame) and
// where the cursor was, that rectangle crossing the view's edge.
TEST(DirtyRectTrackingSprites, ALearntReplayMatchesTheWholeDrawingInTheViewAndWhereTheCursorWas)
{
  CUiTestBed bed;
  CPatternFont font;
  CFrame sprite;
  GraphicsTest::MakePackedSprite16(sprite, 72, 48, 53);
  CJScreenWindow root(&bed.Frame(), &font);
  auto* window = new CSpriteWindow(&root, &sprite);
  window->SetRect(CRect(250, 200, 322, 248));
  root.AddChild(window, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  window->EnableDirtyRectTracking(true);
  const CRect view(0, 0, 640, 221);
  GetToolkitState().gameViewRect = view;
  CSequence cursor;
  auto* arrow = new CFrame;
  arrow->Create(8, 8, 16);
  cursor.AddFrame(arrow);
  SetMouseCursor(&cursor);
  GetMouseState().ShowCursor();
  // Eight rows from 216 reach past the view's end at 221. The asserts below stop the test if the
  // cursor's rectangle no longer crosses that edge.
  GetMouseState().x = 270;
  GetMouseState().y = 216;
  CRect cursorRect;
  ASSERT_TRUE(GetMouseCursorRect(cursorRect));
  ASSERT_LT(cursorRect.top, view.bottom);
  ASSERT_GT(cursorRect.bottom, view.bottom);

  const CRect whole(0, 0, 640, 480);
  // Painted over the full frame only once for the tracked passes. Later rounds renew just the
  // cursor's rectangle and the view, so the rest must survive in the back buffer.
  KitScreenPatterns::PaintBackdrop(bed.Frame(), whole);
  // Runs past the learning limit, so replays from before and after it are both compared.
  for (int frame = 0; frame < CDirtyRectTracker::kLearnAfterFrames + 5; ++frame) {
    // The backdrop goes first and the view over it: the cursor's rectangle crosses the view's
    // edge, and its part inside must end up with the view's pixels.
    KitScreenPatterns::PaintBackdrop(bed.Frame(), cursorRect);
    KitScreenPatterns::PaintScrollingView(bed.Frame(), view, frame);
    root.Render();
    const std::vector<std::uint16_t> tracked = KitScreenPatterns::PixelsIn(bed.Frame(), whole);

    // With tracking off the window is drawn whole over a fresh background of the same frame
    // number, which gives the picture the tracked pass must match.
    GetToolkitState().trackingEnabled = false;
    KitScreenPatterns::PaintBackdrop(bed.Frame(), whole);
    KitScreenPatterns::PaintScrollingView(bed.Frame(), view, frame);
    root.Render();
    GetToolkitState().trackingEnabled = true;
    const std::vector<std::uint16_t> drawn = KitScreenPatterns::PixelsIn(bed.Frame(), whole);
    ASSERT_EQ(tracked, drawn) << "frame " << frame;
    // The back buffer goes on as the tracked pass left it.
    for (int y = 0; y < 480; ++y) {
      // Copied row by row through each row's own address, since the pixels in the vector are
      // packed at 640 to a row and the frame's rows need not be.
      std::copy_n(tracked.begin() + y * 640, 640, reinterpret_cast<std::uint16_t*>(bed.Frame().GetPixelAddress(0, y)));
    }
  }
  // The cursor is a local object, so it is taken out of use before it goes out of scope.
  SetMouseCursor(nullptr);
  GetMouseState().HideCursor();
  GetToolkitState().gameViewRect = CRect();
}
} // namespace
