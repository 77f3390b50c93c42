// The windows the game opens over play on the project's data: one escape
// menu at a time and none over the end of the game, whichever way it is
// asked for; the death window and the map chooser centred in front; and the
// info bar's and button box's commands taken in the step of play.

#include "kit/game/KitPlayAfterStartUp.h"
#include "kit/game/KitPreloadedGame.h"
#include "kit/game/KitRecordingHandlers.h"

#include "frontend/hooks/EndGameMenuRecord.h"
#include "frontend/hud/ButtonBox.h"
#include "frontend/hud/InfoBarWindow.h"
#include "frontend/screens/MainMenuScreen.h"
#include "frontend/screens/SelectMapDialog.h"
#include "frontend/windows/EndGameDisplayWindow.h"
#include "frontend/windows/EndGameMenu.h"
#include "frontend/windows/EscapeMenuWindow.h"
#include "frontend/windows/YouHaveDiedWindow.h"
#include "game/Orvane.h"
#include "kernel/PlayerViewTable.h"
#include "ui/ControlMapper.h"
#include "ui/JMenuButton.h"
#include "ui/JWindow.h"
#include "ui/SlidingPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// Opens windows over the game in several ways (role calls, the escape key, a button's click and
// steps of play) and checks the result in the root window's child list. CountShown tells how many
// windows of a type are open, and ExpectCentredInFront checks type and position of the frontmost
// one. A closed window may stay in the list until DeleteClosedWindows runs, so the count skips
// closed ones and the tests that loop over cases clean up after each. Tests of bars and commands
// first activate game mode or start play, because those windows come with it.
class InGameWindowsTest : public CKitPreloadedGame
{
protected:
  InGameWindowsTest() : CKitPreloadedGame("tavrel-in-game-windows-") {}

  void SetUp() override
  {
    CKitPreloadedGame::SetUp();
    m_root = dynamic_cast<CJWindow*>(m_game->GetRootWindow());
    // Stops the test before its body when there is no usable root, so the helpers below use m_root
    // unchecked.
    ASSERT_NE(m_root, nullptr);
  }

  template <class TWindow> int CountShown() const
  {
    const std::vector<CJWindow*>& children = m_root->GetChildren();
    // The cast also accepts types derived from TWindow, and null results drop out before IsClosed
    // is asked.
    return static_cast<int>(std::count_if(children.begin(), children.end(), [](CJWindow* child) {
      return dynamic_cast<TWindow*>(child) != nullptr && !child->IsClosed();
    }));
  }

  // The root's frontmost child, checked to stand centred in the root.
  template <class TWindow> void ExpectCentredInFront() const
  {
    // Calling front() on an empty vector is undefined, so this has to come first. A failed fatal
    // check leaves only this helper, and the calling test goes on.
    ASSERT_FALSE(m_root->GetChildren().empty());
    const CJWindow* front = m_root->GetChildren().front();
    ASSERT_NE(dynamic_cast<const TWindow*>(front), nullptr);
    // Integer division drops the odd half: in a root 801 wide, a window 200 wide belongs at 300.
    EXPECT_EQ(front->GetX(), (m_root->GetWidth() - front->GetWidth()) / 2);
    EXPECT_EQ(front->GetY(), (m_root->GetHeight() - front->GetHeight()) / 2);
  }

  CJWindow* m_root = nullptr;
};

// How the escape menu is asked for, and what is open when it is.
enum class EEscapeAsk { Game, EscapeKey };
enum class EAlreadyOpen { Nothing, EscapeMenu, EndGameMenu };

// The field opens is the answer expected from the request, and escapeMenus the number open
// afterwards, including one that was there before. Asking over an open escape menu therefore
// expects false and 1.
struct SEscapeMenuCase {
  const char* name;
  EEscapeAsk ask;
  EAlreadyOpen open;
  bool opens;
  int escapeMenus;
};

// Each way of asking meets each starting state, and both ways must give the same results.
const SEscapeMenuCase kEscapeMenuCases[] = {
    {"GameWithNothingOpen", EEscapeAsk::Game, EAlreadyOpen::Nothing, true, 1},
    {"GameOverAnEscapeMenu", EEscapeAsk::Game, EAlreadyOpen::EscapeMenu, false, 1},
    {"GameOverTheEndGameMenu", EEscapeAsk::Game, EAlreadyOpen::EndGameMenu, false, 0},
    {"EscapeKeyWithNothingOpen", EEscapeAsk::EscapeKey, EAlreadyOpen::Nothing, true, 1},
    {"EscapeKeyOverAnEscapeMenu", EEscapeAsk::EscapeKey, EAlreadyOpen::EscapeMenu, false, 1},
    {"EscapeKeyOverTheEndGameMenu", EEscapeAsk::EscapeKey, EAlreadyOpen::EndGameMenu, false, 0},
};

