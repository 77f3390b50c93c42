// The controls dialog over a mapper of the game's commands in an offscreen
// root: its pages, capturing a binding through a button, the discard
// question, OK and reset, and the joystick list.

#include "kit/core/FileTestSupport.h"
#include "kit/frontend/KitRootScreen.h"
#include "kit/ui/KitBindings.h"

#include "core/KeyboardState.h"
#include "core/SettingsFile.h"
#include "frontend/ControlsConfigWindow.h"
#include "ui/BindButton.h"
#include "ui/ControlMapper.h"
#include "ui/GameCommands.h"
#include "ui/JComboBox.h"
#include "ui/JPushButton.h"
#include "ui/JTabControl.h"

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
constexpr int kSelectEntireTeam = 3;
constexpr int kPauseCommand = 0;

class ControlsConfig : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    SetSettingsFileName(kControlsSettings);
    // Small enough that the tallest page fits the screen: a clipped button
    // is not drawn, and its capture runs in its drawing.
    m_root.root->SetFont(&m_smallFont);
    m_mapper = std::make_unique<CControlMapper>(0, 0, kGameCommandCount);
    for (int index : kGameCommandDefineOrder) {
      const SGameCommand& command = kGameCommands[index];
      m_mapper->DefineCommand(index, command.group, command.name, command.kind, 0);
      m_mapper->Bind(index, command.key, 0, 0, command.mouseMask);
    }
    m_mapper->SaveUndo();
  }
  void TearDown() override
  {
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
  int KeyOf(int command) const { return BoundKeyOf(*m_mapper, command); }
  // The windows open over the root of that class.
  template <class TWindow> std::vector<TWindow*> Open() const
  {
    std::vector<TWindow*> found;
    for (CJWindow* child : m_root.root->GetChildren()) {
      if (auto* window = dynamic_cast<TWindow*>(child); window != nullptr && !window->IsClosed()) {
        found.push_back(window);
      }
    }
    return found;
  }
  // A press and release of the key while the button captures.
  void PressDuringCapture(int key)
  {
    GetKeyboardState().OnKeyDown(key);
    m_root.root->Render();
    GetKeyboardState().OnKeyUp(key);
    m_root.root->Render();
  }
  // The click, and the first draw, which begins the mapper's capture.
  void StartCapture(CControlsConfigWindow& dialog, int command)
  {
    dialog.GetBindButton(command)->Click();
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
    std::ifstream file(kControlsSettings, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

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
  EXPECT_EQ(dialog.GetBindButton(17)->GetParent(), tabs->GetPage(3));
  EXPECT_STREQ(dialog.GetBindButton(kPauseCommand)->GetText(), "Pause");
  std::string binding;
  m_mapper->DescribeBinding(kPauseCommand, binding);
  EXPECT_EQ(std::string(dialog.GetBindButton(kPauseCommand)->GetCapture().GetLabel()->GetText()), binding);
}

TEST_F(ControlsConfig, ALateGroupGetsItsPageAfterTheGroupsMetEarlier)
{
  m_mapper = std::make_unique<CControlMapper>(0, 0, 4);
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
  EXPECT_EQ(KeyOf(kSelectEntireTeam), 0);
  EXPECT_STREQ(dialog.GetBindButton(kSelectEntireTeam)->GetCapture().GetLabel()->GetText(), "")
      << "the rows were refreshed after the change";
  EXPECT_EQ(dialog.GetBindButton(kPauseCommand)->GetChecked(), 0);
}

TEST_F(ControlsConfig, AReservedKeyKeepsTheCaptureGoing)
{
  CControlsConfigWindow& dialog = Open();
  StartCapture(dialog, kPauseCommand);
  PressDuringCapture(59);
  EXPECT_TRUE(dialog.GetBindButton(kPauseCommand)->GetCapture().IsCapturing());
  PressDuringCapture(31);
  EXPECT_EQ(KeyOf(kPauseCommand), 31);
}

TEST_F(ControlsConfig, AfterAChangeCancelAsksAndNoKeepsTheBinding)
{
  CControlsConfigWindow& dialog = Open();
  BindThroughButton(dialog, kPauseCommand, 30);
  dialog.GetCancelButton()->Click();
  EXPECT_FALSE(dialog.IsClosed());
  auto questions = Open<CDiscardChangesDialog>();
  ASSERT_EQ(questions.size(), 1u);
  questions[0]->GetNoButton()->Click();
  EXPECT_TRUE(questions[0]->IsClosed());
  EXPECT_FALSE(dialog.IsClosed());
  EXPECT_EQ(KeyOf(kPauseCommand), 30);
}

TEST_F(ControlsConfig, ResetThenCancelAsksAndYesRestoresTheOpeningBindings)
{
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
  CControlMapper reread(0, 0, kGameCommandCount);
  for (int index : kGameCommandDefineOrder) {
    reread.DefineCommand(index, kGameCommands[index].group, kGameCommands[index].name, 1, 0);
  }
  reread.ReadBindings(nullptr);
  EXPECT_EQ(BoundKeyOf(reread, kPauseCommand), 30);
}

TEST_F(ControlsConfig, WithoutJoysticksOnlyNoJoystickIsListed)
{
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
  EXPECT_TRUE(dialog.GetBindButton(kPauseCommand)->KeyDown(17));
  EXPECT_EQ(KeyOf(kPauseCommand), 0);
  EXPECT_STREQ(dialog.GetBindButton(kPauseCommand)->GetCapture().GetLabel()->GetText(), "");
}
} // namespace
