// The in-game interface on the project's own pictures and layout: every
// window play opens stands on its picture, inside the screen and clear of
// the others, the button box's buttons show every picture their captions
// name, and the pictures the bars draw over their faces are all there.

#include "kit/game/KitPreloadedGame.h"

#include "frontend/ButtonBox.h"
#include "frontend/ChatInputLine.h"
#include "frontend/ChatOutputList.h"
#include "frontend/DialogWindow.h"
#include "frontend/HudImageButton.h"
#include "frontend/InventoryBar.h"
#include "frontend/TeamBar.h"
#include "game/Orvane.h"
#include "graphics/Frame.h"
#include "graphics/InterfaceFrameTable.h"
#include "graphics/Rect.h"
#include "graphics/Sequence.h"
#include "ui/JMenuButton.h"
#include "ui/JWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int kHudScreenWidth = 640;
constexpr int kHudScreenHeight = 480;

class HudDataTest : public CKitPreloadedGame
{
protected:
  HudDataTest() : CKitPreloadedGame("tavrel-hud-data-") {}

  void SetUp() override
  {
    CKitPreloadedGame::SetUp();
    m_game->ActivateGameMode();
  }
};

bool Overlap(const CRect& a, const CRect& b)
{
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Describe(const CRect& rect)
{
  return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + ")-(" + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom) + ")";
}
} // namespace

TEST_F(HudDataTest, EveryWindowOfPlayStandsOnItsPictureInsideTheScreenAndClearOfTheOthers)
{
  struct SHudWindow {
    const char* name;
    const CJWindow* window;
    const char* folder;
    const char* face;
  };
  const SHudWindow windows[] = {
      {"team bar", GetGameTeamBar(), "Team Bar", "Background"},
      {"button box", m_game->GetButtonBox(), "Button Box", "Background"},
      {"inventory bar", GetGameInventoryBar(), "Inventory", "Background"},
      {"info bar", m_game->GetInfoBar(), "Info Bar", "Background"},
      {"dialog window", m_game->GetGameDialogWindow(), "Dialog Window", "Background"},
      {"chat input", GetGameChatInputLine(), "Chat", "Input Background"},
      {"chat output", GetGameChatOutputList(), "Chat", "Output Background"},
  };
  std::vector<CRect> placed;
  for (const SHudWindow& entry : windows) {
    ASSERT_NE(entry.window, nullptr) << entry.name;
    ASSERT_GE(GetInterfaceFrameTable().FindName(entry.folder, entry.face), 0) << entry.name;
    const CFrame* face = GetInterfaceFrameTable().GetFrame(entry.folder, entry.face);
    ASSERT_NE(face, nullptr) << entry.name;
    EXPECT_EQ(entry.window->GetWidth(), face->GetWidth()) << entry.name;
    EXPECT_EQ(entry.window->GetHeight(), face->GetHeight()) << entry.name;
    CRect rect = entry.window->GetRect();
    if (entry.window == m_game->GetInfoBar()) {
      // Closed, it shows only its lip above the screen's foot; open, it
      // stands on the foot.
      EXPECT_LT(rect.top, kHudScreenHeight);
      EXPECT_GT(rect.bottom, kHudScreenHeight);
      rect = CRect(rect.left, kHudScreenHeight - face->GetHeight(), rect.right, kHudScreenHeight);
    }
    EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= kHudScreenWidth && rect.bottom <= kHudScreenHeight)
        << entry.name << " at " << Describe(rect);
    for (std::size_t i = 0; i < placed.size(); ++i) {
      EXPECT_FALSE(Overlap(rect, placed[i])) << entry.name << " covers the " << windows[i].name;
    }
    placed.push_back(rect);
  }
}

TEST_F(HudDataTest, TheButtonBoxsButtonsShowEveryPictureTheirNamesCall)
{
  CButtonBox* box = m_game->GetButtonBox();
  ASSERT_NE(box, nullptr);
  const struct {
    const char* name;
    CHudImageButton* button;
  } imageButtons[] = {
      {"move state", box->GetMoveStateButton()}, {"vision", box->GetVisionButton()}, {"sound", box->GetSoundButton()}};
  for (const auto& entry : imageButtons) {
    ASSERT_GT(entry.button->GetImageCount(), 1) << entry.name;
    for (int image = 0; image < entry.button->GetImageCount(); ++image) {
      entry.button->SetChecked(image);
      EXPECT_NE(entry.button->GetShownImage(), nullptr) << entry.name << " image " << image;
    }
    entry.button->SetChecked(0);
  }
  for (const CJMenuButton* button :
       {box->GetSelectAllButton(), box->GetObjectivesButton(), box->GetOptionsButton(), box->GetCancelOrdersButton()}) {
    for (int state : {CJBitmapButton::StateDefault, CJBitmapButton::StatePressed, CJBitmapButton::StateHover}) {
      EXPECT_NE(button->GetImage(state), nullptr) << button->GetPictureName() << " state " << state;
    }
  }
  EXPECT_EQ(box->GetCancelOrdersButton()->GetLabel(), "Cancel Orders");
}

TEST_F(HudDataTest, ThePicturesTheBarsDrawOverTheirFacesAreInTheProject)
{
  const char* pictures[][2] = {{"Team Bar", "Member Background"},         {"Team Bar", "Damage Background"},
                               {"Team Bar", "Hover Background"},          {"Team Bar", "Health Bar Foreground"},
                               {"Team Bar", "Health Bar Background"},     {"Inventory", "Item Frame"},
                               {"Inventory", "Selected Icon Background"}, {"Inventory", "More Indicator"},
                               {"Button Box", "MultiMove Button"}};
  for (const auto& picture : pictures) {
    ASSERT_GE(GetInterfaceFrameTable().FindName(picture[0], picture[1]), 0) << picture[0] << "/" << picture[1];
    EXPECT_NE(GetInterfaceFrameTable().GetFrame(picture[0], picture[1]), nullptr) << picture[0] << "/" << picture[1];
  }
  // The team bar's slots are as tall as a member's background, and its
  // health bar fits inside one.
  const CFrame* member = GetInterfaceFrameTable().GetFrame("Team Bar", "Member Background");
  const CFrame* health = GetInterfaceFrameTable().GetFrame("Team Bar", "Health Bar Background");
  ASSERT_NE(GetGameTeamBar(), nullptr);
  EXPECT_EQ(GetGameTeamBar()->GetHeight() % member->GetHeight(), 0);
  EXPECT_LT(health->GetHeight(), member->GetHeight());
  const int overlayIndex = GetSequenceTable().Find("Static Overlay");
  ASSERT_GE(overlayIndex, 0) << "a member who is down shows the static overlay";
  CSequence* overlay = GetSequenceTable().GetSequence(overlayIndex);
  ASSERT_NE(overlay, nullptr);
  EXPECT_GT(overlay->GetFrameCount(), 1u);
}
