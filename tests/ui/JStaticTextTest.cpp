/*
 * Checks how a static label sizes itself: a longer text, a line break or a larger font enlarges
 * it, while a later, shorter text leaves it as it is. Labels built on the stack are measured with
 * the font given to the root window; the last test adds one to that root and moves the mouse over
 * it to get a tooltip.
 */
#include "ui/JStaticText.h"

#include "kit/ui/PatternFont.h"
#include "kit/ui/UiTestBed.h"

#include <gtest/gtest.h>

namespace
{

class JStaticTexts : public testing::Test
{
protected:
  JStaticTexts() : m_root(&m_bed.Frame(), &m_font) {}

  CUiTestBed m_bed;
  CPatternFont m_font;
  CJScreenWindow m_root;
};

TEST_F(JStaticTexts, ASingleLineGrowsTheLabelAndNeverShrinksIt)
{
  CJStaticText label(&m_root, "Volume", false);
  const int margin = label.GetTextMargin();
  EXPECT_FALSE(label.IsTabStop());
  EXPECT_EQ(label.GetWidth(), m_font.GetTextWidth("Volume", -1) + 2 * margin);
  EXPECT_EQ(label.GetHeight(), m_font.GetHeight() + 2 * margin + 2);
  label.SetText("A much longer volume label");
  EXPECT_EQ(label.GetWidth(), m_font.GetTextWidth("A much longer volume label", -1) + 2 * margin);
  const int wide = label.GetWidth();
  label.SetText("Vol");
  EXPECT_EQ(label.GetWidth(), wide);
  CJStaticText empty(&m_root, nullptr, false);
  EXPECT_EQ(empty.GetWidth(), m_font.GetTextWidth("XXX", -1) + 2 * margin);
}

// Lines 10 pixels high with a gap of 2 x unit (4) between them.
TEST_F(JStaticTexts, TwoLinesBecomeMultiLineAndASingleLineLaterDoesNotShrinkThem)
{
  CJStaticText label(&m_root, "First line\nSecond, longer line", false);
  const int margin = label.GetTextMargin();
  EXPECT_TRUE(label.IsMultiLine());
  EXPECT_EQ(label.GetWidth(), m_font.GetTextWidth("Second, longer line", -1) + 2 * margin + 2);
  EXPECT_EQ(label.GetHeight(), 2 * 10 + 4 + 2 * margin + 2);
  const int width = label.GetWidth();
  const int height = label.GetHeight();
  label.SetText("Short");
  // The flag follows the current text, while the size keeps to the largest so far.
  EXPECT_FALSE(label.IsMultiLine());
  EXPECT_EQ(label.GetWidth(), width);
  EXPECT_EQ(label.GetHeight(), height);
}

TEST_F(JStaticTexts, ANewFontMeasuresAgainAndSetTextOnlyKeepsTheSize)
{
  CJStaticText label(&m_root, "Sound", false);
  // Changes the text but not the size, so the width still belongs to the old text. SetFont then
  // measures the stored text afresh with the new font.
  label.SetTextOnly("A longer text than before");
  EXPECT_EQ(label.GetWidth(), m_font.GetTextWidth("Sound", -1) + 2 * label.GetTextMargin());
  CPatternFont big(20);
  label.SetFont(&big);
  EXPECT_EQ(label.GetWidth(), big.GetTextWidth("A longer text than before", -1) + 2 * label.GetTextMargin());
}

TEST_F(JStaticTexts, ALineWiderThanTheLabelShowsWholeAsATooltip)
{
  auto* label = new CJStaticText(&m_root, "A label cut short", false);
  // Set after construction, which had fitted the label to its text; 30 pixels are now too few for
  // the caption, and that brings up the tooltip.
  label->SetRect(CRect(10, 10, 40, 30));
  m_root.AddChild(label, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  m_bed.MoveMouse(20, 20);
  m_root.Update(0.0f);
  ASSERT_NE(m_root.GetTooltipText(), nullptr);
  EXPECT_STREQ(m_root.GetTooltipText(), "A label cut short");
}

} // namespace
