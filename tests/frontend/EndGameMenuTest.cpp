// The end game menu: its buttons for each ending and machine, the network
// countdown (shown truncated + 1, reset by a click on the window, clicking
// Continue by itself below zero), End Game's two clicks, Restart Mission's
// message written once into every player's packet, and the restart message
// closing the menu or restarting at once; the objectives menu's toggle.

#include "kit/frontend/KitMenuGame.h"
#include "kit/frontend/KitMenuPictures.h"
#include "kit/missions/KitLiveStateGame.h"
#include "kit/ui/PatternFont.h"
#include "kit/ui/UiTestBed.h"

#include "frontend/hooks/InGameMenuGame.h"
#include "frontend/hooks/MissionFlow.h"
#include "frontend/lists/ObjectivesList.h"
#include "frontend/messages/EndGameCloseMessage.h"
#include "frontend/windows/EndGameMenu.h"
#include "frontend/windows/ObjectivesMenu.h"
#include "kernel/PlayerViewTable.h"
#include "net/LoopbackNetSession.h"
#include "net/NetPacket.h"
#include "net/RequestObjectivesMessage.h"
#include "ui/JImageTextButton.h"
#include "ui/JMenuButton.h"
#include "ui/JWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kEndGameMenuWidth = 640;
constexpr int kEndGameMenuHeight = 480;
constexpr const char* kEndGameHint = "Click 'End Game' to exit to the main menu.";

// Answers both hooks through which the menus reach the game. It sets itself as their target when
// built, clears them when destroyed, and writes the calls the tests look for into one list of
// strings, in the order they came. It cannot be copied because the hooks are given its address.
class CEndGameRecorder : public CInGameMenuGame, public CMissionFlow
{
public:
  CEndGameRecorder()
  {
    SetInGameMenuGame(this);
    SetMissionFlow(this);
  }
  ~CEndGameRecorder() override
  {
    SetInGameMenuGame(nullptr);
    SetMissionFlow(nullptr);
  }
  CEndGameRecorder(const CEndGameRecorder&) = delete;
  CEndGameRecorder& operator=(const CEndGameRecorder&) = delete;

  // Recorded under a different word from RestartFromDeathWindow, so a test expecting "restart"
  // fails if this way is taken instead.
  void OnRestartMapMessage() override { calls.emplace_back("map restart"); }
  void RestartFromDeathWindow() override { calls.emplace_back("restart"); }
  void EndGameToMainMenu(CJFrameWindow* /*window*/) override { calls.emplace_back("main menu"); }
  void SetupGameForMap() override {}
  void RespawnTeam(const std::vector<int>& /*rosterIndices*/) override {}
  void StartGameOnMap(const char* /*mapName*/, const char* /*spawnName*/) override {}

  // The step number becomes part of the entry, so "flow 4" checks both that the flow was asked for
  // and with which step.
  void RequestGameFlow(CJWindow* /*window*/, int step) override { calls.push_back("flow " + std::to_string(step)); }
  int GetMissionNumber(const CMissionDescription* /*description*/) const override { return 0; }
  float GetDisplayedMissionTime() override { return 0.0f; }
  CObjectivesList* GetPlayerObjectives() override { return &objectives; }
  void ResetTeamAndRespawn(const std::vector<int>& /*rosterIndices*/) override {}

  std::vector<std::string> calls;
  CObjectivesList objectives;
};

// Single has no network session; Host and Client say which end of a joined pair the game under
// test holds.
enum class EMachine { Single, Host, Client };

