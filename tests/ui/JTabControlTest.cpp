/*
 * Checks a tab control from the outside: where its tabs and pages lie, which page shows after a
 * click, Ctrl+Tab or a direct select, and when a switch is heard. The fixture puts the control
 * into the root window and builds pages, either with a tab of an exact pixel width for tests that
 * compare coordinates, or with a plain caption. Adding a page also shows it, so a test starts on
 * the last page it added and moves on from there. The closing test compares a rendered picture
 * instead of numbers.
 */
#include "ui/JTabControl.h"

#include "kit/ui/UiGolden.h"
#include "kit/ui/UiSoundTest.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class JTabControls : public CUiSoundTest
{
protected:
  // A control of the width at (10, 10), in front and active.
  CJTabControl* AddControl(int width)
  {
    auto* control = new CJTabControl(m_root.get());
    control->SetRect(CRect(10, 10, 10 + width, 200));
    m_root->AddChildFront(control, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    return control;
  }
  // A page whose tab is the width wide: its text is the width less the margins.
  CJWindow* Page(const CJTabControl& control, int tabWidth, char tag)
  {
    const int textWidth = tabWidth - 2 * control.GetTextMargin() - 2;
    // The tags and 'a' are 5 pixels wide, 'c' 4: any width from 17 up is some mix.
    for (int fives = 1; fives * 5 <= textWidth; ++fives) {
      // The first hit uses the fewest 5-pixel letters. For 18 pixels, one leaves 13, which 4 does
      // not divide; two leave 8, so the text is the tag, one 'a' and two 'c'.
      if ((textWidth - fives * 5) % 4 == 0) {
        std::string text(1, tag);
        text += std::string(static_cast<std::size_t>(fives - 1), 'a');
        text += std::string(static_cast<std::size_t>((textWidth - fives * 5) / 4), 'c');
        auto* page = new CJWindow(nullptr, text.c_str());
        page->SetSize(50, 50);
        return page;
      }
    }
    // No mix fits, as for 16: one, two or three fives leave 11, 6 or 1.
    return nullptr;
  }
  CJWindow* NamedPage(const char* name)
  {
    auto* page = new CJWindow(nullptr, name);
    page->SetSize(120, 60);
    return page;
  }
};

TEST_F(JTabControls, TabsTooWideForTheControlOverlapEvenly)
{
  CJTabControl* control = AddControl(400);
  for (const char tag : {'a', 'd', 'g', 'j', 'm'}) {
    CJWindow* page = Page(*control, 100, tag);
    ASSERT_NE(page, nullptr);
    control->AddPage(page);
  }
  ASSERT_EQ(m_font.GetTextWidth(control->GetPage(0)->GetText(), -1) + 2 * control->GetTextMargin() + 2, 100);
  // Five tabs of 100 need 500 pixels in a control of 400. The 100 too many are shared by the four
  // overlaps, so each tab starts 75 after the one before.
  EXPECT_EQ(control->GetSqueeze(), 25);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(control->GetTabRect(i).left, 75 * i) << i;
    EXPECT_EQ(control->GetTabRect(i).right, 75 * i + 100) << i;
  }
  EXPECT_EQ(control->GetTabRect(4).right, 400);
}

TEST_F(JTabControls, PagesShowOneAtATimeAndClicksPickTheFrontTab)
{
  CJTabControl* control = AddControl(400);
  for (const char tag : {'a', 'd', 'g', 'j', 'm'}) {
    control->AddPage(Page(*control, 100, tag));
  }
  EXPECT_EQ(control->GetCurrentPage(), 4) << "the last page added shows";
  // Clicks are in root coordinates and tab rectangles in the control's, hence the 10 added to both
  // x and y.
  const int y = 10 + control->GetTabHeight() / 2;
  const struct {
    int x;
    int page;
    int switches;
  } clicks[] = {
      {10 + 80, 1, 1},  // 75..100 is both tab 0 and tab 1: the later one
      {10 + 10, 0, 1},  // only tab 0
      {10 + 20, 0, 0},  // the current tab: no sound
      {10 + 399, 4, 1}, // the last tab's last pixel
  };
  // Each click starts from the page the one before left, and the sounds expected are per click,
  // not a running total.
  for (const auto& click : clicks) {
    Click(click.x, y);
    EXPECT_EQ(control->GetCurrentPage(), click.page) << click.x;
    EXPECT_EQ(Heard().switches, click.switches) << click.x;
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(control->GetPage(i)->IsVisible(), i == click.page) << click.x << " page " << i;
    }
  }
}

