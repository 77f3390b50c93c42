/*
 * Checks two timed controls, a panel that slides out of an anchor line and a text button that
 * fades, by passing seconds to Update and reading the position or brightness that results. Open,
 * ClosePanel and Toggle choose the panel's direction, and Update then moves it along its slide
 * time.
 */
#include "ui/SlidingPanel.h"

#include "core/ScalarProperties.h"
#include "ui/JFadeTextButton.h"

#include "kit/ui/BlockFont.h"
#include "kit/ui/UiTestBed.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int kSlidingPanelHeight = 100;

class SlidingPanelTest : public testing::Test
{
protected:
  SlidingPanelTest()
  {
    m_panel.SetSize(200, kSlidingPanelHeight);
    m_panel.SetLayoutRefs(nullptr, &m_anchor);
  }

  // The panel is given this anchor's address, so the anchor is declared first and outlives it.
  SIntPair m_anchor{20, 400};
  CSlidingPanel m_panel{nullptr, "Panel", nullptr, nullptr};
};

TEST_F(SlidingPanelTest, SlidesUpOutOfTheAnchorLineWithItsLipShowingWhenClosed)
{
  m_panel.SetLip(10);
  m_panel.RefreshLayout();
  EXPECT_EQ(m_panel.GetX(), 20);
  // Closed, the panel's top stands at the anchor's 400 less the lip of 10, which leaves 90 of its
  // 100 pixels to slide.
  EXPECT_EQ(m_panel.GetY(), 390);
  m_panel.Open();
  EXPECT_EQ(m_panel.GetState(), CSlidingPanel::StateOpening);
  // A third of 0.5 s: floor(1/3 x 90) = 30 pixels up.
  m_panel.Update(0.5f / 3.0f);
  EXPECT_EQ(m_panel.GetY(), 400 - 30 - 10);
  m_panel.Update(1.0f);
  EXPECT_EQ(m_panel.GetState(), CSlidingPanel::StateOpen);
  EXPECT_EQ(m_panel.GetBottom(), 400);
  m_panel.Toggle();
  m_panel.Update(1.0f);
  EXPECT_EQ(m_panel.GetState(), CSlidingPanel::StateClosed);
  EXPECT_EQ(m_panel.GetY(), 390);
}

TEST_F(SlidingPanelTest, OpeningAndClosingReverseFromTheCurrentTime)
{
  m_panel.Open();
  m_panel.Update(0.2f);
  m_panel.ClosePanel();
  m_panel.Update(0.05f);
  EXPECT_EQ(m_panel.GetState(), CSlidingPanel::StateClosing);
  // Closing counts back from the time reached, 0.2 - 0.05, so a reversal does not make the panel
  // jump.
  EXPECT_NEAR(m_panel.GetSlideTime(), 0.15f, 1e-6f);
  m_panel.Open();
  m_panel.Update(0.05f);
  EXPECT_NEAR(m_panel.GetSlideTime(), 0.2f, 1e-6f);
  m_panel.Update(1.0f);
  // Open while open changes nothing.
  m_panel.Open();
  EXPECT_EQ(m_panel.GetState(), CSlidingPanel::StateOpen);
}

TEST_F(SlidingPanelTest, NoDurationJumpsOpenOrClosedInOneUpdate)
{
  m_panel.SetSlideDuration(0.0f);
  m_panel.Open();
  m_panel.Update(0.0f);
  EXPECT_EQ(m_panel.GetState(), CSlidingPanel::StateOpen);
  EXPECT_EQ(m_panel.GetY(), 400 - kSlidingPanelHeight);
  m_panel.Toggle();
  m_panel.Update(0.0f);
  EXPECT_EQ(m_panel.GetState(), CSlidingPanel::StateClosed);
  // Closed stands closed, not at the full fraction of an empty slide.
  EXPECT_EQ(m_panel.GetY(), 400);
  m_panel.RefreshLayout();
  EXPECT_EQ(m_panel.GetY(), 400);
}

class FadeTextButtonTest : public testing::Test
{
protected:
  CUiTestBed m_bed;
  CBlockFont m_font{10};
  CJFadeTextButton m_button{nullptr, "&Keys", &m_font, nullptr};
};

TEST_F(FadeTextButtonTest, ALeftButtonDimsToFortyPercentInThreeTenths)
{
  EXPECT_FLOAT_EQ(m_button.GetBrightness(), 1.0f);
  m_button.SetActive(false);
  m_button.Update(0.15f);
  // Brightness falls by 0.6 in 0.3 s, or 2 a second: 0.15 s takes off 0.3. It then stops at 0.4
  // however long the update.
  EXPECT_NEAR(m_button.GetBrightness(), 0.7f, 1e-5f);
  m_button.Update(0.15f);
  EXPECT_NEAR(m_button.GetBrightness(), 0.4f, 1e-5f);
  m_button.Update(1.0f);
  EXPECT_NEAR(m_button.GetBrightness(), 0.4f, 1e-5f);
}

TEST_F(FadeTextButtonTest, ACheckedButtonStaysBright)
{
  m_button.SetChecked(1);
  m_button.SetActive(false);
  m_button.Update(1.0f);
  EXPECT_FLOAT_EQ(m_button.GetBrightness(), 1.0f);
}

TEST_F(FadeTextButtonTest, FitsItsCaptionAndTakesItsFont)
{
  EXPECT_EQ(m_button.GetFont(), &m_font);
  // The ampersand marks the shortcut letter and is not part of the text.
  EXPECT_STREQ(m_button.GetText(), "Keys");
  EXPECT_GT(m_button.GetWidth(), 0);
}
} // namespace