// Opens menus under m_root with m_game as the current game, which is why opening, updating and
// clicking go through RunAsCurrentGame. Network cases give m_game one end of a loopback pair.
// Results are read from m_recorder, the menu itself and the packets' lengths. After a menu is
// closed, a Step is needed before GetEndGameMenu returns null and a new one is opened.
class EndGameMenuTest : public CKitMenuPicturesTest
{
protected:
  void SetUp() override
  {
    CKitMenuPicturesTest::SetUp();
    const CColor grey(70, 70, 70, 255);
    ListPictures({{"End Game Menu/Background", kEndGameMenuWidth, kEndGameMenuHeight, grey},
                  {"End Game Menu/Button Default", 160, 24, grey},
                  {"End Game Menu/Button Press", 160, 24, grey},
                  {"Objectives Menu/Background", kEndGameMenuWidth, kEndGameMenuHeight, grey},
                  {"Escape Menu/Button Background", 160, 24, grey}});
    m_game.GetPlayerViewTable()->AddPlayer(0);
    // A second player, so that a message written for all of them can be told from one written to
    // the first alone.
    m_game.GetPlayerViewTable()->AddPlayer(7);
    // As the game registers its messages on every player's packet.
    for (int i = 0; i < m_game.GetPlayerViewTable()->GetCount(); ++i) {
      RegisterEndGameNetMessage(*m_game.GetPlayerViewTable()->GetHostToPlayerPacket(i));
    }
  }

  void TearDown() override
  {
    // The Step lets the closing finish while the game and the recorder still exist and the hooks
    // still answer.
    m_root.CloseChildren();
    Step();
    CKitMenuPicturesTest::TearDown();
  }

  // A running network game in which this game is the host or the client.
  void JoinNetworkGame(EMachine machine)
  {
    if (machine == EMachine::Single) {
      return;
    }
    auto host = std::make_unique<CLoopbackNetSession>(nullptr);
    auto client = std::make_unique<CLoopbackNetSession>(nullptr);
    ASSERT_TRUE(CLoopbackNetSession::Join(*host, *client));
    // The conditional picks one of the two pointers and the move empties that one, so the next
    // line has to pick the other by the same test. The far end is kept in m_otherSession so that
    // it outlives this function.
    m_game.SetNetSession(std::move(machine == EMachine::Host ? host : client));
    m_otherSession = std::move(machine == EMachine::Host ? client : host);
  }

  // Returns null when a menu is already open. The result comes out through the captured pointer
  // because the call runs inside a lambda.
  CEndGameMenu* Open(bool completed, const char* text = "The end.")
  {
    CEndGameMenu* menu = nullptr;
    m_game.RunAsCurrentGame([&] { menu = OpenEndGameMenu(&m_root, completed, text); });
    return menu;
  }

  // With the default of zero it lets pending work such as closing finish without using up any of
  // the countdown.
  void Step(float seconds = 0.0f)
  {
    m_game.RunAsCurrentGame([&] { m_root.Update(seconds); });
  }

  void Click(CJMenuButton* button)
  {
    // A button that the ending does not offer is null, so this stops before the click.
    ASSERT_NE(button, nullptr);
    m_game.RunAsCurrentGame([&] { button->Click(); });
  }

  static std::string StatusLine(const CEndGameMenu& menu)
  {
    const char* font = nullptr;
    return menu.GetStatusLine(&font);
  }

  // Lengths taken before and after an action show whether a message was written without reading
  // the packets: a packet that got one is longer.
  std::vector<std::uint32_t> PacketLengths()
  {
    std::vector<std::uint32_t> lengths;
    for (int i = 0; i < m_game.GetPlayerViewTable()->GetCount(); ++i) {
      lengths.push_back(m_game.GetPlayerViewTable()->GetHostToPlayerPacket(i)->GetLength());
    }
    return lengths;
  }

  // The root is declared last so that it is destroyed first, while the game, the recorder and the
  // bed whose frame it uses still exist.
  CUiTestBed m_bed;
  CPatternFont m_font;
  CKitMenuGame m_menus;
  CKitLiveStateGame m_game;
  CEndGameRecorder m_recorder;
  std::unique_ptr<CLoopbackNetSession> m_otherSession;
  CJScreenWindow m_root{&m_bed.Frame(), &m_font};
};
} // namespace

