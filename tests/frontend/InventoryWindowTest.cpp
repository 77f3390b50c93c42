// The inventory strip and its pop-up, in a root window over an offscreen
// frame: one cell per shown inventory type, choosing and un-choosing, the
// steps through every item with the pop-up's close timer, refreshes in
// place, what the subclass hears of hovers, and the counts' texts.

#include "kit/core/FileTestSupport.h"
#include "kit/frontend/KitInventoryItems.h"
#include "kit/frontend/KitRootScreen.h"

#include "frontend/hud/InventoryPopup.h"
#include "frontend/hud/InventoryWindow.h"
#include "frontend/lists/ItemCountList.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Cells of 32 x 32, 4 pixels apart, the strip at (10, 300) of the screen.
constexpr SIntPair kStripIconSize{32, 32};
constexpr std::int32_t kStripIconSpacing = 4;
constexpr SIntPair kStripOffset{10, 300};
constexpr int kCellStep = kStripIconSize.x + kStripIconSpacing;

// What the strip tells its subclass, in order, as "select 3", "hover -1"...
class CRecordingStrip : public CInventoryWindow
{
public:
  using CInventoryWindow::CInventoryWindow;
  void OnActivateItem(int definition) override { heard.push_back("activate " + std::to_string(definition)); }
  void OnSelectItem(int definition) override { heard.push_back("select " + std::to_string(definition)); }
  void OnHoverItem(int definition) override { heard.push_back("hover " + std::to_string(definition)); }
  void OnHoverGroup(int group) override { heard.push_back("group " + std::to_string(group)); }
  std::vector<std::string> TakeHeard() { return std::exchange(heard, {}); }
  std::vector<std::string> heard;
};

class InventoryWindowTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    m_items = LoadKitInventoryItems();
    m_strip = new CRecordingStrip(m_root.get(), "Icon Strip");
    m_strip->SetLayoutReferences(&kStripIconSize, &kStripIconSpacing, &kStripOffset);
    m_root->AddChild(m_strip, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
  }

  void TearDown() override
  {
    m_root.reset();
    CFileTest::TearDown();
  }

  // The screen point inside cell i of the strip.
  static SUiPoint Cell(int cell) { return SUiPoint{kStripOffset.x + cell * kCellStep + 5, kStripOffset.y + 5}; }

  void Press(int button, SUiPoint point) { m_bench.Click(button, point); }
  void MoveTo(SUiPoint point) { m_bench.MoveTo(point); }

  // Apple and Blaster in the first cell, Grenade (3 of them) in the second.
  void FillBothTypes()
  {
    m_strip->AddItem(m_items.apple, 1);
    m_strip->AddItem(m_items.blaster, 1);
    m_strip->AddItem(m_items.grenade, 3);
    m_strip->TakeHeard();
  }

  SKitInventoryItems m_items;
  CKitRootScreen m_bench;
  CFrame& m_screen = m_bench.screen;
  std::unique_ptr<CJScreenWindow>& m_root = m_bench.root;
  CRecordingStrip* m_strip = nullptr;
};

TEST_F(InventoryWindowTest, EveryShownTypeHasACellEvenWithoutItems)
{
  ASSERT_GE(m_items.medkit, 0);
  m_strip->AddItem(m_items.none, 1);
  ASSERT_EQ(m_strip->GetGroupCount(), 2);
  EXPECT_EQ(m_strip->GetGroup(0).GetEntryCount(), 0);
  EXPECT_EQ(m_strip->GetGroup(1).GetEntryCount(), 0);
  EXPECT_EQ(m_strip->GetRect(), CRect(10, 300, 10 + 32 + kCellStep, 332));

  // Each empty cell is the translucent dark blue over what lies below; the
  // gap between cells is left alone.
  const CColor white(255, 255, 255, 255);
  m_screen.Fill(&white);
  m_root->Render();
  CFrame reference;
  reference.Create(1, 1, 16);
  reference.Fill(&white);
  const CColor emptyCell(10, 10, 40, 128);
  reference.FillRect(CRect(0, 0, 1, 1), &emptyCell);
  for (int cell = 0; cell < 2; ++cell) {
    const SUiPoint inside = Cell(cell);
    EXPECT_EQ(m_screen.GetPixelIndex(inside.x, inside.y), reference.GetPixelIndex(0, 0)) << cell;
  }
  EXPECT_EQ(m_screen.GetPixelIndex(kStripOffset.x + 33, kStripOffset.y + 5), m_screen.GetPixelIndex(0, 0));
}

