/*
 * Sends keys, clicks and wheel turns to list boxes over flat name lists and name trees, and checks
 * the rows, selection, scrolling, type-ahead, sorting and drawing that result. The fixture places
 * a CNotes window under the root; a box is added in front of it, gets the keys, and reports back
 * through OnNotify. The test holds the list or tree, and the box works from a pointer to it.
 * Type-ahead depends on the time between keys, so those tests set the clock themselves. Scrolling
 * moves on as frames are rendered.
 */
#include "ui/JListBox.h"

#include "core/NameTree.h"
#include "core/NamedList.h"
#include "ui/JScrollBar.h"

#include "kit/ui/UiGolden.h"
#include "kit/ui/UiSoundTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Pattern font of height 10: unit 2, rows 14 pixels high, inner margin 3.
constexpr int kRowHeight = 14;
constexpr int kMargin = 3;

// Serves as the parent of the boxes and keeps the codes they send, in order, so a test can count
// them or look at the last.
class CNotes : public CJWindow
{
public:
  void OnNotify(CJWindow* /*sender*/, int code) override { codes.push_back(code); }
  std::vector<int> codes;
};

// The caller owns the list and has to keep it while the box still uses it.
std::unique_ptr<CDynamicNameList> NamesList(const std::vector<std::string>& names)
{
  auto list = std::make_unique<CDynamicNameList>();
  for (const std::string& name : names) {
    list->AddName(name.c_str());
  }
  return list;
}

std::vector<std::string> Numbered(int count)
{
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    // Counting from 100 keeps the numbers at three digits, so the names are equally long and their
    // text order is their number order.
    names.push_back("Name " + std::to_string(100 + i));
  }
  return names;
}

// A std::string cannot be made from a null pointer, so "no text" becomes a word that a comparison
// can show.
std::string Text(const char* text)
{
  return text != nullptr ? text : "(null)";
}

// Only shown rows count: what lies in a closed folder is missing from the result.
std::vector<std::string> RowTexts(const CJListBox& box)
{
  std::vector<std::string> texts;
  for (int row = 0; row < box.GetRowCount(); ++row) {
    texts.push_back(Text(box.GetRowText(row)));
  }
  return texts;
}

class JListBoxInput : public CUiSoundTest
{
protected:
  void SetUp() override
  {
    CUiSoundTest::SetUp();
    // Covers the screen from (0, 0), so a position inside it is also a screen position, which RowY
    // relies on.
    m_notes = Place(new CNotes, CRect(0, 0, 640, 480));
    m_notes->SetActive(true);
  }

