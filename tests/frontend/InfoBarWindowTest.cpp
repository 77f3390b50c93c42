#include "frontend/hud/InfoBarWindow.h"

#include "frontend/hud/MinimapWindow.h"
#include "frontend/orvane/GenericInfoRenderer.h"
#include "ui/BitSet.h"
#include "ui/JMenuButton.h"

#include "kit/frontend/KitInfoBarScene.h"

#include <gtest/gtest.h>

namespace
{
class InfoBarWindowTest : public CKitInfoBarScene
{
protected:
  // A bar made under custom rules: anchored at (0, 300), 20 pixels of lip, a second to slide.
  void MakeBarUnderRules()
  {
    m_rulesGame = std::make_unique<CKitRulesGame>(
        "\t\tInfo Pos=0,300\n\t\tInfo Bar Visible=20\n\t\tInfo Bar Popup Time=1\n\t\tInfo Open Pos=5,6\n"
        "\t\tInfo MiniMap Pos=40,8\n");
    // The old bar goes first: its open button's pictures leave the table with it.
    m_bar.reset();
    m_bar = std::make_unique<CInfoBarWindow>();
    m_bar->SetSize(200, 120);
    m_bar->RefreshLayout();
  }

  static CBitSet ToggleMinimap()
  {
    CBitSet commands(64);
    commands.Set(CInfoBarWindow::kToggleMinimapCommand, true);
    return commands;
  }
};

TEST_F(InfoBarWindowTest, StartsClosedWithItsOpenButtonAndMinimapPlacedByTheRules)
{
  MakeBarUnderRules();
  EXPECT_EQ(m_bar->GetState(), CSlidingPanel::StateClosed);
  EXPECT_EQ(m_bar->GetY(), 280);
  EXPECT_FLOAT_EQ(m_bar->GetSlideDuration(), 1.0f);
  ASSERT_NE(m_bar->GetOpenButton(), nullptr);
  EXPECT_EQ(m_bar->GetOpenButton()->GetX(), 5);
  EXPECT_EQ(m_bar->GetOpenButton()->GetY(), 6);
  EXPECT_EQ(m_bar->GetOpenButton()->GetPictureName(), "Open Button");
  ASSERT_NE(m_bar->GetMinimap(), nullptr);
  EXPECT_EQ(m_bar->GetMinimap()->GetX(), 40);
  EXPECT_EQ(m_bar->GetMinimap()->GetY(), 8);
}

TEST_F(InfoBarWindowTest, TheOpenButtonAndToggleMinimapSlideTheBar)
{
  MakeBarUnderRules();
  m_bar->GetOpenButton()->Click();
  EXPECT_EQ(m_bar->GetState(), CSlidingPanel::StateOpening);
  m_bar->Update(0.5f);
  // Half of the 100 pixels below the lip risen.
  EXPECT_EQ(m_bar->GetY(), 300 - 50 - 20);
  // "Toggle Minimap" while the bar is opening starts closing it.
  m_bar->HandleCommands(ToggleMinimap());
  EXPECT_EQ(m_bar->GetState(), CSlidingPanel::StateClosing);
  m_bar->Update(1.0f);
  EXPECT_EQ(m_bar->GetState(), CSlidingPanel::StateClosed);
  EXPECT_EQ(m_bar->GetY(), 280);
  // Other commands do nothing.
  m_bar->HandleCommands(CBitSet(64));
  EXPECT_EQ(m_bar->GetState(), CSlidingPanel::StateClosed);
}

TEST_F(InfoBarWindowTest, ShowingTheSameItemTwiceKeepsItsRendererAndMinusOneClosesIt)
{
  UseCustomRules();
  auto* generic = WriteDefinition<CGenericInfoRenderer>("Tools/Probe", "", "\t\tText=Probe\n");
  ShowDefinition();
  ASSERT_NE(m_bar->GetRenderer(), nullptr);
  const int shown = m_bar->GetShownDefinition();
  m_bar->ShowItem(shown);
  EXPECT_EQ(m_bar->GetRenderer(), generic);
  m_bar->ShowItem(-1);
  EXPECT_EQ(m_bar->GetRenderer(), nullptr);
}
} // namespace
