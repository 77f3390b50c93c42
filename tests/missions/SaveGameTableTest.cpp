// Save descriptions, the list of saves in "Save Game" with its order, and
// the names and labels of saves.

#include "missions/SaveGameTable.h"
#include "missions/SaveGameDescription.h"
#include "missions/SaveGameListBox.h"
#include "missions/SaveGameNames.h"

#include "kit/missions/MissionTestSupport.h"
#include "kit/ui/PatternFont.h"

#include "core/DiskFirstOpen.h"
#include "core/NamedList.h"
#include "core/TextObjectFile.h"
#include "graphics/Frame.h"
#include "missions/MissionDescription.h"
#include "missions/MissionDescriptionTable.h"
#include "ui/DrawClockTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using MissionTest::CMissionFileTest;

// Two missions stand in the description table during each test: index 0 is Mission 01 and index 1
// is Mission 03. Index and mission number differ on purpose, so taking one for the other shows.
class SaveGameTableTest : public CMissionFileTest
{
protected:
  void SetUp() override
  {
    CMissionFileTest::SetUp();
    WriteFile("Levels/Mission 01/Mission 01.MDS", "CMissionDescription\r\n{\r\nMission Name=Outpost\r\n}\r\n");
    WriteFile("Levels/Mission 03/Mission 03.MDS", "CMissionDescription\r\n{\r\nMission Name=Refinery\r\n}\r\n");
    // The later tests use these indices, so a wrong count stops the test here.
    ASSERT_EQ(CMissionDescriptionTable::Build(), 2);
  }
  void TearDown() override
  {
    // The mission table outlives the fixture; its objects are dropped before the base class ends
    // the test.
    GetMissionDescriptionTable().DeleteObjects();
    CMissionFileTest::TearDown();
  }

  static void WriteDescription(const std::string& name, const std::string& keys)
  {
    // Every key in keys has to end with its own line break, because the closing brace follows
    // directly.
    WriteFile("Save Game/" + name + ".DSC", "CSaveGameDescription\r\n{\r\n" + keys + "}\r\n");
  }

