// The grid of roster head icons: which characters it lists, where each cell
// stands, what a click, a double click and the mouse over a cell do, and what
// it draws for characters with and without a head icon.

#include "missions/RosterListWindow.h"

#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/KitTga.h"
#include "kit/missions/KitLiveStateGame.h"
#include "kit/rules/CharacterFolders.h"
#include "kit/ui/PatternFont.h"
#include "missions/CharacterIconTable.h"
#include "missions/OrvaneFrame.h"
#include "missions/TeamMemberInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace
{
// A list that shows the roster indices it is given and records what it reports.
class CRecordingRosterList : public CRosterListWindow
{
public:
  using CRosterListWindow::CRosterListWindow;

  // All four characters of SetUp by default. As a set it has no order of its own, so {3, 1} and
  // {1, 3} ask for the same list.
  std::set<int> listed{0, 1, 2, 3};
  std::vector<int> selectedReports;
  std::vector<int> doubleClickedCells;

protected:
  void OnMemberDoubleClicked(int cell) override { doubleClickedCells.push_back(cell); }
  void OnMemberSelected(int rosterIndex) override { selectedReports.push_back(rosterIndex); }
  // The filter that Rebuild goes by: a roster index refused here gets no cell, and the accepted
  // ones close up without gaps.
  bool IsMemberListed(int rosterIndex) override { return listed.count(rosterIndex) != 0; }
};

// The field and the portrait are given by name; SetUp looks the names up in tables, so both tables
// have to be filled before a character is added.
struct SRosterCharacter {
  const char* first;
  const char* last;
  const char* field;
  const char* portrait;
};

// Portraits sort as listed; the icons they name follow.
constexpr const char* kRosterPortraits[] = {"Blank", "Green", "Red"};
// Each value is an index into kRosterIcons: Blank takes 0 (A Missing), Green takes 2 (C Green) and
// Red takes 1 (B Red). The order differs from that of the portraits, so mixing up the two indices
// would show as a wrong colour.
constexpr std::int32_t kRosterPortraitIcons[] = {0, 2, 1};
// "A Missing" has no picture, so its frame never loads.
constexpr const char* kRosterIcons[] = {"A Missing", "B Red", "C Green"};
// Smaller than the cell, so that a border of (20 - 10) / 2 = 5 pixels of the cell frame stays
// visible around the icon.
constexpr int kRosterIconSize = 10;
constexpr int kRosterCellSize = 20;
// The list stands at (10, 10) of the root; its grid at (5, 8) of the list.
constexpr int kRosterListLeft = 10;
constexpr int kRosterListTop = 10;

// Ann Kell (Engineering, red icon), Bo Lund (Medical, green), Cy Moor
// (Engineering, no icon), Di Nash (Engineering, red), in a two-column grid
// of pitch 30 whose cell frames are blue and the selected one yellow.
class RosterListWindowTest : public CFileTest
{
protected:
  // Fills the tables first, then the roster that refers to them by name, and the window last.
  // Cells are not built here: each test that needs them calls Rebuild after choosing whom to list.
  void SetUp() override
  {
    CFileTest::SetUp();
    // Has to come before the characters are added, because their fields are found by name in this
    // list.
    LoadStandardCharacterLists({"Engineering", "Medical"});
    WriteFile("Character/Character Icons/B Red.tga", PlainTga(kRosterIconSize, kRosterIconSize, 255, 0, 0));
    WriteFile("Character/Character Icons/C Green.tga", PlainTga(kRosterIconSize, kRosterIconSize, 0, 255, 0));
    GetCharacterIconTable().SetEntries(kRosterIcons, 3);
    for (const char* portrait : kRosterPortraits) {
      // An object without any properties is enough, since the one that matters here, the head
      // icon, is set on the loaded object below.
      WriteFile(std::string("Character/Character Portraits/") + portrait + ".TXT", "COrvaneFrame\r\n{\r\n}\r\n");
    }
    GetCharacterPortraitTable().SetEntries(kRosterPortraits, 3);
    for (int index = 0; index < 3; ++index) {
      auto* portrait = static_cast<COrvaneFrame*>(GetCharacterPortraitTable().GetEntry(index));
      // Writes the icon index straight into the portrait object that the table holds. No file
      // names the icon, so the value lasts only as long as that object does.
      COrvaneFrame::GetStaticClassInfo()->FindProperty("Head Icon")->FieldAs<std::int32_t>(PropertyTarget(portrait)) =
          kRosterPortraitIcons[index];
    }
    const SRosterCharacter characters[] = {{"Ann", "Kell", "Engineering", "Red"},
                                           {"Bo", "Lund", "Medical", "Green"},
                                           {"Cy", "Moor", "Engineering", "Blank"},
                                           {"Di", "Nash", "Engineering", "Red"}};
    for (const SRosterCharacter& character : characters) {
      CTeamMemberInfo* member = AppendNamedRosterMember(m_game.state, character.first, character.last,
                                                        GetCharacterFieldTable().Find(character.field));
      CClassInfo* info = CTeamMemberInfo::GetStaticClassInfo();
      // Turns the portrait's name into the member's value, which needs the portrait table to have
      // its entries already.
      info->FindProperty("Portrait")->ParseText(PropertyTarget(member), character.portrait, nullptr);
    }

    m_root.SetRect(CRect(0, 0, 200, 200));
    m_list = new CRecordingRosterList(&m_root);
    m_root.AddChild(m_list, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    // Set after AddChild, so the list stands at (10, 10) whatever place it was given on being
    // added. It ends at 190 while the root ends at 200, which leaves a strip of the root outside
    // the list.
    m_list->SetRect(CRect(kRosterListLeft, kRosterListTop, 190, 190));
    m_cellFrame.Create(kRosterCellSize, kRosterCellSize, 16);
    m_selectedCellFrame.Create(kRosterCellSize, kRosterCellSize, 16);
    const CColor blue(0, 0, 255, 255);
    const CColor yellow(255, 255, 0, 255);
    m_cellFrame.Fill(&blue);
    m_selectedCellFrame.Fill(&yellow);
    m_list->SetCellFrames(&m_cellFrame, &m_selectedCellFrame);
    // The list keeps these addresses and reads through them on every use. A test can therefore
    // assign m_origin, m_pitch or m_columns and see the new layout without calling this again.
    m_list->SetLayoutReferences(&m_origin, &m_pitch, &m_columns, &m_namePosition);
  }

  void TearDown() override
  {
    // The portrait table outlives the fixture, so the objects with their changed head icons are
    // dropped before the next test fills it again.
    GetCharacterPortraitTable().DeleteObjects();
    CFileTest::TearDown();
  }

  // The screen point at (dx, dy) inside the cell.
  SUiPoint InCell(int cell, int dx = 2, int dy = 2) const
  {
    // GetCellCorner counts from the list, the mouse from the root, so the list's own place is
    // added. Cell 3 has its corner at (5 + 30, 8 + 30) = (35, 38) of the list, and with the
    // default offset the point is (47, 50).
    const SUiPoint corner = m_list->GetCellCorner(cell);
    return SUiPoint{kRosterListLeft + corner.x + dx, kRosterListTop + corner.y + dy};
  }

  // Press and release are separate points because the list compares the cells under both before it
  // selects.
  void Click(SUiPoint press, SUiPoint release)
  {
    m_list->MouseDown(0, press);
    m_list->MouseUp(0, release);
  }

  CKitLiveStateGame m_game;
  CJWindow m_root;
  // Kept only to reach the window; the fixture hands it to m_root as a child and does not delete
  // it itself.
  CRecordingRosterList* m_list = nullptr;
  CFrame m_cellFrame;
  CFrame m_selectedCellFrame;
  SIntPair m_origin{5, 8};
  std::int32_t m_pitch = 30;
  std::int32_t m_columns = 2;
  // Relative to the list, like the origin: the name is centred on x = 10 + 60 = 70 of the root.
  SIntPair m_namePosition{60, 0};
};

TEST_F(RosterListWindowTest, CellsStandInRowsOfTheColumnCountAtThePitch)
{
  struct SCase {
    SIntPair origin;
    std::int32_t pitch;
    std::int32_t columns;
    int cell;
    SUiPoint corner;
  };
  // The corner is the origin plus pitch times (cell % columns, cell / columns). Cell 4 in three
  // columns is column 1 of row 1: (10 + 40, 20 + 40) = (50, 60). A column count of 0 or below
  // works as one column, so cell 2 stands at (7, 3 + 2 * 30) = (7, 63).
  const SCase cases[] = {
      {{10, 20}, 40, 3, 4, {50, 60}}, {{10, 20}, 40, 3, 0, {10, 20}}, {{0, 0}, 25, 3, 5, {50, 25}},
      {{7, 3}, 30, 0, 2, {7, 63}},    {{7, 3}, 30, -2, 1, {7, 33}},   {{0, 0}, 40, 1, 3, {0, 120}},
  };
  for (const SCase& c : cases) {
    m_origin = c.origin;
    m_pitch = c.pitch;
    m_columns = c.columns;
    EXPECT_EQ(m_list->GetCellCorner(c.cell), c.corner) << "pitch " << c.pitch << ", columns " << c.columns;
  }

  m_list->SetLayoutReferences(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(m_list->GetCellCorner(3), (SUiPoint{0, 0})) << "without layout every cell is at the origin";
}

TEST_F(RosterListWindowTest, RebuildListsTheAcceptedMembersAndReportsTheFirst)
{
  // Cells come in ascending roster order: member 1 gets cell 0 and member 3 gets cell 1. The first
  // cell becomes the selection and is reported once.
  m_list->listed = {3, 1};
  m_list->Rebuild();
  ASSERT_EQ(m_list->GetCellCount(), 2);
  EXPECT_EQ(m_list->GetCellMember(0), 1);
  EXPECT_EQ(m_list->GetCellMember(1), 3);
  EXPECT_EQ(m_list->GetSelectedMember(), 1);
  EXPECT_EQ(m_list->selectedReports, (std::vector<int>{1}));

  // Both are emptied so that the report of the first Rebuild cannot pass for one of the second.
  m_list->listed.clear();
  m_list->selectedReports.clear();
  m_list->Rebuild();
  EXPECT_EQ(m_list->GetCellCount(), 0);
  EXPECT_EQ(m_list->GetSelectedMember(), -1);
  EXPECT_EQ(m_list->GetSelectedCell(), -1);
  EXPECT_TRUE(m_list->selectedReports.empty()) << "a list of nobody reports nobody";
}

TEST_F(RosterListWindowTest, SelectMemberPicksItsCellSilently)
{
  m_list->Rebuild();
  m_list->selectedReports.clear();
  m_list->SelectMember(2);
  EXPECT_EQ(m_list->GetSelectedCell(), 2);
  // No cell holds member 7, so the selection is dropped instead of staying on member 2, and this
  // too goes unreported.
  m_list->SelectMember(7);
  EXPECT_EQ(m_list->GetSelectedMember(), -1);
  EXPECT_TRUE(m_list->selectedReports.empty());
}

TEST_F(RosterListWindowTest, OnlyAPressAndReleaseOnTheSameCellSelects)
{
  m_list->Rebuild();
  m_list->selectedReports.clear();
  struct SCase {
    const char* what;
    SUiPoint press;
    SUiPoint release;
    int selectedCell;
  };
  // Inside the list but above and to the left of the grid, whose first cell starts at (5, 8), so
  // no cell is under it.
  const SUiPoint gap{kRosterListLeft + 1, kRosterListTop + 1};
  // The last number is the selected cell afterwards. Cell 0 is selected before each case, so 0
  // means that the click changed nothing.
  const SCase cases[] = {
      {"press on one cell, release on another", InCell(1), InCell(2), 0},
      {"press and release on empty ground", gap, gap, 0},
      {"press on empty ground, release on a cell", gap, InCell(3), 0},
      {"press and release on one cell, at different points", InCell(3, 1, 1), InCell(3, 15, 18), 3},
  };
  for (const SCase& c : cases) {
    // Puts the selection back to a known cell, so that no case depends on the one before it.
    m_list->SelectMember(0);
    m_list->selectedReports.clear();
    Click(c.press, c.release);
    EXPECT_EQ(m_list->GetSelectedCell(), c.selectedCell) << c.what;
    // A changed selection has to be reported exactly once, with the roster index of the cell; an
    // unchanged one not at all.
    const std::vector<int> reports =
        c.selectedCell != 0 ? std::vector<int>{m_list->GetCellMember(c.selectedCell)} : std::vector<int>{};
    EXPECT_EQ(m_list->selectedReports, reports) << c.what;
  }
}

TEST_F(RosterListWindowTest, OtherButtonsAndPointsOutsideAreNotHandled)
{
  m_list->Rebuild();
  m_list->selectedReports.clear();
  bool captured = false;
  EXPECT_FALSE(m_list->MouseDown(1, InCell(1)));
  EXPECT_FALSE(m_list->MouseUp(1, InCell(1)));
  EXPECT_FALSE(m_list->RouteMouseDown(2, InCell(1), captured));
  // One pixel to the left of the list, at a height that the list does cover.
  const SUiPoint outside{kRosterListLeft - 1, kRosterListTop + 5};
  EXPECT_FALSE(m_list->MouseDown(0, outside));
  EXPECT_FALSE(m_list->MouseUp(0, outside));
  EXPECT_FALSE(m_list->RouteMouseDown(0, outside, captured));
  EXPECT_TRUE(m_list->selectedReports.empty());
  EXPECT_TRUE(m_list->doubleClickedCells.empty());
}

TEST_F(RosterListWindowTest, ADoubleClickReportsTheCellPositionNotTheMember)
{
  // Leaving out member 0 makes cell and roster index differ: cell 2 holds member 3. A report of 2
  // can then only be the position.
  m_list->listed = {1, 2, 3};
  m_list->Rebuild();
  bool captured = false;
  m_list->RouteMouseDown(0, InCell(2), captured);
  // A double click on the empty ground at (1, 1) of the list adds no report.
  m_list->RouteMouseDown(0, SUiPoint{kRosterListLeft + 1, kRosterListTop + 1}, captured);
  EXPECT_EQ(m_list->doubleClickedCells, (std::vector<int>{2}));
}

TEST_F(RosterListWindowTest, TheMouseNamesTheCharacterUnderIt)
{
  m_list->Rebuild();
  CSequence* cursor = nullptr;
  // The result tells whether a cell is under the mouse, and the hover text becomes the last name,
  // a comma and the first name.
  EXPECT_TRUE(m_list->MouseMove(InCell(1), SUiPoint{}, cursor));
  EXPECT_STREQ(m_list->GetHoverText().GetText(), "Lund, Bo");
  EXPECT_TRUE(m_list->MouseMove(InCell(2), SUiPoint{}, cursor)) << "a cell without an icon is still a cell";
  EXPECT_STREQ(m_list->GetHoverText().GetText(), "Moor, Cy");
  // Leaving the cells also empties the text, so the name of the last cell does not linger.
  EXPECT_FALSE(m_list->MouseMove(SUiPoint{kRosterListLeft + 1, kRosterListTop + 1}, SUiPoint{}, cursor));
  EXPECT_STREQ(m_list->GetHoverText().GetText(), "");
  // Still inside the root, but past the list's edge at 190.
  EXPECT_FALSE(m_list->MouseMove(SUiPoint{195, 195}, SUiPoint{}, cursor));
}

TEST_F(RosterListWindowTest, ACharacterWithoutHeadIconLeavesItsCellEmptyButKeepsItsPlace)
{
  m_list->Rebuild();
  CFrame screen;
  screen.Create(200, 200, 16);
  screen.Clear();
  m_root.Draw(&screen);

  // Pixel values of a 16-bit frame depend on how it packs colours. The expected ones are therefore
  // read back from a frame of the same depth, with one pixel filled for each colour.
  CFrame colours;
  colours.Create(5, 1, 16);
  const CColor palette[] = {CColor(0, 0, 0, 255), CColor(255, 0, 0, 255), CColor(0, 255, 0, 255),
                            CColor(0, 0, 255, 255), CColor(255, 255, 0, 255)};
  for (int i = 0; i < 5; ++i) {
    colours.FillRect(CRect(i, 0, i + 1, 1), &palette[i]);
  }
  const std::uint32_t black = colours.GetPixelIndex(0, 0);
  const std::uint32_t red = colours.GetPixelIndex(1, 0);
  const std::uint32_t green = colours.GetPixelIndex(2, 0);
  const std::uint32_t blue = colours.GetPixelIndex(3, 0);
  const std::uint32_t yellow = colours.GetPixelIndex(4, 0);
  // The colours expected in a cell, on its border and in its icon area.
  struct SCase {
    int cell;
    std::uint32_t frame;
    std::uint32_t icon;
  };
  // The icon stands centred in its cell frame: 5 pixels in on each side.
  const SCase cases[] = {{0, yellow, red}, {1, blue, green}, {2, black, black}, {3, blue, red}};
  for (const SCase& c : cases) {
    // The border is checked at (1, 1) and at (15, 15), the icon at its first and last pixels, (5,
    // 5) and (14, 14). An icon one pixel off or one pixel too large would fail one of them. Cell 0
    // is yellow because Rebuild selected it, and cell 2 shows not even its frame, though Di Nash
    // still stands in cell 3.
    const SUiPoint frame = InCell(c.cell, 1, 1);
    const SUiPoint iconFirst = InCell(c.cell, 5, 5);
    const SUiPoint iconLast = InCell(c.cell, 14, 14);
    const SUiPoint pastIcon = InCell(c.cell, 15, 15);
    EXPECT_EQ(screen.GetPixelIndex(frame.x, frame.y), c.frame) << "cell " << c.cell;
    EXPECT_EQ(screen.GetPixelIndex(iconFirst.x, iconFirst.y), c.icon) << "cell " << c.cell;
    EXPECT_EQ(screen.GetPixelIndex(iconLast.x, iconLast.y), c.icon) << "cell " << c.cell;
    EXPECT_EQ(screen.GetPixelIndex(pastIcon.x, pastIcon.y), c.frame) << "cell " << c.cell;
  }
}

// Whether the font drew in the columns [left, right) of the rows [top, top + height).
bool DrawsWithin(CFrame& screen, int left, int right, int top, int height)
{
  for (int y = top; y < top + height; ++y) {
    // Columns are clipped to the frame, but rows are not, so the caller has to pass rows that lie
    // inside it.
    for (int x = std::max(left, 0); x < std::min(right, screen.GetWidth()); ++x) {
      // Any pixel other than 0 counts as drawn, so the frame must have been cleared before the
      // drawing.
      if (screen.GetPixelIndex(x, y) != 0) {
        return true;
      }
    }
  }
  return false;
}

TEST_F(RosterListWindowTest, TheNameIsCentredOnItsPointAndTheFieldEndsAtTheThirdColumn)
{
  CPatternFont font(10);
  m_list->SetFont(&font);
  // Without cell frames the text is what leaves pixels in the checked rows.
  m_list->SetCellFrames(nullptr, nullptr);
  // The grid below the name's row.
  m_origin = SIntPair{5, 40};
  // The set orders them as Ann in cell 0 and Bo in cell 1, so Bo's is the last cell whoever is
  // selected or hovered.
  m_list->listed = {1, 0};
  m_list->Rebuild();
  struct SCase {
    const char* what;
    const char* name;
    int hoveredCell;
  };
  CSequence* cursor = nullptr;
  for (const SCase& c :
       {SCase{"the selected member", "Kell, Ann", -1}, SCase{"the member under the mouse", "Lund, Bo", 1}}) {
    if (c.hoveredCell != -1) {
      // Cells take the cell frame's size for the mouse; the drawing here goes without frames.
      m_list->SetCellFrames(&m_cellFrame, &m_selectedCellFrame);
      m_list->MouseMove(InCell(c.hoveredCell), SUiPoint{}, cursor);
      m_list->SetCellFrames(nullptr, nullptr);
    }
    // A fresh frame for each case, or the name drawn by the first would still be there in the
    // second.
    CFrame screen;
    screen.Create(200, 200, 16);
    screen.Clear();
    m_root.Draw(&screen);
    // The name starts at 70 - width / 2. Its first two columns must hold some of the text, and
    // nothing may stand before them or from left + width on.
    const int width = font.GetTextWidth(c.name, -1);
    const int left = kRosterListLeft + m_namePosition.x - width / 2;
    EXPECT_TRUE(DrawsWithin(screen, left, left + 2, kRosterListTop, 10)) << c.what;
    EXPECT_FALSE(DrawsWithin(screen, 0, left, kRosterListTop, 10)) << c.what;
    EXPECT_FALSE(DrawsWithin(screen, left + width, 200, kRosterListTop, 10)) << c.what;

    // The last cell's (Bo's) field, right-justified at 3 pitches, its bottom 4 pixels above the third row.
    const int captionRight = kRosterListLeft + m_origin.x + 3 * m_pitch;
    // With the grid at 40 the third row starts at 10 + 40 + 60 = 110. A text 10 high that ends 4
    // above it starts at 96, and its right edge is at 10 + 5 + 90 = 105.
    const int captionTop = kRosterListTop + m_origin.y + 2 * m_pitch - 10 - 4;
    const int captionWidth = font.GetTextWidth("Medical", -1);
    EXPECT_TRUE(DrawsWithin(screen, captionRight - captionWidth, captionRight - captionWidth + 2, captionTop, 10));
    EXPECT_FALSE(DrawsWithin(screen, captionRight, 200, captionTop, 10));
  }
}
} // namespace
