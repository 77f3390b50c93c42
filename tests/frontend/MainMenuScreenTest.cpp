// The main menu: its column of six buttons laid out by the main menu's
// definition, the black bars and the version text with its build number
// behind Shift+Ctrl+Alt, the questions it asks before quitting or starting a
// game, the credits it shows on its own after the campaign, and a scripted
// session through the toolkit that ends the program with exit code 0.

#include "kit/frontend/KitFrontEndFonts.h"
#include "kit/frontend/KitGameOptions.h"
#include "kit/frontend/KitMenuGame.h"
#include "kit/frontend/KitMenuPictures.h"
#include "kit/ui/PatternFont.h"
#include "kit/ui/UiGolden.h"
#include "kit/ui/UiTestBed.h"

#include "core/GameApplication.h"
#include "core/KeyboardState.h"
#include "frontend/hooks/ControlLock.h"
#include "frontend/hooks/MainMenuGame.h"
#include "frontend/hooks/MissionFlow.h"
#include "frontend/orvane/OrvaneConfirmDialogMenu.h"
#include "frontend/orvane/OrvaneMainMenu.h"
#include "frontend/screens/ConfigureMenu.h"
#include "frontend/screens/ConfirmDialog.h"
#include "frontend/screens/CreditsWindow.h"
#include "frontend/screens/DifficultyMenu.h"
#include "frontend/screens/MainMenuScreen.h"
#include "graphics/ScreenFrame.h"
#include "platform/KeyCodes.h"
#include "rules/orvane/AnimatedMenuInfo.h"
#include "ui/JImageSwitchButton.h"
#include "ui/JImageTextButton.h"
#include "ui/JMenuButton.h"
#include "ui/JWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Runs the main menu in a root window with a recording object in place of the game. Input comes
// through the test bed or as direct clicks, the display's fade is moved by hand, and an update of
// the root routes input, tells the menu that a fade has ended and deletes closed windows. What the
// menu does is read from the recorded calls, the lock count, the options and the windows in front.
// The last test plays a whole session in a child process, because its final click ends the
// program.
constexpr int kMainButtonWidth = 200;
constexpr int kMainButtonHeight = 24;

// The game object's side: what the menu asked for, in order.
class CRecordingMainMenuGame : public CMainMenuGame, public CMissionFlow, public CControlLock
{
public:
  CRecordingMainMenuGame()
  {
    // The object puts itself behind three global hooks, so there can be one at a time.
    SetMainMenuGame(this);
    SetMissionFlow(this);
    SetControlLock(this);
  }
  ~CRecordingMainMenuGame() override
  {
    // The hooks hold plain pointers and must not outlive the object they point to.
    SetMainMenuGame(nullptr);
    SetMissionFlow(nullptr);
    SetControlLock(nullptr);
  }
  // A copy would not be registered itself, yet its destructor would clear the hooks of the
  // original.
  CRecordingMainMenuGame(const CRecordingMainMenuGame&) = delete;
  CRecordingMainMenuGame& operator=(const CRecordingMainMenuGame&) = delete;

  // Arguments are recorded as words, so one comparison of the list checks the calls, their
  // arguments and their order.
  void EndGameSession(bool unloadModels) override { calls.push_back(unloadModels ? "end unload" : "end"); }
  void SetupNewGameWithStartTeam() override { calls.push_back("new game"); }
  void SetShowPauseWhenHitHelp(bool show) override { calls.push_back(show ? "hit help on" : "hit help off"); }
  void RequestGameFlow(CJWindow* window, int step) override
  {
    calls.push_back("flow " + std::to_string(step));
    flowWindow = window;
  }
  // From here the interfaces merely need an answer. These calls are not recorded, so a test would
  // not notice them.
  int GetMissionNumber(const CMissionDescription*) const override { return 0; }
  float GetDisplayedMissionTime() override { return 0.0f; }
  CObjectivesList* GetPlayerObjectives() override { return nullptr; }
  void ResetTeamAndRespawn(const std::vector<int>& /*rosterIndices*/) override {}
  // A count and not a flag, because the menu and the credits can each hold a lock at the same
  // time.
  void LockControls() override { ++locks; }
  void UnlockControls() override { --locks; }