  // Splits a file into lines without the leading tabs and the carriage return at the end, so that
  // the comparison depends neither on indentation nor on the line ending.
  static std::vector<std::string> Lines(const std::string& text)
  {
    std::vector<std::string> lines;
    std::istringstream input(text);
    std::string line;
    while (std::getline(input, line)) {
      const std::size_t start = line.find_first_not_of('\t');
      // A line of tabs alone has no first other character; it becomes an empty line and is still
      // kept, so positions in the result stay those of the file.
      line = start == std::string::npos ? "" : line.substr(start);
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
      }
      lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(SaveGameTableTest, ADescriptionFileIsItsClassLineAndTheEightPropertiesInOrder)
{
  CSaveGameDescription description;
  // Supplies what is not set below: the version of 2 and the quick save flag of 0 in the expected
  // file come from here.
  description.ResetProperties();
  description.SetMissionTime(125.5f);
  description.SetTotalTime(7.0f);
  // The mission is set as a table index but written as folder and file name, so index 1 appears as
  // "Mission 03/Mission 03" and is turned back into 1 on reading.
  description.SetMission(1);
  description.SetMissionName("Refinery");
  description.SetMissionDesc("Before the gate");
  description.SetInGame(true);
  // SaveObjectFile gets a path inside this folder, which nothing has made so far.
  std::filesystem::create_directories("Save Game");
  ASSERT_TRUE(SaveObjectFile(&description, "Save Game/Slot.DSC", 0));
  EXPECT_EQ(Lines(ReadFile("Save Game/Slot.DSC")),
            (std::vector<std::string>{"CSaveGameDescription", "{", "Version=2", "Mission Time=125.5", "Total Time=7",
                                      "Mission=Mission 03/Mission 03", "Mission Name=Refinery",
                                      "Mission Desc=Before the gate", "Is In Game=1", "Is Quick Save=0", "}"}));
  CSaveGameDescription read;
  ASSERT_TRUE(LoadOrCreateDescription(read, "Save Game", "Slot", false, kOpenDiskFirst));
  EXPECT_EQ(read.GetMission(), 1);
  EXPECT_STREQ(read.GetMissionDesc(), "Before the gate");
  EXPECT_FLOAT_EQ(read.GetMissionTime(), 125.5f);
  EXPECT_TRUE(read.IsInGame());
}

TEST_F(SaveGameTableTest, AMissingForeignOrDamagedDescriptionGivesTheDefaults)
{
  WriteFile("Save Game/Foreign.DSC", "CMissionDescription\r\n{\r\nMission Name=Outpost\r\n}\r\n");
  // The class is right, but the mission is in no table. The whole description is then given up:
  // its label "Lost" does not survive either.
  WriteDescription("Unknown", "Version=1\r\nMission=Mission 09/Nowhere\r\nMission Desc=Lost\r\n");
  for (const char* name : {"Missing", "Foreign", "Unknown"}) {
    SCOPED_TRACE(name);
    CSaveGameDescription description;
    description.ResetProperties();
    // Values that must be gone afterwards, which shows that the call resets the object instead of
    // leaving it as it was when nothing can be read.
    description.SetMissionDesc("left over");
    description.SetVersion(7);
    // True in all three cases: having fallen back to the defaults is not a failure to the caller.
    EXPECT_TRUE(LoadOrCreateDescription(description, "Save Game", name, false, kOpenDiskFirst));
    EXPECT_EQ(description.GetVersion(), 2u);
    EXPECT_STREQ(description.GetMissionDesc(), "");
    EXPECT_FALSE(description.IsInGame());
    EXPECT_FALSE(description.IsQuickSave());
  }
  EXPECT_FALSE(std::filesystem::exists("Save Game/Missing.DSC")) << "no file without the create flag";
  CSaveGameDescription created;
  // With the create flag the missing folder and file are both made and hold the defaults. The
  // third line, after the class name and the brace, is the version.
  EXPECT_TRUE(LoadOrCreateDescription(created, "New Folder", "Missing", true, kOpenDiskFirst));
  EXPECT_EQ(Lines(ReadFile("New Folder/Missing.DSC")).at(2), "Version=2");
}

TEST_F(SaveGameTableTest, TheListShowsTheQuickSaveThenLaterMissionsAndLongerTimesFirst)
{
  WriteDescription("SaveGame00", "Mission Time=100\r\nMission=Mission 01/Mission 01\r\nMission Desc=One\r\n");
  WriteDescription("SaveGame01", "Mission Time=100\r\nMission=Mission 03/Mission 03\r\nMission Desc=Three early\r\n");
  WriteDescription("SaveGame02", "Mission Time=200\r\nMission=Mission 03/Mission 03\r\nMission Desc=Three late\r\n");
  WriteDescription("QuickSave", "Mission Time=50\r\nMission=Mission 01/Mission 01\r\nIs Quick Save=1\r\n");
  // Alpha is a readable object of another class and Omega is no object at all. Both still take a
  // row, though neither has a description.
  WriteFile("Save Game/Alpha.DSC", "CMissionDescription\r\n{\r\n}\r\n");
  WriteFile("Save Game/Omega.DSC", "not an object file\r\n");
  WriteFile("Save Game/SaveGame00.sav", "not a description");
  CSaveGameTable table;
  // The six .DSC files count, whatever they contain; the .sav file does not.
  ASSERT_EQ(table.Fill(), 6);
  std::vector<std::string> shown;
  // The order is a list of table indices; the entries themselves are not moved, so Find and the
  // indices it gives stay valid.
  for (const int index : table.GetDisplayOrder()) {
    shown.emplace_back(table.GetEntryName(index));
  }
  // After the quick save comes Mission 03 with 200 and then 100 seconds, then Mission 01. The
  // quick save leads in spite of its earlier mission and shorter time. Rows without a description
  // close the list, by name in descending order.
  EXPECT_EQ(shown, (std::vector<std::string>{"QuickSave", "SaveGame02", "SaveGame01", "SaveGame00", "Omega", "Alpha"}));
  EXPECT_EQ(table.GetDescription(table.Find("Alpha")), nullptr) << "a description file of another class";
  EXPECT_STREQ(table.GetRowText(table.Find("Alpha")), "INVALID OBJECT IN LIST");
  EXPECT_STREQ(table.GetRowText(table.Find("SaveGame01")), "Three early");
}

TEST_F(SaveGameTableTest, ARowDrawsItsTimeOnlyFromZeroOn)
{
  // A time of -1 stands for none, while 0 is a time and is shown. A row without a description has
  // no time to show.
  WriteDescription("Never", "Mission Time=-1\r\n");
  WriteDescription("Start", "Mission Time=0\r\n");
  WriteFile("Save Game/Broken.DSC", "CLayerHolder\r\n{\r\n}\r\n");
  CSaveGameTable table;
  ASSERT_EQ(table.Fill(), 3);
  EXPECT_FALSE(table.ShowsRowTime(table.Find("Never")));
  EXPECT_TRUE(table.ShowsRowTime(table.Find("Start")));
  EXPECT_FALSE(table.ShowsRowTime(table.Find("Broken")));
  // 300 wide, ':' 3 wide, "22" 10 wide, inset 2, a 16-pixel scroll bar.
  EXPECT_EQ(CSaveGameTable::GetTimeColumnX(300, 3, 10, 2, 16), 300 - 6 - 30 - 2 - 16 - 4);
  // The column leaves room for two ':' (6) and three "22" (30), then the inset and 4 more. That
  // gives 242 with the scroll bar and 258 without, so the bar's width is simply left out when it
  // is 0.
  EXPECT_EQ(CSaveGameTable::GetTimeColumnX(300, 3, 10, 2, 0), 300 - 6 - 30 - 2 - 4);
}

TEST_F(SaveGameTableTest, RowsCompareAsTheListNeeds)
{
  CSaveGameDescription quick;
  quick.ResetProperties();
  quick.SetQuickSave(true);
  CSaveGameDescription early;
  early.ResetProperties();
  early.SetMission(1);
  early.SetMissionTime(100.0f);
  CSaveGameDescription late;
  late.ResetProperties();
  late.SetMission(1);
  late.SetMissionTime(200.0f);
  struct SCase {
    const char* nameA;
    const CSaveGameDescription* a;
    const char* nameB;
    const CSaveGameDescription* b;
    int sign;
  };
  // The comparison is ascending and the list shows it reversed, so what sorts highest stands on
  // top. A missing description is below any other, and two missing ones compare by name without
  // regard to case: "a" comes before "B". With two descriptions the names do not count, so "e" and
  // "f" with the same one are equal.
  const SCase cases[] = {
      {"a", nullptr, "B", nullptr, -1}, {"b", nullptr, "A", nullptr, 1}, {"x", nullptr, "x", nullptr, 0},
      {"z", nullptr, "a", &early, -1},  {"a", &early, "z", nullptr, 1},  {"q", &quick, "l", &late, 1},
      {"l", &late, "q", &quick, -1},    {"e", &early, "l", &late, -1},   {"e", &early, "f", &early, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.nameA) + " against " + c.nameB);
    const int result = CompareSaveDescriptions(c.nameA, c.a, c.nameB, c.b);
    // Reduces the result to -1, 0 or 1, because only its sign matters.
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
  }
}

// The window a list box tells of its selection.
class CSelectionNotes : public CJWindow
{
public:
  // Keeps the codes in the order they arrive; the sender is not looked at.
  void OnNotify(CJWindow* /*sender*/, int code) override { codes.push_back(code); }
  std::vector<int> codes;
};

TEST_F(SaveGameTableTest, TheListBoxShowsTheQuickSaveFirstAndNamesTheSelectedSave)
{
  WriteDescription("SaveGame00", "Mission Time=100\r\nMission=Mission 01/Mission 01\r\nMission Desc=One\r\n");
  WriteDescription("SaveGame01", "Mission Time=100\r\nMission=Mission 03/Mission 03\r\nMission Desc=Three early\r\n");
  WriteDescription("SaveGame02", "Mission Time=200\r\nMission=Mission 03/Mission 03\r\nMission Desc=Three late\r\n");
  WriteDescription("QuickSave",
                   "Mission Time=50\r\nMission=Mission 01/Mission 01\r\nMission Desc=Quick\r\nIs Quick Save=1\r\n");
  WriteFile("Save Game/Alpha.DSC", "CMissionDescription\r\n{\r\n}\r\n");
  WriteFile("Save Game/Omega.DSC", "not an object file\r\n");
  CSaveGameTable table;
  ASSERT_EQ(table.Fill(), 6);
  // Another box sorted last, ascending: the save list still sorts descending.
  CDynamicNameList names;
  // Added out of order, so that "a" in the first row proves that this box did sort ascending
  // before the save list is made.
  names.AddName("b");
  names.AddName("a");
  const CJListBox other(nullptr, &names, CJListBox::kUnlimitedWidth, 1);
  EXPECT_STREQ(other.GetRowText(0), "a");
  CSelectionNotes parent;
  // Handed to the parent as a child and not deleted here. The table is declared before the parent
  // and so is still there when the parent is destroyed.
  auto& box = *new CSaveGameListBox(&parent, &table);
  parent.AddChild(&box, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
  std::vector<std::string> rows;
  std::vector<std::string> saves;
  for (int row = 0; row < box.GetRowCount(); ++row) {
    rows.emplace_back(box.GetRowText(row));
    // Selecting by row has to name the save behind that row, although rows are sorted and table
    // entries are not.
    box.SelectRow(row);
    EXPECT_EQ(box.GetSelectedRow(), row);
    saves.emplace_back(box.GetSelectedName());
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"Quick", "Three late", "Three early", "One", "INVALID OBJECT IN LIST",
                                            "INVALID OBJECT IN LIST"}));
  EXPECT_EQ(saves, (std::vector<std::string>{"QuickSave", "SaveGame02", "SaveGame01", "SaveGame00", "Omega", "Alpha"}));
  EXPECT_EQ(parent.codes, std::vector<int>(6, 1)) << "each new selection is told";
  // Rows run from 0 to 5, so 6 is just past the end. It clears the selection, and the selected
  // name is then null, not an empty string.
  box.SelectRow(6);
  EXPECT_EQ(box.GetSelectedRow(), -1);
  EXPECT_EQ(box.GetSelectedName(), nullptr);
}