TEST_F(EndGameMenuTest, EachEndingAndMachineShowsItsButtons)
{
  struct SCase {
    const char* what;
    bool completed;
    EMachine machine;
    bool continueButton, loadButton, restartButton, endButton;
  };
  // A completed mission offers Continue alone. A failed one has End Game on all three machines,
  // Restart Mission in single play and on the host, and the load button in single play only.
  const SCase cases[] = {
      {"completed, single play", true, EMachine::Single, true, false, false, false},
      {"completed, network client", true, EMachine::Client, true, false, false, false},
      {"failed, single play", false, EMachine::Single, false, true, true, true},
      {"failed, network host", false, EMachine::Host, false, false, true, true},
      {"failed, network client", false, EMachine::Client, false, false, false, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the previous case's session, which JoinNetworkGame leaves in place for single play.
    m_game.SetNetSession(nullptr);
    JoinNetworkGame(c.machine);
    CEndGameMenu* menu = Open(c.completed);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetEndGameMenu(), menu);
    EXPECT_EQ(menu->GetContinueButton() != nullptr, c.continueButton);
    EXPECT_EQ(menu->GetLoadSaveGameButton() != nullptr, c.loadButton);
    EXPECT_EQ(menu->GetRestartMissionButton() != nullptr, c.restartButton);
    EXPECT_EQ(menu->GetEndGameButton() != nullptr, c.endButton);
    if (c.completed) {
      EXPECT_EQ(menu->GetDefaultButton(), menu->GetContinueButton());
      EXPECT_EQ(menu->GetCancelButton(), menu->GetContinueButton());
    } else {
      // A network client has no restart button, so there both sides are null and the menu must
      // have no default button.
      EXPECT_EQ(menu->GetDefaultButton(), menu->GetRestartMissionButton());
      EXPECT_EQ(menu->GetCancelButton(), menu->GetEndGameButton());
    }
    EXPECT_EQ(menu->GetWidth(), kEndGameMenuWidth);
    m_root.CloseChildren();
    Step();
    EXPECT_EQ(GetEndGameMenu(), nullptr);
  }
}

TEST_F(EndGameMenuTest, OnlyOneMenuOpensAtATime)
{
  CEndGameMenu* first = Open(false, "First");
  ASSERT_NE(first, nullptr);
  // The refused menu must not pause the game either: the count stays at 1 and falls to 0 once the
  // first is closed and updated.
  EXPECT_EQ(Open(true, "Second"), nullptr);
  EXPECT_EQ(GetEndGameMenu(), first);
  EXPECT_EQ(m_menus.pauseCount, 1);
  first->Close();
  Step();
  EXPECT_EQ(GetEndGameMenu(), nullptr);
  EXPECT_EQ(m_menus.pauseCount, 0);
  EXPECT_NE(Open(true, "Third"), nullptr);
}

TEST_F(EndGameMenuTest, TheNetworkCountdownShowsItsTruncatedValuePlusOne)
{
  JoinNetworkGame(EMachine::Host);
  CEndGameMenu* menu = Open(true);
  ASSERT_NE(menu, nullptr);
  struct SCase {
    float step;
    const char* shown;
  };
  // From 10 seconds the steps leave 9.99, 9.5, 8.9, 1.4, 0.6 and 0.1. Cut to whole numbers and
  // raised by one, they show 10, 10, 9, 2, 1 and 1. The steps add up to 9.9 seconds, so Continue
  // has not yet clicked itself.
  const SCase cases[] = {{0.01f, "10"}, {0.49f, "10"}, {0.6f, "9"}, {7.5f, "2"}, {0.8f, "1"}, {0.5f, "1"}};
  for (const SCase& c : cases) {
    Step(c.step);
    EXPECT_EQ(StatusLine(*menu),
              std::string("Closing in ") + c.shown + " seconds, click the window to reset countdown.")
        << menu->GetCountdown();
  }
  EXPECT_TRUE(m_recorder.calls.empty());
}

TEST_F(EndGameMenuTest, AClickOnTheWindowItselfResetsTheCountdown)
{
  JoinNetworkGame(EMachine::Host);
  CEndGameMenu* menu = Open(true);
  ASSERT_NE(menu, nullptr);
  Step(4.0f);
  const CRect& area = menu->GetClippedRect();
  // Clear of the buttons, which the test rules leave at the top left.
  const SUiPoint corner{area.left + 2, area.bottom - 2};
  // Press and release both land on the window, and the 4 seconds already used must be given back.
  m_game.RunAsCurrentGame([&] {
    m_root.MouseDown(0, corner);
    m_root.MouseUp(0, corner);
  });
  EXPECT_FLOAT_EQ(menu->GetCountdown(), CEndGameMenu::kCountdownSeconds);
  // A release without a press on the window leaves the countdown running.
  Step(4.0f);
  m_game.RunAsCurrentGame([&] { m_root.MouseUp(0, corner); });
  EXPECT_FLOAT_EQ(menu->GetCountdown(), CEndGameMenu::kCountdownSeconds - 4.0f);
}

