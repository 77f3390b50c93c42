// The windows over the playfield: the escape menu's buttons in single play,
// Esc resuming, the restart sent once to every player with every button
// disabled, the save screen taking the menu's place, the end of the game;
// the death window's restart; the map chooser's team of at most six.

#include "kit/frontend/KitMenuGame.h"
#include "kit/frontend/KitMenuPictures.h"
#include "kit/missions/KitLiveStateGame.h"
#include "kit/ui/PatternFont.h"
#include "kit/ui/UiTestBed.h"

#include "core/FileSearch.h"
#include "frontend/hooks/InGameMenuGame.h"
#include "frontend/messages/RestartMapMessage.h"
#include "frontend/screens/ConfirmDialog.h"
#include "frontend/screens/SaveGameScreen.h"
#include "frontend/screens/SelectMapDialog.h"
#include "frontend/windows/EscapeMenuWindow.h"
#include "frontend/windows/YouHaveDiedWindow.h"
#include "kernel/PlayerViewTable.h"
#include "net/NetPacket.h"
#include "ui/JImageTextButton.h"
#include "ui/JMenuButton.h"
#include "ui/JPushButton.h"
#include "ui/JWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Height of the background picture, from which the menu takes its own height; the expected
// position of the resume button is worked out from it too.
constexpr int kEscapeMenuHeight = 400;

// Stands in for the game behind the menus and writes each request down as text, so a test can
// compare both the calls and their order. It installs itself globally for its lifetime; copying is
// deleted because the global refers to this one object and a copy's destructor would uninstall it.
class CRecordingMenuGame : public CInGameMenuGame
{
public:
  CRecordingMenuGame() { SetInGameMenuGame(this); }
  ~CRecordingMenuGame() override { SetInGameMenuGame(nullptr); }
  CRecordingMenuGame(const CRecordingMenuGame&) = delete;
  CRecordingMenuGame& operator=(const CRecordingMenuGame&) = delete;

  void OnRestartMapMessage() override { calls.emplace_back("map restart"); }
  void RestartFromDeathWindow() override { calls.emplace_back("restart"); }
  void EndGameToMainMenu(CJFrameWindow* window) override
  {
    calls.emplace_back("main menu");
    // Closes the window that asked, which is how the end-game test sees the menu closed after a
    // yes and still open after a no.
    window->Close();
  }
  void SetupGameForMap() override { calls.emplace_back("setup"); }
  void RespawnTeam(const std::vector<int>& rosterIndices) override
  {
    calls.push_back("respawn " + std::to_string(rosterIndices.size()));
  }
  void StartGameOnMap(const char* mapName, const char* spawnName) override
  {
    calls.push_back(std::string("start ") + mapName + " at " + spawnName);
  }

  std::vector<std::string> calls;
};

class InGameMenusTest : public CKitMenuPicturesTest
{
protected:
  void SetUp() override
  {
    CKitMenuPicturesTest::SetUp();
    const CColor grey(70, 70, 70, 255);
    // Each entry gives a picture's name, width, height and colour. The sizes matter, since the
    // windows lay themselves out from them; the flat grey does not.
    ListPictures({{"Escape Menu/Escape Menu Background", 300, kEscapeMenuHeight, grey},
                  {"Escape Menu/Button Background", 160, 24, grey},
                  {"Save Game/Background", 640, 480, grey},
                  {"Confirm Dialog/Background", 320, 160, grey},
                  {"Confirm Dialog/Yes", 60, 20, grey},
                  {"Confirm Dialog/No", 60, 20, grey}});
    // Two players, numbered 0 and 7, so that a restart has more than one receiver. The packets are
    // reached by table index, 0 and 1, not by player number.
    m_game.GetPlayerViewTable()->AddPlayer(0);
    m_game.GetPlayerViewTable()->AddPlayer(7);
    // As the game registers its messages on every player's packet.
    for (int i = 0; i < m_game.GetPlayerViewTable()->GetCount(); ++i) {
      // Has to happen before a test confirms a restart, because the menu sends its message through
      // these packets.
      RegisterInGameWindowNetMessage(*m_game.GetPlayerViewTable()->GetHostToPlayerPacket(i));
    }
  }

