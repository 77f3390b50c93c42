// The key configuration screen over a mapper of the game's commands: its
// tabs and rows, capturing through a row, Exit's writing, the reset
// question, the mouse page, and its opening from the configure menu.

#include "kit/frontend/KitCountingLock.h"
#include "kit/frontend/KitGameOptions.h"
#include "kit/frontend/KitMenuGame.h"
#include "kit/frontend/KitMenuPictures.h"
#include "kit/frontend/KitRootScreen.h"
#include "kit/sound/KitHeardErrorSound.h"
#include "kit/ui/KitBindings.h"
#include "kit/ui/KitGameMapper.h"
#include "kit/ui/PatternFont.h"
#include "kit/ui/UiGolden.h"

#include "core/KeyboardState.h"
#include "core/LocalizedTextTable.h"
#include "core/SettingsFile.h"
#include "frontend/lists/KeyChangeList.h"
#include "frontend/orvane/OrvaneConfigControlMenu.h"
#include "frontend/panels/MouseConfigPanel.h"
#include "frontend/screens/ConfirmDialog.h"
#include "frontend/screens/KeyConfigScreen.h"
#include "ui/JFadeTextButton.h"
#include "ui/JMenuButton.h"
#include "ui/JPanelWindow.h"
#include "ui/JSwitchButton.h"
#include "ui/KeyConfigBindButton.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Opens the key configuration screen in a test root window over a mapper that holds the game's
// commands. SetUp prepares fonts, pictures, layout and mapper, and Open then creates the screen
// from them. Tests click rows, tabs and buttons directly, while captured keys go through the
// shared keyboard state with a render after each change. Results are read back from the mapper,
// the row labels, the change list, the options and the settings file. A closed window lives on
// until Step runs an update of the root.
constexpr int kPauseCommand = 0;
constexpr int kInventoryNext = 1;
constexpr int kSelectEntireTeam = 3;
// Key codes as the keyboard state takes them, unlike the command indices above.
constexpr int kEscapeKey = 1;
constexpr int kDeleteKey = 339;

class KeyConfigScreenTest : public CKitMenuPicturesTest
{
protected:
  void SetUp() override
  {
    CKitMenuPicturesTest::SetUp();
    // Sorted as a filled table is, so the layouts' font indices still hold.
    const char* fonts[] = {"Courier", "Orvane Small", "Small Blue", "Zerava Vadodedad"};
    CPatternFont font;
    for (const char* name : fonts) {
      ASSERT_TRUE(WriteCacheFile(&font, ("Cache/Fonts/" + std::string(name) + ".seq16").c_str()));
    }
    // The count must match the array, and the order must match the sorted one that the layouts'
    // font indices refer to.
    GetFontTable().SetEntries(fonts, 4);
    ListPictures({{"Key Config/Background", 640, 480, CColor(20, 30, 40, 255)},
                  {"Key Config/Mouse", 60, 90, CColor(200, 200, 200, 255)}});
    // These values go into the menu's definition before a test opens the screen. The expected tab
    // places and the pointer positions in the tests are worked out from them, so a change here
    // must be followed there and in the golden pictures.
    Layout().GetButtonStartPos() = {10, 40};
    Layout().GetConfigStartPos() = {120, 10};
    Layout().GetConfigStartSize() = {510, 460};
    Layout().GetMousePos() = {10, 200};
    Layout().GetMouseSize() = {105, 270};
    // Within the mouse panel this area covers x 0 to 60 and y 100 to 140, and the next one y 150
    // to 190. The help test aims at y 110 and 160 to land in one and then the other.
    Layout().GetButton1Pos() = {0, 100};
    Layout().GetButton1Size() = {60, 40};
    Layout().GetButton3Pos() = {0, 150};
    Layout().GetButton3Size() = {60, 40};
    Layout().GetMouseTitlePos() = {4, 2};
    Layout().GetReverseMousePos() = {0, 200};
    Layout().GetMouseImagePos() = {20, 14};
    m_mapper = MakeGameCommandMapper();
  }
  void TearDown() override
  {
    // The order matters: closed windows are freed while the root still exists, then the root goes
    // with the windows still open, and the mapper goes last because the screen was given a plain
    // pointer to it.
    Step();
    m_root.root.reset();
    m_mapper.reset();
    CKitMenuPicturesTest::TearDown();
  }