  // A box at (20, 20) with the rows, in front of the parent and focused.
  CJListBox* AddBox(CJListBox* box, int rows)
  {
    box->SetVisibleRows(rows);
    box->MoveTo(20, 20);
    // The front child has the focus, so typed keys reach the box without a click.
    m_notes->AddChildFront(box, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    return box;
  }
  CJListBox* AddList(CNamedList* list, int rows, int sortMode = 0, int widthUnits = CJListBox::kUnlimitedWidth)
  {
    return AddBox(new CJListBox(m_notes, list, widthUnits, sortMode), rows);
  }
  // The screen y in the middle of a shown row.
  static int RowY(int row) { return 20 + kMargin + row * kRowHeight + kRowHeight / 2; }

  // The first click is complete and already selects the row. The double-click message then takes
  // the place of the second press and needs only a release.
  void DoubleClickAt(int x, int y)
  {
    Click(x, y);
    m_bed.DoubleClick(0, x, y);
    Step();
    m_bed.ButtonUp(0, x, y);
    Step();
  }

  CNotes* m_notes = nullptr;
};

TEST_F(JListBoxInput, AScrollBarAppearsOnlyWhenRowsDoNotFit)
{
  // Eleven names in ten rows are enough for a bar and ten are not. A box of one row never gets
  // one, even with 30 names; there the wheel changes the selection instead.
  const struct {
    int names;
    int rows;
    bool bar;
  } cases[] = {{30, 10, true}, {11, 10, true}, {10, 10, false}, {1, 10, false}, {30, 1, false}, {0, 5, false}};
  for (const auto& test : cases) {
    const auto list = NamesList(Numbered(test.names));
    CJListBox* box = AddList(list.get(), test.rows);
    const int width = box->GetWidth();
    EXPECT_EQ(box->GetScrollBar() != nullptr, test.bar) << test.names << " names in " << test.rows << " rows";
    // The box shrinks to the names it has: 1 name in 10 rows shows 1 row, and no names show 0.
    EXPECT_EQ(box->GetVisibleRows(), std::min(test.names, test.rows));
    if (CJScrollBar* bar = box->GetScrollBar()) {
      // The range is the height in pixels of the rows that do not fit: 30 names in 10 rows leave
      // 20 * 14 = 280.
      EXPECT_EQ(bar->GetMaximum(), static_cast<float>(kRowHeight * (test.names - test.rows)));
      EXPECT_EQ(bar->GetRect().right, width) << "on the right edge, the box as wide as before";
      EXPECT_EQ(bar->GetHeight(), box->GetHeight());
    }
    // Must go before the list, which is destroyed at the end of this round.
    delete box;
  }
}

TEST_F(JListBoxInput, TypingFindsRowsAndAMissIsDroppedWithTheErrorSound)
{
  const auto list = NamesList({"Brown", "Cab", "grab", "Abacus", "apple", "Cabin"});
  CJListBox* box = AddList(list.get(), 6);
  // A pause of 999 still continues the typed text, while 1001 starts a new one. Case is ignored,
  // so "cAb" finds Cab, and code 8 takes the last character back, from Cabin to Cab. No name
  // starts with "r", so the match moves to offset 1, in Brown, and "ra" then finds grab there. The
  // keys z and x match nothing: they sound an error and leave both text and selection alone.
  const struct {
    std::uint32_t pause;
    int code;
    const char* selected;
    const char* typed;
    int offset;
    int errors;
  } steps[] = {
      {0, 'a', "Abacus", "a", 0, 0},     {500, 'p', "apple", "ap", 0, 0}, {999, 'z', "apple", "ap", 0, 1},
      {1001, 'c', "Cab", "c", 0, 0},     {100, 'A', "Cab", "cA", 0, 0},   {100, 'b', "Cab", "cAb", 0, 0},
      {100, 'i', "Cabin", "cAbi", 0, 0}, {100, 8, "Cab", "cAb", 0, 0},    {1500, 'r', "Brown", "r", 1, 0},
      {10, 'a', "grab", "ra", 1, 0},     {10, 'x', "grab", "ra", 1, 1},
  };
  CUiTestBed::SetTicks(5000);
  for (const auto& step : steps) {
    CUiTestBed::AdvanceTicks(step.pause);
    Type(static_cast<unsigned>(step.code));
    EXPECT_EQ(Text(box->GetSelectedText()), step.selected) << static_cast<char>(step.code);
    EXPECT_EQ(box->GetTypedText(), step.typed) << static_cast<char>(step.code);
    EXPECT_EQ(box->GetMatchOffset(), step.offset) << static_cast<char>(step.code);
    // Heard reports only the sounds since it was last asked, so each step is judged by itself.
    EXPECT_EQ(Heard().errors, step.errors) << static_cast<char>(step.code);
  }
  // The selection goes Abacus, apple, Cab, Cabin, Cab, Brown, grab: seven changes. Keys that stay
  // on the same row send nothing.
  EXPECT_EQ(m_notes->codes, std::vector<int>(7, CJWindow::kNotifyValueChanged)) << "one for every change of row";
}

TEST_F(JListBoxInput, TheTypedTextStopsAt240Characters)
{
  // Longer than the limit, so each typed 'a' matches and only the limit can stop the text.
  const auto list = NamesList({std::string(300, 'a')});
  CJListBox* box = AddList(list.get(), 3);
  // The clock stands still from here, so no pause starts the text afresh.
  CUiTestBed::SetTicks(100);
  for (int i = 0; i < CJListBox::kMaxTypedLength; ++i) {
    EXPECT_TRUE(box->KeyDown('a'));
  }
  EXPECT_EQ(box->GetTypedText().size(), 240u);
  EXPECT_TRUE(box->KeyDown('a'));
  // No name holds an 'a' followed by 'b', yet there is no error sound: at the limit a key is
  // consumed and dropped, not looked up.
  EXPECT_TRUE(box->KeyDown('b'));
  EXPECT_EQ(box->GetTypedText(), std::string(240, 'a'));
  EXPECT_EQ(Heard().errors, 0);
  EXPECT_FALSE(box->KeyDown(200)) << "a code outside the printable ones is not the box's";
  EXPECT_TRUE(box->GetTypedText().empty()) << "and forgets the typed text";
}

// Shows a name tree of three folders and four items, all closed at first. An item's key is its
// index in m_list, so 0 is Slam.wav and 2 is Theme.ogg; folders have keys of their own above
// these.
class JListBoxTree : public JListBoxInput
{
protected:
  void SetUp() override
  {
    JListBoxInput::SetUp();
    m_list = NamesList({"Sounds/Doors/Slam.wav", "Sounds/Alarm.wav", "Music/Theme.ogg", "Readme.txt"});
    m_tree = std::make_unique<CNameTree>(*m_list);
    m_box = AddBox(new CJListBox(m_notes, m_tree.get(), CJListBox::kUnlimitedWidth, 0), 10);
  }
  void TearDown() override
  {
    // The box is a child of the notes window, so only the pointer is dropped here.
    m_box = nullptr;
    JListBoxInput::TearDown();
  }

