// The way into a network game in the started game, on the project's data:
// the main menu's network button puts the start screen in front of it, and
// a created game puts the lobby in the start screen's place and closes the
// menu; leaving the lobby brings the main menu back and ends the game.

#include "kit/game/KitPreloadedGame.h"

#include "frontend/MainMenuScreen.h"
#include "frontend/NetLobbyScreen.h"
#include "frontend/StartNetGameScreen.h"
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
  // Hosting on this machine only, on ports the system picks.
  auto owned = std::make_unique<CEnetNetSession>(nullptr);
  CEnetNetSession& session = *owned;
  session.SetListenAddress("127.0.0.1");
  session.SetGamePort(0);
  session.SetDiscoveryPort(0);
  m_game->SetNetSession(std::move(owned));
  m_game->OpenMainMenu(false);
  auto* menu = Front<CMainMenuScreen>();
  ASSERT_NE(menu, nullptr);

  m_game->RunAsCurrentGame([&] { menu->GetButton(CMainMenuScreen::ButtonNetworkGame)->Click(); });
  auto* start = Front<CStartNetGameScreen>();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->GetMenu(), menu);
  EXPECT_TRUE(start->IsModal());
  ASSERT_TRUE(start->HasNetwork());
  EXPECT_EQ(start->GetTcpButton()->GetChecked(), 1);
  // Laid out by the project's data.
  EXPECT_EQ(start->GetJoinButton()->GetX(), 440);
  EXPECT_EQ(start->GetJoinButton()->GetY(), 80);

  start->GetNameField()->SetText("Ada");
  m_game->RunAsCurrentGame([&] { start->OnButton(start->GetCreateButton(), CJWindow::kNotifyClick); });
  EXPECT_TRUE(session.IsRunning());
  EXPECT_STREQ(session.GetSessionName(), "Ada's Game");
  auto* lobby = Front<CNetLobbyScreen>();
  ASSERT_NE(lobby, nullptr) << "the lobby took the start screen's place";
  for (CJWindow* child : Root().GetChildren()) {
    EXPECT_EQ(dynamic_cast<CMainMenuScreen*>(child), nullptr) << "the menu was closed";
  }
  ASSERT_NE(lobby->GetStartButton(), nullptr);

  m_game->RunAsCurrentGame([&] { lobby->OnButton(lobby->GetExitButton(), CJWindow::kNotifyClick); });
  EXPECT_NE(Front<CMainMenuScreen>(), nullptr);
  EXPECT_FALSE(session.IsRunning()) << "the menu ends the network game";
}

} // namespace