  COrvaneConfigControlMenu& Layout()
  {
    // Returns the definition itself and not a copy, so what SetUp assigns through it is what the
    // screen is laid out from.
    return *dynamic_cast<COrvaneConfigControlMenu*>(
        m_game.FindInterfaceEntry(CKeyConfigScreen::kMenuId)->GetDefinition());
  }
  CKeyConfigScreen& Open()
  {
    // Call this while no other screen is open: creation gives null as long as one exists, and the
    // result is dereferenced below.
    CKeyConfigScreen* screen = CreateKeyConfigScreen(nullptr, m_mapper.get());
    m_root.root->OpenTopWindow(screen, CJWindow::kPlaceAsSet);
    m_root.root->Render();
    return *screen;
  }
  // Frees the windows closed meanwhile.
  void Step() { m_root.root->Update(0.0f); }
  // Gives 0 for a command without a key, as after Delete.
  int KeyOf(int command) const { return BoundKeyOf(*m_mapper, command); }
  static std::string RowText(CKeyConfigScreen& screen, int command)
  {
    // The row's own text is the command's name; the binding is shown by the label inside its
    // capture.
    return screen.GetRow(command)->GetCapture().GetLabel()->GetText();
  }
  void StartCapture(CKeyConfigScreen& screen, int command)
  {
    screen.GetRow(command)->Click();
    // A failed ASSERT leaves this helper but not the test that called it, so the lines after the
    // call still run.
    ASSERT_TRUE(screen.GetRow(command)->GetCapture().IsCapturing());
    m_root.root->Render();
  }
  void PressDuringCapture(int key)
  {
    // One render happens with the key held and one after its release. The keyboard state is
    // shared, so without the release the key would still be down at the next press.
    GetKeyboardState().OnKeyDown(key);
    m_root.root->Render();
    GetKeyboardState().OnKeyUp(key);
    m_root.root->Render();
  }
  static std::string SettingsText()
  {
    // Reads the raw bytes, so that even a changed line end would show. A file that cannot be
    // opened gives an empty string.
    std::ifstream file(kSettings, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  CKitMenuGame m_game;
  CKitGameOptions m_options;
  CKitCountingLock m_lock;
  CKitRootScreen m_root;
  std::unique_ptr<CControlMapper> m_mapper;
};

TEST_F(KeyConfigScreenTest, ATabPerGroupWithARowPerCommandAndOnlyTheFirstShown)
{
  CKeyConfigScreen& screen = Open();
  EXPECT_EQ(screen.GetGroupNames(), (std::vector<std::string>{"General", "Inventory", "Movement", "Weapons"}));
  ASSERT_EQ(screen.GetCommandCount(), kGameCommandCount);
  for (int group = 0; group < 4; ++group) {
    SCOPED_TRACE(group);
    EXPECT_EQ(screen.GetPanel(group)->IsVisible(), group == 0);
    EXPECT_EQ(screen.GetTab(group)->GetChecked(), group == 0 ? 1 : 0);
    EXPECT_EQ(screen.GetTab(group)->GetX(), 10);
    // Tabs are stacked with a gap of 2 pixels: with a height of 20, tab 1 would stand at 40 + 22 =
    // 62.
    EXPECT_EQ(screen.GetTab(group)->GetY(), 40 + group * (screen.GetTab(0)->GetHeight() + 2));
  }
  EXPECT_EQ(screen.GetRow(kSelectEntireTeam)->GetParent(), screen.GetPanel(0));
  EXPECT_EQ(screen.GetRow(kInventoryNext)->GetParent(), screen.GetPanel(1));
  EXPECT_STREQ(screen.GetRow(kPauseCommand)->GetText(), Translate("Pause"));
  EXPECT_EQ(screen.GetRow(kPauseCommand)->GetY(), 24);
  // Rows are placed by their order within the group and not by command index: command 3 is the
  // second row of its panel, directly under command 0.
  EXPECT_EQ(screen.GetRow(kSelectEntireTeam)->GetY(), 24 + screen.GetRow(kPauseCommand)->GetHeight() + 2);
  std::string pause;
  // The expected text comes from the mapper, so the test does not depend on how a key is named.
  // The check below that it is not empty keeps two blank texts from passing as equal.
  m_mapper->DescribeBinding(kPauseCommand, pause);
  EXPECT_EQ(RowText(screen, kPauseCommand), pause);
  EXPECT_FALSE(pause.empty());

  screen.GetTab(2)->Click();
  EXPECT_FALSE(screen.GetPanel(0)->IsVisible());
  EXPECT_TRUE(screen.GetPanel(2)->IsVisible());
  EXPECT_EQ(screen.GetTab(2)->GetChecked(), 1);
  EXPECT_EQ(screen.GetTab(0)->GetChecked(), 0);
  // Changing tabs is not a change to the bindings, so Exit has nothing to write for it.
  EXPECT_FALSE(screen.IsChanged());
}

TEST_F(KeyConfigScreenTest, OneScreenAtATimeHoldingTheControlsLock)
{
  CKeyConfigScreen& screen = Open();
  EXPECT_EQ(GetKeyConfigScreen(), &screen);
  EXPECT_EQ(CreateKeyConfigScreen(nullptr, m_mapper.get()), nullptr);
  EXPECT_EQ(m_lock.locks, 1);
  screen.GetExitButton()->Click();
  // Exit only closes the screen. The update frees it, and the checks below want both the global
  // pointer and the lock given back by then.
  Step();
  EXPECT_EQ(GetKeyConfigScreen(), nullptr);
  EXPECT_EQ(m_lock.locks, 0);
}

TEST_F(KeyConfigScreenTest, AKeyTakenFromAnotherCommandIsListedForTenSecondsAndEmptiesItsRow)
{
  CKeyConfigScreen& screen = Open();
  StartCapture(screen, kPauseCommand);
  EXPECT_FALSE(m_root.root->IsInputRouted()) << "the root gives up input during a capture";
  EXPECT_EQ(screen.GetRow(kPauseCommand)->GetChecked(), 1);
  // Key 30 belongs to Select Entire Team at the start. A key serves one command at a time, so
  // giving it to Pause unbinds the other command, empties its row and adds a line to the change
  // list.
  PressDuringCapture(30);
  EXPECT_TRUE(m_root.root->IsInputRouted());
  EXPECT_EQ(screen.GetRow(kPauseCommand)->GetChecked(), 0);
  EXPECT_EQ(KeyOf(kPauseCommand), 30);
  EXPECT_EQ(RowText(screen, kSelectEntireTeam), "");
  ASSERT_EQ(screen.GetChangeList()->GetEntries().size(), 1u);
  EXPECT_EQ(screen.GetChangeList()->GetEntries()[0].text, "Select Entire Team action deleted.");
  // The helpers render but never update the root, so no time has passed and the countdown is still
  // full.
  EXPECT_EQ(screen.GetChangeList()->GetEntries()[0].remaining, 10.0f);
  EXPECT_TRUE(screen.IsChanged());
}

TEST_F(KeyConfigScreenTest, EscapeRestoresWithoutMarkingAndDeleteClearsAndMarks)
{
  CKeyConfigScreen& screen = Open();
  StartCapture(screen, kPauseCommand);
  PressDuringCapture(kEscapeKey);
  EXPECT_FALSE(screen.GetRow(kPauseCommand)->GetCapture().IsCapturing());
  // 28 is the key Pause has by default, so the binding from before the capture is back.
  EXPECT_EQ(KeyOf(kPauseCommand), 28);
  EXPECT_FALSE(screen.IsChanged());

  StartCapture(screen, kPauseCommand);
  PressDuringCapture(kDeleteKey);
  // Delete does not bind itself as a key: it ends the capture with 0, which means no key, and the
  // row's label becomes empty.
  EXPECT_EQ(KeyOf(kPauseCommand), 0);
  EXPECT_EQ(RowText(screen, kPauseCommand), "");
  EXPECT_TRUE(screen.IsChanged());
}

TEST_F(KeyConfigScreenTest, AReservedKeyPlaysTheErrorSoundAndKeepsTheCaptureGoing)
{
  CKitHeardErrorSound errors;
  CKeyConfigScreen& screen = Open();
  StartCapture(screen, kPauseCommand);
  EXPECT_EQ(errors.HeardErrors(), 0);
  // The capture survives a refused key, so the loop needs no new StartCapture. The error count
  // starts again at each reading, which is why every round expects 1 and not a growing number.
  for (int key : {59, 66, 88, 347, 2, 7}) {
    SCOPED_TRACE(key);
    PressDuringCapture(key);
    EXPECT_TRUE(screen.GetRow(kPauseCommand)->GetCapture().IsCapturing());
    EXPECT_EQ(errors.HeardErrors(), 1);
  }
  PressDuringCapture(31);
  EXPECT_EQ(KeyOf(kPauseCommand), 31);
  EXPECT_EQ(errors.HeardErrors(), 0) << "a free key is taken without a sound";
}

TEST_F(KeyConfigScreenTest, ExitAfterOnlySwitchingTabsWritesNothing)
{
  CKeyConfigScreen& screen = Open();
  // Taken after opening, so anything written up to here is in both texts and only the two clicks
  // can make a difference.
  const std::string before = SettingsText();
  screen.GetTab(3)->Click();
  screen.GetExitButton()->Click();
  // The closed screen may still be asked, because no update has freed it yet.
  EXPECT_TRUE(screen.IsClosed());
  EXPECT_EQ(SettingsText(), before);
}

TEST_F(KeyConfigScreenTest, ExitWritesTheBindingsAndTheControlScheme)
{
  CKeyConfigScreen& screen = Open();
  screen.GetMousePanel()->GetReverseSwitch()->Click();
  // The switch changes the option in memory at once; the settings file is checked after Exit.
  EXPECT_EQ(m_options.controlScheme, 1);
  StartCapture(screen, kPauseCommand);
  PressDuringCapture(30);
  screen.GetExitButton()->Click();
  // The fallback of -1 is neither scheme, so a missing entry cannot pass for a written one.
  EXPECT_EQ(ReadSettingInt(kSettings, "Options", "Control Scheme", -1), 1);
  // A fresh mapper starts with the default 28 for Pause, so the 30 below can only have come from
  // the file.
  std::unique_ptr<CControlMapper> reread = MakeGameCommandMapper();
  reread->ReadBindings(nullptr);
  EXPECT_EQ(BoundKeyOf(*reread, kPauseCommand), 30);
}

TEST_F(KeyConfigScreenTest, TheResetQuestionMarksTheScreenWhateverTheAnswer)
{
  // Set before opening, because the switch takes its first state from the option.
  m_options.controlScheme = 1;
  CKeyConfigScreen& screen = Open();
  EXPECT_EQ(screen.GetMousePanel()->GetReverseSwitch()->GetChecked(), 1);
  // Bound directly in the mapper and not through a row, so that the change mark checked after No
  // comes from the question and not from a capture.
  m_mapper->Bind(kPauseCommand, 44, 0, 0, 0);

  screen.GetResetButton()->Click();
  ASSERT_NE(screen.GetResetDialog(), nullptr);
  screen.GetResetDialog()->GetNoButton()->Click();
  EXPECT_EQ(screen.GetResetDialog(), nullptr);
  EXPECT_EQ(KeyOf(kPauseCommand), 44) << "no keeps the bindings";
  EXPECT_TRUE(screen.IsChanged());

  // The answered dialog was forgotten, so the button can ask again on the same screen.
  screen.GetResetButton()->Click();
  ASSERT_NE(screen.GetResetDialog(), nullptr);
  screen.GetResetDialog()->GetYesButton()->Click();
  EXPECT_EQ(KeyOf(kPauseCommand), 28) << "yes restores the defaults";
  // The rows are refreshed along with the mapper; a reset of the bindings alone would leave old
  // labels standing.
  EXPECT_NE(RowText(screen, kPauseCommand), "");
  // The reset covers the control scheme too, and the switch on the mouse page follows the option
  // back to 0.
  EXPECT_EQ(m_options.controlScheme, 0);
  EXPECT_EQ(screen.GetMousePanel()->GetReverseSwitch()->GetChecked(), 0);
}

TEST_F(KeyConfigScreenTest, TheWheelAreaReadsCustomOnceAnInventoryCommandLeftTheWheel)
{
  CKeyConfigScreen& screen = Open();
  CMouseConfigPanel& panel = *screen.GetMousePanel();
  EXPECT_STREQ(panel.WheelText(panel.GetScheme(0)), panel.GetScheme(0).wheelText);
  // Moves the command from the wheel to key 27. WheelText gives the new answer without a render or
  // an update in between, so it has to look at the mapper when it is called.
  m_mapper->Bind(kInventoryNext, 27, 0, 0, 0);
  EXPECT_STREQ(panel.WheelText(panel.GetScheme(0)), "Custom");
}

TEST_F(KeyConfigScreenTest, TheSchemesSwapTheButtonsAndThePointerPicksTheHelp)
{
  CKeyConfigScreen& screen = Open();
  CMouseConfigPanel& panel = *screen.GetMousePanel();
  EXPECT_EQ(panel.GetScheme(1).value, 1);
  EXPECT_EQ(panel.GetScheme(0).leftText, panel.GetScheme(1).rightText);
  EXPECT_EQ(panel.GetScheme(0).leftHelp, panel.GetScheme(1).rightHelp);
  // The point is relative to the panel: (10, 110) lies in the first button's area, x 0 to 60 and y
  // 100 to 140.
  m_root.MoveTo(SUiPoint{panel.GetScreenX() + 10, panel.GetScreenY() + 110});
  EXPECT_EQ(panel.GetHelpText(), panel.GetScheme(0).leftHelp);
  m_root.MoveTo(SUiPoint{panel.GetScreenX() + 10, panel.GetScreenY() + 160});
  EXPECT_EQ(panel.GetHelpText(), panel.GetScheme(0).wheelHelp);
  // x 90 is right of both button areas, which end at 60, but still inside the panel's width of
  // 105. No area is hit, so the help becomes null.
  m_root.MoveTo(SUiPoint{panel.GetScreenX() + 90, panel.GetScreenY() + 10});
  EXPECT_EQ(panel.GetHelpText(), nullptr);
}

TEST_F(KeyConfigScreenTest, GoldenOfATabWithItsRowsAndTheMousePage)
{
  // Done before opening, so the first picture already shows the screen with an inventory command
  // off the wheel.
  m_mapper->Bind(kInventoryNext, 27, 0, 0, 0);
  CKeyConfigScreen& screen = Open();
  CompareWithUiGolden(m_root.screen, "key-config-general-tab");
  screen.GetTab(2)->Click();
  // The click only switches the panels; the picture compared next needs them drawn again.
  m_root.root->Render();
  CompareWithUiGolden(m_root.screen, "key-config-movement-tab");
}
} // namespace