TEST_F(InGameWindowsTest, OneEscapeMenuOpensCentredAndNoneOverTheEndOfTheGame)
{
  for (const SEscapeMenuCase& c : kEscapeMenuCases) {
    SCOPED_TRACE(c.name);
    CEscapeMenuWindow* before = nullptr;
    if (c.open == EAlreadyOpen::EscapeMenu) {
      ASSERT_TRUE(m_game->GetRoles().GetInGameMenus().ShowEscapeMenu());
      // Remembered so that the check below can compare the windows themselves. A count of 1 would
      // also hold if the first menu had been replaced by a new one.
      before = GetEscapeMenu();
    } else if (c.open == EAlreadyOpen::EndGameMenu) {
      ASSERT_TRUE(
          OpenEndGameMenuRecord(m_game->GetRoles().GetMission().GetEndGameMenuRecord(), true, "Mission accomplished"));
    }
    // The key's return value is held to the same expectation as the direct call: true just when a
    // menu opens.
    const bool opened = c.ask == EEscapeAsk::Game ? m_game->GetRoles().GetInGameMenus().ShowEscapeMenu()
                                                  : m_game->HandleGameKey(CLayerGame::kEscapeKey);
    EXPECT_EQ(opened, c.opens);
    EXPECT_EQ(CountShown<CEscapeMenuWindow>(), c.escapeMenus);
    if (c.opens) {
      ExpectCentredInFront<CEscapeMenuWindow>();
    } else if (before != nullptr) {
      EXPECT_EQ(GetEscapeMenu(), before) << "the first menu stays the one";
    }
    // Whatever the case left open is closed here and then deleted. A menu left behind would make
    // the next case's request fail, since that case expects to start with nothing open.
    if (CEscapeMenuWindow* menu = GetEscapeMenu()) {
      menu->Destroy();
    }
    m_game->GetRoles().GetMission().GetEndGameMenuRecord().Close();
    DeleteClosedWindows();
  }
}

TEST_F(InGameWindowsTest, TheProjectsEndGameMenuShowsItsButtonsInARowUnderItsText)
{
  struct {
    bool completed;
    std::vector<std::string> labels; // left to right
  } cases[] = {
      {true, {"Continue"}},
      {false, {"Load Save Game", "Restart Mission", "End Game"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.completed ? "completed" : "failed");
    // Passing the text is what opens the menu, and the completed flag decides which set of buttons
    // it gets.
    m_game->GetRoles().GetMission().PassMenuText("The end of the mission", c.completed);
    CEndGameMenu* menu = GetEndGameMenu();
    ASSERT_NE(menu, nullptr);
    ExpectCentredInFront<CEndGameMenu>();
    const CJWindow* display = nullptr;
    std::vector<const CJMenuButton*> buttons;
    for (const CJWindow* child : menu->GetChildren()) {
      if (const auto* button = dynamic_cast<const CJMenuButton*>(child)) {
        buttons.push_back(button);
      } else if (dynamic_cast<const CEndGameDisplayWindow*>(child) != nullptr) {
        display = child;
      }
    }
    ASSERT_NE(display, nullptr);
    // The children need not be stored in the order in which they appear, so the buttons are sorted
    // by x before their labels are compared from left to right.
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->GetX() < b->GetX(); });
    // Fatal, because the loop below indexes both lists by the same number.
    ASSERT_EQ(buttons.size(), c.labels.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const CJMenuButton* button = buttons[i];
      EXPECT_EQ(button->GetLabel(), c.labels[i]);
      EXPECT_GT(button->GetWidth(), 0) << "the button's pictures are found";
      EXPECT_GE(button->GetX(), 0);
      EXPECT_LE(button->GetX() + button->GetWidth(), menu->GetWidth());
      EXPECT_GE(button->GetY(), display->GetY() + display->GetHeight()) << "under the end text";
      EXPECT_LE(button->GetY() + button->GetHeight(), menu->GetHeight() - 54) << "above the status line";
      // After the sort it is enough to compare neighbours: if each button starts at or after the
      // end of the one before it, no pair overlaps. The first has no left neighbour.
      if (i > 0) {
        EXPECT_GE(button->GetX(), buttons[i - 1]->GetX() + buttons[i - 1]->GetWidth()) << "no two overlap";
      }
    }
    // The menu has to be gone before the next outcome is passed, so that GetEndGameMenu then names
    // the new one.
    menu->Destroy();
    DeleteClosedWindows();
  }
}

