// The project's rules at start-up: every screen finds a definition of its
// own class with the project's layout values, and the map view takes the
// interface layout's rectangle; a layout value changed while a screen is
// open lays the newest interface window out again.

#include "kit/game/KitPreloadedGame.h"
#include "kit/rules/LayoutCountingWindow.h"
#include "kit/ui/RectPrinting.h"

#include "core/ClassInfo.h"
#include "core/Property.h"
#include "frontend/orvane/OrvaneMainMenu.h"
#include "frontend/screens/HostLostDialog.h"
#include "frontend/screens/MainMenuScreen.h"
#include "frontend/screens/MenuWindow.h"
#include "frontend/windows/InterfaceWindows.h"
#include "game/Orvane.h"
#include "game/players/GamePlayerTable.h"
#include "graphics/Font.h"
#include "rules/orvane/AnimatedMenuInfo.h"
#include "rules/orvane/MenuClassTable.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "ui/JMenuButton.h"
#include "ui/ToolkitState.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

class InterfaceLayoutTest : public CKitPreloadedGame
{
protected:
  InterfaceLayoutTest() : CKitPreloadedGame("tavrel-layout-") {}

  void SetUp() override
  {
    CKitPreloadedGame::SetUp();
    m_custom = GetOrvaneCustomRules(m_game->GetRules());
    ASSERT_NE(m_custom, nullptr);
  }

  COrvaneMainMenu* MainMenuDefinition() const
  {
    return dynamic_cast<COrvaneMainMenu*>(m_custom->FindMenuEntry(0)->GetDefinition());
  }

  COrvaneCustomRules* m_custom = nullptr;
};

TEST_F(InterfaceLayoutTest, EveryScreenFindsItsDefinitionAndTheMapViewItsRectangle)
{
  ASSERT_EQ(m_custom->GetMenuCount(), 13);
  for (int row = 0; row < 13; ++row) {
    SCOPED_TRACE(row);
    const CAnimatedMenuInfo* entry = m_custom->GetMenu(row);
    EXPECT_EQ(entry->GetMenuId(), row);
    ASSERT_NE(entry->GetDefinition(), nullptr);
    EXPECT_EQ(entry->GetDefinition()->GetClassInfo(), GetMenuDefinitionClass(row));
  }
  CFontTable& fonts = GetFontTable();
  EXPECT_EQ(m_custom->FindMenuEntry(0)->GetMenuFont(), fonts.Find("Orvane Small"));
  EXPECT_EQ(m_custom->FindMenuEntry(12)->GetMenuFont(), fonts.Find("Small Blue"));
  ASSERT_NE(MainMenuDefinition(), nullptr);
  EXPECT_EQ(MainMenuDefinition()->GetMenuPos().x, 200);
  EXPECT_EQ(MainMenuDefinition()->GetButtonSpacing(), 4u);

  const CRect& view = m_game->GetViewport();
  EXPECT_EQ(view.left, 0);
  EXPECT_EQ(view.top, 0);
  EXPECT_EQ(view.right, 640);
  EXPECT_EQ(view.bottom, 480);
  EXPECT_EQ(GetToolkitState().gameViewRect, CRect(0, 0, 640, 480))
      << "tracked windows replay where the view frame is copied";
  EXPECT_EQ(m_game->GetMoveNoiseModifier(2), 2.0f);
}

TEST_F(InterfaceLayoutTest, AValueChangedWhileTheMainMenuIsOpenLaysItOutAgain)
{
  // Any definition's live value refreshes the newest window: the source is
  // made before the main menu opens.
  COrvaneMainMenu source;
  source.ResetProperties();
  source.SetPropertyFromText("Menu Pos", "100,120", nullptr);
  source.SetPropertyFromText("Button Spacing", "9", nullptr);
  CLayoutCountingWindow mainMenu;
  m_custom->AddInterfaceWindow(&mainMenu, 0);
  COrvaneMainMenu* definition = MainMenuDefinition();
  ASSERT_NE(definition, nullptr);

  // Copied in: the two points refresh, the spacing only stores.
  definition->CopyPropertiesFrom(source);
  EXPECT_EQ(mainMenu.GetRefreshCount(), 2);
  EXPECT_EQ(definition->GetMenuPos().y, 120);
  EXPECT_EQ(definition->GetButtonSpacing(), 9u);

  // Read from text: the spacing refreshes, the point only stores.
  definition->SetPropertyFromText("Button Spacing", "6", nullptr);
  EXPECT_EQ(mainMenu.GetRefreshCount(), 3);
  definition->SetPropertyFromText("Menu Pos", "10,12", nullptr);
  EXPECT_EQ(mainMenu.GetRefreshCount(), 3);
  EXPECT_EQ(definition->GetMenuPos().x, 10);

  // Closed, the window is asked nothing more.
  m_custom->RemoveInterfaceWindow(&mainMenu, 0);
  definition->CopyPropertiesFrom(source);
  EXPECT_EQ(mainMenu.GetRefreshCount(), 3);
  EXPECT_EQ(m_custom->GetInterfaceWindowCount(), 0);
}