// Reads the pixels row by row. The size is not part of the result, so only frames of equal width
// and height should be compared.
std::vector<std::uint32_t> FramePixels(CFrame& frame)
{
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < frame.GetHeight(); ++y) {
    for (int x = 0; x < frame.GetWidth(); ++x) {
      pixels.push_back(frame.GetPixelIndex(x, y));
    }
  }
  return pixels;
}

// A row draws its label and, from a "Mission Time" of 0 on, the time with
// its left edge at the list's width less two ':', three "22", the left inset
// and 4 (no scroll bar here).
TEST_F(SaveGameTableTest, AListBoxRowDrawsItsLabelAndItsTimeInTheTimeColumn)
{
  WriteDescription("Long", "Mission Time=3725\r\nMission Desc=Long\r\n");
  WriteDescription("Start", "Mission Time=0\r\nMission Desc=Start\r\n");
  WriteDescription("Never", "Mission Time=-1\r\nMission Desc=Never\r\n");
  WriteFile("Save Game/Broken.DSC", "CLayerHolder\r\n{\r\n}\r\n");
  CSaveGameTable table;
  ASSERT_EQ(table.Fill(), 4);
  CPatternFont font(10);
  CJWindow::SetDefaultFont(&font); // the engine reset after the test forgets it
  CSaveGameListBox box(nullptr, &table);
  // As many rows as there are saves, so no scroll bar appears. The assertion below holds that
  // fixed, because timeX leaves no room for one.
  box.SetVisibleRows(4);
  box.SetWidth(300);
  ASSERT_EQ(box.GetScrollBar(), nullptr);
  constexpr int kInset = 3;
  const int timeX = 300 - 2 * font.GetTextWidth(":", -1) - 3 * font.GetTextWidth("22", -1) - kInset - 4;
  struct SCase {
    const char* save;
    const char* label;
    float time; // below 0: none drawn
  };
  const SCase cases[] = {
      {"Long", "Long", 3725.0f},
      {"Start", "Start", 0.0f},
      {"Never", "Never", -1.0f},
      {"Broken", "INVALID OBJECT IN LIST", -1.0f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.save);
    int row = 0;
    // The item key is the table index behind a sorted row. Comparing with a std::string compares
    // the text and not the two pointers.
    while (row < box.GetRowCount() && table.GetEntryName(box.GetItemKey(row)) != std::string(c.save)) {
      ++row;
    }
    // A save that is in no row would otherwise be drawn with a row past the end.
    ASSERT_LT(row, box.GetRowCount());
    CFrame drawn;
    drawn.Create(320, 20, 16);
    drawn.Clear();
    box.DrawRow(&drawn, kInset, 2, 0, 1, row);
    CFrame expected;
    expected.Create(320, 20, 16);
    expected.Clear();
    // The label is expected one pixel below the 2 that DrawRow was given, the time at 2 itself.
    font.DrawString(&expected, kInset, 3, c.label);
    if (c.time >= 0.0f) {
      // The clock's own look comes from the same function on both sides, so this checks where and
      // whether a time is drawn, not its format.
      DrawClockTime(&expected, &font, timeX, 2, c.time);
    }
    EXPECT_EQ(FramePixels(drawn), FramePixels(expected));
  }
}