  std::vector<std::string> calls;
  CJWindow* flowWindow = nullptr;
  int locks = 0;
};

class MainMenuScreenTest : public CKitMenuPicturesTest
{
protected:
  void SetUp() override
  {
    CKitMenuPicturesTest::SetUp();
    InstallFrontEndFonts();
    const CColor grey(96, 96, 96, 255);
    ListPictures({{"Configure Menu/Background", 400, 360, grey},
                  {"Configure Menu/Button Background", 160, 20, grey},
                  {"Confirm Dialog/Background", 320, 160, grey},
                  {"Confirm Dialog/No", 50, 20, CColor(200, 40, 40, 255)},
                  {"Confirm Dialog/Yes", 60, 20, CColor(40, 200, 40, 255)},
                  {"Difficulty Menu/Background", 300, 200, grey},
                  {"Difficulty Menu/Button Background", 120, 20, grey},
                  {"Difficulty Menu/Toggle Default", 16, 16, grey},
                  {"Difficulty Menu/Toggle Press", 16, 16, grey},
                  {"Escape Menu/Button Background", 120, 20, grey},
                  {"Escape Menu/Escape Menu Background", 400, 300, grey},
                  {"Main Menu/Main Button Default", kMainButtonWidth, kMainButtonHeight, CColor(30, 60, 160, 255)},
                  {"Main Menu/Main Button Press", kMainButtonWidth, kMainButtonHeight, CColor(60, 90, 200, 255)}});
    m_definition = dynamic_cast<COrvaneMainMenu*>(m_menus.FindInterfaceEntry(0)->GetDefinition());
    // A failed ASSERT in SetUp keeps the test body from running, so the tests may use the
    // definition without checking it.
    ASSERT_NE(m_definition, nullptr);
    // The menu's buttons start here; the expected rectangles in the column test repeat these
    // numbers.
    m_definition->GetMenuPos() = {220, 120};
    auto* confirm =
        dynamic_cast<COrvaneConfirmDialogMenu*>(m_menus.FindInterfaceEntry(CConfirmDialog::kMenuId)->GetDefinition());
    ASSERT_NE(confirm, nullptr);
    // With pictures 60 and 50 pixels wide the two buttons cover x 40 to 100 and 200 to 250, so a
    // click at the centre of one cannot hit the other.
    confirm->GetYesButton().pos = {40, 120};
    confirm->GetNoButton().pos = {200, 120};
  }

  CMainMenuScreen* Open(bool showCredits = false)
  {
    // The root owns the menu once it is opened: a closed one is deleted by the root's next update,
    // after which the returned pointer must not be used.
    auto* menu = new CMainMenuScreen(&m_root, showCredits);
    m_root.OpenTopWindow(menu, CJWindow::kPlaceAsSet);
    return menu;
  }

  // The fade runs to its end; the next update tells the screen.
  void FinishFade(float seconds)
  {
    m_display.UpdateFade(seconds);
    // Zero seconds, so the menu learns that the fade has ended while its own timers stand still.
    m_root.Update(0.0f);
  }

  // A press and release of the left button at the window's centre, each
  // routed by an update of the root.
  void ClickOn(const CJWindow* window)
  {
    // Takes the absolute rectangle, since the mouse moves in screen coordinates. The first main
    // button, 220 to 420 by 120 to 144, is clicked at (320, 132).
    const CRect& rect = window->GetAbsoluteRect();
    const int x = (rect.left + rect.right) / 2;
    const int y = (rect.top + rect.bottom) / 2;
    m_bed.MoveMouse(x, y);
    m_root.Update(0.0f);
    m_bed.ButtonDown(0, x, y);
    m_root.Update(0.0f);
    m_bed.ButtonUp(0, x, y);
    m_root.Update(0.0f);
  }

  // The first child is the window in front. The result is null both when there is none and when it
  // is of another type.
  template <class TWindow> TWindow* Front() { return dynamic_cast<TWindow*>(m_root.GetFirstChild()); }

