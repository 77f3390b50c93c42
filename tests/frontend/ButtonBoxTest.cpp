// The button box: each click steps its button and sends what it stands for,
// the control mapper's commands do what the clicks do, the host's button
// state sets the move image and the multi-move override, the host's vision
// and listening states win at each update, and with the controls locked the
// options button only closes an open escape menu.

#include "kit/frontend/KitMenuGame.h"
#include "kit/frontend/KitMenuPictures.h"
#include "kit/missions/KitLiveStateGame.h"
#include "kit/ui/PatternFont.h"
#include "kit/ui/UiTestBed.h"

#include "frontend/hooks/ButtonBoxGame.h"
#include "frontend/hooks/ControlLock.h"
#include "frontend/hud/ButtonBox.h"
#include "frontend/hud/HudImageButton.h"
#include "frontend/hud/HudLayout.h"
#include "frontend/windows/EscapeMenuWindow.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "ui/BitSet.h"
#include "ui/JMenuButton.h"
#include "ui/JWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Installs itself as the button box's game for as long as it lives and turns each request into a
// line of text, so a test compares both the values sent and their order. The list grows until a
// test clears it.
class CRecordingButtonGame : public CButtonBoxGame
{
public:
  CRecordingButtonGame() { SetButtonBoxGame(this); }
  ~CRecordingButtonGame() override { SetButtonBoxGame(nullptr); }
  // The constructor registers this very object. A copy would not be registered, yet its destructor
  // would clear the hook while the original still needs it.
  CRecordingButtonGame(const CRecordingButtonGame&) = delete;
  CRecordingButtonGame& operator=(const CRecordingButtonGame&) = delete;

  void SendMoveState(int state) override { calls.push_back("move " + std::to_string(state)); }
  void SendVisionCones(int state) override { calls.push_back("vision " + std::to_string(state)); }
  void SendSelectWholeTeam() override { calls.emplace_back("select all"); }
  void SendCancelOrders() override { calls.emplace_back("cancel orders"); }
  int GetLocalVisionState() override { return hostVision; }
  // Only records the request and opens no window, so a test that needs an open escape menu must
  // build one itself.
  bool ShowEscapeMenu() override
  {
    calls.emplace_back("escape menu");
    return true;
  }
  // The two texts keep apart a request that may open the objectives and one that may only close
  // them.
  void ToggleObjectivesMenu(bool mayOpen) override { calls.push_back(mayOpen ? "objectives" : "objectives if open"); }

  std::vector<std::string> calls;
  // The answer the box gets when it asks for the host's vision state. A test sets it to make the
  // host disagree with the button.
  int hostVision = 0;
};

// Counts locks instead of holding a flag: the controls stay locked while the count is above zero.
// The count is public, so a test can also change it directly.
class CCountingControlLock : public CControlLock
{
public:
  CCountingControlLock() { SetControlLock(this); }
  ~CCountingControlLock() override { SetControlLock(nullptr); }
  CCountingControlLock(const CCountingControlLock&) = delete;
  CCountingControlLock& operator=(const CCountingControlLock&) = delete;
  void LockControls() override { ++locks; }
  void UnlockControls() override { --locks; }
  bool AreControlsLocked() const override { return locks > 0; }
  int locks = 0;
};

class ButtonBoxTest : public CKitMenuPicturesTest
{
protected:
  void SetUp() override
  {
    CKitMenuPicturesTest::SetUp();
    const CColor grey(60, 60, 60, 255);
    // The pictures are listed before the box is built, because the buttons take theirs during the
    // build. The escape menu's are here for the test that opens that window.
    ListPictures({{"Button Box/Background", 200, 60, grey},
                  {"Escape Menu/Escape Menu Background", 300, 400, grey},
                  {"Escape Menu/Button Background", 160, 24, grey}});
    m_game.RunAsCurrentGame([&] { m_box.reset(CButtonBox::Build(nullptr)); });
  }

  void TearDown() override
  {
    // The box goes first, while the game, hooks and font are still there. Then windows left on the
    // root are closed and the root gets an update of no length, all before the base class tears
    // down its own part.
    m_box.reset();
    m_root.CloseChildren();
    m_root.Update(0.0f);
    CKitMenuPicturesTest::TearDown();
  }