TEST_F(EndGameMenuTest, BelowZeroContinueClicksItselfOnlyInANetworkGame)
{
  for (EMachine machine : {EMachine::Single, EMachine::Client}) {
    SCOPED_TRACE(machine == EMachine::Single ? "single play" : "network client");
    m_recorder.calls.clear();
    m_game.SetNetSession(nullptr);
    JoinNetworkGame(machine);
    CEndGameMenu* menu = Open(true);
    ASSERT_NE(menu, nullptr);
    // Leaves 0.1 of the 10 seconds; the next step takes the countdown to -0.1, just below zero.
    Step(9.9f);
    EXPECT_TRUE(m_recorder.calls.empty());
    Step(0.2f);
    const bool network = machine != EMachine::Single;
    EXPECT_EQ(m_recorder.calls, network ? std::vector<std::string>{"flow 4"} : std::vector<std::string>{});
    EXPECT_EQ(menu->GetContinueButton()->IsEnabled(), !network);
    // Clicked once: the updates until the flow replaces the menu click no more.
    Step(1.0f);
    EXPECT_EQ(m_recorder.calls, network ? std::vector<std::string>{"flow 4"} : std::vector<std::string>{});
    // Single play shows no countdown.
    EXPECT_EQ(StatusLine(*menu).empty(), !network);
    m_root.CloseChildren();
    Step();
  }
}

TEST_F(EndGameMenuTest, EndGameNeedsTwoClicksAndTheHintTurnsRed)
{
  for (EMachine machine : {EMachine::Single, EMachine::Client}) {
    SCOPED_TRACE(machine == EMachine::Single ? "single play" : "network client");
    m_recorder.calls.clear();
    m_game.SetNetSession(nullptr);
    JoinNetworkGame(machine);
    CEndGameMenu* menu = Open(false);
    ASSERT_NE(menu, nullptr);
    const std::string waiting = machine == EMachine::Client ? "Waiting for server to restart.  " : "";
    const char* font = nullptr;
    EXPECT_EQ(menu->GetStatusLine(&font), waiting + kEndGameHint);
    EXPECT_STREQ(font, "Orvane Small");
    // The first click arms the button and asks nothing of the game; the words and the font change
    // to show it. The second leaves for the main menu and closes this one.
    Click(menu->GetEndGameButton());
    EXPECT_TRUE(menu->IsEndArmed());
    EXPECT_TRUE(m_recorder.calls.empty());
    EXPECT_EQ(menu->GetStatusLine(&font), waiting + "Click 'End Game' again to exit to the main menu.");
    EXPECT_STREQ(font, "Orvane Small Red");
    Click(menu->GetEndGameButton());
    EXPECT_EQ(m_recorder.calls, std::vector<std::string>{"main menu"});
    EXPECT_TRUE(menu->IsClosed());
    Step();
    EXPECT_EQ(GetEndGameMenu(), nullptr);
  }
}

TEST_F(EndGameMenuTest, RestartMissionWritesItsMessageIntoEveryPlayersPacketOnce)
{
  CEndGameMenu* menu = Open(false);
  ASSERT_NE(menu, nullptr);
  // Compared with the lengths after the click player by player, as the packets need not start out
  // empty or equal.
  const std::vector<std::uint32_t> before = PacketLengths();
  Click(menu->GetRestartMissionButton());
  const std::vector<std::uint32_t> sent = PacketLengths();
  ASSERT_EQ(sent.size(), 2U);
  for (std::size_t i = 0; i < sent.size(); ++i) {
    EXPECT_GT(sent[i], before[i]);
  }
  EXPECT_TRUE(menu->IsRestartSent());
  EXPECT_FALSE(menu->GetRestartMissionButton()->IsEnabled());
  // A click that still reaches the menu sends nothing more.
  m_game.RunAsCurrentGame([&] { menu->OnNotify(menu->GetRestartMissionButton(), CJWindow::kNotifyClick); });
  // The button is already disabled, so the click was handed to OnNotify directly; equal lengths
  // show that the menu itself refuses to send a second message.
  EXPECT_EQ(PacketLengths(), sent);
  EXPECT_FALSE(menu->IsClosed());
}

