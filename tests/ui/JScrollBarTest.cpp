/*
 * Checks the arithmetic and input handling of vertical and horizontal scroll bars, plain and
 * image-drawn, against exact expected numbers. The fixture hangs a note-taking dialog under a
 * screen window, and AddBar puts a small bar of known geometry into it. Tests either set range and
 * value directly or feed mouse input to the test bed and run Step, which passes it through the
 * root to the bar. Rectangles read from a bar are relative to the bar, while mouse positions are
 * on the screen.
 */
#include "ui/JScrollBar.h"

#include "graphics/Frame.h"
#include "ui/JImageScrollBar.h"

#include "graphics/Sequence.h"
#include "ui/CursorTable.h"
#include "ui/JSlider.h"

#include "kit/ui/PatternFont.h"
#include "kit/ui/UiTestBed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <tuple>
#include <vector>

namespace
{

class CValueNotes : public CJWindow
{
public:
  void OnNotify(CJWindow* /*sender*/, int code) override { codes.push_back(code); }
  std::vector<int> codes;
};

class JScrollBars : public testing::Test
{
protected:
  JScrollBars() : m_root(&m_bed.Frame(), &m_font)
  {
    m_dialog = new CValueNotes;
    m_dialog->SetRect(CRect(0, 0, 600, 460));
    m_root.AddChild(m_dialog, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  }

  // A vertical bar 15 x 115 at (100, 10): a track of 85 pixels from y 15.
  CJScrollBar* AddBar(int orientation = CJScrollBar::kVertical)
  {
    auto* bar = new CJScrollBar(m_dialog, orientation);
    // The horizontal bar is the same shape turned on its side, 115 x 15, so its track is also 115
    // - 2 x 15 = 85 long.
    bar->SetRect(orientation == CJScrollBar::kVertical ? CRect(100, 10, 115, 125) : CRect(100, 10, 215, 25));
    m_dialog->AddChild(bar, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    return bar;
  }

  void Step() { m_root.Update(0.0f); }

  // The order of these members matters: the root is built from the frame and the font, so both
  // must be constructed before it.
  CUiTestBed m_bed;
  CPatternFont m_font;
  CJScreenWindow m_root;
  CValueNotes* m_dialog = nullptr;
};

TEST_F(JScrollBars, ANewBarLaysOutArrowsTrackAndThumb)
{
  CJScrollBar bar(m_dialog, CJScrollBar::kVertical);
  EXPECT_EQ(bar.GetWidth(), 15);
  EXPECT_EQ(bar.GetHeight(), 415);
  EXPECT_EQ(bar.GetDecrementRect(), CRect(0, 0, 15, 15));
  EXPECT_EQ(bar.GetIncrementRect(), CRect(0, 400, 15, 415));
  EXPECT_EQ(bar.GetTrackRect(), CRect(0, 15, 15, 400));
  EXPECT_EQ(bar.GetMaximum(), 1000.0f);
  EXPECT_EQ(bar.GetPageStep(), 10.0f);
  CJScrollBar across(m_dialog, CJScrollBar::kHorizontal);
  EXPECT_EQ(across.GetTrackRect(), CRect(15, 0, 400, 15));
}

// Thumb length L x L / (R + L), at least 4; start + (L - length) / R x (value - minimum).
TEST_F(JScrollBars, TheThumbsLengthAndPlaceFollowTheRange)
{
  CJScrollBar* bar = AddBar();
  // With L = 85, a range of 170 gives 85 x 85 / 255 = 28.3, cut to 28, and the value 85 stands at
  // 15 + 57 / 170 x 85 = 43.5, cut to 43. At 100000 the length would come to 0, so the least
  // length of 4 applies. An empty range makes the thumb as long as the track.
  const struct {
    float minimum;
    float maximum;
    float value;
    int top;
    int length;
  } cases[] = {{0, 85, 0, 15, 42},      {0, 85, 85, 58, 42}, {0, 1000, 0, 15, 6}, {0, 100000, 0, 15, 4},
               {10, 95, 52.5f, 36, 42}, {0, 0, 0, 15, 85},   {5, 5, 5, 15, 85},   {0, 170, 85, 43, 28}};
  for (const auto& thumb : cases) {
    bar->SetRange(thumb.minimum, thumb.maximum);
    bar->SetValue(thumb.value, true);
    EXPECT_EQ(bar->GetThumbRect().top, thumb.top) << thumb.minimum << ".." << thumb.maximum << " @" << thumb.value;
    EXPECT_EQ(bar->GetThumbRect().bottom - bar->GetThumbRect().top, thumb.length) << thumb.maximum;
  }
}

// Above the maximum gives the maximum; then below the minimum, or no number, the minimum.
TEST_F(JScrollBars, ClampingTakesTheMaximumFirstSoTheMinimumWinsAnInvertedRange)
{
  CJScrollBar* bar = AddBar();
  // In the range 50 to 10, the value 70 is first cut to 10 and then raised to 50, and 30 goes the
  // same way. NaN compares false with both bounds, so simple comparisons would let it through; the
  // last row demands the minimum instead.
  const struct {
    float minimum;
    float maximum;
    float value;
    float expected;
  } cases[] = {{0, 100, 150, 100}, {0, 100, -5, 0},  {0, 100, 40, 40},
               {50, 10, 30, 50},   {50, 10, 70, 50}, {0, 100, std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& clamp : cases) {
    bar->SetRange(clamp.minimum, clamp.maximum);
    bar->SetValue(clamp.value, true);
    EXPECT_EQ(bar->GetValue(), clamp.expected) << clamp.minimum << ".." << clamp.maximum << " " << clamp.value;
  }
}

TEST_F(JScrollBars, ARangeOfNothingFillsTheTrackAndADragLeavesTheMinimum)
{
  CJScrollBar* bar = AddBar();
  bar->SetRange(7, 7);
  EXPECT_EQ(bar->GetThumbRect(), CRect(0, 15, 15, 100));
  m_bed.MoveMouse(105, 60);
  Step();
  m_bed.ButtonDown(0, 105, 60);
  Step();
  EXPECT_EQ(bar->GetPressedPart(), CJScrollBar::PartThumb);
  // The thumb fills all 85 pixels, so there is no travel to divide the 30 pixel drag by; the value
  // has to stay at 7.
  m_bed.MoveMouse(105, 90);
  Step();
  EXPECT_EQ(bar->GetValue(), 7.0f);
}

// A wheel step of +1 moves 12 lines toward the minimum.
TEST_F(JScrollBars, TheWheelMovesTwelveLinesPerStep)
{
  CJScrollBar* bar = AddBar();
  bar->SetValue(100, true);
  m_bed.MoveMouse(105, 60);
  Step();
  // 120 is one wheel step: 100 - 12 = 88. The -240 below is two steps at once, 88 + 24 = 112, yet
  // it sends a single notification, which is why two codes are expected in all.
  m_bed.Wheel(120);
  Step();
  EXPECT_EQ(bar->GetValue(), 88.0f);
  m_bed.Wheel(-240);
  Step();
  EXPECT_EQ(bar->GetValue(), 112.0f);
  EXPECT_EQ(m_dialog->codes, (std::vector<int>{1, 1}));
}

// Arrows and pages move by a line or a page and repeat through the root
// while held; the window to scroll follows.
TEST_F(JScrollBars, ArrowAndPagePressesRepeatWhileHeld)
{
  CJScrollBar* bar = AddBar();
  auto* content = new CJWindow;
  content->SetRect(CRect(300, 10, 400, 110));
  content->SetContentSize(100, 2000);
  m_dialog->AddChild(content, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  bar->SetScrolledWindow(content);
  bar->SetValue(500, true);
  // At 500 the thumb covers about 54 to 60 within the bar, or 64 to 70 on the screen, so 30 falls
  // on the track before it and 100 on the track after it, while 15 and 120 fall on the arrows.
  const struct {
    const char* name;
    int y;
    int part;
    float afterPress;
  } cases[] = {{"decrement arrow", 15, CJScrollBar::PartDecrement, 499},
               {"increment arrow", 120, CJScrollBar::PartIncrement, 501},
               {"page up", 30, CJScrollBar::PartPageDecrement, 490},
               {"page down", 100, CJScrollBar::PartPageIncrement, 510}};
  for (const auto& press : cases) {
    bar->SetValue(500, true);
    CUiTestBed::SetTicks(1000);
    m_bed.MoveMouse(105, press.y);
    Step();
    m_bed.ButtonDown(0, 105, press.y);
    Step();
    EXPECT_EQ(bar->GetPressedPart(), press.part) << press.name;
    EXPECT_EQ(bar->GetValue(), press.afterPress) << press.name;
    EXPECT_EQ(content->GetScrollY(), static_cast<int>(press.afterPress)) << press.name;
    // However long the gap, one update repeats the press once: page up goes from 490 to 480 and no
    // further.
    CUiTestBed::AdvanceTicks(5000);
    Step();
    EXPECT_EQ(bar->GetValue(), press.afterPress + (press.afterPress - 500)) << press.name << ": repeated";
    m_bed.ButtonUp(0, 105, press.y);
    Step();
    EXPECT_EQ(bar->GetPressedPart(), CJScrollBar::PartNone) << press.name;
  }
}

TEST_F(JScrollBars, SetValueIsQuietOnRequestAndSilentWithoutAChange)
{
  CJScrollBar* bar = AddBar();
  bar->SetValue(20, true);
  // Not quiet, but the value is already 20, so nothing may be sent; the later call with 30 shows
  // that the same flag does notify of a change.
  bar->SetValue(20, false);
  EXPECT_TRUE(m_dialog->codes.empty());
  bar->SetValue(30, false);
  EXPECT_EQ(m_dialog->codes, std::vector<int>{1});
}

TEST_F(JScrollBars, SyncToWindowTakesTheContentAndTheView)
{
  CJScrollBar* bar = AddBar();
  auto* content = new CJWindow;
  content->SetRect(CRect(300, 10, 400, 110));
  m_dialog->AddChild(content, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  content->SetContentSize(100, 400);
  content->SetScrollY(250);
  bar->SyncToWindow(content);
  EXPECT_EQ(bar->GetMaximum(), 400.0f - content->ClientHeight());
  EXPECT_EQ(bar->GetValue(), static_cast<float>(content->GetScrollY()));
  EXPECT_EQ(bar->GetPageStep(), static_cast<float>(content->ClientHeight()));
  EXPECT_EQ(bar->GetLineStep(), 1.0f);
  // Content shorter than the view would give a negative maximum, 50 less the client height. It is
  // held at 0, which pulls both the bar's value and the window's scroll position back to 0.
  content->SetContentSize(100, 50);
  bar->SyncToWindow(content);
  EXPECT_EQ(bar->GetMaximum(), 0.0f);
  EXPECT_EQ(bar->GetValue(), 0.0f);
  EXPECT_EQ(content->GetScrollY(), 0) << "a view taller than the content scrolls back";
}

// With both arrow images each arrow takes its image's size; the parts draw
// from their images, a pressed arrow from its pressed image.
TEST_F(JScrollBars, AnImageBarLaysOutAndDrawsFromItsImages)
{
  const auto solid = [](int width, int height, const CColor& color) {
    auto image = std::make_unique<CFrame>();
    image->Create(width, height, 16);
    image->FillRect(CRect(0, 0, width, height), &color);
    return image;
  };
  const auto up = solid(15, 10, CColor(255, 0, 0, 255));
  const auto upPressed = solid(15, 10, CColor(0, 255, 0, 255));
  const auto down = solid(15, 20, CColor(0, 0, 255, 255));
  const auto thumb = solid(4, 4, CColor(255, 255, 255, 255));
  auto* bar = new CJImageScrollBar(m_dialog, CJScrollBar::kVertical);
  bar->SetRect(CRect(100, 10, 115, 125));
  m_dialog->AddChild(bar, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  EXPECT_EQ(bar->GetTrackRect(), CRect(0, 15, 15, 100)) << "without images: a plain bar";
  // The arrows now differ in length, 10 at the top and 20 at the bottom, so the increment arrow
  // starts at 115 - 20 = 95 and the track runs from 10 to 95.
  bar->SetDecrementImages(up.get(), upPressed.get());
  bar->SetIncrementImages(down.get(), nullptr);
  bar->SetThumbImage(thumb.get());
  EXPECT_EQ(bar->GetDecrementRect(), CRect(0, 0, 15, 10));
  EXPECT_EQ(bar->GetIncrementRect(), CRect(0, 95, 15, 115));
  EXPECT_EQ(bar->GetTrackRect(), CRect(0, 10, 15, 95));
  const auto pixel = [&](int x, int y) {
    CColor color;
    m_bed.Frame().GetPixelColor(x, y, &color);
    return std::tuple(color.GetRed() > 128, color.GetGreen() > 128, color.GetBlue() > 128);
  };
  m_root.Render();
  EXPECT_EQ(pixel(105, 12), std::tuple(true, false, false));
  EXPECT_EQ(pixel(105, 120), std::tuple(false, false, true));
  EXPECT_EQ(pixel(105, 10 + bar->GetThumbRect().top + 1), std::tuple(true, true, true));
  bar->MouseDown(0, SUiPoint{105, 12});
  m_root.Render();
  EXPECT_EQ(pixel(105, 12), std::tuple(false, true, false));
}

// Each part shows its own interface cursor, vertical and horizontal.
TEST_F(JScrollBars, EachPartShowsItsCursor)
{
  // Each slot gets a sequence of its own, so comparing pointers tells which slot a part asked for.
  std::vector<std::unique_ptr<CSequence>> cursors;
  for (int i = 0; i < kToolkitCursorSlots; ++i) {
    cursors.push_back(std::make_unique<CSequence>());
    SetToolkitCursor(i, cursors.back().get());
  }
  CJScrollBar* vertical = AddBar(CJScrollBar::kVertical);
  CJScrollBar* horizontal = AddBar(CJScrollBar::kHorizontal);
  vertical->SetValue(500, true);
  horizontal->SetValue(500, true);
  // These points are relative to the bar, unlike the one given to MouseDown above: the bar starts
  // at (100, 10), yet (5, 5) means its decrement arrow.
  const struct {
    SUiPoint verticalPoint;
    SUiPoint horizontalPoint;
    int verticalCursor;
    int horizontalCursor;
  } cases[] = {{{5, 5}, {5, 5}, 15, 19},
               {{5, 110}, {110, 5}, 17, 21},
               {{5, 20}, {20, 5}, 16, 20},
               {{5, 90}, {90, 5}, 18, 22},
               {{5, vertical->GetThumbRect().top + 1}, {horizontal->GetThumbRect().left + 1, 5}, 9, 7}};
  for (const auto& part : cases) {
    EXPECT_EQ(vertical->GetCursor(part.verticalPoint), cursors[part.verticalCursor].get()) << part.verticalCursor;
    EXPECT_EQ(horizontal->GetCursor(part.horizontalPoint), cursors[part.horizontalCursor].get())
        << part.horizontalCursor;
  }
  CJSlider slider(m_dialog, 101, 0);
  slider.SetSize(111, 20);
  slider.SetValue(50, true);
  EXPECT_EQ(slider.GetCursor(SUiPoint{52, 5}), cursors[7].get()) << "over the thumb";
  EXPECT_EQ(slider.GetCursor(SUiPoint{10, 5}), cursors[2].get());
  // The table outlives this test and was given plain pointers, so it must be emptied before the
  // sequences are destroyed. The checks above use EXPECT, so a failed one does not skip this loop.
  for (int i = 0; i < kToolkitCursorSlots; ++i) {
    SetToolkitCursor(i, nullptr);
  }
}

} // namespace
