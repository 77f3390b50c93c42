// The controls dialog over a mapper of the game's commands in an offscreen
// root: its pages, capturing a binding through a button, the discard
// question, OK and reset, and the joystick list.

#include "kit/core/FileTestSupport.h"
#include "kit/frontend/KitRootScreen.h"
#include "kit/sound/KitHeardErrorSound.h"
#include "kit/ui/KitBindings.h"
#include "kit/ui/VirtualJoystick.h"

#include "core/KeyboardState.h"
#include "core/SettingsFile.h"
#include "frontend/screens/ControlsConfigWindow.h"
#include "platform/PlatformJoysticks.h"
#include "ui/BindButton.h"
#include "ui/ControlMapper.h"
#include "ui/GameCommands.h"
#include "ui/JComboBox.h"
#include "ui/JPushButton.h"
#include "ui/JTabControl.h"
#include "ui/Joystick.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr const char* kControlsSettings = "Tavrel.CFG";
// Has key 30 by default, so giving 30 to the pause command takes it away from this one.
constexpr int kSelectEntireTeam = 3;
// Has key 28 by default, which is what the reset button brings back.
constexpr int kPauseCommand = 0;

// Each test opens the dialog over m_mapper and works it through its buttons. The dialog keeps a
// pointer to the mapper, so a test that wants another mapper replaces it before opening the
// dialog.
class ControlsConfig : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    // Set before the mapper is made, because a new mapper already takes its joystick from the
    // settings file.
    SetSettingsFileName(kControlsSettings);
    // Small enough that the tallest page fits the screen: a clipped button
    // is not drawn, and its capture runs in its drawing.
    m_root.root->SetFont(&m_smallFont);
    m_mapper = MakeGameMapper();
  }
  // The game's commands with their default keys, on the joystick the settings name (the first by default).
  static std::unique_ptr<CControlMapper> MakeGameMapper()
  {
    auto mapper = std::make_unique<CControlMapper>(0, 0, kGameCommandCount);
    // The order of definition matters: the dialog makes its pages in the order in which the groups
    // first turn up.
    for (int index : kGameCommandDefineOrder) {
      const SGameCommand& command = kGameCommands[index];
      mapper->DefineCommand(index, command.group, command.name, command.kind, 0);
      mapper->Bind(index, command.key, 0, 0, command.mouseMask);
    }
    mapper->SaveUndo();
    return mapper;
  }
  void TearDown() override
  {
    // The windows go first, since they use both the mapper and m_smallFont. Left to the
    // destructors, those two would go before m_root, being declared after it.
    m_root.root.reset();
    m_mapper.reset();
    CFileTest::TearDown();
  }

  CControlsConfigWindow& Open()
  {
    auto* dialog = new CControlsConfigWindow(m_root.root.get(), m_mapper.get());
    m_root.root->AddChild(dialog, CJWindow::kPlaceCentred, nullptr, 0, 0, 0);
    m_root.root->Render();
    return *dialog;
  }
  // The key bound to the command, 0 when it has none.
  int KeyOf(int command) const { return BoundKeyOf(*m_mapper, command); }
  // The windows open over the root of that class.
  template <class TWindow> std::vector<TWindow*> Open() const
  {
    std::vector<TWindow*> found;
    for (CJWindow* child : m_root.root->GetChildren()) {
      // A closed window remains a child of the root until the next update, so it has to be left
      // out here.
      if (auto* window = dynamic_cast<TWindow*>(child); window != nullptr && !window->IsClosed()) {
        found.push_back(window);
      }
    }
    return found;
  }
  // A press and release of the key while the button captures.
  void PressDuringCapture(int key)
  {
    // The capture looks at the keyboard only while its button is drawn, so the press and the
    // release each need a drawing of their own to be noticed.
    GetKeyboardState().OnKeyDown(key);
    m_root.root->Render();
    GetKeyboardState().OnKeyUp(key);
    m_root.root->Render();
  }
  // The click, and the first draw, which begins the mapper's capture.
  void StartCapture(CControlsConfigWindow& dialog, int command)
  {
    dialog.GetBindButton(command)->Click();
    // A failed assertion leaves only this function; the caller goes on, and its own checks then
    // fail as well.
    ASSERT_TRUE(dialog.GetBindButton(command)->GetCapture().IsCapturing());
    m_root.root->Render();
  }
  void BindThroughButton(CControlsConfigWindow& dialog, int command, int key)
  {
    StartCapture(dialog, command);
    PressDuringCapture(key);
  }
  // The settings as they are now (the mapper writes its controller when it opens).
  static std::string SettingsText()
  {
    // Read as binary, so that comparing two readings catches any changed byte. A missing file
    // reads as empty text.
    std::ifstream file(kControlsSettings, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  // Python's configparser finds the value under the section and key of the settings file.
  static bool ConfigparserReads(const std::string& section, const std::string& key, const std::string& value)
  {
    // A failed assert, a missing section or key, or a file configparser cannot parse ends Python
    // with an error. The three texts are pasted between single quotes within a double-quoted shell
    // argument, so they must not contain quotes themselves.
    return Run("python3 -c \"import configparser\n"
               "c = configparser.ConfigParser()\n"
               "c.read('" +
               std::string(kControlsSettings) + "')\nassert c['" + section + "']['" + key + "'] == '" + value + "'\"");
  }
  static std::vector<std::string> JoystickChoices(const CControlsConfigWindow& dialog)
  {
    std::vector<std::string> choices;
    for (int position = 0; position < dialog.GetJoystickList()->GetCount(); ++position) {
      choices.emplace_back(dialog.GetJoystickList()->GetName(position));
    }
    return choices;
  }
  // Listed numbers are one above the joystick's id, as 0 means no joystick, whose id is -1. Id 2
  // named "Pad A" becomes "3: Pad A".
  static std::string Choice(int id, const char* name) { return std::to_string(id + 1) + ": " + name; }

  CKitRootScreen m_root;
  CBlockFont m_smallFont{4};
  std::unique_ptr<CControlMapper> m_mapper;
};

TEST_F(ControlsConfig, PagesFollowTheOrderTheGroupsFirstOccur)
{
  CControlsConfigWindow& dialog = Open();
  const CJTabControl* tabs = dialog.GetTabControl();
  ASSERT_EQ(tabs->GetPageCount(), 4);
  const char* expected[] = {"General", "Inventory", "Movement", "Weapons"};
  for (int page = 0; page < 4; ++page) {
    EXPECT_STREQ(tabs->GetPage(page)->GetText(), expected[page]);
  }
  EXPECT_EQ(tabs->GetCurrentPage(), 0);
  // Command 17 sits on the last page, Weapons, so the buttons are children of their group's page
  // rather than of the dialog.
  EXPECT_EQ(dialog.GetBindButton(17)->GetParent(), tabs->GetPage(3));
  EXPECT_STREQ(dialog.GetBindButton(kPauseCommand)->GetText(), "Pause");
  std::string binding;
  m_mapper->DescribeBinding(kPauseCommand, binding);
  EXPECT_EQ(std::string(dialog.GetBindButton(kPauseCommand)->GetCapture().GetLabel()->GetText()), binding);
}

TEST_F(ControlsConfig, ALateGroupGetsItsPageAfterTheGroupsMetEarlier)
{
  m_mapper = std::make_unique<CControlMapper>(0, 0, 4);
  // The groups of the game's commands happen to come in alphabetical order, so the test above
  // cannot tell that from the order of definition. Here Beta comes before Alpha, and its second
  // command adds no page: four commands give three pages.
  const char* groups[] = {"Beta", "Alpha", "Beta", "Gamma"};
  for (int command = 0; command < 4; ++command) {
    m_mapper->DefineCommand(command, groups[command], "Command", 1, 0);
  }
  const CJTabControl* tabs = Open().GetTabControl();
  ASSERT_EQ(tabs->GetPageCount(), 3);
  EXPECT_STREQ(tabs->GetPage(0)->GetText(), "Beta");
  EXPECT_STREQ(tabs->GetPage(2)->GetText(), "Gamma");
}

TEST_F(ControlsConfig, CancelWithoutChangesClosesAtOnce)
{
  CControlsConfigWindow& dialog = Open();
  // Taken after opening, because opening may itself write to the file.
  const std::string before = SettingsText();
  dialog.GetCancelButton()->Click();
  EXPECT_TRUE(dialog.IsClosed());
  EXPECT_TRUE(Open<CDiscardChangesDialog>().empty());
  EXPECT_EQ(SettingsText(), before);
}

TEST_F(ControlsConfig, ABindingCapturedByItsButtonTakesTheKeyFromAnother)
{
  CControlsConfigWindow& dialog = Open();
  BindThroughButton(dialog, kPauseCommand, 30);
  EXPECT_FALSE(dialog.GetBindButton(kPauseCommand)->GetCapture().IsCapturing());
  EXPECT_EQ(KeyOf(kPauseCommand), 30);
  // A key belongs to one command at a time: the former holder is left with 0, and its row has to
  // show that without being touched.
  EXPECT_EQ(KeyOf(kSelectEntireTeam), 0);
  EXPECT_STREQ(dialog.GetBindButton(kSelectEntireTeam)->GetCapture().GetLabel()->GetText(), "")
      << "the rows were refreshed after the change";
  EXPECT_EQ(dialog.GetBindButton(kPauseCommand)->GetChecked(), 0);
}

TEST_F(ControlsConfig, AReservedKeyPlaysTheErrorSoundAndKeepsTheCaptureGoing)
{
  CKitHeardErrorSound errors;
  CControlsConfigWindow& dialog = Open();
  StartCapture(dialog, kPauseCommand);
  // Key 59 is refused. Its press and release are drawn separately, yet the error sounds once, and
  // the button goes on waiting for another key.
  PressDuringCapture(59);
  EXPECT_TRUE(dialog.GetBindButton(kPauseCommand)->GetCapture().IsCapturing());
  EXPECT_EQ(errors.HeardErrors(), 1);
  PressDuringCapture(31);
  EXPECT_EQ(KeyOf(kPauseCommand), 31);
  // The earlier reading gave 1, so the count starts afresh with each reading; 0 means that key 31
  // was taken without another error.
  EXPECT_EQ(errors.HeardErrors(), 0);
}

TEST_F(ControlsConfig, AfterAChangeCancelAsksAndNoKeepsTheBinding)
{
  CControlsConfigWindow& dialog = Open();
  BindThroughButton(dialog, kPauseCommand, 30);
  dialog.GetCancelButton()->Click();
  EXPECT_FALSE(dialog.IsClosed());
  auto questions = Open<CDiscardChangesDialog>();
  ASSERT_EQ(questions.size(), 1u);
  // No closes the question alone: the controls dialog stays open with the new key still bound.
  questions[0]->GetNoButton()->Click();
  EXPECT_TRUE(questions[0]->IsClosed());
  EXPECT_FALSE(dialog.IsClosed());
  EXPECT_EQ(KeyOf(kPauseCommand), 30);
}

TEST_F(ControlsConfig, ResetThenCancelAsksAndYesRestoresTheOpeningBindings)
{
  // Bound before the dialog opens, so the opening state (44) differs from the default (28).
  // Otherwise restoring the opening bindings and keeping the defaults would look the same.
  m_mapper->Bind(kPauseCommand, 44, 0, 0, 0);
  CControlsConfigWindow& dialog = Open();
  const std::string before = SettingsText();
  dialog.GetResetButton()->Click();
  EXPECT_EQ(KeyOf(kPauseCommand), 28) << "the defaults";
  dialog.GetCancelButton()->Click();
  auto questions = Open<CDiscardChangesDialog>();
  ASSERT_EQ(questions.size(), 1u);
  questions[0]->GetYesButton()->Click();
  EXPECT_TRUE(dialog.IsClosed());
  EXPECT_EQ(KeyOf(kPauseCommand), 44);
  // Neither the reset nor the answer reached the file.
  EXPECT_EQ(SettingsText(), before);
}

TEST_F(ControlsConfig, OkWritesOnlyWhenSomethingChanged)
{
  CControlsConfigWindow& unchanged = Open();
  const std::string before = SettingsText();
  unchanged.GetOkButton()->Click();
  EXPECT_TRUE(unchanged.IsClosed());
  EXPECT_EQ(SettingsText(), before);

  CControlsConfigWindow& changed = Open();
  BindThroughButton(changed, kPauseCommand, 30);
  changed.GetOkButton()->Click();
  EXPECT_TRUE(changed.IsClosed());
  // A second mapper that is never given a key, so the 30 can only come from the file. The commands
  // must be defined before reading, with the same groups and names, because bindings are stored
  // under them, as in "General Pause".
  CControlMapper reread(0, 0, kGameCommandCount);
  for (int index : kGameCommandDefineOrder) {
    reread.DefineCommand(index, kGameCommands[index].group, kGameCommands[index].name, 1, 0);
  }
  reread.ReadBindings(nullptr);
  EXPECT_EQ(BoundKeyOf(reread, kPauseCommand), 30);
}

TEST_F(ControlsConfig, WithoutJoysticksOnlyNoJoystickIsListed)
{
  // -1 is the id of no joystick.
  m_mapper->SetJoystick(-1);
  CControlsConfigWindow& dialog = Open();
  ASSERT_EQ(dialog.GetJoystickList()->GetCount(), 1);
  EXPECT_STREQ(dialog.GetJoystickList()->GetName(0), "0: No Joystick");
  EXPECT_EQ(dialog.GetJoystickIdAt(0), -1);
  EXPECT_EQ(dialog.GetInitialJoystickChoice(), 0);
  EXPECT_FALSE(dialog.GetJoystickSetupButton()->IsEnabled()) << "no outside program is started";
}

TEST_F(ControlsConfig, DeleteOnABindButtonClearsItsCommand)
{
  CControlsConfigWindow& dialog = Open();
  // The button handles this key itself with no capture running, and its label is emptied at once.
  EXPECT_TRUE(dialog.GetBindButton(kPauseCommand)->KeyDown(17));
  EXPECT_EQ(KeyOf(kPauseCommand), 0);
  EXPECT_STREQ(dialog.GetBindButton(kPauseCommand)->GetCapture().GetLabel()->GetText(), "");
}

TEST_F(ControlsConfig, TheAttachedJoysticksAreListedByNumberAndName)
{
  CVirtualJoystick first("Pad A");
  CVirtualJoystick second("Pad B");
  // Choosing the second one makes the expected choice 2, which a dialog that simply picked the
  // first joystick would miss.
  m_mapper->SetJoystick(second.GetId());
  CControlsConfigWindow& dialog = Open();
  EXPECT_EQ(JoystickChoices(dialog), (std::vector<std::string>{"0: No Joystick", Choice(first.GetId(), "Pad A"),
                                                               Choice(second.GetId(), "Pad B")}));
  // Places in the list are not ids: place 0 is no joystick, and the attached ones follow, so a
  // choice has to be turned into an id by its place.
  EXPECT_EQ(dialog.GetJoystickIdAt(1), first.GetId());
  EXPECT_EQ(dialog.GetJoystickIdAt(2), second.GetId());
  EXPECT_EQ(dialog.GetInitialJoystickChoice(), 2);
  EXPECT_EQ(dialog.GetJoystickBox()->GetSelectedKey(), 2);
}

// A game started while its joystick is unplugged: the settings name it, and
// it stays the mapper's and the dialog's choice under its own number. A
// number beyond the sixteen slots is kept the same way.
TEST_F(ControlsConfig, TheConfiguredJoystickIsListedAlthoughAbsent)
{
  // The stored number is the id plus one. Stored 3 gives id 2 and the entry "3: " with no name, at
  // place 1 because nothing else is attached; stored 0 gives id -1 and adds no entry.
  const struct {
    int stored;
    std::vector<std::string> choices;
    int initialChoice;
  } cases[] = {{0, {"0: No Joystick"}, 0}, {3, {"0: No Joystick", "3: "}, 1}, {21, {"0: No Joystick", "21: "}, 1}};
  for (const auto& absent : cases) {
    SCOPED_TRACE(absent.stored);
    WriteSettingInt(kControlsSettings, "Options", "Controler ID Number", absent.stored);
    m_mapper = MakeGameMapper();
    EXPECT_EQ(m_mapper->GetJoystickId(), absent.stored - 1);
    CControlsConfigWindow& dialog = Open();
    EXPECT_EQ(JoystickChoices(dialog), absent.choices);
    EXPECT_EQ(dialog.GetInitialJoystickChoice(), absent.initialChoice);
    EXPECT_EQ(dialog.GetJoystickIdAt(absent.initialChoice), absent.stored - 1);
    dialog.GetCancelButton()->Click();
    ASSERT_TRUE(dialog.IsClosed());
    // Frees the closed dialog before the next round replaces the mapper it points to.
    m_root.root->Update(0.0f);
  }
}

TEST_F(ControlsConfig, AJoystickUnpluggedAfterItsChoiceKeepsItsNumber)
{
  CVirtualJoystick stays("Pad A");
  int unplugged = -1;
  {
    CVirtualJoystick leaves("Pad B");
    unplugged = leaves.GetId();
    m_mapper->SetJoystick(unplugged);
  }
  // The joystick went away with the block above. The new mapper learns of the choice only from the
  // settings, so the number was stored when it was chosen.
  m_mapper = MakeGameMapper();
  ASSERT_EQ(m_mapper->GetJoystickId(), unplugged);
  m_mapper->CheckJoystickNow();
  EXPECT_EQ(m_mapper->GetJoystickId(), unplugged) << "looking again keeps the number";
  CControlsConfigWindow& dialog = Open();
  EXPECT_EQ(JoystickChoices(dialog),
            (std::vector<std::string>{"0: No Joystick", Choice(stays.GetId(), "Pad A"), Choice(unplugged, "")}));
  EXPECT_EQ(dialog.GetInitialJoystickChoice(), 2);
}

TEST_F(ControlsConfig, AChosenJoystickIsWrittenAtOnceAndStaysAfterCancel)
{
  CVirtualJoystick pad("Pad A");
  m_mapper->SetJoystick(-1);
  CControlsConfigWindow& dialog = Open();
  ASSERT_EQ(dialog.GetJoystickList()->GetCount(), 2);
  // Key 1 is the place in the list of the only pad, not its id.
  dialog.GetJoystickBox()->SelectByKey(1, false);
  EXPECT_EQ(m_mapper->GetJoystickId(), pad.GetId());
  const std::string written = std::to_string(pad.GetId() + 1);
  EXPECT_TRUE(ConfigparserReads("Options", "Controler ID Number", written));
  dialog.GetCancelButton()->Click();
  // Whether Cancel asks here is left open: the loop answers a question if there is one and
  // otherwise does nothing. Either way the joystick stays written, although Yes gives up the other
  // changes.
  for (CDiscardChangesDialog* question : Open<CDiscardChangesDialog>()) {
    question->GetYesButton()->Click();
  }
  EXPECT_TRUE(dialog.IsClosed());
  EXPECT_TRUE(ConfigparserReads("Options", "Controler ID Number", written));
}

TEST_F(ControlsConfig, TheBindingsOkWritesReadBackWithConfigparser)
{
  m_mapper->SetJoystick(-1);
  CControlsConfigWindow& dialog = Open();
  BindThroughButton(dialog, kPauseCommand, 30);
  dialog.GetOkButton()->Click();
  // The section depends on the joystick in use, hence no joystick is chosen first. The first of
  // the four numbers is the key.
  EXPECT_TRUE(ConfigparserReads("NO JOYSTICK Control Configuration", "General Pause", "30,0,0,0"));
  EXPECT_TRUE(ConfigparserReads("Options", "Controler ID Number", "0"));
}

TEST_F(ControlsConfig, MoreThanSixteenJoysticksAreAllListed)
{
  // Keeps the pads plugged in until the test ends; a virtual joystick is gone once destroyed.
  std::vector<std::unique_ptr<CVirtualJoystick>> pads;
  std::vector<std::string> expected{"0: No Joystick"};
  for (int pad = 0; pad < kJoystickClassicSlots + 2; ++pad) {
    const std::string name = "Pad " + std::to_string(pad + 1);
    pads.push_back(std::make_unique<CVirtualJoystick>(name.c_str()));
    expected.push_back(Choice(pads.back()->GetId(), name.c_str()));
  }
  m_mapper->SetJoystick(pads.back()->GetId());
  CControlsConfigWindow& dialog = Open();
  EXPECT_EQ(JoystickChoices(dialog), expected);
  // The last pad's place equals the number of pads, because place 0 is taken by "No Joystick".
  EXPECT_EQ(dialog.GetInitialJoystickChoice(), kJoystickClassicSlots + 2);
  EXPECT_TRUE(m_mapper->GetJoystick()->IsPresent());
}
} // namespace