  CScreenFrame m_display{"null"};
  CUiTestBed m_bed;
  CPatternFont m_font;
  CKitMenuGame m_menus;
  CKitGameOptions m_options;
  // Members are destroyed in reverse order, so the root and its windows go first, while the game
  // object they give their locks back to, the definitions and the fonts still exist.
  CRecordingMainMenuGame m_game;
  CJScreenWindow m_root{&m_bed.Frame(), &m_font};
  COrvaneMainMenu* m_definition = nullptr;
};

TEST_F(MainMenuScreenTest, EndsTheRunningGameAndHoldsTheControlsForItsLife)
{
  CMainMenuScreen* menu = Open();
  EXPECT_EQ(m_game.calls, std::vector<std::string>{"end unload"});
  EXPECT_EQ(m_game.locks, 1);
  EXPECT_EQ(menu->GetWidth(), 640);
  EXPECT_EQ(menu->GetHeight(), 480);
  // -1 stands for no flow step waiting; it must differ from the new game's step, which is 0.
  EXPECT_EQ(menu->GetPendingFlowCode(), -1);
  EXPECT_TRUE(m_display.IsFading()) << "black at once, then a quarter-second fade in";
  menu->Close();
  // Close only marks the menu. Its lock is checked after the update that deletes it.
  m_root.Update(0.0f);
  EXPECT_EQ(m_game.locks, 0);
}

TEST_F(MainMenuScreenTest, TheButtonsStandInOneColumnFromTheMenuPlace)
{
  struct SSpacingCase {
    std::uint32_t spacing;
    int pitch;
  };
  for (const SSpacingCase c : {SSpacingCase{2, kMainButtonHeight + 2}, SSpacingCase{0, kMainButtonHeight},
                               SSpacingCase{17, kMainButtonHeight + 17}}) {
    SCOPED_TRACE("spacing " + std::to_string(c.spacing));
    // Changed before opening, as the column is laid out from the definition; that is why each case
    // opens a menu of its own.
    m_definition->SetButtonSpacing(c.spacing);
    CMainMenuScreen* menu = Open();
    const char* captions[] = {"&START NEW GAME", "&LOAD SAVE GAME", "PLAY &NETWORK GAME",
                              "S&ETTINGS",       "&CREDITS",        "&QUIT"};
    for (int i = 0; i < CMainMenuScreen::ButtonCount; ++i) {
      const CJMenuButton* button = menu->GetButton(static_cast<CMainMenuScreen::EButton>(i));
      // The caption is shown without its accelerator mark.
      std::string shown = captions[i];
      shown.erase(shown.find('&'), 1);
      EXPECT_EQ(button->GetLabel(), shown);
      // With a spacing of 17 the pitch is 41, so the sixth button starts at 120 + 5 * 41 = 325.
      EXPECT_EQ(button->GetRect(),
                CRect(220, 120 + i * c.pitch, 220 + kMainButtonWidth, 120 + i * c.pitch + kMainButtonHeight));
    }
    EXPECT_EQ(menu->GetDefaultButton(), menu->GetButton(CMainMenuScreen::ButtonNewGame));
    EXPECT_EQ(menu->GetCancelButton(), menu->GetButton(CMainMenuScreen::ButtonQuit));
    menu->Close();
    // Deletes this menu before the next case opens another one.
    m_root.Update(0.0f);
  }
}