  // Hands all the given commands to the box in one call. A bit set keeps no order, so the order of
  // the recorded calls comes from the box and not from the argument list.
  void Commands(std::initializer_list<int> bits)
  {
    // Room for 64 commands: a command number passed in must lie from 0 to 63.
    CBitSet commands(64);
    for (int bit : bits) {
      commands.Set(bit, true);
    }
    m_game.RunAsCurrentGame([&] { m_box->HandleCommands(commands); });
  }

  // An image button steps to its next image and tells the box, as a mouse
  // click does; the box hears of other buttons' clicks.
  void Click(CJWindow* button)
  {
    m_game.RunAsCurrentGame([&] {
      if (auto* image = dynamic_cast<CHudImageButton*>(button)) {
        image->OnClick();
      } else {
        m_box->OnNotify(button, CJWindow::kNotifyClick);
      }
    });
  }

  CUiTestBed m_bed;
  CPatternFont m_font;
  CKitMenuGame m_menus;
  CKitLiveStateGame m_game;
  CRecordingButtonGame m_recorder;
  CCountingControlLock m_lock;
  CJScreenWindow m_root{&m_bed.Frame(), &m_font};
  // Declared last, so it is destroyed before the recorder, the lock and the game even if a test
  // leaves early.
  std::unique_ptr<CButtonBox> m_box;
};
} // namespace

TEST_F(ButtonBoxTest, AClickOnRunSendsCrouchAndHidesTheMultiMoveOverride)
{
  // Kind 1 shows the run image, with the override on. The click steps the image to crouch, sends 0
  // and hides the override without waiting for the host.
  m_box->SetButtonState(1, true);
  EXPECT_EQ(m_box->GetMoveStateButton()->GetChecked(), CButtonBox::kRun);
  EXPECT_TRUE(m_box->IsMultiMoveShown());
  Click(m_box->GetMoveStateButton());
  EXPECT_EQ(m_box->GetMoveStateButton()->GetChecked(), CButtonBox::kCrouch);
  EXPECT_FALSE(m_box->IsMultiMoveShown());
  EXPECT_EQ(m_recorder.calls, std::vector<std::string>{"move 0"});
}

TEST_F(ButtonBoxTest, TheButtonStateKindsShowWalkRunAndCrouch)
{
  struct SCase {
    int kind;
    bool multiMove;
    int image;
  };
  // Kind 3 changes no image: the crouch image shown before stays.
  const SCase cases[] = {{0, false, CButtonBox::kWalk},
                         {1, true, CButtonBox::kRun},
                         {2, false, CButtonBox::kCrouch},
                         {3, true, CButtonBox::kCrouch}};
  // The rows share one box and their order matters: kind 3 expects the image left by kind 2. The
  // override flag still follows the host in that row, going from hidden to shown.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.kind);
    m_box->SetButtonState(c.kind, c.multiMove);
    EXPECT_EQ(m_box->GetMoveStateButton()->GetChecked(), c.image);
    EXPECT_EQ(m_box->IsMultiMoveShown(), c.multiMove);
  }
}

TEST_F(ButtonBoxTest, WalkSendsWithoutChangingTheImageUntilTheHostAnswers)
{
  // Starts from crouch so that the later walk image can only come from the host's answer. The two
  // numberings differ: the host's kind 0 is walk, while the box sends 1 for walk, 2 for run and 0
  // for crouch.
  m_box->SetButtonState(2, false);
  Commands({CButtonBox::kWalkCommand});
  EXPECT_EQ(m_recorder.calls, std::vector<std::string>{"move 1"});
  EXPECT_EQ(m_box->GetMoveStateButton()->GetChecked(), CButtonBox::kCrouch);
  m_box->SetButtonState(0, false);
  EXPECT_EQ(m_box->GetMoveStateButton()->GetChecked(), CButtonBox::kWalk);
  m_recorder.calls.clear();
  // The image is walk here, so cycling sends run, 2, just as the run command does, and crouch
  // sends 0.
  Commands({CButtonBox::kRunCommand, CButtonBox::kCrouchCommand, CButtonBox::kCycleMovementCommand});
  EXPECT_EQ(m_recorder.calls, (std::vector<std::string>{"move 2", "move 0", "move 2"}));
}