TEST_F(InterfaceLayoutTest, AChangedMapViewMovesTheViewportClippedToTheScreen)
{
  CLayoutCountingWindow openWindow;
  m_custom->AddInterfaceWindow(&openWindow, -1);
  struct SMapViewCase {
    const char* position;
    const char* size;
    CRect viewport;
  };
  // An empty or inverted rectangle keeps the viewport the case before left.
  const SMapViewCase cases[] = {
      {"16,8", "800,600", {16, 8, 640, 480}},  {"20,10", "300,200", {20, 10, 320, 210}},
      {"20,10", "0,200", {20, 10, 320, 210}},  {"700,10", "100,100", {20, 10, 320, 210}},
      {"-10,-20", "200,100", {0, 0, 190, 80}},
  };
  for (const SMapViewCase& c : cases) {
    SCOPED_TRACE(std::string(c.position) + " " + c.size);
    COrvaneCustomRules source;
    source.SetPropertyFromText("Screen Pos", c.position, nullptr);
    source.SetPropertyFromText("Screen Size", c.size, nullptr);
    for (const char* name : {"Screen Pos", "Screen Size"}) {
      CProperty* property = COrvaneCustomRules::GetStaticClassInfo()->FindProperty(name);
      property->CopyValue(PropertyTarget(m_custom), PropertyTarget(&source), *property);
    }
    const CRect& view = m_game->GetViewport();
    EXPECT_EQ(view.left, c.viewport.left);
    EXPECT_EQ(view.top, c.viewport.top);
    EXPECT_EQ(view.right, c.viewport.right);
    EXPECT_EQ(view.bottom, c.viewport.bottom);
    // Whatever the map view, the whole view frame is copied over the screen.
    EXPECT_EQ(GetToolkitState().gameViewRect, CRect(0, 0, 640, 480));
  }
  // The map view refreshes no window.
  EXPECT_EQ(openWindow.GetRefreshCount(), 0);
  m_custom->RemoveInterfaceWindow(&openWindow, -1);
}

TEST_F(InterfaceLayoutTest, TheGameFindsScreenEntriesAndTheirFontsByMenuName)
{
  CFontTable& fonts = GetFontTable();
  struct SEntryCase {
    int menuId;
    const char* font; // null: no entry
  };
  const SEntryCase cases[] = {{0, "Orvane Small"}, {12, "Small Blue"}, {13, nullptr}, {-1, nullptr}};
  for (const SEntryCase& c : cases) {
    SCOPED_TRACE(c.menuId);
    const CAnimatedMenuInfo* entry = m_game->FindInterfaceEntry(c.menuId);
    if (c.font == nullptr) {
      EXPECT_EQ(entry, nullptr);
      EXPECT_EQ(m_game->GetRoles().GetInterfaceWindows().GetInterfaceFont(c.menuId), nullptr);
      continue;
    }
    EXPECT_EQ(entry, m_custom->FindMenuEntry(c.menuId));
    CFont* font = m_game->GetRoles().GetInterfaceWindows().GetInterfaceFont(c.menuId);
    ASSERT_NE(font, nullptr) << "loaded on first use";
    EXPECT_EQ(font, fonts.GetFont(fonts.Find(c.font)));
  }
}

TEST_F(InterfaceLayoutTest, MenuWindowsAreOpenInterfaceWindowsWhileTheyLive)
{
  ASSERT_EQ(GetInterfaceWindows(), &m_game->GetRoles().GetInterfaceWindows());
  ASSERT_FALSE(m_game->IsPaused());
  auto mainMenu = std::make_unique<CMenuWindow>(nullptr, "Main", 0);
  auto dialog = std::make_unique<CMenuWindow>(nullptr, "Confirm", 12);
  auto plain = std::make_unique<CMenuWindow>(nullptr, "", CMenuWindow::kNoMenu);
  EXPECT_EQ(mainMenu->GetFont(), m_game->GetRoles().GetInterfaceWindows().GetInterfaceFont(0));
  EXPECT_EQ(dialog->GetFont(), m_game->GetRoles().GetInterfaceWindows().GetInterfaceFont(12));
  EXPECT_TRUE(m_game->FindInterfaceEntry(0)->IsOpen());
  EXPECT_TRUE(m_game->FindInterfaceEntry(12)->IsOpen());
  EXPECT_EQ(m_custom->GetInterfaceWindowCount(), 3);
  EXPECT_EQ(m_custom->GetNewestInterfaceWindow(), plain.get());
  EXPECT_EQ(mainMenu->GetMenuDefinition(), MainMenuDefinition());
  EXPECT_TRUE(m_game->IsPaused()) << "every open menu pauses the game";

  // The first opened closes first: the others keep their order.
  mainMenu.reset();
  EXPECT_FALSE(m_game->FindInterfaceEntry(0)->IsOpen());
  EXPECT_EQ(m_custom->GetInterfaceWindowCount(), 2);
  EXPECT_EQ(m_custom->GetNewestInterfaceWindow(), plain.get());
  plain.reset();
  EXPECT_EQ(m_custom->GetNewestInterfaceWindow(), dialog.get());
  EXPECT_TRUE(m_game->IsPaused());
  dialog.reset();
  EXPECT_FALSE(m_game->FindInterfaceEntry(12)->IsOpen());
  EXPECT_EQ(m_custom->GetInterfaceWindowCount(), 0);
  EXPECT_FALSE(m_game->IsPaused());

  // A window the list never held leaves it as it is.
  CLayoutCountingWindow stranger;
  m_game->GetRoles().GetInterfaceWindows().AddInterfaceWindow(&stranger, -1);
  m_game->GetRoles().GetInterfaceWindows().RemoveInterfaceWindow(&stranger, -1);
  m_game->GetRoles().GetInterfaceWindows().RemoveInterfaceWindow(&stranger, -1);
  EXPECT_EQ(m_custom->GetInterfaceWindowCount(), 0);
}

