// The start netgame screen over the network session on 127.0.0.1: the
// connections it offers, the name it takes, the games it lists and lists
// again, and hosting or joining a game, with a host of its own answering on
// a thread while the screen's game probes and joins.

#include "kit/game/KitNetScreens.h"
#include "kit/net/KitHostPump.h"

#include "core/SettingsFile.h"
#include "frontend/screens/ConfirmDialog.h"
#include "ui/JEditField.h"
#include "ui/JListBox.h"
#include "ui/JMenuButton.h"
#include "ui/JStaticText.h"
#include "ui/ToolkitState.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The screen that opened the start screen, as far as it is closed.
class CMenuSpy : public CJWindow
{
public:
  // Only records the call, so a test can tell whether the screen closed its menu.
  bool Close() override
  {
    closed = true;
    return true;
  }
  bool closed = false;
};

// Reads the name back from the settings file, not from the screen, so it proves what was really
// stored. The zeroed buffer of 64 is ample for names of at most 16 characters.
std::string StoredName()
{
  std::array<char, 64> name{};
  ReadSettingString(GetSettingsFileName(), "Net Game", "Net Player Name", name.data(), name.size());
  return name.data();
}

// Two sessions face each other here: m_host runs "Bea's Game", and m_game, which owns the screen's
// session, looks for it at the host's discovery port. The screen's calls wait for network answers,
// so the helpers run a pump that keeps the host answering meanwhile. Time is passed to Update as a
// number, and no test sleeps to reach a refresh.
class StartNetGameScreenTest : public CNetScreensTest
{
protected:
  void SetUp() override
  {
    CNetScreensTest::SetUp();
    m_host = LocalSession();
    // The host's ports are found by hosting; the screen's game looks there.
    ASSERT_TRUE(m_host->HostSession("Bea", "Bea's Game"));
    // The host has to be running by now, because its discovery port is only known once it is
    // bound.
    m_game = MakeNetworkGame(m_host->GetBoundDiscoveryPort());
  }
  void TearDown() override
  {
    // Torn down from the user to the used: the screen refers to the game, and the game's session
    // may still be connected to the host.
    m_screen.reset();
    m_game.reset();
    m_host.reset();
    CNetScreensTest::TearDown();
  }

  // The screen built while the host answers.
  void OpenScreen()
  {
    // The pump lasts until the end of the function. It has to exist before the screen is built,
    // since building it already lists the games.
    CKitHostPump pump(*m_host);
    m_screen = Open<CStartNetGameScreen>(*m_game);
    m_screen->SetMenu(&m_menu);
  }
  // The step comes first and the screen's own update second, with the game made current around it.
  // The host is pumped as well, because an update that reaches the refresh time probes for games
  // again.
  void Update(float seconds)
  {
    CKitHostPump pump(*m_host);
    Step(*m_game, *m_screen, 0);
    m_game->RunAsCurrentGame([&] { m_screen->Update(seconds); });
  }
  // Sends the notification straight to the screen, past the button's own handling, so even a
  // disabled button can be clicked this way.
  void Click(CJMenuButton* button)
  {
    CKitHostPump pump(*m_host);
    m_game->RunAsCurrentGame([&] { m_screen->OnButton(button, CJWindow::kNotifyClick); });
  }
  // Clears the field and then sends one key at a time, so the text passes the field's own length
  // limit and filter. The cast keeps characters above 127 from turning into negative key codes.
  void TypeName(const std::string& text)
  {
    m_screen->GetNameField()->SetText("");
    for (const char c : text) {
      m_screen->GetNameField()->KeyDown(static_cast<unsigned char>(c));
    }
  }

  std::unique_ptr<CEnetNetSession> m_host;
  std::unique_ptr<CKitNetScreensGame> m_game;
  std::unique_ptr<CStartNetGameScreen> m_screen;
  CMenuSpy m_menu;
};

