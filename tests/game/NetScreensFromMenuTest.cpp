// The way into a network game in the started game, on the project's data:
// the main menu's network button puts the start screen in front of it, and
// a created game puts the lobby in the start screen's place and closes the
// menu; leaving the lobby brings the main menu back and ends the game.

#include "kit/game/KitPreloadedGame.h"

#include "core/SettingsFile.h"
#include "frontend/screens/MainMenuScreen.h"
#include "frontend/screens/NetLobbyScreen.h"
#include "frontend/screens/StartNetGameScreen.h"
#include "net/EnetNetSession.h"
#include "ui/JEditField.h"
#include "ui/JMenuButton.h"
#include "ui/ToolkitState.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

class NetScreensFromMenuTest : public CKitPreloadedGame
{
protected:
  NetScreensFromMenuTest() : CKitPreloadedGame("tavrel-net-menu-") {}

  CJWindow& Root() { return *dynamic_cast<CJWindow*>(m_game->GetRootWindow()); }
  template <class TScreen> TScreen* Front()
  {
    DeleteClosedWindows();
    return dynamic_cast<TScreen*>(Root().GetFirstChild());
  }
};

TEST_F(NetScreensFromMenuTest, TheMenuOpensTheStartScreenWhoseCreateOpensTheLobby)
{
  // The game hosts from the settings on any free game port. Its discovery
  // port is made the system's choice on the session the menu made, just
  // before Create binds it: a port found free beforehand could be taken by
  // another program before the game binds it.
  const char* settings = GetSettingsFileName();
  ASSERT_TRUE(WriteSettingInt(settings, "Net Game", "Game Port", 0));
  m_game->OpenMainMenu(false);
  auto* menu = Front<CMainMenuScreen>();
  ASSERT_NE(menu, nullptr);

  m_game->RunAsCurrentGame([&] { menu->GetButton(CMainMenuScreen::ButtonNetworkGame)->Click(); });
  auto* start = Front<CStartNetGameScreen>();
  ASSERT_NE(start, nullptr);
  auto* network = dynamic_cast<CEnetNetSession*>(m_game->GetNetSession());
  ASSERT_NE(network, nullptr) << "the menu asked for the network session";
  CEnetNetSession& session = *network;
  EXPECT_EQ(start->GetMenu(), menu);
  EXPECT_TRUE(start->IsModal());
  ASSERT_TRUE(start->HasNetwork());
  EXPECT_EQ(start->GetTcpButton()->GetChecked(), 1);
  // Laid out by the project's data.
  EXPECT_EQ(start->GetJoinButton()->GetX(), 440);
  EXPECT_EQ(start->GetJoinButton()->GetY(), 80);

  session.SetDiscoveryPort(0);
  start->GetNameField()->SetText("Ada");
  m_game->RunAsCurrentGame([&] { start->OnButton(start->GetCreateButton(), CJWindow::kNotifyClick); });
  EXPECT_TRUE(session.IsRunning());
  EXPECT_STREQ(session.GetSessionName(), "Ada's Game");
  EXPECT_NE(session.GetBoundDiscoveryPort(), 0) << "games are offered on the port the system chose";
  auto* lobby = Front<CNetLobbyScreen>();
  ASSERT_NE(lobby, nullptr) << "the lobby took the start screen's place";
  for (CJWindow* child : Root().GetChildren()) {
    EXPECT_EQ(dynamic_cast<CMainMenuScreen*>(child), nullptr) << "the menu was closed";
  }
  ASSERT_NE(lobby->GetStartButton(), nullptr);

  m_game->RunAsCurrentGame([&] { lobby->OnButton(lobby->GetExitButton(), CJWindow::kNotifyClick); });
  EXPECT_NE(Front<CMainMenuScreen>(), nullptr);
  const CNetSession* after = m_game->GetNetSession();
  EXPECT_TRUE(after == nullptr || !after->IsRunning()) << "the menu ends the network game";
}

} // namespace
