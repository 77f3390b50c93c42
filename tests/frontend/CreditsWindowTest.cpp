// The credits: "Credits.txt" read as saved on any system (CR LF ends, a line
// longer than a slot, comments), the lines moving up two a second with a
// name column and a role column meeting at the centre, underlined headings,
// a pass that starts again once the last line has gone, the control's
// minimum size, and the window around it.

#include "kit/TestPaths.h"
#include "kit/frontend/KitFrontEndFonts.h"
#include "kit/frontend/KitMenuGame.h"
#include "kit/frontend/KitMenuPictures.h"
#include "kit/ui/PatternFont.h"
#include "kit/ui/UiGolden.h"
#include "kit/ui/UiTestBed.h"

#include "frontend/hooks/ControlLock.h"
#include "frontend/orvane/OrvaneCreditsMenu.h"
#include "frontend/panels/CreditsControl.h"
#include "frontend/panels/CreditsScroller.h"
#include "frontend/screens/CreditsWindow.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "rules/orvane/AnimatedMenuInfo.h"
#include "ui/JImageTextButton.h"
#include "ui/JWindow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// Line height 20: 40 pixels a second.
constexpr int kCreditsFontHeight = 18;
constexpr int kCreditsArea = 200;

class CCreditsLock : public CControlLock
{
public:
  CCreditsLock() { SetControlLock(this); }
  ~CCreditsLock() override { SetControlLock(nullptr); }
  CCreditsLock(const CCreditsLock&) = delete;
  CCreditsLock& operator=(const CCreditsLock&) = delete;
  void LockControls() override { ++locks; }
  void UnlockControls() override { --locks; }
  int locks = 0;
};

class CreditsWindowTest : public CKitMenuPicturesTest
{
protected:
  void SetUp() override
  {
    CKitMenuPicturesTest::SetUp();
    InstallFrontEndFonts(kCreditsFontHeight);
    m_font = GetFontTable().FindFont("Davudu Vuda");
    ASSERT_NE(m_font, nullptr);
  }

  // The text with LF ends, then turned into CR LF by unix2dos.
  static void WriteDosCredits(const std::string& text)
  {
    WriteFile("Credits.txt", text);
    ASSERT_TRUE(Run("unix2dos Credits.txt")) << "unix2dos (dos2unix package) is needed";
    ASSERT_NE(ReadFile("Credits.txt").find("\r\n"), std::string::npos);
  }

  // The scroller's picture at the tick, on black.
  static void DrawAt(CCreditsScroller& scroller, std::uint32_t ticks, CFrame& frame)
  {
    CUiTestBed::SetTicks(ticks);
    frame.Create(kCreditsArea, kCreditsArea, 16);
    frame.Clear();
    scroller.Draw(&frame, CRect(0, 0, kCreditsArea, kCreditsArea));
  }

  // Whether any pixel of the column range in the rows is lit.
  static bool AnyLit(CFrame& frame, int left, int right, int top, int bottom)
  {
    for (int y = std::max(top, 0); y < std::min(bottom, frame.GetHeight()); ++y) {
      for (int x = left; x < right; ++x) {
        if (frame.GetPixelIndex(x, y) != 0) {
          return true;
        }
      }
    }
    return false;
  }

  CUiTestBed m_bed;
  CKitMenuGame m_menus;
  CFont* m_font = nullptr;
};

TEST_F(CreditsWindowTest, ReadsDosLinesSkipsCommentsAndCarriesALongLineOn)
{
  const std::string longLine(300, 'x');
  WriteDosCredits("/ a comment\n_THE TEAM\nLead:Anna\n/ another\n\n" + longLine + "\n+Thanks\nlast without end");
  // unix2dos keeps a missing last end missing.
  CCreditsScroller scroller("Credits.txt", m_font);
  const std::vector<std::string> expected = {
      "_THE TEAM", "Lead:Anna", "", std::string(255, 'x'), std::string(45, 'x'), "+Thanks", "last without end"};
  ASSERT_EQ(scroller.GetLineCount(), static_cast<int>(expected.size()));
  for (int i = 0; i < scroller.GetLineCount(); ++i) {
    EXPECT_EQ(scroller.GetLine(i), expected[i]) << "line " << i;
  }
}

TEST_F(CreditsWindowTest, KeepsAtMost999Lines)
{
  std::string text;
  for (int i = 0; i < 1200; ++i) {
    text += "line " + std::to_string(i) + "\n";
  }
  WriteFile("Credits.txt", text);
  CCreditsScroller scroller("Credits.txt", m_font);
  ASSERT_EQ(scroller.GetLineCount(), CCreditsScroller::kMaxLines);
  EXPECT_EQ(scroller.GetLine(998), "line 998");
}