TEST_F(SaveGameTableTest, TheSaveScreenTakesTheFirstFreeName)
{
  // Also works while the "Save Game" folder has no saves: counting starts at 00.
  EXPECT_EQ(MakeNewSaveName(), "SaveGame00");
  WriteFile("Save Game/SaveGame00.sav", "x");
  WriteFile("Save Game/SaveGame02.sav", "x");
  // Only a .sav file takes a name. This description alone leaves 01 free, and the gap is filled
  // before 03 is considered.
  WriteFile("Save Game/SaveGame01.DSC", "a description without its game");
  EXPECT_EQ(MakeNewSaveName(), "SaveGame01");
}

TEST_F(SaveGameTableTest, TheStartSaveReusesOnlyABetweenMissionsSaveWithItsLabel)
{
  // The first two have the right label but were saved in a game and as a quick save; the third is
  // between missions but has another label. Only SaveGame03 meets all the conditions.
  WriteDescription("SaveGame00", "Mission Desc=Start -- Mission 03: Refinery\r\nIs In Game=1\r\n");
  WriteDescription("SaveGame01", "Mission Desc=Start -- Mission 03: Refinery\r\nIs Quick Save=1\r\n");
  WriteDescription("SaveGame02", "Mission Desc=Start -- Mission 01: Outpost\r\n");
  WriteDescription("SaveGame03", "Mission Desc=Start -- Mission 03: Refinery\r\n");
  CSaveGameTable table;
  table.Fill();
  EXPECT_EQ(table.FindBetweenMissionsSave("Start -- Mission 03: Refinery"), "SaveGame03");
  // No match gives an empty name, which the caller has to tell from a save to overwrite.
  EXPECT_EQ(table.FindBetweenMissionsSave("Start -- Mission 02: Nowhere"), "");
}

