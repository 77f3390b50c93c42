// The report a client shows when the host of its network game is gone: one
// report however often the loss is told, an open escape menu resumed first,
// the game paused while the report stands, and its button leaving play for
// the main menu.

#include "kit/game/KitLoopbackGames.h"
#include "kit/game/KitMissionScreens.h"
#include "kit/game/KitPreloadedGame.h"

#include "frontend/screens/HostLostDialog.h"
#include "frontend/windows/EscapeMenuWindow.h"
#include "game/players/GamePlayerTable.h"
#include "ui/JMenuButton.h"
#include "ui/ToolkitState.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// A game that counts the main menus it is asked to show (there is no root
// window here to open one on).
class CMainMenuCountingGame : public COrvane
{
public:
  void ShowMainMenu() override { ++mainMenus; }
  int mainMenus = 0;
};

class HostLostReportTest : public CMissionScreenTest
{
protected:
  void SetUp() override
  {
    CMissionScreenTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Kit::MakeLoopbackGames(m_host, m_client));
    m_client->GetOrvaneSaveData().GetMissionProgress().SetCurrentMission(0);
  }
  void TearDown() override
  {
    m_client.reset();
    m_host.reset();
    DeleteClosedWindows();
    CMissionScreenTest::TearDown();
  }

  void ReportHostLost()
  {
    m_client->RunAsCurrentGame([&] { Table().OnHostLost(); });
  }
  CGamePlayerTable& Table() { return *m_client->GetRoles().GetPlayers().GetPlayerTable(); }

  std::unique_ptr<CMainMenuCountingGame> m_host;
  std::unique_ptr<CMainMenuCountingGame> m_client;
};

TEST_F(HostLostReportTest, TwoReportsShowOneDialogWhileTheGameIsPaused)
{
  ReportHostLost();
  CHostLostDialog* dialog = Table().GetHostLostDialog();
  ASSERT_NE(dialog, nullptr);
  ReportHostLost();
  EXPECT_EQ(Table().GetHostLostDialog(), dialog) << "the second report opens nothing";
  EXPECT_EQ(GetToolkitState().closedWindows.size(), 0u);
  EXPECT_EQ(dialog->GetText(), "Server exited.  Ending mission.");
  EXPECT_TRUE(dialog->IsModal());
  EXPECT_EQ(dialog->GetDefaultButton(), dialog->GetExitButton());
  EXPECT_TRUE(m_client->IsPaused());

  // Closed from outside: forgotten, and the game resumes once its windows
  // are gone.
  Table().CloseHostLostReport();
  EXPECT_FALSE(Table().IsHostLostOpen());
  DeleteClosedWindows();
  EXPECT_FALSE(m_client->IsPaused());
  EXPECT_EQ(m_client->mainMenus, 0);
  ReportHostLost();
  EXPECT_TRUE(Table().IsHostLostOpen()) << "a later loss is reported again";
}

TEST_F(HostLostReportTest, AnOpenEscapeMenuIsResumedBeforeTheReportShows)
{
  CEscapeMenuWindow* menu = Open<CEscapeMenuWindow>(*m_client).release();
  ASSERT_EQ(GetEscapeMenu(), menu);
  ReportHostLost();
  EXPECT_TRUE(menu->IsClosed()) << "resumed: the menu closed itself";
  EXPECT_TRUE(Table().IsHostLostOpen());
  DeleteClosedWindows();
  EXPECT_EQ(GetEscapeMenu(), nullptr);
  EXPECT_TRUE(m_client->IsPaused()) << "the report keeps the game paused";
}

TEST_F(HostLostReportTest, TheExitButtonLeavesPlayForTheMainMenu)
{
  ReportHostLost();
  CHostLostDialog* dialog = Table().GetHostLostDialog();
  ASSERT_NE(dialog, nullptr);
  m_client->RunAsCurrentGame([&] { dialog->OnNotify(dialog->GetExitButton(), CJWindow::kNotifyClick); });
  EXPECT_TRUE(dialog->IsClosed());
  EXPECT_FALSE(Table().IsHostLostOpen());
  EXPECT_EQ(m_client->mainMenus, 1);
  EXPECT_FALSE(m_client->IsPlayingInGame());
  DeleteClosedWindows();
  EXPECT_FALSE(m_client->IsPaused());
}

// The program closed with the report open over play: the report goes with
// the windows, before the player table that owns it, and the table forgets it.
class HostLostReportAtTheEnd : public CKitPreloadedGame
{
protected:
  HostLostReportAtTheEnd() : CKitPreloadedGame("tavrel-host-lost-end-") {}
};

TEST_F(HostLostReportAtTheEnd, GoesWithTheGameBeforeThePlayerTable)
{
  m_game->GetRoles().GetPlayers().GetPlayerTable()->OnHostLost();
  ASSERT_TRUE(m_game->GetRoles().GetPlayers().GetPlayerTable()->IsHostLostOpen());
  m_game.reset();
  EXPECT_TRUE(GetToolkitState().closedWindows.empty());
}

} // namespace
