/*
 * Checks the text report of a window tree: one line per window, each parent before its children,
 * with class, flags, rectangles on the screen and the caption with its place and width. The
 * fixture builds a root, a panel, a button and a hidden child, and Lines splits the report so that
 * a test can pick a window by index. Windows that a test adds to the panel follow those four, from
 * index 4 on. The last two tests cover Append, which writes such reports to a file.
 */
#include "ui/WindowTreeWriter.h"

#include "ui/JImageTextButton.h"
#include "ui/JMenuButton.h"
#include "ui/JPushButton.h"
#include "ui/JSwitchButton.h"
#include "ui/JWindow.h"

#include "kit/ui/PatternFont.h"
#include "kit/ui/UiTestBed.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// A root over the bench's frame with a panel holding a captioned button
// and a hidden child, laid out by hand.
class WindowTreeWriting : public testing::Test
{
protected:
  WindowTreeWriting() : m_root(&m_bed.Frame(), &m_font)
  {
    m_panel = Add(m_root, CRect(100, 50, 300, 250), "Panel");
    // Two lines of text, so that both the escaped break and the choice of the widest line are
    // tested.
    m_button = Add(*m_panel, CRect(10, 20, 60, 40), "Start\nGame");
    // No caption at all: the report must still give a width of 0 and an empty text.
    m_hidden = Add(*m_panel, CRect(0, 0, 20, 20), nullptr);
    m_hidden->Show(false);
  }

  CJWindow* Add(CJWindow& parent, const CRect& rect, const char* text)
  {
    auto* window = new CJWindow(&parent, text);
    window->SetRect(rect);
    // The rectangle has to stay as set, since the tests work out their expected places from it by
    // hand.
    parent.AddChild(window, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    return window;
  }

  std::vector<std::string> Lines()
  {
    std::vector<std::string> lines;
    std::istringstream text(CWindowTreeWriter::Describe(m_root));
    // A break inside a caption is written as an escape, so it does not split a window's line, and
    // the newline at the end of the report adds no empty element.
    for (std::string line; std::getline(text, line);) {
      lines.push_back(line);
    }
    return lines;
  }

  // The root is built from the frame and the font, so these two must be declared before it; they
  // are then also destroyed after it.
  CUiTestBed m_bed;
  CPatternFont m_font;
  CJScreenWindow m_root;
  CJWindow* m_panel = nullptr;
  CJWindow* m_button = nullptr;
  CJWindow* m_hidden = nullptr;
};

TEST_F(WindowTreeWriting, DescribesEveryWindowDepthFirstWithItsPlaceAndCaption)
{
  // Only the button is disabled, so a flag taken from the wrong window would show.
  m_button->Enable(false);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  // Searching backwards from position 0 can match only at the start, so this tests a prefix and
  // leaves the rest of the root's line open.
  EXPECT_EQ(lines[0].rfind("window 0 CJScreenWindow shown=1 enabled=1 drawn=0 modal=0 rect=0,0,640,480", 0), 0u)
      << lines[0];
  const int captionWidth = m_font.GetTextWidth("Start", -1);
  EXPECT_EQ(lines[1], "window 1 CJWindow shown=1 enabled=1 drawn=0 modal=0 rect=100,50,300,250 clip=100,50,300,250 "
                      "text-left=0 text-width=" +
                          std::to_string(m_font.GetTextWidth("Panel", -1)) + " text=Panel");
  // The button's rectangle was set relative to the panel, but the report gives it on the screen:
  // 10,20,60,40 moved by the panel's corner 100,50 becomes 110,70,160,90.
  EXPECT_EQ(lines[2], "window 2 CJWindow shown=1 enabled=0 drawn=0 modal=0 rect=110,70,160,90 clip=110,70,160,90 "
                      "text-left=0 text-width=" +
                          std::to_string(std::max(captionWidth, m_font.GetTextWidth("Game", -1))) +
                          " text=Start\\nGame")
      << "the widest line measured, the break written out";
  EXPECT_EQ(lines[3], "window 2 CJWindow shown=0 enabled=1 drawn=0 modal=0 rect=100,50,120,70 clip=100,50,120,70 "
                      "text-left=0 text-width=0 text=");
}

// Drawn says what the drawing reached: the hidden window never, and a
// window added after the last drawing not yet.
TEST_F(WindowTreeWriting, TellsWhichWindowsHaveBeenDrawn)
{
  m_root.Render();
  // Added between the two drawings, so it must read as not drawn now and as drawn after the second
  // Render.
  CJWindow* late = Add(*m_panel, CRect(70, 20, 120, 40), "Late");
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NE(lines[0].find(" drawn=1 "), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(" drawn=1 "), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find(" drawn=1 "), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find(" drawn=0 "), std::string::npos) << "hidden: " << lines[3];
  EXPECT_NE(lines[4].find(" drawn=0 "), std::string::npos) << "not drawn yet: " << lines[4];
  m_root.Render();
  EXPECT_NE(Lines()[4].find(" drawn=1 "), std::string::npos);
  EXPECT_TRUE(late->HasBeenDrawn());
  EXPECT_FALSE(m_hidden->HasBeenDrawn());
}

// A menu button's caption is its label where it draws it (a centred one dx
// right of the centre): a label wider than the button starts left of it.
TEST_F(WindowTreeWriting, GivesAMenuButtonsLabelWhereItIsDrawn)
{
  struct SLabelCase {
    const char* label;
    int dx;
  };
  for (const SLabelCase& labelCase :
       {SLabelCase{"GO", 0}, SLabelCase{"GO", 10}, SLabelCase{"A VERY LONG CAPTION", 0}}) {
    auto* button = new CJMenuButton(nullptr, nullptr);
    button->SetRect(CRect(0, 0, 60, 20));
    m_panel->AddChild(button, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    button->SetLabel(labelCase.label, labelCase.dx, 0, &m_font, CJPushButton::kJustifyCentre, -1);
    const int width = m_font.GetTextWidth(labelCase.label, -1);
    // The free space is halved and dx added. In the 60 pixel button a label 16 wide with dx 10
    // would start at 22 + 10 = 32, and one 100 wide with dx 0 at -20, left of the button.
    const std::string expected = " text-left=" + std::to_string((60 - width) / 2 + labelCase.dx) +
                                 " text-width=" + std::to_string(width) + " text=" + labelCase.label;
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4].rfind("window 2 CJMenuButton ", 0), 0u) << lines[4];
    EXPECT_NE(lines[4].find(expected), std::string::npos) << lines[4] << " wants" << expected;
    // Taken out of the panel before it is deleted, so that the panel keeps no pointer to it and
    // the next case again finds its button at index 4.
    m_panel->RemoveChild(button);
    delete button;
  }
}

