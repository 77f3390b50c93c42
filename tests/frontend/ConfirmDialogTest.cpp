// The confirm dialog: how each answer reaches its owner and who closes the
// dialog, the keys that answer, the buttons the screen definition lays out,
// and the question wrapped and centred under the definition's text place.

#include "kit/frontend/KitMenuGame.h"
#include "kit/frontend/KitMenuPictures.h"
#include "kit/ui/PatternFont.h"
#include "kit/ui/UiGolden.h"
#include "kit/ui/UiTestBed.h"

#include "frontend/orvane/OrvaneConfirmDialogMenu.h"
#include "frontend/screens/ConfirmDialog.h"
#include "rules/orvane/AnimatedMenuInfo.h"
#include "ui/JMenuButton.h"
#include "ui/JWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
const CColor kDialogGrey(96, 96, 96, 255);
// The yes and no pictures differ in width, 60 against 50, so a button's rectangle tells which
// picture it was sized from.
constexpr int kDialogWidth = 320;
constexpr int kYesWidth = 60;
constexpr int kNoWidth = 50;

// Tells what it heard; closes the dialog on an answer when told to, as every
// owner of a two-button dialog does.
class CAnswerOwner : public CJWindow
{
public:
  // Each entry is the code and the dialog's answer, such as "1 yes" for a click on yes. A sender
  // that is no longer, or never was, a CConfirmDialog counts as " no", so the "2 yes" expected
  // after a deletion also shows that the dialog tells its owner while its own part of the object
  // still exists.
  void OnNotify(CJWindow* sender, int code) override
  {
    auto* dialog = dynamic_cast<CConfirmDialog*>(sender);
    heard.push_back(std::to_string(code) + (dialog != nullptr && dialog->IsYes() ? " yes" : " no"));
    if (closesOnAnswer && dialog != nullptr) {
      // This runs inside the dialog's own notification. Close only marks the window, which stays
      // readable until the root's next update frees it.
      dialog->Close();
    }
  }

  bool closesOnAnswer = false;
  std::vector<std::string> heard;
};