TEST_F(InventoryWindowTest, OnlyGameItemsOfAShownTypeAreListedAndAKindTwiceShowsNoCount)
{
  m_strip->AddItem(m_items.crowbar, 2);
  m_strip->AddItem(m_items.blaster, 5);
  m_strip->AddItem(m_items.apple, 4);
  m_strip->AddItem(m_items.blaster, 1);
  m_strip->AddItem(9999, 1);
  const CItemCountList& primary = m_strip->GetGroup(0);
  ASSERT_EQ(primary.GetEntryCount(), 2);
  EXPECT_EQ(primary.GetEntry(0).definition, m_items.apple);
  EXPECT_EQ(primary.GetEntry(0).count, 4);
  EXPECT_EQ(primary.GetEntry(1).definition, m_items.blaster);
  EXPECT_EQ(primary.GetEntry(1).count, -1);
  EXPECT_EQ(primary.GetCurrent(), 0);

  // A refresh in place keeps one entry of a kind listed twice, with the last count.
  m_strip->ClearPresentFlags();
  m_strip->UpdateItem(m_items.apple, 7);
  m_strip->UpdateItem(m_items.apple, 6);
  m_strip->RemoveUnflagged();
  ASSERT_EQ(primary.GetEntryCount(), 1);
  EXPECT_EQ(primary.GetEntry(0).count, 6);
}

TEST_F(InventoryWindowTest, ACellClickChoosesItsItemAndASecondUnchoosesIt)
{
  FillBothTypes();
  Press(0, Cell(0));
  EXPECT_EQ(m_strip->GetSelectedItem(), m_items.apple);
  Press(0, Cell(0));
  EXPECT_EQ(m_strip->GetSelectedItem(), m_items.apple) << "the group stays selected, unchosen";
  EXPECT_FALSE(m_strip->GetGroup(0).IsSelected());
  Press(0, Cell(1));
  EXPECT_EQ(m_strip->GetSelectedItem(), m_items.grenade);
  EXPECT_FALSE(m_strip->GetGroup(0).IsSelected());
  // A press on the gap between cells chooses nothing.
  Press(0, SUiPoint{kStripOffset.x + 33, kStripOffset.y + 5});
  const std::vector<std::string> expected = {"select " + std::to_string(m_items.apple), "select -1",
                                             "select " + std::to_string(m_items.grenade)};
  EXPECT_EQ(m_strip->TakeHeard(), expected);
}

TEST_F(InventoryWindowTest, ChoosingByKindTogglesAndShowingDoesNot)
{
  FillBothTypes();
  m_strip->SelectItem(m_items.blaster);
  m_strip->SelectItem(m_items.blaster);
  m_strip->ShowItem(m_items.grenade);
  m_strip->ShowItem(m_items.grenade);
  m_strip->SelectItem(m_items.medkit);
  m_strip->SelectItem(m_items.crowbar);
  const std::vector<std::string> expected = {"select " + std::to_string(m_items.blaster), "select -1",
                                             "select " + std::to_string(m_items.grenade)};
  EXPECT_EQ(m_strip->TakeHeard(), expected);
}

TEST_F(InventoryWindowTest, StepsWalkEveryItemWrappingAndTellEachChoice)
{
  FillBothTypes();
  m_strip->SelectItem(m_items.apple);
  m_strip->TakeHeard();
  for (int expected : {m_items.blaster, m_items.grenade, m_items.apple}) {
    m_strip->SelectNext();
    EXPECT_EQ(m_strip->GetSelectedItem(), expected);
  }
  for (int expected : {m_items.grenade, m_items.blaster, m_items.apple, m_items.grenade}) {
    m_strip->SelectPrevious();
    EXPECT_EQ(m_strip->GetSelectedItem(), expected);
  }
  const std::vector<std::string> heard = m_strip->TakeHeard();
  ASSERT_EQ(heard.size(), 7u);
  EXPECT_EQ(heard[0], "select " + std::to_string(m_items.blaster)) << "a step inside the chosen group is a choice";

  // With a single group holding items, stepping past its end comes back to
  // its first item without a new choice.
  m_strip->Reset();
  m_strip->AddItem(m_items.medkit, 1);
  m_strip->SelectNext();
  m_strip->TakeHeard();
  m_strip->SelectNext();
  EXPECT_EQ(m_strip->GetGroup(1).GetCurrent(), 0);
  EXPECT_TRUE(m_strip->TakeHeard().empty());
}

TEST_F(InventoryWindowTest, AStepOpensThePopupUntilTheMouseHasBeenAwayForItsTime)
{
  FillBothTypes();
  m_strip->SelectItem(m_items.grenade);
  m_strip->SelectNext();
  ASSERT_TRUE(m_strip->IsPopupOpen());
  ASSERT_TRUE(m_strip->GetPopup()->IsVisible());
  // Over the strip the timer holds.
  MoveTo(Cell(0));
  m_root->Update(5.0f);
  EXPECT_TRUE(m_strip->IsPopupOpen());
  // Leaving starts the 1.5 s.
  MoveTo(SUiPoint{400, 100});
  m_root->Update(1.25f);
  EXPECT_TRUE(m_strip->IsPopupOpen());
  m_root->Update(0.5f);
  EXPECT_FALSE(m_strip->IsPopupOpen());
  EXPECT_FALSE(m_strip->GetPopup()->IsVisible());
}

