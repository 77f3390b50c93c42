// The inventory bar between the strip and the game: the choices it sends to
// the host (never while the host's own lists refresh it), the host's lists
// rebuilding or refreshing it, the stepping commands, and its title.

#include "kit/core/FileTestSupport.h"
#include "kit/frontend/KitInventoryItems.h"
#include "kit/frontend/KitRecordingCommands.h"
#include "kit/frontend/KitRootScreen.h"
#include "kit/ui/PatternFont.h"

#include "frontend/hud/HudLayout.h"
#include "frontend/hud/InventoryBar.h"
#include "frontend/hud/InventoryBarStrip.h"
#include "frontend/lists/ItemCountList.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "ui/BitSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The bar at (100, 400) with its strip at (4, 6) inside: cells of 32 x 32, 4 apart.
const SUiPoint kFirstCell{100 + 4 + 5, 400 + 6 + 5};
const SUiPoint kSecondCell{100 + 4 + 36 + 5, 400 + 6 + 5};
const std::string kHint = " (Right-click for full inventory)";

class InventoryBarTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    m_items = LoadKitInventoryItems();
    COrvaneCustomRules& layout = GetFallbackHudLayout();
    layout.SetPropertyFromText("Inventory Pos", "100,400", nullptr);
    layout.SetPropertyFromText("Inventory Icon Size", "32,32", nullptr);
    layout.SetPropertyFromText("Inventory Icon Spacing", "4", nullptr);
    layout.SetPropertyFromText("Inventory Bar Offset", "4,6", nullptr);
    m_bar = new CInventoryBar(nullptr);
    m_bench.root->AddChild(m_bar, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
  }

  void TearDown() override
  {
    m_bench.root.reset();
    CFileTest::TearDown();
  }

  std::vector<SInventoryBarItem> BothTypes() const
  {
    return {{1, m_items.apple}, {1, m_items.blaster}, {3, m_items.grenade}};
  }

  std::string Item(int definition) const { return "item " + std::to_string(definition); }

  SKitInventoryItems m_items;
  CKitRecordingCommands m_commands;
  CKitRootScreen m_bench;
  CInventoryBar* m_bar = nullptr;
};

TEST_F(InventoryBarTest, ChoicesGoToTheHostAndTheHostsListsSendNothingBack)
{
  m_bar->SelectItems(BothTypes(), m_items.blaster);
  EXPECT_EQ(m_bar->GetSelectedItem(), m_items.blaster);
  // The rebuild empties the strip first, which only closes the info pop-up.
  EXPECT_EQ(m_commands.Take(), std::vector<std::string>{"close info"}) << "the host chose the item itself";

  m_bench.Click(0, kSecondCell);
  m_bench.Click(0, kSecondCell);
  m_bar->SetItems(BothTypes());
  const std::vector<std::string> expected = {Item(m_items.grenade), Item(-1), "close info", "close info"};
  EXPECT_EQ(m_commands.Take(), expected) << "un-choosing sends -1; a refresh only closes the info pop-up";
  EXPECT_EQ(m_bar->GetSelectedItem(), 0);
}

TEST_F(InventoryBarTest, RebuildingShowsAKindListedTwiceWithoutACountAndRefreshingKeepsTheLastCount)
{
  const std::vector<SInventoryBarItem> twice = {{4, m_items.grenade}, {2, m_items.grenade}};
  m_bar->SelectItems(twice, -1);
  // The groups are made anew by every rebuild: each is looked up after it.
  ASSERT_EQ(m_bar->GetStrip().GetGroup(1).GetEntryCount(), 1);
  EXPECT_EQ(m_bar->GetStrip().GetGroup(1).GetEntry(0).count, -1);

  m_bar->ClearItems();
  m_bar->SetItems(twice);
  ASSERT_EQ(m_bar->GetStrip().GetGroup(1).GetEntryCount(), 1);
  EXPECT_EQ(m_bar->GetStrip().GetGroup(1).GetEntry(0).count, 2);
}

// The host's refresh lists what the member holds now: a kind it no longer
// lists leaves the bar, the others stay with their new counts.
TEST_F(InventoryBarTest, ARefreshDropsTheKindsTheMemberLost)
{
  const auto shows = [this](int definition) {
    for (int group = 0; group < m_bar->GetStrip().GetGroupCount(); ++group) {
      if (m_bar->GetStrip().GetGroup(group).FindEntry(definition) >= 0) {
        return true;
      }
    }
    return false;
  };
  m_bar->SelectItems(BothTypes(), -1);
  ASSERT_TRUE(shows(m_items.grenade));
  m_bar->SetItems({{1, m_items.apple}, {1, m_items.blaster}});
  EXPECT_FALSE(shows(m_items.grenade));
  EXPECT_TRUE(shows(m_items.apple));
  EXPECT_TRUE(shows(m_items.blaster));
  m_bar->SetItems({});
  EXPECT_FALSE(shows(m_items.apple));
  EXPECT_FALSE(shows(m_items.blaster));
}