TEST_F(SaveGameTableTest, LabelsOfTheAutomaticSaves)
{
  CMissionDescription* refinery = GetMissionDescriptionTable().GetMission(1);
  ASSERT_NE(refinery, nullptr);
  EXPECT_EQ(MakeAutoSaveLabel("Quick", refinery, 3), "Quick -- Mission 03: Refinery");
  // The number is the one passed in, not the one in the mission's file name: 12 with the
  // description of Mission 03 gives "Mission 12: Refinery". Without a description the number is
  // not used at all.
  EXPECT_EQ(MakeAutoSaveLabel("Start", refinery, 12), "Start -- Mission 12: Refinery");
  EXPECT_EQ(MakeAutoSaveLabel("Quick", nullptr, 0), "Quick --");
  // Line breaks, the tab and the delete character are taken out and nothing is put in their place.
  // A description file has one key on each line, so a break left in the label would turn
  // "Version=9" into a line of its own.
  EXPECT_EQ(CleanSaveLabel("Line one\r\nVersion=9\tend\x7F"), "Line oneVersion=9end");
}

TEST_F(SaveGameTableTest, OnlyPlainFileNamesNameASave)
{
  // Spaces and a single dot inside the name are allowed.
  for (const char* name : {"SaveGame00", "QuickSave", "My save", "a.b"}) {
    EXPECT_TRUE(IsPlainSaveName(name)) << name;
  }
  // One hundred and one characters, which is refused for its length alone.
  const std::string tooLong(101, 'x');
  // Refused are the empty name, names of dots, both kinds of slash, a colon, two dots in a row
  // even inside a name, and control characters such as the tab.
  for (const char* name :
       {"", ".", "..", "../Tavrel", "a/b", "a\\b", "/etc/passwd", "C:save", "a..b", "tab\there", tooLong.c_str()}) {
    EXPECT_FALSE(IsPlainSaveName(name)) << name;
  }
  // Null is a valid question with the answer no, so callers need not check for it first.
  EXPECT_FALSE(IsPlainSaveName(nullptr));
}

} // namespace