TEST_F(EndGameMenuTest, TheRestartMessageClosesTheMenuAtItsNextUpdateOrRestartsAtOnce)
{
  CNetPacket packet;
  // With no menu open, the restart is recorded before Receive returns.
  EXPECT_TRUE(CEndGameCloseMessage::GetInstance().Receive(packet, 0));
  EXPECT_EQ(m_recorder.calls, std::vector<std::string>{"restart"});

  m_recorder.calls.clear();
  CEndGameMenu* menu = Open(false);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(CEndGameCloseMessage::GetInstance().Receive(packet, 0));
  EXPECT_TRUE(m_recorder.calls.empty());
  // With a menu open, Receive restarts nothing yet and leaves the menu open; the next update
  // records the restart, and the menu is gone after the one that follows.
  EXPECT_FALSE(menu->IsClosed());
  Step();
  EXPECT_EQ(m_recorder.calls, std::vector<std::string>{"restart"});
  Step();
  EXPECT_EQ(GetEndGameMenu(), nullptr);
}

TEST_F(EndGameMenuTest, TheMenuAsksForTheObjectivesAndDrawsItsText)
{
  // A leftover line that opening the menu must remove; the count is checked before any new
  // objective is added.
  GetObjectivesList().Add("Stale", 1, true);
  CNetPacket* toHost = m_game.GetPlayerViewTable()->GetPlayerToHostPacket(0);
  // SetUp registers its message on the packets from host to player. The request travels the other
  // way, so its message is registered here, before the first length is taken.
  toHost->RegisterMessage(&CRequestObjectivesMessage::GetInstance());
  const std::uint32_t before = toHost->GetLength();
  CEndGameMenu* menu = Open(true, "A long end text that the display window wraps over several lines of its width.");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetObjectivesList().GetCount(), 0);
  EXPECT_GT(toHost->GetLength(), before);
  GetObjectivesList().Add("Open the gate.", 2, true);
  // No pixel is compared: this runs the drawing code with a long text and one objective.
  m_game.RunAsCurrentGame([&] { m_root.Draw(&m_bed.Frame()); });
}

TEST_F(EndGameMenuTest, TheObjectivesMenuPausesTwiceAndResumeClosesIt)
{
  CObjectivesMenu* menu = nullptr;
  m_game.RunAsCurrentGame([&] {
    menu = new CObjectivesMenu(&m_root);
    m_root.OpenTopWindow(menu, CJWindow::kPlaceCentred);
  });
  EXPECT_EQ(GetObjectivesMenu(), menu);
  // Its own two levels and its objectives window's (a menu window too).
  EXPECT_EQ(m_menus.pauseCount, 3);
  EXPECT_EQ(menu->GetDefaultButton(), menu->GetResumeButton());
  EXPECT_EQ(menu->GetResumeButton()->GetX(), 69);
  // The button's top is expected at 480 - 24 - 27 = 429, which puts a button 24 high 27 pixels
  // above the bottom.
  EXPECT_EQ(menu->GetResumeButton()->GetY(), kEndGameMenuHeight - 24 - 27);
  EXPECT_EQ(menu->GetHintLine(), "You can view objective locations on the mini-map.");
  m_game.RunAsCurrentGame([&] { m_root.Draw(&m_bed.Frame()); });
  m_game.RunAsCurrentGame([&] { menu->GetResumeButton()->Click(); });
  // Closing is seen at once; the menu pointer and the pauses are checked after the update, when
  // all three pauses must be released.
  EXPECT_TRUE(menu->IsClosed());
  Step();
  EXPECT_EQ(GetObjectivesMenu(), nullptr);
  EXPECT_EQ(m_menus.pauseCount, 0);
}