TEST_F(ButtonBoxTest, ToggleVisionConesSwitchesBetweenNoneAndTheSelected)
{
  struct SCase {
    int from;
    int to;
  };
  // Any selected state goes to 0, and only 0 goes to 1. State 2 is thus not reached by the toggle,
  // only by a click.
  const SCase cases[] = {{0, 1}, {1, 0}, {2, 0}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.from);
    m_recorder.calls.clear();
    // Setting the image directly sends nothing: the list was cleared just before, and exactly one
    // call is expected after the command.
    m_box->GetVisionButton()->SetChecked(c.from);
    Commands({CButtonBox::kToggleVisionCommand});
    EXPECT_EQ(m_box->GetVisionButton()->GetChecked(), c.to);
    EXPECT_EQ(m_recorder.calls, std::vector<std::string>{"vision " + std::to_string(c.to)});
  }
  // A click steps through all three.
  m_box->GetVisionButton()->SetChecked(1);
  Click(m_box->GetVisionButton());
  EXPECT_EQ(m_box->GetVisionButton()->GetChecked(), 2);
}

TEST_F(ButtonBoxTest, TheHostsVisionAndListeningStatesWinAtEachUpdate)
{
  Click(m_box->GetSoundButton());
  EXPECT_TRUE(m_game.state.GetNoise().GetListeningState());
  Click(m_box->GetVisionButton());
  // Both host states are now set against the buttons: vision to 2, and listening off after the
  // click turned it on. The update must take 2 and 0 from the host.
  m_recorder.hostVision = 2;
  m_game.state.GetNoise().SetListeningState(false);
  m_game.RunAsCurrentGame([&] { m_box->Update(0.0f); });
  EXPECT_EQ(m_box->GetVisionButton()->GetChecked(), 2);
  EXPECT_EQ(m_box->GetSoundButton()->GetChecked(), 0);
}

TEST_F(ButtonBoxTest, CommandsClickSelectAllCancelOrdersAndObjectives)
{
  // Four commands give three recorded calls, as the sound command changes the listening state in
  // the game's state and does not pass through the recorder.
  Commands({CButtonBox::kSelectEntireTeamCommand, CButtonBox::kCancelOrdersCommand,
            CButtonBox::kDisplayObjectivesCommand, CButtonBox::kToggleSoundCommand});
  EXPECT_EQ(m_recorder.calls, (std::vector<std::string>{"select all", "cancel orders", "objectives"}));
  EXPECT_TRUE(m_game.state.GetNoise().GetListeningState());
}

TEST_F(ButtonBoxTest, WithControlsLockedOptionsOnlyCloseAnOpenEscapeMenu)
{
  Click(m_box->GetOptionsButton());
  EXPECT_EQ(m_recorder.calls, std::vector<std::string>{"escape menu"});
  m_recorder.calls.clear();
  ++m_lock.locks;
  Click(m_box->GetOptionsButton());
  Click(m_box->GetObjectivesButton());
  // With no escape menu open, the locked options click leaves no trace. The objectives click still
  // gets through, but without leave to open.
  EXPECT_EQ(m_recorder.calls, std::vector<std::string>{"objectives if open"});
  auto* menu = new CEscapeMenuWindow(&m_root);
  m_root.OpenTopWindow(menu, CJWindow::kPlaceCentred);
  Click(m_box->GetOptionsButton());
  // The window is still read after the click, so closing must only mark it and not delete it at
  // once.
  EXPECT_TRUE(menu->IsClosed());
  --m_lock.locks;
}