TEST(InterfaceWindowsWithoutRules, NoEntryNoFontAndAMenuWindowStillOpensAndCloses)
{
  COrvane game;
  ASSERT_EQ(GetInterfaceWindows(), &game.GetRoles().GetInterfaceWindows());
  EXPECT_EQ(game.FindInterfaceEntry(0), nullptr);
  EXPECT_EQ(game.GetRoles().GetInterfaceWindows().GetInterfaceFont(0), nullptr);
  auto window = std::make_unique<CMenuWindow>(nullptr, "Main", 0);
  const CJWindow plain;
  EXPECT_EQ(window->GetFont(), plain.GetFont());
  window.reset();
}

// Both ways end in the main menu, which is none of the windows under test.
void CloseTheMainMenuItEndsIn(COrvane& game)
{
  auto* menu = dynamic_cast<CMainMenuScreen*>(GetOrvaneCustomRules(game.GetRules())->GetNewestInterfaceWindow());
  EXPECT_NE(menu, nullptr);
  if (menu != nullptr) {
    menu->Close();
  }
}

struct SCloseInterfaceCase {
  const char* when;
  std::function<void(COrvane&)> trigger;
};

// The windows of the open-window list close newest first, up to an empty
// element; each leaves the list when the toolkit deletes it.
TEST_F(InterfaceLayoutTest, ClosingTheInterfaceClosesTheOpenWindowsNewestFirstUpToAnEmptyOne)
{
  const SCloseInterfaceCase cases[] = {
      // The test has no map of that name: the new game closes the windows,
      // then goes back to the main menu, as a failed map load does.
      {"a new game begins",
       [](COrvane& game) {
         game.GetRoles().GetRequests().RequestNewGame("Map", "Spawn");
         game.GetRoles().GetRequests().ServePendingRequest();
         CloseTheMainMenuItEndsIn(game);
       }},
      {"the host-lost report's exit button",
       [](COrvane& game) {
         CGamePlayerTable& table = *game.GetRoles().GetPlayers().GetPlayerTable();
         table.OnHostLost();
         CHostLostDialog* report = table.GetHostLostDialog();
         report->OnNotify(report->GetExitButton(), CJWindow::kNotifyClick);
         CloseTheMainMenuItEndsIn(game);
       }},
  };
  for (const SCloseInterfaceCase& c : cases) {
    SCOPED_TRACE(c.when);
    auto* oldest = new CMenuWindow(nullptr, "Oldest", CMenuWindow::kNoMenu);
    m_game->GetRoles().GetInterfaceWindows().AddInterfaceWindow(nullptr, CMenuWindow::kNoMenu);
    auto* middle = new CMenuWindow(nullptr, "Middle", CMenuWindow::kNoMenu);
    auto* newest = new CMenuWindow(nullptr, "Newest", CMenuWindow::kNoMenu);
    c.trigger(*m_game);
    // The report closes itself before the interface windows.
    std::vector<CJWindow*> closed = GetToolkitState().closedWindows;
    std::erase_if(closed, [](CJWindow* window) {
      return dynamic_cast<CHostLostDialog*>(window) != nullptr || dynamic_cast<CMainMenuScreen*>(window) != nullptr;
    });
    EXPECT_EQ(closed, (std::vector<CJWindow*>{newest, middle}));
    DeleteClosedWindows();
    ASSERT_EQ(m_custom->GetInterfaceWindowCount(), 2);
    EXPECT_EQ(m_custom->GetInterfaceWindow(0), oldest);
    EXPECT_EQ(m_custom->GetNewestInterfaceWindow(), nullptr) << "the empty element stops the closing";
    m_game->GetRoles().GetInterfaceWindows().RemoveInterfaceWindow(nullptr, CMenuWindow::kNoMenu);
    m_game->GetRoles().GetInterfaceWindows().CloseInterfaceWindows();
    DeleteClosedWindows();
    EXPECT_EQ(m_custom->GetInterfaceWindowCount(), 0);
  }
}

} // namespace
