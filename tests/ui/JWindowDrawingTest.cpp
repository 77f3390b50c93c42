#include "ui/JWindow.h"

#include "core/MouseState.h"
#include "graphics/ColorTables.h"
#include "graphics/OffsetClippedProxyFrame.h"
#include "graphics/PaletteValue.h"
#include "graphics/ProxyFrame.h"
#include "ui/ToolkitState.h"
#include "ui/WindowResources.h"

#include "kit/ui/PatternFont.h"
#include "kit/ui/SpyWindow.h"
#include "kit/ui/UiGolden.h"
#include "kit/ui/UiTestBed.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{

// A window that fills its face with one colour and draws its text inside the margin.
class CFaceWindow : public CJWindow
{
public:
  CFaceWindow(CJWindow* parent, const char* text, const CColor& face, int justification = 0)
      : CJWindow(parent, text), m_face(face), m_justification(justification)
  {
  }
  void Draw(CFrameInterface* target) override
  {
    const int x = GetScrollX();
    const int y = GetScrollY();
    target->FillRect(CRect(x, y, x + GetWidth(), y + GetHeight()), &m_face);
    const int textX = m_justification == 0 ? GetTextMargin() : GetWidth() / 2;
    DrawText(target, x + textX, y + GetTextMargin(), m_justification);
    CJWindow::Draw(target);
  }

private:
  CColor m_face;
  int m_justification;
};

class JWindowDrawing : public testing::Test
{
protected:
  JWindowDrawing() : m_root(&m_bed.Frame(), &m_font) {}