  void TearDown() override
  {
    // Closing only marks the windows; the Step after it takes them out of the tree while the game
    // and the recorder still exist.
    m_root.CloseChildren();
    Step();
    CKitMenuPicturesTest::TearDown();
  }

  // The menu is built and opened with m_game as the current game. The returned pointer stays
  // usable after the menu closes, until the next Step removes it.
  CEscapeMenuWindow* OpenEscapeMenu()
  {
    CEscapeMenuWindow* menu = nullptr;
    m_game.RunAsCurrentGame([&] {
      menu = new CEscapeMenuWindow(&m_root);
      m_root.OpenTopWindow(menu, CJWindow::kPlaceCentred);
    });
    return menu;
  }

  // Updates the tree with no time passing, which removes closed windows. Checks on GetEscapeMenu,
  // the pause count or the next window in the tree need this call after a close.
  void Step()
  {
    m_game.RunAsCurrentGame([&] { m_root.Update(0.0f); });
  }

  // A failed assertion here returns from this helper alone; the calling test runs on.
  void Answer(CConfirmDialog* dialog, bool yes)
  {
    ASSERT_NE(dialog, nullptr);
    m_game.RunAsCurrentGame([&] { (yes ? dialog->GetYesButton() : dialog->GetNoButton())->Click(); });
  }

  // Lengths of the packets waiting for the players, in table order. Comparing two snapshots shows
  // whether something was sent in between, without reading the messages.
  std::vector<std::uint32_t> PacketLengths()
  {
    std::vector<std::uint32_t> lengths;
    for (int i = 0; i < m_game.GetPlayerViewTable()->GetCount(); ++i) {
      lengths.push_back(m_game.GetPlayerViewTable()->GetHostToPlayerPacket(i)->GetLength());
    }
    return lengths;
  }

  // Collects the captions in a fixed order. A button the menu does not have is skipped, so the
  // length of the result also shows how many exist; a button without text gives an empty string.
  static std::vector<std::string> Captions(const CEscapeMenuWindow& menu)
  {
    std::vector<std::string> captions;
    for (const CJImageTextButton* button : {menu.GetConfigureButton(), menu.GetSaveButton(), menu.GetLoadButton(),
                                            menu.GetRestartButton(), menu.GetEndButton(), menu.GetResumeButton()}) {
      if (button != nullptr) {
        captions.emplace_back(button->GetText() != nullptr ? button->GetText() : "");
      }
    }
    return captions;
  }

  CUiTestBed m_bed;
  CPatternFont m_font;
  CKitMenuGame m_menus;
  CKitLiveStateGame m_game;
  CRecordingMenuGame m_recorder;
  // Declared last so that it is destroyed first, before the font, the frame and the games its
  // windows may use.
  CJScreenWindow m_root{&m_bed.Frame(), &m_font};
};
} // namespace

TEST_F(InGameMenusTest, TheEscapeMenuOfSinglePlayHasSixButtonsAndEscapeResumes)
{
  CEscapeMenuWindow* menu = OpenEscapeMenu();
  EXPECT_EQ(GetEscapeMenu(), menu);
  EXPECT_EQ(Captions(*menu),
            (std::vector<std::string>{"CONFIGURE", "SAVE GAME", "LOAD GAME", "RESTART MISSION", "END GAME", "RESUME"}));
  EXPECT_EQ(menu->GetHeight(), kEscapeMenuHeight);
  EXPECT_EQ(menu->GetConfigureButton()->GetX(), 69);
  EXPECT_EQ(menu->GetConfigureButton()->GetY(), 26);
  // 400 - 24 - 27 = 349: the button is as high as its 24-pixel picture and leaves 27 pixels free
  // beneath it.
  EXPECT_EQ(menu->GetResumeButton()->GetY(), kEscapeMenuHeight - 24 - 27);
  EXPECT_EQ(m_menus.pauseCount, 1);
  m_game.RunAsCurrentGame([&] { EXPECT_TRUE(menu->KeyDown(CJWindow::kEscapeCode)); });
  EXPECT_TRUE(menu->IsClosed());
  Step();
  // The menu is closed at once but is forgotten, and the pause released, after the update.
  EXPECT_EQ(GetEscapeMenu(), nullptr);
  EXPECT_EQ(m_menus.pauseCount, 0);
}