TEST_F(StartNetGameScreenTest, TheOneConnectionIsCheckedAndTheRunningGameIsListed)
{
  OpenScreen();
  ASSERT_TRUE(m_screen->HasNetwork());
  EXPECT_EQ(m_screen->GetTcpButton()->GetChecked(), 1);
  EXPECT_TRUE(m_screen->GetTcpButton()->IsEnabled());
  EXPECT_FALSE(m_screen->GetIpxButton()->IsEnabled()) << "no IPX connection exists";
  EXPECT_EQ(m_screen->GetIpxButton()->GetChecked(), 0);
  EXPECT_EQ(m_screen->GetNoNetworkLabel(), nullptr);
  ASSERT_EQ(m_screen->GetGamesList()->GetRowCount(), 1);
  EXPECT_STREQ(m_screen->GetGamesList()->GetRowText(0), "Bea's Game");
  EXPECT_EQ(m_screen->GetFirstChild(), m_screen->GetJoinButton()) << "the focus starts on Join";
  // Cancel is also registered with its parent as the cancel button, not merely shown.
  EXPECT_EQ(m_screen->GetCancelButton(), m_screen->GetCancelButton()->GetParent()->GetCancelButton());
  EXPECT_EQ(m_screen->GetRefreshTimer(), CStartNetGameScreen::kFirstRefreshSeconds);
  // The heading over the list and the list 2 pixels below it.
  EXPECT_EQ(m_screen->GetGamesList()->GetX(), 60);
  const auto* heading = dynamic_cast<CJStaticText*>(m_screen->FindChild("Available Games"));
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->GetY(), 60);
  EXPECT_EQ(m_screen->GetGamesList()->GetY(), heading->GetBottom() + 2);
}

TEST_F(StartNetGameScreenTest, WithoutANetworkOnlyTheNoticeAndCancelShow)
{
  // Swapped before the screen opens, because the screen decides while it is built which controls
  // to create.
  m_game->SetNetSession(std::make_unique<CLoopbackNetSession>(nullptr));
  OpenScreen();
  EXPECT_FALSE(m_screen->HasNetwork());
  ASSERT_NE(m_screen->GetNoNetworkLabel(), nullptr);
  EXPECT_STREQ(m_screen->GetNoNetworkLabel()->GetText(), "No Network Detected");
  EXPECT_EQ(m_screen->GetNoNetworkLabel()->GetX(), CStartNetGameScreen::kNoNetworkX);
  const int labelCentre = m_screen->GetNoNetworkLabel()->GetY() + m_screen->GetNoNetworkLabel()->GetHeight() / 2;
  // Halving whole pixels can round either way, so one pixel of difference is allowed.
  EXPECT_NEAR(labelCentre, m_screen->GetHeight() / 2, 1);
  EXPECT_EQ(m_screen->GetChildren().size(), 2u) << "the notice and Cancel";
  ASSERT_NE(m_screen->GetCancelButton(), nullptr);
  EXPECT_EQ(m_screen->GetFirstChild(), m_screen->GetCancelButton());
  EXPECT_EQ(m_screen->GetGamesList(), nullptr);
  // Thirty seconds is past both the first and the repeated refresh. Without a list the update must
  // simply do nothing.
  Update(30.0f);
  EXPECT_FALSE(m_menu.closed);
}

TEST_F(StartNetGameScreenTest, JoinAndCreateFollowTheNameAndTheSelection)
{
  OpenScreen();
  struct SCase {
    const char* name;
    int row;
    bool join;
    bool create;
  };
  // Row -1 selects nothing and row 0 is the host's game. Create needs only a name, while Join
  // needs a name and a selected row.
  for (const SCase& item : {SCase{"", -1, false, false}, SCase{"", 0, false, false}, SCase{"Ada", -1, false, true},
                            SCase{"Ada", 0, true, true}}) {
    SCOPED_TRACE(std::string(item.name) + " row " + std::to_string(item.row));
    TypeName(item.name);
    m_screen->GetGamesList()->SelectIndex(item.row, true);
    // The buttons follow the name and the selection during an update. Zero seconds keeps the
    // refresh timer where it is, so the list and its selection are not rebuilt.
    Update(0.0f);
    EXPECT_EQ(m_screen->GetJoinButton()->IsEnabled(), item.join);
    EXPECT_EQ(m_screen->GetCreateButton()->IsEnabled(), item.create);
  }
}