TEST_F(MainMenuScreenTest, TheBuildNumberShowsAfterFiveSecondsOfShiftCtrlAlt)
{
  struct SKeysCase {
    const char* name;
    std::vector<int> keys;
    std::string after5Seconds;
  };
  const SKeysCase cases[] = {
      {"no key", {}, "v1.00"},
      {"left keys", {KeyCode::LeftShift, KeyCode::LeftCtrl, KeyCode::LeftAlt}, "v1.00 Build 30"},
      {"right keys", {KeyCode::RightShift, KeyCode::RightCtrl, KeyCode::RightAlt}, "v1.00 Build 30"},
      {"mixed sides", {KeyCode::RightShift, KeyCode::LeftCtrl, KeyCode::RightAlt}, "v1.00 Build 30"},
      {"no Alt", {KeyCode::LeftShift, KeyCode::LeftCtrl}, "v1.00"},
      {"no Shift", {KeyCode::LeftCtrl, KeyCode::RightAlt}, "v1.00"},
  };
  for (const SKeysCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMainMenuScreen* menu = Open();
    for (int key : c.keys) {
      m_bed.KeyDown(key);
    }
    // The time counts up only with the keys held. Two steps of 2.5 add up to exactly 5, so the
    // number has to appear at the limit itself and not just after it.
    m_root.Update(2.5f);
    EXPECT_EQ(menu->GetVersionText(), "v1.00") << "not yet at 2.5 seconds";
    m_root.Update(2.5f);
    EXPECT_EQ(menu->GetVersionText(), c.after5Seconds);
    // The case without keys has no first key to release.
    if (!c.keys.empty()) {
      // Releasing any one removes the number at once.
      m_bed.KeyUp(c.keys.front());
      m_root.Update(0.01f);
      EXPECT_EQ(menu->GetVersionText(), "v1.00");
    }
    // The bed is shared by all cases, so a key left down here would count in the next one.
    for (int key : c.keys) {
      m_bed.KeyUp(key);
    }
    menu->Close();
    m_root.Update(0.0f);
  }
}

TEST_F(MainMenuScreenTest, GoldenFrameOfBarsButtonsAndVersionText)
{
  CMainMenuScreen* menu = Open();
  FinishFade(CMainMenuScreen::kFadeInSeconds);
  CFrame& frame = m_bed.Frame();
  const CColor white(255, 255, 255, 255);
  // A white ground makes untouched pixels differ from the black bars, whose pixel value is 0.
  frame.FillRect(CRect(0, 0, 640, 480), &white);
  menu->Draw(&frame);
  // The bars are black; the openings keep what was there (the decorations').
  EXPECT_EQ(frame.GetPixelIndex(0, 0), 0u);
  // The points sit on both sides of the edges: x 126 is bar and 127 open, 515 open and 516 bar,
  // and at the left side the bar ends at y 90. A shift by one pixel fails here with a clearer
  // message than the golden picture gives.
  EXPECT_EQ(frame.GetPixelIndex(126, 90), 0u);
  EXPECT_EQ(frame.GetPixelIndex(516, 30), 0u);
  EXPECT_EQ(frame.GetPixelIndex(639, 479), 0u);
  EXPECT_NE(frame.GetPixelIndex(127, 30), 0u) << "the window under the top bar";
  EXPECT_NE(frame.GetPixelIndex(515, 90), 0u);
  EXPECT_NE(frame.GetPixelIndex(10, 91), 0u) << "the band in the middle";
  EXPECT_NE(frame.GetPixelIndex(10, 370), 0u);
  CompareWithUiGolden(frame, "main-menu");

  for (int key : {KeyCode::LeftShift, KeyCode::LeftCtrl, KeyCode::LeftAlt}) {
    m_bed.KeyDown(key);
  }
  // The keys are down before this update, so its whole time counts and a single step reaches the
  // limit.
  m_root.Update(CMainMenuScreen::kBuildShownAfter);
  // Painted over again, so that nothing from the first drawing shows through the openings.
  frame.FillRect(CRect(0, 0, 640, 480), &white);
  menu->Draw(&frame);
  CompareWithUiGolden(frame, "main-menu-build");
}

TEST_F(MainMenuScreenTest, QuitAsksFirstAndNoKeepsTheMenu)
{
  CMainMenuScreen* menu = Open();
  FinishFade(CMainMenuScreen::kFadeInSeconds);
  // Escape acts as the cancel button, which is Quit, so it leads to the question and not straight
  // out of the program.
  EXPECT_TRUE(menu->KeyDown(CJWindow::kEscapeCode));
  CConfirmDialog* question = menu->GetQuitDialog();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(Front<CConfirmDialog>(), question);
  EXPECT_TRUE(question->IsModal());
  EXPECT_EQ(question->GetQuestion(), "Are you sure you want to exit the game?");
  question->GetNoButton()->Click();
  // The menu forgets the dialog as soon as it is answered. The dialog itself lives until the
  // update below, so it can still be asked whether it is closed.
  EXPECT_EQ(menu->GetQuitDialog(), nullptr);
  EXPECT_TRUE(question->IsClosed());
  m_root.Update(0.0f);
  EXPECT_EQ(Front<CMainMenuScreen>(), menu);
}

