// A menu window enters the game's record of open interface windows and pauses
// the game for its whole life, takes its screen's font, and lets its
// screen's definition run the decorations between its face and its children.

#include "kit/frontend/KitMenuGame.h"
#include "kit/ui/BlockFont.h"

#include "frontend/MenuWindow.h"
#include "frontend/orvane/OrvaneMenuDefinition.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using SCall = CKitMenuGame::SCall;

struct SMenuIdCase {
  int menuId;
  bool withFont;
  bool hasDefinition;
};

TEST(MenuWindow, RegistersPausesAndTakesItsScreensFontForItsWholeLife)
{
  const SMenuIdCase cases[] = {
      {0, true, true},
      {5, false, true},
      // No menu: registered under -1 all the same, without a definition.
      {CMenuWindow::kNoMenu, false, false},
      // An id no entry has.
      {40, false, false},
  };
  CBlockFont screenFont(10);
  const CJWindow plain;
  for (const SMenuIdCase& c : cases) {
    SCOPED_TRACE(c.menuId);
    CKitMenuGame game;
    if (c.withFont) {
      game.fonts[c.menuId] = &screenFont;
    }
    auto window = std::make_unique<CMenuWindow>(nullptr, "Screen", c.menuId);
    const CJWindow* made = window.get();
    EXPECT_EQ(game.calls, (std::vector<SCall>{{"add", made, c.menuId}, {"pause", nullptr, 0}}));
    EXPECT_EQ(game.pauseCount, 1);
    EXPECT_EQ(game.IsOpen(c.menuId), c.hasDefinition);
    EXPECT_EQ(game.rules.GetNewestInterfaceWindow(), made);
    EXPECT_EQ(window->GetFont(), c.withFont ? &screenFont : plain.GetFont());
    EXPECT_EQ(window->GetMenuId(), c.menuId);
    EXPECT_EQ(window->GetMenuDefinition() != nullptr, c.hasDefinition);

    window.reset();
    EXPECT_EQ(game.calls,
              (std::vector<SCall>{
                  {"add", made, c.menuId}, {"pause", nullptr, 0}, {"remove", made, c.menuId}, {"resume", nullptr, 0}}));
    EXPECT_EQ(game.pauseCount, 0);
    EXPECT_FALSE(game.IsOpen(c.menuId));
    EXPECT_EQ(game.rules.GetNewestInterfaceWindow(), nullptr);
  }
}

TEST(MenuWindow, WithoutAGameItIsRecordedNowhereAndPausesNothing)
{
  ASSERT_EQ(GetInterfaceWindows(), nullptr);
  auto window = std::make_unique<CMenuWindow>(nullptr, "Screen", 2);
  EXPECT_EQ(window->GetMenuDefinition(), nullptr);
  // A game made while the window is open was never paused by it.
  CKitMenuGame game;
  window.reset();
  EXPECT_EQ(game.pauseCount, 0);
}
} // namespace