TEST_F(StartNetGameScreenTest, TheNameStopsAtSixteenCharacters)
{
  OpenScreen();
  // Seventeen letters, so the final Q has to be dropped.
  TypeName("ABCDEFGHIJKLMNOPQ");
  EXPECT_STREQ(m_screen->GetNameField()->GetText(), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(m_screen->GetPlayerName(), "ABCDEFGHIJKLMNOP");
}

// A damaged setting, a typed DEL or a pasted control code: none of them is
// shown, stored, or sent as the player's or the game's name.
TEST_F(StartNetGameScreenTest, ControlCharactersNeverReachTheNameShownStoredOrSent)
{
  // Port 0 lets the system choose a free port. The game hosts further down, and the port it was
  // given belongs to the other host.
  dynamic_cast<CEnetNetSession&>(*m_game->GetNetSession()).SetDiscoveryPort(0);
  // The literal is split because a hex escape takes every hex digit that follows, so the "a" would
  // otherwise become part of \x7f.
  WriteSettingString(GetSettingsFileName(), "Net Game", "Net Player Name",
                     "Ad\x01\x7f"
                     "a\x1f");
  OpenScreen();
  EXPECT_STREQ(m_screen->GetNameField()->GetText(), "Ada") << "the stored name as shown";
  TypeName("C\x7f"
           "id");
  EXPECT_EQ(m_screen->GetPlayerName(), "Cid");
  Click(m_screen->GetCreateButton());
  EXPECT_EQ(StoredName(), "Cid");
  const auto* session = dynamic_cast<CEnetNetSession*>(m_game->GetNetSession());
  ASSERT_NE(session, nullptr);
  // Slot 0 is the host's own, so this is the name as the session holds it.
  EXPECT_STREQ(session->GetSlotName(0), "Cid");
  EXPECT_STREQ(session->GetSessionName(), "Cid's Game");
}

// The longest name makes the longest game name, which the session's answer
// to a probe carries whole.
TEST_F(StartNetGameScreenTest, TheLongestNameHostsAGameFoundUnderItsWholeName)
{
  auto& session = dynamic_cast<CEnetNetSession&>(*m_game->GetNetSession());
  session.SetDiscoveryPort(0);
  OpenScreen();
  TypeName("ABCDEFGHIJKLMNOP");
  Click(m_screen->GetCreateButton());
  ASSERT_TRUE(session.IsRunning());
  // Sixteen characters plus the seven of "'s Game" make 23, which has to fit the limit of the
  // discovery answer.
  const std::string expected = "ABCDEFGHIJKLMNOP's Game";
  EXPECT_EQ(session.GetSessionName(), expected);
  EXPECT_LE(expected.size(), CSessionResponder::kMaxNameSize);
  // A third session plays the searching player. It looks only at the port that the screen's game
  // was given when it began to host.
  CEnetNetSession prober(nullptr);
  prober.SetDiscoveryPort(session.GetBoundDiscoveryPort());
  std::vector<SDiscoveredSession> found;
  {
    // Now the screen's game is the one being probed, so its session is pumped while the prober
    // waits. The block limits the pump to the search.
    CKitHostPump pump(session);
    found = prober.EnumerateSessions(2000);
  }
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].advert.name, expected);
}

TEST_F(StartNetGameScreenTest, TheListIsEnumeratedAgainAfterFiveSecondsAndThenEveryTwenty)
{
  // Hosted again, the game answers where the screen's game looks.
  m_host->SetDiscoveryPort(m_host->GetBoundDiscoveryPort());
  m_host->CloseSession();
  OpenScreen();
  ASSERT_EQ(m_screen->GetGamesList()->GetRowCount(), 0);
  ASSERT_TRUE(m_host->HostSession("Bea", "Bea's Game"));
  Update(4.9f);
  EXPECT_EQ(m_screen->GetGamesList()->GetRowCount(), 0) << "not yet";
  // 4.9 + 0.2 = 5.1 passes the first limit of five seconds. The timer then starts at the full 20,
  // without taking off the 0.1 that was overrun.
  Update(0.2f);
  EXPECT_EQ(m_screen->GetGamesList()->GetRowCount(), 1);
  EXPECT_EQ(m_screen->GetRefreshTimer(), CStartNetGameScreen::kRefreshSeconds);
  m_host->CloseSession();
  Update(19.9f);
  // The host is gone, yet its row stays until the next refresh. 19.9 is just short of it, and the
  // following 0.2 brings the total to 20.1.
  EXPECT_EQ(m_screen->GetGamesList()->GetRowCount(), 1);
  Update(0.2f);
  EXPECT_EQ(m_screen->GetGamesList()->GetRowCount(), 0);
}

TEST_F(StartNetGameScreenTest, CreateStoresTheNameHostsItsGameAndThenClosesTheMenu)
{
  // The screen's game hosts beside the other host: on discovery and game
  // ports of its own.
  dynamic_cast<CEnetNetSession&>(*m_game->GetNetSession()).SetDiscoveryPort(0);
  OpenScreen();
  TypeName("Ada");
  Update(0.0f);
  Click(m_screen->GetCreateButton());
  EXPECT_EQ(StoredName(), "Ada");
  const auto* session = dynamic_cast<CEnetNetSession*>(m_game->GetNetSession());
  ASSERT_NE(session, nullptr);
  EXPECT_TRUE(session->IsRunning());
  EXPECT_TRUE(session->IsHost());
  EXPECT_STREQ(session->GetSessionName(), "Ada's Game");
  EXPECT_STREQ(session->GetSlotName(0), "Ada");
  // Exactly one flow step is expected, so the net game is started once and not again when the menu
  // closes.
  EXPECT_EQ(m_game->steps, std::vector<int>{COrvaneGameFlow::FlowNetGameStart});
  EXPECT_TRUE(m_menu.closed);
}

