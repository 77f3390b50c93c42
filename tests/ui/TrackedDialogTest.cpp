// The tracked dialog of real controls gives, frame after frame, the pixels
// that drawing its controls plainly gives: while the controls stay unchanged
// (replayed, then from their learnt replays), when one of them changes state
// and after, in the game's view that repaints every frame and where the
// cursor was.

#include "core/MouseState.h"
#include "graphics/MouseCursor.h"
#include "graphics/Sequence.h"
#include "ui/DirtyRectTracker.h"
#include "ui/ToolkitState.h"

#include "kit/ui/KitDialogScene.h"
#include "kit/ui/KitScreenPatterns.h"
#include "kit/ui/UiTestBed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace
{

constexpr int kFrames = 100;
const CColor kCursorColor(255, 0, 255, 255);

// The whole screen's pixels.
std::vector<std::uint16_t> Pixels(const CFrame& screen)
{
  return KitScreenPatterns::PixelsIn(screen, CRect(0, 0, screen.GetWidth(), screen.GetHeight()));
}

// Where two pictures of the screen differ: the first pixel and how many.
std::string FirstDifference(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b)
{
  int count = 0;
  std::size_t first = a.size();
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) {
      first = std::min(first, i);
      ++count;
    }
  }
  return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first % CKitDialogScene::kWidth) +
         ", " + std::to_string(first / CKitDialogScene::kWidth) + ")";
}

class TrackedDialog : public testing::Test
{
protected:
  TrackedDialog() : m_dialog(true)
  {
    CWindowResources::SetLoadedByFirstWindow(false);
    auto* arrow = new CFrame;
    arrow->Create(8, 8, 16);
    arrow->Fill(&kCursorColor);
    m_cursor.AddFrame(arrow);
    SetMouseCursor(&m_cursor);
    GetMouseState().ShowCursor();
    GetToolkitState().gameViewRect = m_view;
  }
  ~TrackedDialog() override
  {
    SetMouseCursor(nullptr);
    GetMouseState().HideCursor();
    GetToolkitState().gameViewRect = CRect();
  }

  // A frame as the game makes it: the backdrop repainted where the cursor
  // was, the view repainted, the dialog drawn with its tracking, then the
  // cursor over all. The same frame drawn plainly over the whole backdrop
  // must give the same pixels under the cursor; the back buffer goes on as
  // the tracked pass left it.
  void ExpectFrameAsDrawnPlainly(int frame)
  {
    CFrame& screen = m_dialog.screen;
    KitScreenPatterns::PaintBackdrop(screen, m_lastCursor);
    KitScreenPatterns::PaintScrollingView(screen, m_view, frame);
    m_dialog.root.Render();
    const std::vector<std::uint16_t> tracked = Pixels(screen);

    GetToolkitState().trackingEnabled = false;
    KitScreenPatterns::PaintBackdrop(screen, CRect(0, 0, CKitDialogScene::kWidth, CKitDialogScene::kHeight));
    KitScreenPatterns::PaintScrollingView(screen, m_view, frame);
    m_dialog.root.Render();
    GetToolkitState().trackingEnabled = true;
    const std::vector<std::uint16_t> drawn = Pixels(screen);
    ASSERT_TRUE(tracked == drawn) << "frame " << frame << ": " << FirstDifference(tracked, drawn);

    for (int y = 0; y < CKitDialogScene::kHeight; ++y) {
      std::copy_n(tracked.begin() + static_cast<std::ptrdiff_t>(y) * CKitDialogScene::kWidth, CKitDialogScene::kWidth,
                  reinterpret_cast<std::uint16_t*>(screen.GetPixelAddress(0, y)));
    }
    DrawMouseCursor(&screen);
    ASSERT_TRUE(GetMouseCursorRect(m_lastCursor));
  }

  // The view's lower edge cuts the third row of controls (y 200 to 240).
  const CRect m_view = CRect(0, 0, CKitDialogScene::kWidth, 221);
  CUiTestBed m_bed;
  CKitDialogScene m_dialog;
  CSequence m_cursor;
  CRect m_lastCursor;
};

TEST_F(TrackedDialog, GivesThePlainDrawingsPixelsOverManyFramesWithControlsChangingState)
{
  auto& slider = dynamic_cast<CJSlider&>(*m_dialog.controls[1]);      // in the view
  auto& field = dynamic_cast<CJEditField&>(*m_dialog.controls[7]);    // in the view
  auto& button = dynamic_cast<CJPushButton&>(*m_dialog.controls[10]); // across the view's edge
  auto& bar = dynamic_cast<CJScrollBar&>(*m_dialog.controls[14]);     // outside the view
  auto& label = dynamic_cast<CJStaticText&>(*m_dialog.controls[18]);  // outside the view
  // Each change after the replays were learnt (kLearnAfterFrames), and one before.
  const struct {
    int frame;
    std::function<void()> change;
  } changes[] = {{12, [&] { slider.SetValue(6, true); }},
                 {45, [&] { slider.SetValue(9, true); }},
                 {50, [&] { field.SetText("Squad two"); }},
                 {55, [&] { button.Enable(false); }},
                 {60, [&] { bar.SetValue(75.0f, true); }},
                 {65, [&] { label.Enable(false); }},
                 {70, [&] { button.Enable(true); }},
                 // Longer than a run of glyphs, and cut by the field's edge.
                 {75, [&] { field.SetText("Squad three of the northern wing, far too long"); }}};
  KitScreenPatterns::PaintBackdrop(m_dialog.screen, CRect(0, 0, CKitDialogScene::kWidth, CKitDialogScene::kHeight));
  for (int frame = 0; frame < kFrames; ++frame) {
    for (const auto& change : changes) {
      if (change.frame == frame) {
        change.change();
      }
    }
    // The cursor wanders over the controls, in and out of the view.
    GetMouseState().x = 30 + (frame * 23) % 580;
    GetMouseState().y = 25 + (frame * 17) % 420;
    ExpectFrameAsDrawnPlainly(frame);
    if (HasFatalFailure()) {
      return;
    }
  }
}

} // namespace
