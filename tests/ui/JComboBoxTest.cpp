/*
 * Drives a combo box by keys and clicks and checks its field, its drop-down list and what it
 * reports to its dialog. The box sits in a dialog that records notification codes, while the
 * opened list is a child of the root window, in front of the dialog. Browsing in the list changes
 * the field at once and reports code 1. Closing the list then either keeps the entry, with a click
 * code, or puts the former one back. The tests also cover a list that closes because another
 * window comes forward or the box is deleted.
 */
#include "ui/JComboBox.h"

#include "core/NamedList.h"
#include "ui/JListBox.h"
#include "ui/JPopupList.h"
#include "ui/JPushButton.h"
#include "ui/JScrollBar.h"

#include "kit/ui/SpyWindow.h"
#include "kit/ui/UiSoundTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Stands in as the dialog and keeps the codes in the order they arrive, so tests can check both
// their number and the last one.
class CNotes : public CJWindow
{
public:
  void OnNotify(CJWindow* /*sender*/, int code) override { codes.push_back(code); }
  std::vector<int> codes;
};

// The numbers start at 10, so the entry with key 2 reads "Entry 12". The caller keeps the
// ownership; the box gets a plain pointer.
std::unique_ptr<CDynamicNameList> Entries(int count)
{
  auto list = std::make_unique<CDynamicNameList>();
  for (int i = 0; i < count; ++i) {
    list->AddName(("Entry " + std::to_string(10 + i)).c_str());
  }
  return list;
}

// A std::string cannot be built from a null pointer, so null becomes a text that a failed
// comparison can print.
std::string Text(const char* text)
{
  return text != nullptr ? text : "(null)";
}