TEST_F(MainMenuScreenTest, CancellingTheDifficultyLeavesTheMenuAsItWas)
{
  CMainMenuScreen* menu = Open();
  FinishFade(CMainMenuScreen::kFadeInSeconds);
  menu->GetButton(CMainMenuScreen::ButtonNewGame)->Click();
  CDifficultyMenu* difficulty = menu->GetDifficultyMenu();
  ASSERT_NE(difficulty, nullptr);
  EXPECT_TRUE(difficulty->IsModal());
  difficulty->GetCancelTextButton()->Click();
  EXPECT_EQ(menu->GetDifficultyMenu(), nullptr);
  EXPECT_TRUE(difficulty->IsClosed());
  // The one call is from opening the menu: choosing a new game asks the game object for nothing
  // until the difficulty is confirmed.
  EXPECT_EQ(m_game.calls, std::vector<std::string>{"end unload"});
  EXPECT_EQ(menu->GetPendingFlowCode(), -1);
  EXPECT_TRUE(menu->GetButton(CMainMenuScreen::ButtonQuit)->IsEnabled());
}

TEST_F(MainMenuScreenTest, StartingAGameDisablesTheButtonsAndRequestsTheNewGameAfterTheFade)
{
  CMainMenuScreen* menu = Open();
  FinishFade(CMainMenuScreen::kFadeInSeconds);
  menu->GetButton(CMainMenuScreen::ButtonNewGame)->Click();
  CDifficultyMenu* difficulty = menu->GetDifficultyMenu();
  ASSERT_NE(difficulty, nullptr);
  // The first toggle stores difficulty 1, not 0.
  difficulty->GetToggles()[0]->Click();
  difficulty->GetStartButton()->Click();
  EXPECT_EQ(m_options.difficulty, 1);
  // The game is prepared at once, but the flow request is still missing from the list: it waits as
  // the pending code until the screen has faded out.
  EXPECT_EQ(m_game.calls, (std::vector<std::string>{"end unload", "new game", "hit help on"}));
  EXPECT_EQ(menu->GetPendingFlowCode(), CMainMenuScreen::kNewGameFlowCode);
  // With the buttons disabled, a second click during the fade cannot start something else.
  for (int i = 0; i < CMainMenuScreen::ButtonCount; ++i) {
    EXPECT_FALSE(menu->GetButton(static_cast<CMainMenuScreen::EButton>(i))->IsEnabled()) << "button " << i;
  }
  // The fade out takes half a second, so the first quarter must leave the request pending and the
  // second one must release it.
  m_display.UpdateFade(0.25f);
  m_root.Update(0.0f);
  EXPECT_EQ(m_game.calls.size(), 3u) << "still fading after a quarter second";
  FinishFade(0.25f);
  EXPECT_EQ(m_game.calls.back(), "flow 0");
  // The request carries the menu itself, so the receiver knows which window it came from.
  EXPECT_EQ(m_game.flowWindow, menu);
}

// The dialogs the menu opens are its siblings in the root, in front of it.
CJWindow* OpenDifficultyMenu(CMainMenuScreen& menu)
{
  // Both openers share one signature, so the test below can run the same steps over either dialog
  // through a function pointer.
  menu.GetButton(CMainMenuScreen::ButtonNewGame)->Click();
  return menu.GetDifficultyMenu();
}

CJWindow* OpenQuitQuestion(CMainMenuScreen& menu)
{
  menu.KeyDown(CJWindow::kEscapeCode);
  return menu.GetQuitDialog();
}