  std::unique_ptr<CDynamicNameList> m_list;
  // Declared after the list it is built from, and so destroyed before it.
  std::unique_ptr<CNameTree> m_tree;
  CJListBox* m_box = nullptr;
};

TEST_F(JListBoxTree, TypingAnItemInAClosedFolderOpensItsFolders)
{
  EXPECT_EQ(RowTexts(*m_box), (std::vector<std::string>{"Sounds", "Music", "Readme.txt"}));
  CUiTestBed::SetTicks(100);
  Type('s');
  EXPECT_EQ(Text(m_box->GetSelectedText()), "Sounds") << "no item holds 's': the folder does";
  // Only Slam.wav answers to "sl", two closed folders down. Sounds and Doors are opened to show
  // it, and Music stays closed.
  Type('l');
  EXPECT_EQ(Text(m_box->GetSelectedText()), "Slam.wav");
  EXPECT_EQ(RowTexts(*m_box),
            (std::vector<std::string>{"Sounds", "Doors", "Slam.wav", "Alarm.wav", "Music", "Readme.txt"}));
  EXPECT_EQ(Heard().errors, 0);
}

TEST_F(JListBoxTree, StarOpensEverythingAndSlashClosesEverything)
{
  Type('*');
  EXPECT_EQ(RowTexts(*m_box),
            (std::vector<std::string>{"Sounds", "Doors", "Slam.wav", "Alarm.wav", "Music", "Theme.ogg", "Readme.txt"}));
  // Closes the nested Doors as well as the top folders, which leaves the three top rows.
  Type('/');
  EXPECT_EQ(RowTexts(*m_box), (std::vector<std::string>{"Sounds", "Music", "Readme.txt"}));
  EXPECT_TRUE(m_box->GetTypedText().empty()) << "in a tree they are no type-ahead";
}

TEST_F(JListBoxTree, ArrowsOpenCloseAndClimbToTheParent)
{
  m_box->SelectIndex(0, true);
  // Right opens Sounds, which adds Doors and Alarm.wav: 3 rows become 5. Plus opens Doors for a
  // sixth. Left does one of two things: on an open folder it closes it, and on an item or a closed
  // folder it climbs to the parent. So three presses lead from Slam.wav to Doors, close Doors, and
  // end on Sounds.
  const struct {
    int code;
    const char* selected;
    int rows;
  } steps[] = {{CJListBox::kRightCode, "Sounds", 5},
               {CJListBox::kDownCode, "Doors", 5},
               {'+', "Doors", 6},
               {CJListBox::kDownCode, "Slam.wav", 6},
               {CJListBox::kLeftCode, "Doors", 6},
               {CJListBox::kLeftCode, "Doors", 5},
               {CJListBox::kLeftCode, "Sounds", 5},
               {'-', "Sounds", 3},
               {CJListBox::kEndCode, "Readme.txt", 3},
               {CJListBox::kHomeCode, "Sounds", 3}};
  for (const auto& step : steps) {
    EXPECT_TRUE(m_box->KeyDown(step.code));
    EXPECT_EQ(Text(m_box->GetSelectedText()), step.selected) << step.code;
    EXPECT_EQ(m_box->GetRowCount(), step.rows) << step.code;
  }
}

// Double-clicking a folder opens or closes it and reports code 0; an item only reports.
TEST_F(JListBoxTree, DoubleClicksToggleFoldersAndReportActivation)
{
  // The two clicks on Music open and close it again, 4 rows and then 3. Readme.txt is an item and
  // leaves the rows alone, and Sounds adds two.
  const struct {
    int row;
    const char* selected;
    int rows;
  } clicks[] = {{1, "Music", 4}, {1, "Music", 3}, {2, "Readme.txt", 3}, {0, "Sounds", 5}};
  for (const auto& click : clicks) {
    // The click that selects a row may report too, so the codes are cleared for each round and
    // only the last one is checked.
    m_notes->codes.clear();
    DoubleClickAt(40, RowY(click.row));
    EXPECT_EQ(Text(m_box->GetSelectedText()), click.selected);
    EXPECT_EQ(m_box->GetRowCount(), click.rows) << click.selected;
    ASSERT_FALSE(m_notes->codes.empty());
    EXPECT_EQ(m_notes->codes.back(), CJWindow::kNotifyClick) << click.selected;
  }
}

// Folder keys of a name tree are never below the row count: they stay selected all the same.
TEST_F(JListBoxTree, RebuildingKeepsTheSelectedKeyEvenInAClosedFolder)
{
  // Item 1 is Alarm.wav, so this selects the folder Sounds through its key.
  m_box->SelectByKey(m_tree->GetParent(1), true);
  EXPECT_EQ(Text(m_box->GetSelectedText()), "Sounds");
  m_box->SetListSource(m_tree.get(), false);
  EXPECT_EQ(Text(m_box->GetSelectedText()), "Sounds");
  // A key must therefore not be tested against the row count to see whether it exists.
  EXPECT_GE(m_box->GetSelectedKey(), m_box->GetRowCount());

  // Slam.wav lies in two folders that are closed, and selecting it by key opens them.
  m_box->SelectByKey(0, true);
  EXPECT_EQ(Text(m_box->GetSelectedText()), "Slam.wav");
  m_box->SetListSource(m_tree.get(), false);
  EXPECT_EQ(Text(m_box->GetSelectedText()), "Slam.wav") << "its folders opened again";

  m_box->SelectByKey(m_tree->GetParent(2), true);
  EXPECT_EQ(Text(m_box->GetSelectedText()), "Music");
  const auto other = NamesList({"Only.txt"});
  // Has one item and no folders, so the key of Music means nothing in it and the selection is
  // lost.
  const CNameTree smaller(*other);
  m_box->SetListSource(&smaller, false);
  EXPECT_EQ(m_box->GetSelection(), -1) << "a key the new tree does not have";
}

TEST_F(JListBoxInput, SelectingTheLastRowScrollsThereInSteps)
{
  const auto list = NamesList(Numbered(30));
  CJListBox* box = AddList(list.get(), 10);
  m_notes->SetActive(true);
  EXPECT_TRUE(box->KeyDown(CJListBox::kEndCode));
  EXPECT_EQ(box->GetSelection(), 29);
  // 30 rows less the 10 shown are 20 rows, or 280 pixels.
  const int target = kRowHeight * 20;
  EXPECT_EQ(box->GetScrollTarget(), target) << "the last row's bottom at the bottom edge";
  // The key sets only the target; the position follows as frames are rendered.
  EXPECT_EQ(box->GetScrollPosition(), 0);
  // The first frame jumps to one row before the target, at 266. Then come steps of 4, to 270, 274
  // and 278, and a last one of 2 to 280, where it stays.
  for (const int expected : {target - kRowHeight, target - 10, target - 6, target - 2, target, target}) {
    m_root->Render();
    EXPECT_EQ(box->GetScrollPosition(), expected);
    EXPECT_EQ(box->GetScrollBar()->GetValue(), static_cast<float>(expected));
  }
  EXPECT_TRUE(box->KeyDown(CJListBox::kHomeCode));
  EXPECT_EQ(box->GetScrollTarget(), 0);
}

TEST_F(JListBoxInput, TheWheelOverAOneRowBoxChangesTheSelection)
{
  const auto list = NamesList({"a", "b", "c"});
  CJListBox* box = AddList(list.get(), 1);
  // Puts the pointer inside the box, whose corner is at (20, 20), so that the wheel is meant for
  // it.
  m_bed.MoveMouse(25, 25);
  Step();
  // One notch is 120, and a negative one goes down. With nothing selected the first notch takes
  // row 0, and another at the last row stays there.
  const struct {
    int delta;
    int selection;
  } notches[] = {{-120, 0}, {-120, 1}, {-120, 2}, {-120, 2}, {120, 1}};
  for (const auto& notch : notches) {
    m_bed.Wheel(notch.delta);
    Step();
    EXPECT_EQ(box->GetSelection(), notch.selection) << notch.delta;
    EXPECT_EQ(box->GetScrollPosition(), notch.selection * kRowHeight) << "the one row shows the selection";
  }
}

TEST_F(JListBoxInput, TheWheelScrollsABoxOfSeveralRows)
{
  const auto list = NamesList(Numbered(30));
  CJListBox* box = AddList(list.get(), 10);
  m_bed.MoveMouse(25, 25);
  Step();
  // Two notches down move the target by two rows, 28 pixels, and leave the selection alone.
  m_bed.Wheel(-240);
  Step();
  EXPECT_EQ(box->GetScrollTarget(), 2 * kRowHeight);
  EXPECT_EQ(box->GetSelection(), -1);
  // Ten notches up are far more than the two rows scrolled, so the target has to stop at 0.
  m_bed.Wheel(1200);
  Step();
  EXPECT_EQ(box->GetScrollTarget(), 0) << "never above the first row";
}

TEST_F(JListBoxInput, AWideRowShowsItsWholeTextAsATooltip)
{
  const auto list = NamesList({"Short", "A name far too wide for the box"});
  CJListBox* box = AddList(list.get(), 3, 0, 20);
  // Makes sure that the width limit took effect, since the tooltip depends on the long name not
  // fitting.
  ASSERT_LT(box->GetWidth(), 100);
  m_bed.MoveMouse(30, RowY(1));
  Step();
  EXPECT_EQ(Text(m_root->GetTooltipText()), "A name far too wide for the box");
  m_bed.MoveMouse(30, RowY(0));
  Step();
  EXPECT_EQ(m_root->GetTooltipText(), nullptr) << "a row that fits needs none";
}

TEST_F(JListBoxInput, NavigationPassesOverRowsTheListDoesNotAllow)
{
  class CEveryThird : public CDynamicNameList
  {
  public:
    // Allows rows 0, 3 and 6 of the eight.
    bool IsItemSelectable(int index) const override { return index % 3 == 0; }
  } list;
  for (const char* name : {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7"}) {
    list.AddName(name);
  }
  CJListBox* box = AddList(&list, 4);
  // Down goes 0, 3, 6 and then stays, because row 7 is not allowed. End also settles for 6, the
  // last allowed row. The page keys go straight between 0 and 6 in this box of four rows.
  const struct {
    int code;
    int selection;
  } steps[] = {{CJListBox::kDownCode, 0}, {CJListBox::kDownCode, 3},     {CJListBox::kDownCode, 6},
               {CJListBox::kDownCode, 6}, {CJListBox::kUpCode, 3},       {CJListBox::kEndCode, 6},
               {CJListBox::kHomeCode, 0}, {CJListBox::kPageDownCode, 6}, {CJListBox::kPageUpCode, 0}};
  for (const auto& step : steps) {
    EXPECT_TRUE(box->KeyDown(step.code));
    EXPECT_EQ(box->GetSelection(), step.selection) << step.code;
  }
}

TEST_F(JListBoxInput, SelectingInAnEmptyBoxSelectsNothing)
{
  const auto list = NamesList({});
  CJListBox* box = AddList(list.get(), 4);
  // Both a row past the end and -1 must leave the selection at -1.
  for (const int row : {0, 1, -1}) {
    box->SelectIndex(row, false);
    EXPECT_EQ(box->GetSelection(), -1) << row;
    EXPECT_EQ(box->GetSelectedText(), nullptr);
  }
  // The box consumes the keys even with no rows to move through.
  EXPECT_TRUE(box->KeyDown(CJListBox::kDownCode));
  EXPECT_TRUE(box->KeyDown(CJListBox::kEndCode));
  EXPECT_EQ(box->GetSelection(), -1);
  // The selection never changed, so the parent hears nothing.
  EXPECT_TRUE(m_notes->codes.empty());
}

// Negative when a is the shorter text, so shorter names come first; names of equal length compare
// as 0. The source and keys offered by the box are not needed.
int ByLength(void* /*context*/, const char* a, const char* b, const CListSource* /*source*/, int /*keyA*/, int /*keyB*/)
{
  return static_cast<int>(std::strlen(a)) - static_cast<int>(std::strlen(b));
}

TEST_F(JListBoxInput, SortingUsesTheComparatorAndTheSharedDescendingFlag)
{
  const auto list = NamesList({"bb", "ccc", "a"});
  // Sort mode 1 orders the rows by text; the default of 0 keeps them as the list has them.
  CJListBox* box = AddList(list.get(), 3, 1);
  EXPECT_EQ(RowTexts(*box), (std::vector<std::string>{"a", "bb", "ccc"}));
  // The flag is static and belongs to no single box. The rows are put in the new order when the
  // source is set again.
  CJListBox::SetSortDescending(true);
  box->SetDataSource(list.get());
  EXPECT_EQ(RowTexts(*box), (std::vector<std::string>{"ccc", "bb", "a"}));

  const auto lengths = NamesList({"zz", "y", "xxx"});
  // Making this box sets the shared flag back to ascending, although it was descending a moment
  // ago.
  CJListBox* other = AddList(lengths.get(), 3, 1);
  EXPECT_EQ(RowTexts(*other), (std::vector<std::string>{"xxx", "y", "zz"})) << "another box starts ascending";
  EXPECT_FALSE(CJListBox::IsSortDescending());
  // By text, "xxx" came first; by length it comes last, once the source is set again.
  other->SetComparator(&ByLength);
  other->SetDataSource(lengths.get());
  EXPECT_EQ(RowTexts(*other), (std::vector<std::string>{"y", "zz", "xxx"}));
  CJListBox::SetSortDescending(true);
  other->SetDataSource(lengths.get());
  EXPECT_EQ(RowTexts(*other), (std::vector<std::string>{"xxx", "zz", "y"}));
  // Static state outlives the fixture, so it is put back for the tests that follow.
  CJListBox::SetSortDescending(false);
}

// Small square icons of three colours stand for the interface's pictures.
void UseSquareIcons()
{
  const struct {
    CWindowResources::ETexture texture;
    CColor color;
  } icons[] = {{CWindowResources::FolderClosedIcon, CColor(200, 160, 40, 255)},
               {CWindowResources::FolderOpenIcon, CColor(240, 220, 90, 255)},
               {CWindowResources::FileIcon, CColor(220, 220, 220, 255)}};
  for (const auto& icon : icons) {
    // A reference to the shared frame, so icons drawn from now on use the square; call this before
    // rendering.
    CFrame& frame = GetWindowResources().GetFrame(icon.texture);
    frame.Create(6, 6, 16);
    frame.Fill(&icon.color);
  }
}

// A whole tree open, with the selection and a scroll bar: icons, connectors
// and the last-child columns without lines.
TEST_F(JListBoxInput, AnOpenTreeDrawsAsTheGoldenPicture)
{
  UseGreyRampPalette();
  UseCheckerWindowTexture();
  UseSquareIcons();
  const auto list = NamesList({"a/b/one", "a/b/two", "a/three", "c/four", "c/d/five", "six"});
  const CNameTree tree(*list);
  // Fully open, the tree has six items and the folders a, b, c and d. These ten rows do not fit in
  // eight, which brings up the scroll bar.
  CJListBox* box = AddBox(new CJListBox(m_notes, &tree, CJListBox::kUnlimitedWidth, 0), 8);
  box->SetListSource(&tree, true);
  box->SetLineColor(255, 255, 255);
  box->SetWidth(160);
  const CColor grey(128, 128, 128, 255);
  m_bed.Frame().Fill(&grey); // the bevel shades what lies below it
  EXPECT_TRUE(box->KeyDown('*'));
  // Key 2 is the third name in the list, "a/three".
  box->SelectByKey(2, true);
  // Scrolling advances with each render, so several frames are drawn to compare the box at rest.
  for (int frame = 0; frame < 8; ++frame) {
    m_root->Render();
  }
  CompareWithUiGolden(m_bed.Frame(), "list_box_tree");
}

} // namespace
