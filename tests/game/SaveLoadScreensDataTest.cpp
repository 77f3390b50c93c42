// The save and load screens on the project's own pictures and layout: each
// opens over the whole screen on its background, its buttons on their
// pictures inside it and clear of one another and of the list of games.

#include "kit/game/KitPreloadedGame.h"

#include "frontend/screens/LoadGameScreen.h"
#include "frontend/screens/SaveGameScreen.h"
#include "game/Orvane.h"
#include "graphics/Rect.h"
#include "missions/SaveGameListBox.h"
#include "ui/JMenuButton.h"
#include "ui/JWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class SaveLoadScreensDataTest : public CKitPreloadedGame
{
protected:
  SaveLoadScreensDataTest() : CKitPreloadedGame("tavrel-save-screens-") {}

  template <class TWindow> TWindow* InFront() const
  {
    auto* root = dynamic_cast<CJWindow*>(m_game->GetRootWindow());
    return root != nullptr && !root->GetChildren().empty() ? dynamic_cast<TWindow*>(root->GetChildren().front())
                                                           : nullptr;
  }

  // The screen's buttons stand on their pictures inside the screen, none
  // over another or over the list.
  static void ExpectLaidOut(const CJWindow& screen, const CJWindow& list, const std::vector<CJMenuButton*>& buttons)
  {
    EXPECT_EQ(screen.GetWidth(), 640);
    EXPECT_EQ(screen.GetHeight(), 480);
    std::vector<CRect> placed{list.GetRect()};
    for (const CJMenuButton* button : buttons) {
      ASSERT_NE(button, nullptr);
      SCOPED_TRACE(button->GetLabel());
      EXPECT_NE(button->GetDefaultImage(), nullptr);
      const CRect& rect = button->GetRect();
      EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= 640 && rect.bottom <= 480);
      for (const CRect& other : placed) {
        EXPECT_FALSE(rect.left < other.right && other.left < rect.right && rect.top < other.bottom &&
                     other.top < rect.bottom);
      }
      placed.push_back(rect);
    }
  }
};
} // namespace

TEST_F(SaveLoadScreensDataTest, TheLoadScreenOpensOnItsPicturesWithItsButtonsBesideTheList)
{
  m_game->GetRoles().GetSaveGames().ShowLoadGameScreen();
  auto* screen = InFront<CLoadGameScreen>();
  ASSERT_NE(screen, nullptr);
  ExpectLaidOut(*screen, *screen->GetListBox(),
                {screen->GetLoadButton(), screen->GetDeleteButton(), screen->GetExitButton()});
  EXPECT_EQ(screen->GetLoadButton()->GetLabel(), "Load");
}

TEST_F(SaveLoadScreensDataTest, TheSaveScreenOpensOnItsPicturesWithItsButtonsBesideTheList)
{
  ASSERT_TRUE(StartKitPlayAfterStartUp(*m_game));
  m_game->GetRoles().GetSaveGames().ShowSaveGameScreen();
  auto* screen = InFront<CSaveGameScreen>();
  ASSERT_NE(screen, nullptr);
  ExpectLaidOut(*screen, *screen->GetListBox(),
                {screen->GetSaveButton(), screen->GetDeleteButton(), screen->GetExitButton()});
  EXPECT_EQ(screen->GetSaveButton()->GetLabel(), "Save");
}
