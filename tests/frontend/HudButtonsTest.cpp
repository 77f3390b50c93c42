/*
 * Exercises the in-game bar buttons inside a small window tree: a screen window, a parent that
 * records notifications, and the button under test. Buttons get their position through a pointer
 * to the fixture's layout point, so a test can move that point and refresh. Input is simulated by
 * calling the click, mouse and hover methods directly, and the outcome is read from the shown
 * image, the checked index, the parent's notes or the root's tooltip text.
 */
#include "frontend/hud/HudStateButton.h"

#include "core/ScalarProperties.h"
#include "graphics/Frame.h"
#include "ui/KeyActionLabel.h"

#include "kit/ui/BlockFont.h"
#include "kit/ui/UiTestBed.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A parent that notes its children's notifications.
class CHudNoteWindow : public CJWindow
{
public:
  void OnNotify(CJWindow* sender, int code) override { notes.emplace_back(sender, code); }
  std::vector<std::pair<CJWindow*, int>> notes;
};

class HudButtonsTest : public testing::Test
{
protected:
  HudButtonsTest()
  {
    // The root uses the bed's frame and the font by address; both are declared before it, so they
    // are destroyed after it.
    m_root = std::make_unique<CJScreenWindow>(&m_bed.Frame(), &m_font);
    m_parent = new CHudNoteWindow;
    m_parent->SetRect(CRect(0, 0, 300, 200));
    m_root->AddChild(m_parent, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    for (int i = 0; i < 3; ++i) {
      // The three images are 10x8, 14x9 and 18x10, so a test can tell which of them gives the
      // button its size: the largest, 18x10.
      m_images[i].Create(10 + 4 * i, 8 + i, 16);
    }
  }

  CHudImageButton* AddCyclingButton()
  {
    // The button gets the address of m_place, not a copy, which is what lets a later change of the
    // point reach it.
    auto* button = new CHudImageButton(m_parent, "Mode", &m_place);
    for (CFrame& image : m_images) {
      button->AddImage(&image);
    }
    m_parent->AddChild(button, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    return button;
  }

  CUiTestBed m_bed;
  CBlockFont m_font{10};
  std::unique_ptr<CJScreenWindow> m_root;
  CHudNoteWindow* m_parent = nullptr;
  CFrame m_images[3];
  SIntPair m_place{30, 40};
};

TEST_F(HudButtonsTest, ThreeClicksBringTheFirstImageBackAndTellTheParentEachTime)
{
  CHudImageButton* button = AddCyclingButton();
  EXPECT_EQ(button->GetX(), 30);
  EXPECT_EQ(button->GetWidth(), 18);
  EXPECT_EQ(button->GetHeight(), 10);
  // The override shows the third image while the checked index is still 0. The first click drops
  // the override and steps from that index, so the second image follows, not the first.
  button->SetOverrideImage(&m_images[2]);
  button->ShowOverride(true);
  EXPECT_EQ(button->GetShownImage(), &m_images[2]);
  std::vector<CFrame*> shown;
  for (int i = 0; i < 3; ++i) {
    button->OnClick();
    shown.push_back(button->GetShownImage());
  }
  EXPECT_EQ(shown, (std::vector<CFrame*>{&m_images[1], &m_images[2], &m_images[0]}));
  EXPECT_FALSE(button->IsOverrideShown());
  EXPECT_EQ(m_parent->notes.size(), 3u);
  // No clicked flag is left behind.
  EXPECT_FALSE(button->TakeClicked());
}

TEST_F(HudButtonsTest, PressingAndHoldingShowsTheNextImageBeforeTheRelease)
{
  CHudImageButton* button = AddCyclingButton();
  // Index 2 is the last of three images, so the next one wraps round to 0. The press merely
  // previews it; the checked index is read after the release. The point (35, 45) lies inside the
  // button, which covers 18x10 pixels from (30, 40).
  button->SetChecked(2);
  button->MouseDown(0, SUiPoint{35, 45});
  EXPECT_EQ(button->GetShownImage(), &m_images[0]);
  button->MouseUp(0, SUiPoint{35, 45});
  EXPECT_EQ(button->GetChecked(), 0);
  // An index past the images is 0.
  button->SetChecked(7);
  EXPECT_EQ(button->GetChecked(), 0);
}

TEST_F(HudButtonsTest, ANewLayoutPointMovesTheButtonAtTheNextRefresh)
{
  CHudImageButton* button = AddCyclingButton();
  m_place = SIntPair{60, 70};
  button->RefreshLayout();
  EXPECT_EQ(button->GetX(), 60);
  EXPECT_EQ(button->GetY(), 70);
}

TEST_F(HudButtonsTest, AStateButtonKeepsACaptionAndFontPerState)
{
  SIntPair text{2, 3};
  // This button is never added to the parent, so the test deletes it itself.
  auto* button = new CHudStateButton(m_parent, "Power", &m_place);
  button->SetTextLayout(&text, 5, CJPushButton::kJustifyCentre);
  button->AddImage(&m_images[0]);
  // Each state follows its image. A font of -1 means the one from SetTextLayout, hence 5 for state
  // 0, while state 1 keeps its own 2.
  button->AddState("OFF", -1);
  button->AddImage(&m_images[1]);
  button->AddState("ON", 2);
  EXPECT_EQ(button->GetStateCount(), 2);
  EXPECT_EQ(button->GetCaption(1), "ON");
  EXPECT_EQ(button->GetStateFont(0), 5);
  EXPECT_EQ(button->GetStateFont(1), 2);
  delete button;
}

TEST_F(HudButtonsTest, ACommandNamesTheTooltipByItsKeys)
{
  SetKeyActionLabelFunction([](int command, std::string& label) { label = command == 44 ? "Toggle Minimap (M)" : ""; });
  auto* button = new CHudButton(m_parent, "Map", &m_place);
  m_parent->AddChild(button, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  button->SetTooltip("Plain");
  button->OnHover(SUiPoint{31, 41});
  EXPECT_STREQ(m_root->GetTooltipText(), "Plain");
  button->SetCommand(44);
  button->OnHover(SUiPoint{31, 41});
  EXPECT_STREQ(m_root->GetTooltipText(), "Toggle Minimap (M)");
  // Taking the command away brings back the plain text, so the command's label must not overwrite
  // what SetTooltip stored.
  button->SetCommand(-1);
  button->OnHover(SUiPoint{31, 41});
  EXPECT_STREQ(m_root->GetTooltipText(), "Plain");
}
} // namespace