// Closing the program deletes the root's windows front first, so a dialog
// goes before the menu that opened it: the menu must not touch it then (the
// sanitizers would catch the use after free). Closed first itself, the menu
// closes the dialog it left open.
TEST_F(MainMenuScreenTest, ADialogDeletedBeforeTheMenuIsNotTouchedAndOneLeftOpenIsClosed)
{
  for (CJWindow* (*open)(CMainMenuScreen&) : {&OpenDifficultyMenu, &OpenQuitQuestion}) {
    CMainMenuScreen* menu = Open();
    FinishFade(CMainMenuScreen::kFadeInSeconds);
    CJWindow* dialog = open(*menu);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(m_root.GetFirstChild(), dialog);
    // Deleted without being closed or answered, so the menu gets no reply from it and has to learn
    // of its end in another way.
    delete dialog; // as the root's destructor does, front first
    delete menu;
    EXPECT_EQ(m_root.GetFirstChild(), nullptr);

    menu = Open();
    FinishFade(CMainMenuScreen::kFadeInSeconds);
    dialog = open(*menu);
    ASSERT_NE(dialog, nullptr);
    // The second round leaves the dialog open. One update must clear both windows: the dialog is
    // closed from within the menu's destructor, during the same pass that deletes the menu.
    menu->Close();
    m_root.Update(0.0f); // deletes the menu, whose destructor closes the dialog
    EXPECT_EQ(m_root.GetFirstChild(), nullptr) << "the menu closes what it opened";
  }
}

TEST_F(MainMenuScreenTest, OpenedToShowTheCreditsItClicksCreditsOnceFadedIn)
{
  CMainMenuScreen* menu = Open(true);
  EXPECT_EQ(Front<CMainMenuScreen>(), menu);
  // The credits open in the very update that reports the end of the fade; no click or further
  // update is needed.
  FinishFade(CMainMenuScreen::kFadeInSeconds);
  auto* credits = Front<CCreditsWindow>();
  ASSERT_NE(credits, nullptr);
  EXPECT_TRUE(credits->IsModal());
  EXPECT_EQ(m_game.locks, 2) << "the menu's lock and the credits'";
}

// The session of a player who looks around and leaves: settings opened and
// closed, the credits opened and left, Esc, then yes to the quit question.
// The close message it posts ends the program with exit code 0.
TEST_F(MainMenuScreenTest, AScriptedSessionEndsTheProgramWithExitCodeZero)
{
  // The statement runs in a child process, so the exit does not end the test program. A failed
  // assertion in the child would not reach the parent, so the steps leave with their own codes
  // instead: 2 to 7 tell where the session went wrong.
  EXPECT_EXIT(
      {
        CMainMenuScreen* menu = Open();
        FinishFade(CMainMenuScreen::kFadeInSeconds);
        ClickOn(menu->GetButton(CMainMenuScreen::ButtonSettings));
        auto* settings = Front<CConfigureMenu>();
        if (settings == nullptr) {
          // Settings did not open in front; leaving here also keeps the null pointer from being
          // used below.
          std::exit(2);
        }
        ClickOn(settings->GetClosingButton());
        if (Front<CMainMenuScreen>() != menu) {
          // The click's last update has already freed the closed settings window, so the menu must
          // be in front again.
          std::exit(3);
        }
        ClickOn(menu->GetButton(CMainMenuScreen::ButtonCredits));
        auto* credits = Front<CCreditsWindow>();
        if (credits == nullptr) {
          std::exit(4);
        }
        ClickOn(credits->GetResumeButton());
        if (Front<CMainMenuScreen>() != menu || m_game.locks != 1) {
          // The credits had raised the lock count to 2. Back at 1, their lock is returned and the
          // menu still holds its own.
          std::exit(5);
        }
        m_bed.Type(CJWindow::kEscapeCode);
        m_root.Update(0.0f);
        CConfirmDialog* question = menu->GetQuitDialog();
        if (question == nullptr || Front<CConfirmDialog>() != question) {
          // The question has to be known to the menu and also stand in front, or the click on Yes
          // would go to another window.
          std::exit(6);
        }
        // The close deletes the application, which the program makes on the heap.
        new CGameApplication(1.0f / 90, 1.0f / 30, 1.0f / 6);
        ClickOn(question->GetYesButton());
        m_bed.Pump();
        std::exit(7); // not reached: the close message ends the process
      },
      testing::ExitedWithCode(0), "");
}
} // namespace