TEST_F(ButtonBoxTest, EachButtonsTooltipNamesItsCommandOrKeyActionAndOptionsSayTheirKey)
{
  // Image buttons carry a command number, menu buttons a key action, so the two kinds are checked
  // in separate tables.
  const struct {
    const char* button;
    int command;
    int shown;
  } imageButtons[] = {{"move state", CButtonBox::kCycleMovementCommand, m_box->GetMoveStateButton()->GetCommand()},
                      {"vision", CButtonBox::kToggleVisionCommand, m_box->GetVisionButton()->GetCommand()},
                      {"sound", CButtonBox::kToggleSoundCommand, m_box->GetSoundButton()->GetCommand()}};
  for (const auto& button : imageButtons) {
    EXPECT_EQ(button.shown, button.command) << button.button;
  }
  const struct {
    const char* button;
    int keyAction;
    const CJMenuButton* shown;
  } menuButtons[] = {{"select all", CButtonBox::kSelectEntireTeamCommand, m_box->GetSelectAllButton()},
                     {"objectives", CButtonBox::kDisplayObjectivesCommand, m_box->GetObjectivesButton()},
                     {"options", -1, m_box->GetOptionsButton()},
                     {"cancel orders", CButtonBox::kCancelOrdersCommand, m_box->GetCancelOrdersButton()}};
  for (const auto& button : menuButtons) {
    EXPECT_EQ(button.shown->GetKeyAction(), button.keyAction) << button.button;
  }
  // Options has key action -1, so its tooltip carries the key in its own text.
  EXPECT_EQ(m_box->GetOptionsButton()->GetHelpText(), "Options (ESC)");
  EXPECT_EQ(m_box->GetSelectAllButton()->GetHelpText(), "");
}

TEST_F(ButtonBoxTest, AMenuButtonWithItsDefaultAndPressPicturesTakesEveryStatePictureOfItsCaption)
{
  // The box from the set-up was built with the earlier pictures, so it is dropped and built again
  // after the new list.
  m_box.reset();
  const CColor grey(60, 60, 60, 255);
  const CColor blue(40, 60, 200, 255);
  // Select All has all its pictures, Objectives only its normal one, the
  // others none: each button takes what there is.
  ListPictures({{"Button Box/Background", 200, 60, grey},
                {"Button Box/Select All Default", 24, 24, blue},
                {"Button Box/Select All Press", 24, 24, grey},
                {"Button Box/Select All Hover", 26, 24, grey},
                {"Button Box/Select All Disable", 24, 24, grey},
                {"Button Box/Select All Overlay", 24, 28, blue},
                {"Button Box/Objectives Button Default", 20, 20, blue}});
  m_game.RunAsCurrentGame([&] { m_box.reset(CButtonBox::Build(nullptr)); });
  const CJMenuButton& selectAll = *m_box->GetSelectAllButton();
  for (int state = 0; state < CJBitmapButton::StateCount; ++state) {
    EXPECT_NE(selectAll.GetImage(state), nullptr) << "state " << state;
  }
  EXPECT_NE(selectAll.GetOverlayImage(), nullptr);
  // The width 26 comes from the hover picture and the height 28 from the overlay, so the overlay
  // counts towards the size as well.
  EXPECT_EQ(selectAll.GetWidth(), 26) << "the button grows to its largest picture";
  EXPECT_EQ(selectAll.GetHeight(), 28);
  const CJMenuButton& objectives = *m_box->GetObjectivesButton();
  EXPECT_NE(objectives.GetImage(CJBitmapButton::StateDefault), nullptr);
  EXPECT_EQ(objectives.GetImage(CJBitmapButton::StatePressed), nullptr);
  EXPECT_EQ(m_box->GetOptionsButton()->GetImage(CJBitmapButton::StateDefault), nullptr);
}

TEST_F(ButtonBoxTest, TheBoxAndItsButtonsStandWhereTheirRulesPutThem)
{
  m_box.reset();
  // The rules name them by their paths ("Buttons/Button Box Pos"); the
  // layout holds them by the last part.
  const char* values[][2] = {
      {"Button Box Pos", "4,344"}, {"Select All Button", "90,4"}, {"CancelOrdersButton Pos", "6,34"}};
  for (const auto& value : values) {
    // The text is "x,y", so "4,344" gives x 4 and y 344. The values must be in the layout before
    // the build, which reads them.
    GetFallbackHudLayout().SetPropertyFromText(value[0], value[1], nullptr);
  }
  m_game.RunAsCurrentGame([&] { m_box.reset(CButtonBox::Build(nullptr)); });
  EXPECT_EQ(m_box->GetX(), 4);
  EXPECT_EQ(m_box->GetY(), 344);
  // The position is relative to the box: it stays 90 although the box itself stands at x 4.
  EXPECT_EQ(m_box->GetSelectAllButton()->GetX(), 90);
  EXPECT_EQ(m_box->GetSelectAllButton()->GetY(), 4);
  EXPECT_EQ(m_box->GetCancelOrdersButton()->GetX(), 6);
  EXPECT_EQ(m_box->GetCancelOrdersButton()->GetY(), 34);
}