class JComboBoxes : public CUiSoundTest
{
protected:
  // A dialog covering the screen holds the combo box at (x, y); the dialog is active.
  CJComboBox* AddCombo(CNamedList* list, int x = 40, int y = 40)
  {
    m_dialog = Place(new CNotes, CRect(0, 0, 640, 480));
    auto* combo = new CJComboBox(m_dialog, list, 40);
    combo->MoveTo(x, y);
    m_dialog->AddChildFront(combo, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    m_root->BringToFront(m_dialog);
    m_dialog->BringToFront(combo);
    return combo;
  }
  // The typed code is only queued; the step lets the windows handle it before the test looks.
  void Key(int code)
  {
    m_bed.Type(static_cast<unsigned>(code));
    Step();
  }

  CNotes* m_dialog = nullptr;
  // Outlives the spies, which write into it until the root deletes them.
  SpyLog m_log;
};

TEST_F(JComboBoxes, TheFieldShowsOneRowWithTheDropButtonAtItsRight)
{
  const auto list = Entries(5);
  CJComboBox* combo = AddCombo(list.get());
  CJListBox* field = combo->GetField();
  EXPECT_EQ(field->GetVisibleRows(), 1);
  EXPECT_FALSE(field->IsTabStop());
  EXPECT_TRUE(combo->IsTabStop());
  // The button's rectangle is relative to the box, so its right edge is compared with the box's
  // width.
  EXPECT_EQ(combo->GetDropButton()->GetRect().right, combo->GetWidth());
  EXPECT_LT(combo->GetDropButton()->GetRect().left, field->GetRect().right) << "overlapping the field";
  EXPECT_EQ(combo->GetDropButton()->GetRect().top, field->GetRect().top);
  EXPECT_EQ(combo->GetFirstChild(), field) << "the field holds the focus";
  // Bringing the button to the front must not take the first place, and with it the focus, from
  // the field.
  combo->BringToFront(combo->GetDropButton());
  EXPECT_EQ(combo->GetFirstChild(), field);
}

// A long list opens with 14 rows and a scroll bar, a short one with its own rows.
TEST_F(JComboBoxes, TheListOpensBelowTheFieldSizedForItsEntries)
{
  // 14 entries are the limit case: they fill the 14 rows exactly and need no scroll bar.
  const struct {
    int entries;
    int rows;
    bool bar;
  } cases[] = {{20, 14, true}, {14, 14, false}, {13, 13, false}, {5, 5, false}};
  for (const auto& test : cases) {
    const auto list = Entries(test.entries);
    CJComboBox* combo = AddCombo(list.get());
    // The last entry is selected so that centring it would scroll past the end; the position has
    // to stop at the maximum.
    combo->SelectByKey(test.entries - 1, true);
    Key(CJComboBox::kF4Code);
    CJPopupList* popup = combo->GetPopupList();
    ASSERT_NE(popup, nullptr) << test.entries;
    EXPECT_EQ(popup->GetVisibleRows(), test.rows) << test.entries;
    EXPECT_EQ(popup->GetScrollBar() != nullptr, test.bar) << test.entries;
    EXPECT_EQ(popup->GetAbsoluteRect().top, combo->GetAbsoluteRect().bottom);
    EXPECT_EQ(popup->GetAbsoluteRect().left, combo->GetAbsoluteRect().left);
    EXPECT_EQ(m_root->GetFirstChild(), popup) << "in front of every window";
    EXPECT_EQ(popup->GetSelectedKey(), test.entries - 1);
    EXPECT_EQ(popup->GetScrollPosition(), popup->GetMaximumScroll()) << "the selection centred as far as it goes";
    Key(CJWindow::kEscapeCode);
    EXPECT_EQ(combo->GetPopupList(), nullptr);
    // Takes the box away while its list of names is still alive, and clears the root for the next
    // case's dialog.
    delete m_dialog;
  }
}

TEST_F(JComboBoxes, NearTheBottomTheListOpensAboveTheField)
{
  const auto list = Entries(8);
  // At y 440 on a screen 480 high, eight rows of 14 pixels, 112 in all, cannot fit below the box.
  CJComboBox* combo = AddCombo(list.get(), 40, 440);
  Key(CJComboBox::kF4Code);
  ASSERT_NE(combo->GetPopupList(), nullptr);
  EXPECT_EQ(combo->GetPopupList()->GetAbsoluteRect().bottom, combo->GetAbsoluteRect().top);
}

TEST_F(JComboBoxes, BrowsingChangesTheFieldAndEscapePutsTheEntryBack)
{
  const auto list = Entries(6);
  CJComboBox* combo = AddCombo(list.get());
  // Sends no code: the five codes expected below all come from the five key steps.
  combo->SelectByKey(1, true);
  Key(CJComboBox::kDownCode);
  ASSERT_NE(combo->GetPopupList(), nullptr) << "Down opens the list and moves in it";
  EXPECT_EQ(combo->GetSelectedKey(), 2);
  Key(CJComboBox::kDownCode);
  EXPECT_EQ(combo->GetSelectedKey(), 3);
  Key(CJComboBox::kUpCode);
  Key(CJComboBox::kUpCode);
  Key(CJComboBox::kUpCode);
  // From key 1, two steps down reach 3 and three up reach 0, which is the entry numbered 10.
  EXPECT_EQ(Text(combo->GetSelectedText()), "Entry 10");
  EXPECT_EQ(m_dialog->codes, (std::vector<int>{1, 1, 1, 1, 1})) << "every step reported";
  Key(CJWindow::kEscapeCode);
  EXPECT_EQ(combo->GetPopupList(), nullptr);
  EXPECT_EQ(combo->GetSelectedKey(), 1);
  EXPECT_EQ(m_dialog->codes.back(), 1) << "the change back reported";
  EXPECT_EQ(m_dialog->codes.size(), 6u);
  EXPECT_EQ(m_root->GetFirstChild(), m_dialog);
}

TEST_F(JComboBoxes, TabAndEnterChooseAndReportCodeZero)
{
  const auto list = Entries(6);
  CJComboBox* combo = AddCombo(list.get());
  // F4 opens a closed list and chooses in an open one. Each round starts with the list closed, so
  // the Up key opens it again.
  for (const int choose : {CJWindow::kTabCode, CJPopupList::kEnterCode, CJPopupList::kF4Code}) {
    m_dialog->codes.clear();
    Key(CJComboBox::kUpCode);
    Key(CJComboBox::kDownCode);
    // Browsing has already changed the box, so choosing must leave this key as it is and only add
    // the closing code.
    const int browsed = combo->GetSelectedKey();
    Key(choose);
    EXPECT_EQ(combo->GetPopupList(), nullptr) << choose;
    EXPECT_EQ(combo->GetSelectedKey(), browsed) << choose;
    ASSERT_FALSE(m_dialog->codes.empty());
    EXPECT_EQ(m_dialog->codes.back(), CJWindow::kNotifyClick) << choose;
    EXPECT_TRUE(combo->GetField()->IsActive()) << "the box is in front again";
  }
}

TEST_F(JComboBoxes, AClickOnTheFieldOrTheButtonOpensAndOnAnItemChooses)
{
  const auto list = Entries(6);
  CJComboBox* combo = AddCombo(list.get());
  const CRect field = combo->GetField()->GetAbsoluteRect();
  Click(field.left + 5, field.top + 5);
  ASSERT_NE(combo->GetPopupList(), nullptr);
  // Copied before the click, since choosing an item closes the list.
  const CRect popup = combo->GetPopupList()->GetAbsoluteRect();
  // The third row of the list: inner margin 3, rows 14 high.
  Click(popup.left + 10, popup.top + 3 + 2 * 14 + 7);
  EXPECT_EQ(combo->GetPopupList(), nullptr);
  // The click lands 3 + 28 + 7 = 38 pixels below the list's top, in the middle of the third row,
  // whose key is 2.
  EXPECT_EQ(Text(combo->GetSelectedText()), "Entry 12");
  EXPECT_EQ(m_dialog->codes.back(), CJWindow::kNotifyClick);

  const CRect button = combo->GetDropButton()->GetAbsoluteRect();
  Click(button.left + 3, button.top + 3);
  EXPECT_NE(combo->GetPopupList(), nullptr);
}

TEST_F(JComboBoxes, AClickOutsideCancelsAndReachesNothingBehind)
{
  const auto list = Entries(6);
  CJComboBox* combo = AddCombo(list.get());
  SpyLog& log = m_log;
  auto* behind = new CSpyWindow("behind", log);
  // The spy would take a press that reached it, so its silence shows that the list kept the click
  // to itself.
  behind->SetTakesPress(true);
  behind->SetRect(CRect(300, 300, 400, 400));
  m_dialog->AddChild(behind, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  combo->SelectByKey(0, true);
  Key(CJComboBox::kDownCode);
  EXPECT_EQ(combo->GetSelectedKey(), 1);
  // Drops what the spy logged during the set-up, leaving only lines caused by the click.
  log.clear();
  Click(350, 350);
  EXPECT_EQ(combo->GetPopupList(), nullptr);
  EXPECT_EQ(combo->GetSelectedKey(), 0) << "cancelled";
  for (const std::string& line : log) {
    EXPECT_EQ(line.find("MouseDown"), std::string::npos) << line;
    EXPECT_EQ(line.find("OnMouse"), std::string::npos) << line;
  }
}

TEST_F(JComboBoxes, AnotherWindowInFrontClosesTheListWithoutChoosing)
{
  const auto list = Entries(6);
  CJComboBox* combo = AddCombo(list.get());
  Key(CJComboBox::kDownCode);
  ASSERT_NE(combo->GetPopupList(), nullptr);
  // Opening with Down has already reported a step; it is dropped so that anything left comes from
  // the closing.
  m_dialog->codes.clear();
  auto* other = new CJWindow;
  other->SetRect(CRect(500, 10, 600, 60));
  m_root->AddChild(other, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  m_root->BringToFront(other);
  EXPECT_EQ(combo->GetPopupList(), nullptr);
  EXPECT_EQ(m_root->GetFirstChild(), other);
  EXPECT_TRUE(m_dialog->codes.empty()) << "nothing chosen";
  // Nothing is checked after these steps; they run the windows on with the list gone.
  Step();
  Step();
}

TEST_F(JComboBoxes, DeletingTheBoxClosesItsOpenList)
{
  const auto list = Entries(6);
  CJComboBox* combo = AddCombo(list.get());
  Key(CJComboBox::kF4Code);
  ASSERT_NE(combo->GetPopupList(), nullptr);
  // The open list belongs to the root and does not go with the dialog's children, so the box has
  // to close it. The combo pointer is dead from here on.
  delete m_dialog;
  Step();
  for (const CJWindow* child : m_root->GetChildren()) {
    EXPECT_EQ(dynamic_cast<const CJPopupList*>(child), nullptr);
  }
}

} // namespace