  template <typename TWindow, typename... TArguments>
  TWindow* Add(CJWindow& parent, const CRect& rect, TArguments&&... arguments)
  {
    auto* window = new TWindow(&parent, std::forward<TArguments>(arguments)...);
    window->SetRect(rect);
    parent.AddChild(window, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    return window;
  }

  CColor PixelAt(int x, int y)
  {
    CColor pixel;
    m_bed.Frame().GetPixelColor(x, y, &pixel);
    return pixel;
  }

  CUiTestBed m_bed;
  CPatternFont m_font;
  // The spies write to it until the root deletes them.
  SpyLog m_log;
  CJScreenWindow m_root;
};

// Faces in their parents' coordinates, a child cut by its parent's edge, a
// scrolled child, the focus frame around the focused tab stop and the frame
// colour around a framed child (both in the parent's colours), the corner of
// two scroll bars tiled with the window texture, the underline, a disabled
// caption, and the arrow and cross glyphs.
TEST_F(JWindowDrawing, ASampleTreeDrawsAsItsGoldenPicture)
{
  UseCheckerWindowTexture();
  auto* panel = Add<CFaceWindow>(m_root, CRect(20, 20, 300, 200), nullptr, CColor(20, 40, 90, 255));
  panel->SetFocusColor(255, 200, 0);
  panel->SetFrameColor(0, 255, 0);
  auto* open = Add<CFaceWindow>(*panel, CRect(10, 10, 110, 40), "&Open", CColor(90, 90, 90, 255));
  open->SetTabStop(true);
  auto* close = Add<CFaceWindow>(*panel, CRect(10, 60, 110, 90), "Cl&ose", CColor(90, 90, 90, 255));
  close->SetFramed(true);
  close->Enable(false);
  Add<CFaceWindow>(*panel, CRect(250, 150, 350, 250), "cut", CColor(150, 40, 40, 255));
  Add<CFaceWindow>(*panel, CRect(130, 10, 160, 30), "/\\", CColor(0, 0, 0, 255), 1);
  Add<CFaceWindow>(*panel, CRect(130, 40, 160, 60), "\\/", CColor(0, 0, 0, 255), 1);
  Add<CFaceWindow>(*panel, CRect(130, 70, 160, 90), "><", CColor(0, 0, 0, 255), 2);

  auto* scrolled = Add<CFaceWindow>(m_root, CRect(320, 20, 520, 220), nullptr, CColor(40, 60, 40, 255));
  scrolled->SetContentSize(400, 400);
  scrolled->SetAutomaticScrollBars(true);
  Add<CFaceWindow>(*scrolled, CRect(40, 40, 140, 80), "inner", CColor(120, 120, 40, 255));
  scrolled->SetScrollOffset(30, 30);

  GetToolkitState().keyboardFocusMode = true;
  ASSERT_TRUE(open->HasActiveFlag());
  m_root.Render();
  CompareWithUiGolden(m_bed.Frame(), "drawing_sample_tree");
}

TEST_F(JWindowDrawing, TheFocusFrameShowsOnlyAfterAKeyboardFocusMove)
{
  auto* tabStop = Add<CFaceWindow>(m_root, CRect(100, 100, 150, 120), nullptr, CColor(90, 90, 90, 255));
  tabStop->SetTabStop(true);
  m_root.SetFocusColor(255, 0, 0);
  const auto outlineIsRed = [&] {
    m_bed.Frame().Clear();
    m_root.Render();
    return PixelAt(99, 99).GetRed() > 200;
  };
  EXPECT_FALSE(outlineIsRed());
  GetToolkitState().keyboardFocusMode = true;
  EXPECT_TRUE(outlineIsRed());
}

TEST_F(JWindowDrawing, AWindowOutsideItsParentIsNotDrawnNorAreItsChildren)
{
  SpyLog& log = m_log;
  auto* parent = Add<CFaceWindow>(m_root, CRect(10, 10, 60, 60), nullptr, CColor(90, 90, 90, 255));
  auto* outside = new CSpyWindow("outside", log);
  outside->SetRect(CRect(80, 80, 100, 100));
  parent->AddChild(outside, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  auto* child = new CSpyWindow("child", log);
  outside->AddChild(child, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  auto* inside = new CSpyWindow("inside", log);
  inside->SetRect(CRect(5, 5, 20, 20));
  parent->AddChild(inside, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  log.clear();
  m_root.Render();
  EXPECT_EQ(log, (SpyLog{"inside draw", "inside notify ? 2"})) << "the first draw notifies the window itself";
  log.clear();
  m_root.Render();
  EXPECT_EQ(log, SpyLog{"inside draw"});
}

// A frame that notes the alphas of the font blitter and of the interface
// blitter at every glyph it is asked to draw.
class CAlphaSpyFrame : public CProxyFrame
{
public:
  explicit CAlphaSpyFrame(CFrameInterface* frame) : CProxyFrame(frame) {}
  bool Blit(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, CBlitter* blitter) override
  {
    alphas.emplace_back(blitter->GetAlpha(), GetWindowResources().GetInterfaceBlitter().GetAlpha());
    return CProxyFrame::Blit(source, sourceRect, destRect, blitter);
  }
  std::vector<std::tuple<float, float>> alphas;
};

TEST_F(JWindowDrawing, ADisabledWindowDrawsItsTextDimmedAndRestoresTheAlphas)
{
  auto* parent = Add<CFaceWindow>(m_root, CRect(0, 0, 200, 100), nullptr, CColor(0, 0, 0, 255));
  auto* label = Add<CFaceWindow>(*parent, CRect(0, 0, 100, 30), "ab", CColor(0, 0, 0, 255));
  CAlphaSpyFrame spy(&m_bed.Frame());
  const std::tuple<float, float> full(1.0f, 1.0f);
  const std::tuple<float, float> dimmed(0.6f, 0.4f);
  const struct {
    bool parentEnabled;
    bool labelEnabled;
    std::tuple<float, float> expected;
  } cases[] = {{true, true, full}, {true, false, dimmed}, {false, true, dimmed}};
  for (const auto& disabledCase : cases) {
    parent->Enable(disabledCase.parentEnabled);
    label->Enable(disabledCase.labelEnabled);
    spy.alphas.clear();
    label->DrawText(&spy, 0, 0, 0);
    ASSERT_EQ(spy.alphas.size(), 2u);
    EXPECT_EQ(spy.alphas[0], disabledCase.expected) << disabledCase.parentEnabled << disabledCase.labelEnabled;
    EXPECT_EQ(m_font.GetFontBlitter()->GetAlpha(), 1.0f);
    EXPECT_EQ(GetWindowResources().GetInterfaceBlitter().GetAlpha(), 1.0f);
  }
}

// The underline runs under the accelerator's character, one pixel in from
// each side, margin / 2 below the text; disabled windows draw none.
TEST_F(JWindowDrawing, TheUnderlineLiesUnderTheAcceleratorAndOnlyWhenEnabled)
{
  auto* button = Add<CFaceWindow>(m_root, CRect(0, 0, 100, 40), "a&bc", CColor(0, 0, 0, 255));
  const int before = m_font.GetTextWidth("a", 1);
  const int underlined = m_font.GetTextWidth("b", 1);
  const int margin = button->GetTextMargin();
  const int u = margin + m_font.GetHeight() + margin / 2;
  m_root.Render();
  const int left = margin + before + 1;
  const int right = margin + before + underlined - 1;
  EXPECT_GT(PixelAt(left, u).GetBlue(), 200);
  EXPECT_GT(PixelAt(right - 1, u).GetBlue(), 200);
  EXPECT_EQ(PixelAt(left - 1, u).GetBlue(), 0);
  EXPECT_EQ(PixelAt(right, u).GetBlue(), 0);
  button->Enable(false);
  m_bed.Frame().Clear();
  m_root.Render();
  EXPECT_EQ(PixelAt(left, u).GetBlue(), 0);
}

// Raised and sunken, strong and soft, every edge, on a mid grey: each edge
// is shaded by the fill that RemapRect gives a 16-bit frame.
TEST_F(JWindowDrawing, BevelsShadeTheirEdgesAsTheGoldenPictureShows)
{
  UseGreyRampPalette();
  const CColor grey(128, 128, 128, 255);
  m_bed.Frame().FillRect(CRect(0, 0, 640, 480), &grey);
  CPatternFont font(15); // a unit of 3: three rings
  const struct {
    bool raised;
    bool strong;
    int edges;
  } bevels[] = {{true, true, 15},    {true, false, 15},   {false, true, 15}, {false, false, 15},
                {true, true, 2 | 8}, {true, true, 1 | 4}, {false, false, 1}, {false, false, 8}};
  int x = 10;
  for (const auto& bevel : bevels) {
    DrawUiBevel(&font, &m_bed.Frame(), CRect(x, 10, x + 60, 50), bevel.raised, bevel.edges, bevel.strong);
    x += 70;
  }
  CompareWithUiGolden(m_bed.Frame(), "drawing_bevels");
}

// The shade of each table reaches a 16-bit frame as a fill: white at
// min((a - 1) x 0.2, 1) when it lightens the grey by a, black at 1 - a when
// it darkens.
TEST_F(JWindowDrawing, EachShadeFillsAsRemapRectsRuleSays)
{
  UseGreyRampPalette();
  CPatternFont font(5);
  const CColor grey(128, 128, 128, 255);
  const struct {
    bool raised;
    bool strong;
    int shade;
  } cases[] = {{true, true, 245}, {true, false, 200}, {false, false, 80}, {false, true, 40}};
  for (const auto& shadeCase : cases) {
    CFrame bevelled;
    bevelled.Create(20, 20, 16);
    bevelled.FillRect(CRect(0, 0, 20, 20), &grey);
    DrawUiBevel(&font, &bevelled, CRect(0, 0, 20, 20), shadeCase.raised, 2, shadeCase.strong);

    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    CPaletteValue table;
    table.BuildRemap(GetGamePalette(), shadeCase.shade, 0, 256, 0, 256, nullptr);
    const int g = GetGamePalette().FindNearest(128, 128, 128, 0, 256);
    GetGamePalette().GetEntry(table.GetData()[g], red, green, blue);
    const float a = static_cast<float>(blue) / static_cast<float>(g);
    CFrame expected;
    expected.Create(1, 1, 16);
    expected.FillRect(CRect(0, 0, 1, 1), &grey);
    const CColor fill = a > 1.0f ? CColor(255, 255, 255, static_cast<int>(std::min((a - 1.0f) * 0.2f, 1.0f) * 255.0f))
                                 : CColor(0, 0, 0, static_cast<int>((1.0f - a) * 255.0f));
    expected.FillRect(CRect(0, 0, 1, 1), &fill);
    CColor want;
    CColor got;
    expected.GetPixelColor(0, 0, &want);
    bevelled.GetPixelColor(5, 0, &got);
    EXPECT_EQ(std::tuple(got.GetRed(), got.GetGreen(), got.GetBlue()),
              std::tuple(want.GetRed(), want.GetGreen(), want.GetBlue()))
        << "shade " << shadeCase.shade;
    bevelled.GetPixelColor(5, 5, &got);
    EXPECT_EQ(got.GetRed(), grey.GetRed() & 0xF8) << "inside the edge nothing changes";
  }
}

// The cross is centred on x whatever the justification; the arrows are
// single pixels in the text colour.
TEST_F(JWindowDrawing, GlyphTextsIgnoreTheJustification)
{
  auto* window = Add<CFaceWindow>(m_root, CRect(0, 0, 100, 100), "><", CColor(0, 0, 0, 255));
  window->SetTextColor(CColor(255, 255, 255, 255));
  COffsetClippedProxyFrame proxy(&m_bed.Frame());
  for (int justification : {0, 1, 2}) {
    m_bed.Frame().Clear();
    window->DrawText(&proxy, 50, 50, justification);
    EXPECT_GT(PixelAt(47, 48).GetRed(), 200) << justification;
    EXPECT_GT(PixelAt(51, 48).GetRed(), 200) << justification;
    EXPECT_GT(PixelAt(49, 50).GetRed(), 200) << justification;
    EXPECT_EQ(PixelAt(46, 48).GetRed(), 0) << justification;
  }
  window->SetText("/\\");
  m_bed.Frame().Clear();
  window->DrawText(&proxy, 50, 50, 0);
  const std::vector<std::tuple<int, int>> up = {{50, 48}, {50, 49}, {50, 50}, {50, 51}, {49, 49}, {51, 49}};
  int lit = 0;
  for (int y = 40; y < 60; ++y) {
    for (int x = 40; x < 60; ++x) {
      lit += PixelAt(x, y).GetRed() > 200;
    }
  }
  EXPECT_EQ(lit, static_cast<int>(up.size()));
  for (const auto& [x, y] : up) {
    EXPECT_GT(PixelAt(x, y).GetRed(), 200) << x << "," << y;
  }
}

} // namespace