TEST_F(InGameMenusTest, AConfirmedRestartGoesOnceToEveryPlayerAndDisablesEveryButton)
{
  CEscapeMenuWindow* menu = OpenEscapeMenu();
  // Taken before the first question, so it serves both as proof that a no sends nothing and as the
  // base for the growth after the yes.
  const std::vector<std::uint32_t> before = PacketLengths();
  m_game.RunAsCurrentGame([&] { menu->GetRestartButton()->Click(); });
  Answer(menu->GetRestartConfirmation(), false);
  EXPECT_EQ(PacketLengths(), before);
  EXPECT_FALSE(menu->IsRestartSent());

  m_game.RunAsCurrentGame([&] { menu->GetRestartButton()->Click(); });
  Answer(menu->GetRestartConfirmation(), true);
  const std::vector<std::uint32_t> sent = PacketLengths();
  // Stops here on a wrong count, since the loop below uses the same index into both snapshots.
  ASSERT_EQ(sent.size(), 2U);
  for (std::size_t i = 0; i < sent.size(); ++i) {
    EXPECT_GT(sent[i], before[i]);
  }
  EXPECT_TRUE(menu->IsRestartSent());
  for (const CJImageTextButton* button : {menu->GetConfigureButton(), menu->GetSaveButton(), menu->GetLoadButton(),
                                          menu->GetRestartButton(), menu->GetEndButton(), menu->GetResumeButton()}) {
    EXPECT_FALSE(button->IsEnabled()) << button->GetText();
  }
  // A second confirmation reaching the menu sends nothing more.
  m_game.RunAsCurrentGame([&] { menu->OnNotify(menu->GetRestartButton(), CJWindow::kNotifyClick); });
  // The restart button is disabled by now, so the click notification was handed to the menu
  // directly. The question opens again, but even a yes must leave the packets at the lengths
  // already sent.
  Answer(menu->GetRestartConfirmation(), true);
  EXPECT_EQ(PacketLengths(), sent);
  EXPECT_FALSE(menu->IsClosed());
}

// The program ending with the restart question open: the tree deletes the
// question in front first, then the menu.
TEST_F(InGameMenusTest, TheMenuOutlivingItsDeletedQuestionForgetsIt)
{
  CEscapeMenuWindow* menu = OpenEscapeMenu();
  m_game.RunAsCurrentGame([&] { menu->GetEndButton()->Click(); });
  m_game.RunAsCurrentGame([&] { menu->GetRestartButton()->Click(); });
  ASSERT_NE(menu->GetRestartConfirmation(), nullptr);
  ASSERT_NE(menu->GetEndConfirmation(), nullptr);
  // Both questions are open together and are deleted without being answered. The menu must drop
  // its pointer to each, or its own deletion below would work with dead windows.
  m_game.RunAsCurrentGame([&] {
    delete menu->GetRestartConfirmation();
    delete menu->GetEndConfirmation();
  });
  EXPECT_EQ(menu->GetRestartConfirmation(), nullptr);
  EXPECT_EQ(menu->GetEndConfirmation(), nullptr);
  m_game.RunAsCurrentGame([&] { delete menu; });
  EXPECT_EQ(GetEscapeMenu(), nullptr);
}

TEST_F(InGameMenusTest, TheRestartMessageAsksTheReceivingGameToRestartTheMap)
{
  CNetPacket packet;
  // An empty packet is enough, because the message carries nothing the receiver has to read; its
  // arrival alone is passed on to the game.
  EXPECT_TRUE(CRestartMapMessage::GetInstance().Receive(packet, 0));
  EXPECT_EQ(m_recorder.calls, std::vector<std::string>{"map restart"});
}

TEST_F(InGameMenusTest, SaveTakesTheMenusPlaceAndClosingItReturnsToTheGame)
{
  CEscapeMenuWindow* menu = OpenEscapeMenu();
  m_game.RunAsCurrentGame([&] { menu->GetSaveButton()->Click(); });
  EXPECT_TRUE(menu->IsClosed());
  Step();
  EXPECT_EQ(GetEscapeMenu(), nullptr);
  // With the menu removed, the save screen has to be the root's first child. The cast gives null
  // for another kind of window, which the assertion catches before the exit button is used.
  auto* save = dynamic_cast<CSaveGameScreen*>(m_root.GetFirstChild());
  ASSERT_NE(save, nullptr);
  m_game.RunAsCurrentGame([&] { save->GetExitButton()->Click(); });
  Step();
  EXPECT_EQ(m_root.GetFirstChild(), nullptr);
  // The pauses taken on the way from menu to save screen must all have been given back.
  EXPECT_EQ(m_menus.pauseCount, 0);
}