TEST_F(CreditsWindowTest, ALineHeightOf20MovesFortyPixelsASecond)
{
  CCreditsScroller scroller("Credits.txt", m_font);
  EXPECT_EQ(scroller.GetLineHeight(), kCreditsFontHeight + CCreditsScroller::kLineSpacing);
  EXPECT_FLOAT_EQ(scroller.GetSpeed() * 1000.0f, 40.0f);
}

TEST_F(CreditsWindowTest, GoldenFramesOfRolesHeadingsAndCommentsAtFixedTicks)
{
  WriteDosCredits("/ never shown\n_THE TEAM\nLead Design:Anna\n+THANKS\nEveryone\n/ also never\nTime: 10:30");
  CUiTestBed::SetTicks(1000);
  CCreditsScroller scroller("Credits.txt", m_font);
  ASSERT_EQ(scroller.GetLineCount(), 5);
  CFrame frame;
  // 3.5 seconds: 140 pixels up; line i at y = 200 + 20 i - 140.
  DrawAt(scroller, 4500, frame);
  const int headingY = 60;
  const int roleY = 80;
  // The role ends at the centre, the name starts there.
  EXPECT_TRUE(AnyLit(frame, 60, 100, roleY, roleY + kCreditsFontHeight));
  EXPECT_TRUE(AnyLit(frame, 100, 130, roleY, roleY + kCreditsFontHeight));
  EXPECT_FALSE(AnyLit(frame, 0, 40, roleY, roleY + kCreditsFontHeight));
  // The heading is underlined in dark red at the font height + 1 below it.
  const int barY = headingY + kCreditsFontHeight + 1;
  const std::uint32_t bar = frame.GetPixelIndex(kCreditsArea / 2, barY);
  EXPECT_NE(bar, 0u);
  CColor barColour;
  frame.GetPixelColor(kCreditsArea / 2, barY, &barColour);
  EXPECT_GT(barColour.GetRed(), 0);
  EXPECT_EQ(barColour.GetGreen(), 0);
  CompareWithUiGolden(frame, "credits-3500ms");
  // Two seconds on, everything is 80 pixels higher.
  DrawAt(scroller, 6500, frame);
  CompareWithUiGolden(frame, "credits-5500ms");
}