TEST_F(InventoryWindowTest, ThePopupStandsOnTheStripAndAClickInItChoosesAnyItem)
{
  FillBothTypes();
  Press(1, Cell(1));
  ASSERT_TRUE(m_strip->IsPopupOpen());
  CInventoryPopup& popup = *m_strip->GetPopup();
  // Two items at most: 2 x (32 + 4) pixels over the strip, as wide as it.
  EXPECT_EQ(popup.GetAbsoluteRect(), CRect(10, 300 - 72, 10 + 32 + kCellStep, 300));
  // Entry 1 of column 0 (Blaster) lies one row above the bottom entry.
  const SUiPoint blaster{kStripOffset.x + 5, 300 - 4 - 32 - 36 + 5};
  MoveTo(blaster);
  // The pop-up's report comes last, whichever window the root asks first.
  const std::vector<std::string> hovered = {"group 0", "hover " + std::to_string(m_items.blaster)};
  const std::vector<std::string> heard = m_strip->TakeHeard();
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(heard.end() - 2, heard.end()), hovered);
  Press(0, blaster);
  EXPECT_EQ(m_strip->GetSelectedItem(), m_items.blaster);
  EXPECT_FALSE(m_strip->IsPopupOpen());
  EXPECT_EQ(m_strip->TakeHeard(), std::vector<std::string>{"select " + std::to_string(m_items.blaster)});
  // A second right press closes an open pop-up.
  Press(1, Cell(0));
  Press(1, Cell(0));
  EXPECT_FALSE(m_strip->IsPopupOpen());
}

TEST_F(InventoryWindowTest, HoversNameTheItemUnderTheMouseAndLeavingNamesTheChosenOne)
{
  FillBothTypes();
  m_strip->SelectItem(m_items.blaster);
  m_strip->TakeHeard();
  MoveTo(Cell(1));
  MoveTo(SUiPoint{400, 100});
  const std::vector<std::string> expected = {"group 1", "hover " + std::to_string(m_items.grenade), "group 0",
                                             "hover " + std::to_string(m_items.blaster)};
  EXPECT_EQ(m_strip->TakeHeard(), expected);
  // A double click on a cell activates the chosen item, whichever cell it hit.
  EXPECT_TRUE(m_bench.DoubleClick(0, Cell(1)));
  EXPECT_EQ(m_strip->TakeHeard(), std::vector<std::string>{"activate " + std::to_string(m_items.blaster)});
}

TEST_F(InventoryWindowTest, ARefreshKeepsTheCurrentPositionPulledBackToTheEnd)
{
  struct SRefreshCase {
    const char* what;
    bool currentIsBlaster;
    bool keepApple;
    bool keepBlaster;
    int expectedCurrent;
  } cases[] = {
      {"the current last entry goes", true, true, false, 0},
      {"an entry before the current one goes", false, false, true, 0},
      {"every entry goes", true, false, false, -1},
      {"nothing goes", true, true, true, 1},
  };
  for (const SRefreshCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_strip->Reset();
    FillBothTypes();
    m_strip->GetGroup(0).SetCurrent(c.currentIsBlaster ? 1 : 0);
    m_strip->ClearPresentFlags();
    if (c.keepApple) {
      m_strip->UpdateItem(m_items.apple, 1);
    }
    if (c.keepBlaster) {
      m_strip->UpdateItem(m_items.blaster, 1);
    }
    m_strip->RemoveUnflagged();
    EXPECT_EQ(m_strip->GetGroup(0).GetCurrent(), c.expectedCurrent);
  }
}

TEST(ItemCountTextTest, CountsUseTheItemsFormatsOnlyWhenTheyTakeOneInteger)
{
  struct SFormatCase {
    const char* countFormat;
    const char* emptyText;
    int count;
    const char* expected;
  } cases[] = {
      {"%d", "EMPTY", 5, "5"},     {"x%03d", "EMPTY", 7, "x007"},  {"100%%", "EMPTY", 2, "100%"},
      {"%s", "EMPTY", 5, "5"},     {"%d of %d", "EMPTY", 5, "5"},  {"%n", "EMPTY", 5, "5"},
      {"%d", "EMPTY", 0, "EMPTY"}, {"%d", "%d left", 0, "0 left"}, {"%d", "50%", 0, "50%"},
      {"%d", "%s", 0, "%s"},
  };
  COrvaneInventoryItemDefinition definition;
  definition.ResetProperties();
  for (const SFormatCase& c : cases) {
    SCOPED_TRACE(std::string(c.countFormat) + " / " + c.emptyText);
    definition.SetPropertyFromText("Count Format String", c.countFormat, nullptr);
    definition.SetPropertyFromText("Empty String", c.emptyText, nullptr);
    EXPECT_EQ(CItemCountList::FormatCount(definition, c.count), c.expected);
  }
}
} // namespace