TEST_F(InventoryBarTest, TheTitleNamesTheHoveredItemElseTheChosenOne)
{
  EXPECT_EQ(m_bar->GetTitleText(), "") << "no title without groups";
  m_bar->SelectItems(BothTypes(), -1);
  EXPECT_EQ(m_bar->GetTitleText(), "Right-click for full inventory");
  m_bar->SelectItems(BothTypes(), m_items.apple);
  EXPECT_EQ(m_bar->GetTitleText(), "Red Apple" + kHint);
  m_bench.MoveTo(kSecondCell);
  EXPECT_EQ(m_bar->GetTitleText(), "Grenade" + kHint);
  m_bench.MoveTo(SUiPoint{600, 20});
  EXPECT_EQ(m_bar->GetTitleText(), "Red Apple" + kHint);
}

// The bar is narrower than an item's name with the hint: the title drawn
// must stay inside it, so the hint goes first; a name still too long is cut
// after a whole word, marked, never in the middle of one that could stand
// whole.
TEST_F(InventoryBarTest, TheTitleDrawnFitsTheBar)
{
  const CPatternFont font(10);
  m_bar->SelectItems(BothTypes(), m_items.apple);
  const auto width = [&font](const std::string& text) { return font.GetTextWidth(text.c_str(), -1); };
  const std::string whole = "Red Apple" + kHint;
  const struct {
    int width;
    std::string title;
  } cases[] = {
      {width(whole), whole},
      {width(whole) - 1, "Red Apple"},
      {width("Red Apple"), "Red Apple"},
      {width("Red Apple") - 1, "Red..."},
      {width("Red...") - 1, "Red"}, // the first word whole, with no room for the mark
      {width("Red") - 1, "Re"},     // a word longer than the bar: as much of it as fits
      {0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    const std::string title = m_bar->FitTitle(font, c.width);
    EXPECT_EQ(title, c.title);
    EXPECT_LE(width(title), c.width);
  }
}

// Without a chosen or hovered item the hint alone is the title: cut, it
// still ends with a whole word.
TEST_F(InventoryBarTest, TheHintAloneIsCutAfterAWholeWord)
{
  const CPatternFont font(10);
  m_bar->SelectItems(BothTypes(), -1);
  const std::string hint = "Right-click for full inventory";
  ASSERT_EQ(m_bar->GetTitleText(), hint);
  const int hintWidth = font.GetTextWidth(hint.c_str(), -1);
  EXPECT_EQ(m_bar->FitTitle(font, hintWidth), hint);
  EXPECT_EQ(m_bar->FitTitle(font, hintWidth - 1), "Right-click for full...");
  EXPECT_EQ(m_bar->FitTitle(font, font.GetTextWidth("Right-click for...", -1)), "Right-click for...");
  // Its first word longer than the bar: as much of it as fits with the mark.
  EXPECT_EQ(m_bar->FitTitle(font, font.GetTextWidth("Righ...", -1)), "Righ...");
}

// The title keeps inside the bar's frame: the strip's margin (4 here) off
// either side of the bar, as the strip's cells are.
TEST_F(InventoryBarTest, TheTitleFitsInsideTheBarsFrame)
{
  EXPECT_EQ(m_bar->GetTitleWidth(), m_bar->GetWidth() - 2 * 4);
  COrvaneCustomRules& layout = GetFallbackHudLayout();
  layout.SetPropertyFromText("Inventory Bar Offset", "500,6", nullptr);
  EXPECT_EQ(m_bar->GetTitleWidth(), 0) << "a margin wider than the bar leaves no room, not a negative one";
  layout.SetPropertyFromText("Inventory Bar Offset", "4,6", nullptr);
}

TEST_F(InventoryBarTest, StepCommandsWalkTheItemsAndDisablingUnchooses)
{
  m_bar->SelectItems(BothTypes(), m_items.apple);
  m_commands.Take();
  CBitSet commands(8);
  commands.Set(CInventoryBar::kInventoryNextCommand, true);
  m_bar->HandleCommands(commands);
  EXPECT_EQ(m_bar->GetSelectedItem(), m_items.blaster);
  commands.ClearAll();
  commands.Set(CInventoryBar::kInventoryPrevCommand, true);
  m_bar->HandleCommands(commands);
  m_bar->HandleCommands(commands);
  EXPECT_EQ(m_bar->GetSelectedItem(), m_items.grenade);
  const std::vector<std::string> expected = {Item(m_items.blaster), Item(m_items.apple), Item(m_items.grenade)};
  EXPECT_EQ(m_commands.Take(), expected);

  m_bar->SetEnabled(false);
  EXPECT_EQ(m_bar->GetSelectedItem(), 0);
  EXPECT_FALSE(m_bar->GetStrip().GetGroup(1).IsSelected());
  EXPECT_TRUE(m_commands.Take().empty());
}
} // namespace