// Opens real dialogs in an offscreen root, over a definition whose places and captions SetUp fills
// in, with an owner that records each notification.
class ConfirmDialogTest : public CKitMenuPicturesTest
{
protected:
  void SetUp() override
  {
    CKitMenuPicturesTest::SetUp();
    ListPictures({{"Confirm Dialog/Background", kDialogWidth, 160, kDialogGrey},
                  {"Confirm Dialog/No", kNoWidth, 20, CColor(200, 40, 40, 255)},
                  {"Confirm Dialog/Yes", kYesWidth, 20, CColor(40, 200, 40, 255)}});
    m_definition =
        dynamic_cast<COrvaneConfirmDialogMenu*>(m_game.FindInterfaceEntry(CConfirmDialog::kMenuId)->GetDefinition());
    ASSERT_NE(m_definition, nullptr);
    m_definition->GetYesButton().pos = {40, 120};
    m_definition->GetYesButton().text = "Sure";
    m_definition->GetNoButton().pos = {200, 120};
    m_definition->GetOkButton().pos = {130, 124};
    m_definition->GetOkButton().text = "Ok from the layout";
    // An x of 999 lies far outside the 320 pixel wide dialog, so a question placed by it would
    // miss the picture. The y of 30 is the row the drawing test relies on.
    m_definition->GetTextCenterPos() = {999, 30};
    m_root.AddChild(&m_owner, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
  }

  void TearDown() override
  {
    // The owner is a member of this fixture, not a heap window, so it has to leave the tree before
    // the children are closed and freed.
    m_root.RemoveChild(&m_owner);
    // A dialog left open goes while its owner still lives.
    m_root.CloseChildren();
    Step();
    CKitMenuPicturesTest::TearDown();
  }

  CConfirmDialog* Open(bool twoButtons, const char* question = "Really?")
  {
    // The root takes the dialog over: Close followed by Step frees it, unless a test deletes it
    // itself.
    auto* dialog = new CConfirmDialog(&m_owner, question, twoButtons);
    m_root.OpenTopWindow(dialog, CJWindow::kPlaceCentred);
    return dialog;
  }

  // Frees the windows closed meanwhile, as each update of the root does.
  void Step() { m_root.Update(0.0f); }

  CUiTestBed m_bed;
  CPatternFont m_font;
  CKitMenuGame m_game;
  // Declared after the bed and the font whose addresses it takes, so it is built after them and
  // destroyed before them.
  CJScreenWindow m_root{&m_bed.Frame(), &m_font};
  CAnswerOwner m_owner;
  COrvaneConfirmDialogMenu* m_definition = nullptr;
};

// One click and its outcome. The button is picked by a function because the dialog does not exist
// until the loop opens it, and closedAfterwards is the state right after the click, before any
// update.
struct SAnswerCase {
  const char* name;
  bool twoButtons;
  bool ownerCloses;
  std::function<CJMenuButton*(const CConfirmDialog&)> button;
  int result;
  bool closedAfterwards;
};

TEST_F(ConfirmDialogTest, TellsTheOwnerOnceAndClosesItselfOnlyWithOneButton)
{
  const auto yes = [](const CConfirmDialog& d) { return d.GetYesButton(); };
  const auto no = [](const CConfirmDialog& d) { return d.GetNoButton(); };
  const auto ok = [](const CConfirmDialog& d) { return d.GetSingleButton(); };
  const SAnswerCase cases[] = {
      {"yes stays until the owner closes it", true, false, yes, CConfirmDialog::kAnsweredYes, false},
      {"no stays until the owner closes it", true, false, no, CConfirmDialog::kAnsweredNo, false},
      {"yes closed by its owner", true, true, yes, CConfirmDialog::kAnsweredYes, true},
      {"OK closes itself", false, false, ok, CConfirmDialog::kAnsweredYes, true},
      // The owner closing it first leaves one closing, freed once.
      {"OK closed by its owner and then by itself", false, true, ok, CConfirmDialog::kAnsweredYes, true},
  };
  for (const SAnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_owner.heard.clear();
    m_owner.closesOnAnswer = c.ownerCloses;
    CConfirmDialog* dialog = Open(c.twoButtons);
    EXPECT_EQ(dialog->GetResult(), CConfirmDialog::kNoAnswer);
    c.button(*dialog)->Click();
    // Reading the dialog here is valid even when the click closed it, since it is only freed by
    // Step below.
    EXPECT_EQ(dialog->GetResult(), c.result);
    // Comparing the whole list shows that the owner was told exactly once, even where both the
    // owner and the dialog close it.
    EXPECT_EQ(m_owner.heard, std::vector<std::string>{c.result == CConfirmDialog::kAnsweredYes ? "1 yes" : "1 no"});
    EXPECT_EQ(dialog->IsClosed(), c.closedAfterwards);
    if (!dialog->IsClosed()) {
      // A dialog nobody closed is closed here, so that Step frees it and the next case starts
      // without it.
      dialog->Close();
    }
    Step();
  }
}

// The window tree deletes its windows front first when the program ends: a
// question open in front of its owner goes before the owner, which must then
// not reach for it.
TEST_F(ConfirmDialogTest, DeletedBeforeItsOwnerItTellsTheOwnerItIsGone)
{
  for (const bool answered : {false, true}) {
    SCOPED_TRACE(answered ? "answered, not yet closed" : "unanswered");
    m_owner.heard.clear();
    CConfirmDialog* dialog = Open(true);
    if (answered) {
      dialog->GetYesButton()->Click();
      // Drops the "1 yes" of the click, so only what the deletion sends is left to compare. The
      // owner does not close on an answer here, so the dialog is still open.
      m_owner.heard.clear();
    }
    // Deleted without Close, as the tree does it. The code is now 2, and the answer given earlier
    // is still reported with it.
    delete dialog;
    EXPECT_EQ(m_owner.heard, std::vector<std::string>{answered ? "2 yes" : "2 no"});
  }
}

TEST_F(ConfirmDialogTest, AnOwnerGoingFirstIsToldNothingMore)
{
  CConfirmDialog* dialog = Open(true);
  // Cuts the link to the owner. Without this call the deletion would be heard as "2 no", as in the
  // test above.
  dialog->ForgetOwner();
  delete dialog;
  EXPECT_TRUE(m_owner.heard.empty());
}

TEST_F(ConfirmDialogTest, IgnoresOtherCodesAndSenders)
{
  CConfirmDialog* dialog = Open(true);
  // First the right sender with a wrong code, then the right code from a wrong sender: an answer
  // needs both to match.
  dialog->OnNotify(dialog->GetYesButton(), CJWindow::kNotifyValueChanged);
  dialog->OnNotify(&m_owner, CJWindow::kNotifyClick);
  EXPECT_EQ(dialog->GetResult(), CConfirmDialog::kNoAnswer);
  EXPECT_TRUE(m_owner.heard.empty());
  EXPECT_FALSE(dialog->IsClosed());
}

// The last button is No in a question and OK in a message, so the same two keys give "1 no" or "1
// yes" depending on the number of buttons.
TEST_F(ConfirmDialogTest, EnterAndEscapeChooseTheLastButton)
{
  constexpr int kEnter = 13;
  struct SKeyCase {
    const char* name;
    bool twoButtons;
    int key;
    std::string heard;
  };
  const SKeyCase cases[] = {
      {"Enter answers no", true, kEnter, "1 no"},
      {"Escape answers no", true, CJWindow::kEscapeCode, "1 no"},
      {"Enter answers OK", false, kEnter, "1 yes"},
      {"Escape answers OK", false, CJWindow::kEscapeCode, "1 yes"},
  };
  for (const SKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_owner.heard.clear();
    // A question is closed only by its owner, so the owner closes it here and Step can free it
    // before the next case.
    m_owner.closesOnAnswer = true;
    CConfirmDialog* dialog = Open(c.twoButtons);
    EXPECT_TRUE(dialog->IsModal());
    EXPECT_TRUE(dialog->KeyDown(c.key));
    EXPECT_EQ(m_owner.heard, std::vector<std::string>{c.heard});
    Step();
  }
}

TEST_F(ConfirmDialogTest, TheLayoutPlacesTheButtonsAndTheOkButtonKeepsItsOwnCaption)
{
  CConfirmDialog* question = Open(true);
  ASSERT_NE(question->GetYesButton(), nullptr);
  ASSERT_NE(question->GetNoButton(), nullptr);
  EXPECT_EQ(question->GetSingleButton(), nullptr);
  EXPECT_EQ(question->GetYesButton()->GetLabel(), "Sure");
  // The definition gives only the place, the picture gives the size: 40 + 60 = 100 across and 120
  // + 20 = 140 down.
  EXPECT_EQ(question->GetYesButton()->GetRect(), CRect(40, 120, 40 + kYesWidth, 140));
  EXPECT_EQ(question->GetNoButton()->GetRect(), CRect(200, 120, 200 + kNoWidth, 140));
  EXPECT_EQ(question->GetWidth(), kDialogWidth);

  CConfirmDialog* message = Open(false);
  ASSERT_NE(message->GetSingleButton(), nullptr);
  EXPECT_EQ(message->GetYesButton(), nullptr);
  EXPECT_EQ(message->GetNoButton(), nullptr);
  // The definition's "Ok from the layout" is not used; only the place of its OK button is.
  EXPECT_EQ(message->GetSingleButton()->GetLabel(), "OK");
  EXPECT_EQ(message->GetSingleButton()->GetAccelerator(), 'K');
  // 130 + 60 = 190: the width of the yes picture. The no picture would end at 180.
  EXPECT_EQ(message->GetSingleButton()->GetRect(), CRect(130, 124, 130 + kYesWidth, 144)) << "the yes picture";
  EXPECT_EQ(message->GetDefaultButton(), message->GetSingleButton());
  EXPECT_EQ(message->GetFirstChild(), message->GetSingleButton());
}

TEST_F(ConfirmDialogTest, DrawsTheQuestionWrappedAndCentredBelowTheTextPlace)
{
  m_game.fonts[CConfirmDialog::kMenuId] = &m_font;
  // No owner and no root are needed here: the test owns the dialog and draws it straight into a
  // frame of its size.
  auto dialog = std::make_unique<CConfirmDialog>(
      nullptr, "Do you really want to leave the mission now and lose every order given?", true);
  CFrame frame;
  frame.Create(dialog->GetWidth(), dialog->GetHeight(), 16);
  dialog->Draw(&frame);
  // Nothing above the text place: the row shows the background only.
  const std::uint32_t background = frame.GetPixelIndex(0, 0);
  for (int x = 0; x < dialog->GetWidth(); ++x) {
    // Row 29 is the last one above the text place at y 30. The background is one flat grey, so a
    // pixel differing from the corner would be text drawn too high.
    EXPECT_EQ(frame.GetPixelIndex(x, 29), background) << "x " << x;
  }
  CompareWithUiGolden(frame, "confirm-dialog-question");
}
} // namespace