TEST_F(StartNetGameScreenTest, AFailedCreateLeavesTheMenuAndTheScreen)
{
  auto* session = dynamic_cast<CEnetNetSession*>(m_game->GetNetSession());
  ASSERT_NE(session, nullptr);
  // The other host holds that game port already.
  session->SetDiscoveryPort(0);
  // Discovery gets a free port, so the occupied game port is the only thing that can make hosting
  // fail.
  session->SetGamePort(m_host->GetBoundGamePort());
  OpenScreen();
  TypeName("Ada");
  Click(m_screen->GetCreateButton());
  EXPECT_FALSE(session->IsRunning());
  // No flow step may run and the menu must stay, so that the player can try again from the same
  // screen.
  EXPECT_TRUE(m_game->steps.empty());
  EXPECT_FALSE(m_menu.closed);
}

TEST_F(StartNetGameScreenTest, JoiningTheListedGameClosesTheMenu)
{
  OpenScreen();
  TypeName("Cid");
  m_screen->GetGamesList()->SelectIndex(0, true);
  Click(m_screen->GetJoinButton());
  const CNetSession* session = m_game->GetNetSession();
  EXPECT_TRUE(session->IsRunning());
  // The session runs as a client, which tells joining apart from hosting a game by mistake.
  EXPECT_FALSE(session->IsHost());
  EXPECT_EQ(m_game->steps, std::vector<int>{COrvaneGameFlow::FlowNetGameStart});
  EXPECT_TRUE(m_menu.closed);
  EXPECT_EQ(StoredName(), "Cid");
  EXPECT_EQ(m_screen->GetJoinFailedDialog(), nullptr);
}

TEST_F(StartNetGameScreenTest, AFailedJoinShowsTheNoticeAndListsTheGamesAgain)
{
  OpenScreen();
  TypeName("Cid");
  m_screen->GetGamesList()->SelectIndex(0, true);
  // Takes the timer from 5 down to 2 seconds. The full interval expected at the end therefore
  // proves that the failed join restarted it.
  Update(3.0f);
  // Closed after the row was selected, so the list still offers a game that no longer answers.
  m_host->CloseSession();
  Click(m_screen->GetJoinButton());
  EXPECT_FALSE(m_game->GetNetSession()->IsRunning());
  EXPECT_TRUE(m_game->steps.empty());
  EXPECT_FALSE(m_menu.closed);
  CConfirmDialog* notice = m_screen->GetJoinFailedDialog();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->GetQuestion(), CStartNetGameScreen::kJoinFailedText);
  EXPECT_NE(notice->GetSingleButton(), nullptr);
  // The notice has one button to dismiss it and asks no yes or no question.
  EXPECT_EQ(notice->GetYesButton(), nullptr);
  EXPECT_TRUE(notice->IsModal());
  EXPECT_EQ(m_screen->GetGamesList()->GetRowCount(), 0) << "enumerated again";
  EXPECT_EQ(m_screen->GetRefreshTimer(), CStartNetGameScreen::kRefreshSeconds);
}

TEST_F(StartNetGameScreenTest, CancelClosesOnlyTheScreenAndProviderButtonsCheckEachOther)
{
  OpenScreen();
  // The IPX button is disabled without such a connection, but Click goes directly to the screen,
  // so the mutual checking can be tested all the same.
  Click(m_screen->GetIpxButton());
  EXPECT_EQ(m_screen->GetIpxButton()->GetChecked(), 1);
  EXPECT_EQ(m_screen->GetTcpButton()->GetChecked(), 0);
  Click(m_screen->GetTcpButton());
  EXPECT_EQ(m_screen->GetTcpButton()->GetChecked(), 1);
  EXPECT_EQ(m_screen->GetIpxButton()->GetChecked(), 0);
  Click(m_screen->GetCancelButton());
  EXPECT_TRUE(m_screen->IsClosed());
  // Cancel returns to the menu, unlike Create and Join, which close it on success.
  EXPECT_FALSE(m_menu.closed);
  // A closed window is the toolkit's to free.
  m_screen.release();
  // Frees the screen while m_game still exists. The pointer was released above, so the reset in
  // TearDown finds null and does not delete the window a second time.
  DeleteClosedWindows();
}

} // namespace