TEST_F(InGameWindowsTest, TheButtonBoxsOptionsOpenTheEscapeMenuThroughTheGame)
{
  // The button box exists only once game mode is active.
  m_game->ActivateGameMode();
  CButtonBox* box = m_game->GetRoles().GetBars().GetButtonBox();
  ASSERT_NE(box, nullptr);
  box->GetOptionsButton()->Click();
  EXPECT_EQ(CountShown<CEscapeMenuWindow>(), 1);
  ExpectCentredInFront<CEscapeMenuWindow>();
}

TEST_F(InGameWindowsTest, TheDeathWindowAndTheMapChooserOpenCentredInFront)
{
  m_game->GetRoles().GetInGameMenus().ShowDeathWindow();
  // The helper looks at the frontmost child alone, so each window is checked before the next one
  // opens over it.
  ExpectCentredInFront<CYouHaveDiedWindow>();
  m_game->GetRoles().GetInGameMenus().ShowMapSelect();
  ExpectCentredInFront<CSelectMapDialog>();
  EXPECT_EQ(CountShown<CYouHaveDiedWindow>(), 1) << "the death window stays behind the chooser";
}

TEST_F(InGameWindowsTest, TheStepOfPlayHandsTheCommandsToTheInfoBarAndTheButtonBox)
{
  m_game->GetRoles().GetGameFlow().SetupNewGame();
  ASSERT_TRUE(StartKitPlayAfterStartUp(*m_game));
  auto* infoBar = dynamic_cast<CInfoBarWindow*>(m_game->GetRoles().GetBars().GetInfoBar());
  ASSERT_NE(infoBar, nullptr);
  ASSERT_NE(m_game->GetRoles().GetBars().GetButtonBox(), nullptr);
  // Recorded after start-up and not assumed, so the test depends only on the state changing.
  const int closedState = infoBar->GetState();
  CNetPacket& toHost = m_game->GetPlayerViewTable()->GetAt(0)->playerToHost;
  // Drops the messages that starting play has queued, so the run command found below must come
  // from this step.
  toHost.Reset();
  CControlMapper* mapper = m_game->GetControlMapper(0);
  // Other active commands are cleared first, leaving just one for the info bar and one for the
  // button box.
  mapper->GetActiveCommands().ClearAll();
  mapper->GetActiveCommands().Set(CInfoBarWindow::kToggleMinimapCommand, true);
  mapper->GetActiveCommands().Set(CButtonBox::kRunCommand, true);
  // No time passes in this step, so the new state comes from the command and not from an elapsed
  // delay.
  m_game->UpdateControls(0.0f);
  EXPECT_NE(infoBar->GetState(), closedState) << "the minimap command slides the info bar";
  Kit::CRecordingHandlers handlers;
  m_game->DispatchAll(toHost, 0);
  // Searches the recorded calls instead of comparing the whole list, since the step may send the
  // host other messages too.
  EXPECT_NE(std::find(handlers.calls.begin(), handlers.calls.end(), "SetSelectedMovementMode(2,0)"),
            handlers.calls.end())
      << "the run command reaches the host through the button box";
}

TEST_F(InGameWindowsTest, QuittingToTheMenuOpensTheMainMenuAndClearsTheWorld)
{
  m_game->GetRoles().GetGameFlow().SetupNewGame();
  ASSERT_TRUE(StartKitPlayAfterStartUp(*m_game));
  // Confirms that there is a world to clear. Without it, the null check after quitting would pass
  // even if play had not started.
  ASSERT_NE(m_game->GetActiveLayer(), nullptr);
  m_game->GetRoles().GetUpdateStep().RequestQuitToMenu();
  // The request alone is not what gets tested: the step has to carry it out, even with no time
  // elapsed, opening the main menu and clearing the world together.
  m_game->UpdateGame(0.0f);
  EXPECT_EQ(CountShown<CMainMenuScreen>(), 1);
  EXPECT_EQ(m_game->GetActiveLayer(), nullptr);
  EXPECT_EQ(m_game->GetRoles().GetBars().GetButtonBox(), nullptr);
  EXPECT_EQ(m_game->GetRoles().GetBars().GetInfoBar(), nullptr);
}

} // namespace