TEST_F(InGameMenusTest, EndGameAsksFirstAndOnlyYesLeavesForTheMainMenu)
{
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    m_recorder.calls.clear();
    CEscapeMenuWindow* menu = OpenEscapeMenu();
    m_game.RunAsCurrentGame([&] { menu->GetEndButton()->Click(); });
    Answer(menu->GetEndConfirmation(), yes);
    // Either answer makes the menu forget the question, so it can be asked afresh.
    EXPECT_EQ(menu->GetEndConfirmation(), nullptr);
    EXPECT_EQ(m_recorder.calls, yes ? std::vector<std::string>{"main menu"} : std::vector<std::string>{});
    EXPECT_EQ(menu->IsClosed(), yes);
    // After a no the menu is still open; it is closed here so that the next round starts with an
    // empty tree.
    m_root.CloseChildren();
    Step();
  }
}

TEST_F(InGameMenusTest, TheDeathWindowRestartsTheMapAndCloses)
{
  auto* window = new CYouHaveDiedWindow(&m_root);
  m_root.OpenTopWindow(window, CJWindow::kPlaceCentred);
  // Restart is the window's default button.
  EXPECT_EQ(window->GetDefaultButton(), window->GetRestartButton());
  window->GetRestartButton()->Click();
  EXPECT_EQ(m_recorder.calls, std::vector<std::string>{"restart"});
  EXPECT_TRUE(window->IsClosed());
}

TEST_F(InGameMenusTest, TheMapChooserPlacesATeamOfTheFirstSixAtMost)
{
  struct SCase {
    int roster;
    std::vector<std::string> calls;
  };
  // Nine members are cut to six, two are taken as they are, and an empty roster skips the respawn
  // call altogether but still starts the map.
  const SCase cases[] = {
      {9, {"setup", "respawn 6", "start Map.qop at Tavrel Spawn Point"}},
      {2, {"setup", "respawn 2", "start Map.qop at Tavrel Spawn Point"}},
      {0, {"setup", "start Map.qop at Tavrel Spawn Point"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.roster);
    m_recorder.calls.clear();
    // Empties the roster left by the previous round; without it the second case would hold 9 + 2 =
    // 11 members instead of 2.
    m_game.state.ResetProperties();
    for (int i = 0; i < c.roster; ++i) {
      AppendKitRosterMember(m_game.state);
    }
    CFileSearchSpec spec;
    spec.Set("Levels/", "qop");
    auto* dialog = new CSelectMapDialog(&m_root, spec);
    m_root.OpenTopWindow(dialog, CJWindow::kPlaceCentred);
    EXPECT_EQ(m_menus.pauseCount, 1);
    // The choice is handed over directly, so the result does not depend on which files the search
    // finds.
    m_game.RunAsCurrentGame([&] { dialog->OnFileChosen("Map.qop"); });
    EXPECT_EQ(m_recorder.calls, c.calls);
    // The initial team kept in the game state has to agree with the count passed to the respawn:
    // min(9, 6) = 6, then 2, then 0.
    EXPECT_EQ(static_cast<int>(m_game.state.GetTeam().GetInitialTeam().size()), std::min(c.roster, 6));
    EXPECT_TRUE(dialog->IsClosed());
    Step();
    EXPECT_EQ(m_menus.pauseCount, 0);
  }
}

TEST_F(InGameMenusTest, CancellingTheMapChooserStartsNothing)
{
  CFileSearchSpec spec;
  spec.Set("Levels/", "qop");
  auto* dialog = new CSelectMapDialog(&m_root, spec);
  m_root.OpenTopWindow(dialog, CJWindow::kPlaceCentred);
  // A null name is how the file dialog reports that nothing was chosen: the window closes without
  // the setup, respawn or start calls.
  dialog->OnFileChosen(nullptr);
  EXPECT_TRUE(m_recorder.calls.empty());
  EXPECT_TRUE(dialog->IsClosed());
}