// The project's own credits: every role and its name keep a gap where they
// meet at the centre, rather than reading as one word.
TEST_F(CreditsWindowTest, TheProjectsRolesAndNamesKeepAGapAtTheCentre)
{
  std::ifstream project(std::string(TAVREL_SOURCE_DIR) + "/data/Credits.txt");
  ASSERT_TRUE(project.is_open());
  constexpr int kCentre = kCreditsArea / 2;
  // 2.5 seconds: the first line 100 pixels up, in the middle of the area.
  constexpr int kLineY = kCreditsArea - 100;
  int roles = 0;
  std::string line;
  while (std::getline(project, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    const std::size_t colon = line.rfind(':');
    if (line.starts_with('/') || colon == std::string::npos || colon == 0) {
      continue;
    }
    // Empty lines after it keep the pass going while the line is in view.
    WriteFile("Credits.txt", line + std::string(10, '\n'));
    CUiTestBed::SetTicks(0);
    CCreditsScroller scroller("Credits.txt", m_font);
    CFrame frame;
    DrawAt(scroller, 2500, frame);
    EXPECT_TRUE(AnyLit(frame, 0, kCentre - 2, kLineY, kLineY + kCreditsFontHeight)) << line;
    EXPECT_FALSE(AnyLit(frame, kCentre - 2, kCentre + 2, kLineY, kLineY + kCreditsFontHeight)) << line;
    EXPECT_TRUE(AnyLit(frame, kCentre + 2, kCreditsArea, kLineY, kLineY + kCreditsFontHeight)) << line;
    ++roles;
  }
  EXPECT_GT(roles, 0);
}

TEST_F(CreditsWindowTest, LinesFadeAtTheEdgesAndAPassStartsAgainOnceAllHaveGone)
{
  WriteFile("Credits.txt", "A\nB\n");
  CUiTestBed::SetTicks(0);
  CCreditsScroller scroller("Credits.txt", m_font);
  CFrame frame;
  // At the start the first line sits just below the bottom: nothing shows.
  DrawAt(scroller, 0, frame);
  EXPECT_FALSE(AnyLit(frame, 0, kCreditsArea, 0, kCreditsArea));
  // Half way up it is opaque.
  DrawAt(scroller, 2500, frame);
  EXPECT_TRUE(AnyLit(frame, 0, kCreditsArea, 100, 100 + kCreditsFontHeight));
  EXPECT_EQ(scroller.GetStartTime(), 0u);
  // The last line has left the top after 6 seconds; with 10 lines on
  // screen the empty area then runs for 10 lines' time (5 seconds) before
  // the next pass starts.
  DrawAt(scroller, 6000, frame);
  EXPECT_FALSE(AnyLit(frame, 0, kCreditsArea, 0, kCreditsArea));
  DrawAt(scroller, 10900, frame);
  EXPECT_EQ(scroller.GetStartTime(), 0u);
  DrawAt(scroller, 11000, frame);
  EXPECT_EQ(scroller.GetStartTime(), 11000u);
}

TEST_F(CreditsWindowTest, AMissingFileShowsAnEmptyAreaThatKeepsRestarting)
{
  CUiTestBed::SetTicks(100);
  CCreditsScroller scroller("Credits.txt", m_font);
  EXPECT_EQ(scroller.GetLineCount(), 0);
  CFrame frame;
  std::vector<std::uint32_t> restarts;
  for (std::uint32_t t = 100; t <= 30000; t += 250) {
    DrawAt(scroller, t, frame);
    EXPECT_FALSE(AnyLit(frame, 0, kCreditsArea, 0, kCreditsArea));
    if (scroller.GetStartTime() == t && t != 100) {
      restarts.push_back(t);
    }
  }
  EXPECT_GE(restarts.size(), 2u);
}

TEST_F(CreditsWindowTest, TheControlTakesAtLeastFiftyPixelsEachWayAndStoresIt)
{
  auto* definition =
      dynamic_cast<COrvaneCreditsMenu*>(m_menus.FindInterfaceEntry(CCreditsControl::kMenuId)->GetDefinition());
  ASSERT_NE(definition, nullptr);
  struct SSizeCase {
    SIntPair given;
    SIntPair stored;
  };
  for (const SSizeCase c : {SSizeCase{{30, 200}, {50, 200}}, SSizeCase{{300, 10}, {300, 50}},
                            SSizeCase{{-5, 0}, {50, 50}}, SSizeCase{{50, 50}, {50, 50}}}) {
    SCOPED_TRACE(std::to_string(c.given.x) + " by " + std::to_string(c.given.y));
    definition->GetCreditPos() = {12, 34};
    definition->GetCreditSize() = c.given;
    CCreditsControl control("Credits.txt", m_font);
    control.RefreshLayout();
    EXPECT_EQ(control.GetRect(), CRect(12, 34, 12 + c.stored.x, 34 + c.stored.y));
    EXPECT_EQ(definition->GetCreditSize().x, c.stored.x);
    EXPECT_EQ(definition->GetCreditSize().y, c.stored.y);
    EXPECT_STREQ(control.GetText(), "~credits control");
  }
}

TEST_F(CreditsWindowTest, TheWindowHoldsTheControlsUntilResumeClosesIt)
{
  const CColor grey(96, 96, 96, 255);
  ListPictures(
      {{"Escape Menu/Button Background", 120, 20, grey}, {"Escape Menu/Escape Menu Background", 400, 300, grey}});
  auto* definition =
      dynamic_cast<COrvaneCreditsMenu*>(m_menus.FindInterfaceEntry(CCreditsControl::kMenuId)->GetDefinition());
  definition->GetCreditPos() = {40, 30};
  definition->GetCreditSize() = {320, 200};
  CCreditsLock lock;
  CPatternFont rootFont;
  CJScreenWindow root{&m_bed.Frame(), &rootFont};
  auto* credits = new CCreditsWindow(nullptr);
  root.OpenTopWindow(credits, CJWindow::kPlaceCentred);
  EXPECT_EQ(lock.locks, 1);
  EXPECT_EQ(credits->GetWidth(), 400);
  EXPECT_EQ(credits->GetHeight(), 300);
  CJImageTextButton* resume = credits->GetResumeButton();
  EXPECT_STREQ(resume->GetText(), "RESUME");
  EXPECT_EQ(resume->GetRect(), CRect(69, 300 - 20 - 27, 69 + 120, 300 - 27));
  EXPECT_EQ(credits->GetDefaultButton(), resume);
  EXPECT_EQ(credits->GetCancelButton(), resume);
  EXPECT_EQ(credits->GetCreditsControl()->GetRect(), CRect(40, 30, 360, 230));
  resume->Click();
  EXPECT_TRUE(credits->IsClosed());
  root.Update(0.0f);
  EXPECT_EQ(lock.locks, 0);
}
} // namespace