// A push button's text starts inside its margin when left-justified, ends
// inside it when right-justified, and is centred otherwise.
TEST_F(WindowTreeWriting, GivesAPushButtonsTextWhereItIsDrawn)
{
  const int width = m_font.GetTextWidth("OK", -1);
  struct SJustificationCase {
    int justification;
    // Used for the centred case only; the other two depend on the margin, which is known once the
    // button exists.
    int left;
  };
  // Half the width is taken from the middle, 40, rather than halving the free space, which matters
  // for odd widths: 15 gives 40 - 7 = 33, where (80 - 15) / 2 would give 32.
  for (const SJustificationCase& justificationCase :
       {SJustificationCase{CJPushButton::kJustifyLeft, 0}, SJustificationCase{CJPushButton::kJustifyRight, 0},
        SJustificationCase{CJPushButton::kJustifyCentre, 40 - width / 2}}) {
    auto* button = new CJPushButton(m_panel, "OK");
    button->SetRect(CRect(0, 0, 80, 20));
    button->SetJustification(justificationCase.justification);
    m_panel->AddChild(button, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    const int margin = button->GetTextMargin();
    // Text keeps one pixel more than the margin from either edge. With a margin of 4 and a width
    // of 16 it would start at 5 on the left, or at 80 - 4 - 1 - 16 = 59 on the right.
    const int left = justificationCase.justification == CJPushButton::kJustifyLeft    ? margin + 1
                     : justificationCase.justification == CJPushButton::kJustifyRight ? 80 - margin - 1 - width
                                                                                      : justificationCase.left;
    const std::string expected = " text-left=" + std::to_string(left) + " text-width=" + std::to_string(width);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[4].find(expected), std::string::npos) << lines[4] << " wants" << expected;
    m_panel->RemoveChild(button);
    delete button;
  }
}

// A fading caption starts its offset further right, a switch's right of
// its box: the front end's text menus start theirs 20 pixels further in.
TEST_F(WindowTreeWriting, GivesTheCaptionOfAFadingButtonAndOfASwitchWhereTheyAreDrawn)
{
  const int width = m_font.GetTextWidth("START GAME", -1);
  auto* fading = new CJImageTextButton(m_panel, "START GAME", nullptr, nullptr);
  fading->SetRect(CRect(0, 0, 80, 20));
  m_panel->AddChild(fading, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  auto* check = new CJSwitchButton(m_panel, "Easy");
  m_panel->AddChild(check, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 6u);
  // The fading button is left-justified without being told to, so its caption starts where a
  // left-justified push button's does, plus the fixed offset.
  const int left = fading->GetTextMargin() + 1 + CJImageTextButton::kCaptionOffsetX;
  EXPECT_NE(lines[4].find(" text-left=" + std::to_string(left) + " text-width=" + std::to_string(width)),
            std::string::npos)
      << "left-justified: " << lines[4];
  // The closing space ends the number, so that an expected 12 cannot match a reported 120.
  EXPECT_NE(lines[5].find(" text-left=" + std::to_string(check->GetBoxSize()) + " "), std::string::npos) << lines[5];
}

TEST_F(WindowTreeWriting, AppendsEachReportWithItsStep)
{
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "tavrel-window-tree-test.txt";
  // Append adds to a file that exists, so a leftover from an earlier run would come before the
  // expected text.
  std::filesystem::remove(path);
  ASSERT_TRUE(CWindowTreeWriter::Append(path.string(), 7, m_root));
  // The extra text goes between the step line and the tree, and has to bring its own newline.
  ASSERT_TRUE(CWindowTreeWriter::Append(path.string(), 12, m_root, "game paused=1\n"));
  // Binary mode, so the bytes are compared as they were written, with no newline translation.
  std::ifstream file(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The tree does not change between the calls, so one description stands for both reports.
  const std::string one = CWindowTreeWriter::Describe(m_root);
  EXPECT_EQ(text, "step 7\n" + one + "\nstep 12\ngame paused=1\n" + one + "\n");
  std::filesystem::remove(path);
}

TEST_F(WindowTreeWriting, AnswersFalseWhenTheFileCannotBeWritten)
{
  // The folder is never created, so opening the file fails, and Append must report that by its
  // answer.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavrel-no-such-folder" / "tree.txt";
  EXPECT_FALSE(CWindowTreeWriter::Append(folder.string(), 1, m_root));
}

} // namespace