TEST_F(JTabControls, CtrlTabTurnsThePagesBothWaysAndWraps)
{
  CJTabControl* control = AddControl(400);
  for (const char* name : {"One", "Two", "Three"}) {
    control->AddPage(NamedPage(name));
  }
  EXPECT_EQ(control->GetCurrentPage(), 2);
  EXPECT_TRUE(control->GetPage(2)->IsVisible());
  control->SelectPage(0, true);
  EXPECT_EQ(control->GetCurrentPage(), 0);
  EXPECT_TRUE(control->GetPage(0)->IsVisible());
  EXPECT_FALSE(control->GetPage(2)->IsVisible());
  EXPECT_EQ(Heard().switches, 0) << "a silent select";
  // The lower-case name finds the page "Two", so the search ignores case.
  EXPECT_EQ(control->FindPage("two"), control->GetPage(1));

  const struct {
    bool shift;
    int page;
  } steps[] = {{true, 2}, {false, 0}, {false, 1}, {true, 0}};
  for (const auto& step : steps) {
    // Ctrl and Shift go through the test bed before Tab goes straight to the control, which has to
    // find them held. Both are released after each step, or Shift would turn the next step
    // backwards.
    m_bed.KeyDown(KeyCode::LeftCtrl);
    if (step.shift) {
      m_bed.KeyDown(KeyCode::LeftShift);
    }
    EXPECT_TRUE(control->KeyDown(CJTabControl::kTabCode));
    m_bed.KeyUp(KeyCode::LeftCtrl);
    m_bed.KeyUp(KeyCode::LeftShift);
    EXPECT_EQ(control->GetCurrentPage(), step.page) << step.shift;
    EXPECT_EQ(Heard().switches, 1);
  }
}

TEST_F(JTabControls, ASinglePageStaysWithCtrlTab)
{
  CJTabControl* control = AddControl(300);
  control->AddPage(NamedPage("Only"));
  m_bed.KeyDown(KeyCode::LeftCtrl);
  // The key counts as handled although there is no other page to turn to.
  EXPECT_TRUE(control->KeyDown(CJTabControl::kTabCode));
  EXPECT_EQ(control->GetCurrentPage(), 0);
  EXPECT_EQ(Heard().switches, 0);
  for (const int index : {-1, 1, 7}) {
    control->SelectPage(index, false);
    EXPECT_EQ(control->GetCurrentPage(), 0) << index;
  }
}

TEST_F(JTabControls, PagesSitBelowTheTabsAsWideAsTheControl)
{
  CJTabControl* control = AddControl(300);
  control->AddPage(NamedPage("Sound"));
  control->AddPage(NamedPage("Keys"));
  // Resized after the pages were added, so the hidden page has to follow as well as the current
  // one. Both were made 120 x 60.
  control->SetRect(CRect(10, 10, 330, 250));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(control->GetPage(i)->GetY(), control->GetTabHeight());
    EXPECT_EQ(control->GetPage(i)->GetWidth(), 320);
    EXPECT_EQ(control->GetPage(i)->GetHeight(), 240 - control->GetTabHeight());
  }
}

// The page frame is open under the current (middle) tab; the others are faded and lower.
TEST_F(JTabControls, TheCurrentTabJoinsItsPageInTheGoldenPicture)
{
  UseGreyRampPalette();
  UseCheckerWindowTexture();
  CJTabControl* control = AddControl(260);
  for (const char* name : {"Sound", "Keys", "Video"}) {
    control->AddPage(NamedPage(name));
  }
  control->SetRect(CRect(10, 10, 270, 120));
  control->SelectPage(1, true);
  const CColor grey(128, 128, 128, 255);
  m_bed.Frame().Fill(&grey); // the bevels shade what lies below them
  m_root->Render();
  CompareWithUiGolden(m_bed.Frame(), "tab_control");
}

} // namespace
