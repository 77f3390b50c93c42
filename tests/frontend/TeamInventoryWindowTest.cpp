// The team selection's inventory page: a column per inventory type in type
// order, items stacked upward from the strip by the icon height and the
// spacing, only game items listed, and the hover text that names an item.

#include "frontend/panels/TeamInventoryWindow.h"

#include "frontend/orvane/OrvaneTeamSelectionMenu.h"
#include "frontend/panels/InventoryDescriptionWindow.h"
#include "kit/core/FileTestSupport.h"
#include "kit/frontend/KitInventoryItems.h"
#include "ui/JMenuButton.h"
#include "ui/ToolkitState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace
{

// Drives the team selection's inventory page against a layout with hand-set numbers, so that
// expected positions can be worked out by hand. Items added to the page are sorted into lists by
// inventory type, and the same geometry then serves drawing, hit testing and the hover text. The
// page keeps a pointer to the fixture's layout, so the strip position, icon size and spacing are
// set before it is built. The fixture owns the page until the double-click test hands it to a
// parent window.
class TeamInventoryWindowTest : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    m_items = LoadKitInventoryItems();
    // The spacing has no setter, and reading a layout file would need the
    // font table of its defaults.
    const_cast<std::int32_t&>(m_layout.GetInventoryIconSpacing()) = 4;
    m_layout.GetInventoryStripPos() = SIntPair{10, 100};
    m_layout.GetInventoryIconSize() = SIntPair{20, 16};
    m_window = std::make_unique<CTeamInventoryWindow>(nullptr, &m_layout);
  }

  void TearDown() override
  {
    // The page goes before the layout it points to. After the double-click test the pointer is
    // already empty and this does nothing.
    m_window.reset();
    CFileTest::TearDown();
  }

  SKitInventoryItems m_items;
  COrvaneTeamSelectionMenu m_layout;
  std::unique_ptr<CTeamInventoryWindow> m_window;
};

TEST_F(TeamInventoryWindowTest, ItemsGoIntoTheColumnOfTheirTypeAndOnlyGameItemsAreListed)
{
  // The grenade goes in first although type 1 must come out as list 0, so the column order cannot
  // come from the order of adding.
  m_window->AddItem(m_items.grenade, 3);
  m_window->AddItem(m_items.crowbar, 1);
  m_window->AddItem(m_items.blaster, 1);
  m_window->AddItem(m_items.apple, 2);
  ASSERT_EQ(m_window->GetListCount(), 2);
  EXPECT_EQ(m_window->GetList(0).GetInventoryType(), 1);
  EXPECT_EQ(m_window->GetList(1).GetInventoryType(), 2);
  EXPECT_EQ(m_window->GetList(0).GetEntryCount(), 2) << "the engine's crowbar is not listed";
  EXPECT_EQ(m_window->GetList(1).GetEntryCount(), 1);
  m_window->Clear();
  EXPECT_EQ(m_window->GetListCount(), 0);
}

TEST_F(TeamInventoryWindowTest, EntriesStackUpFromTheStripAndAreHitWhereTheyAreDrawn)
{
  ASSERT_EQ(m_layout.GetInventoryIconSpacing(), 4);
  m_window->AddItem(m_items.grenade, 3);
  m_window->AddItem(m_items.medkit, 1);
  // List k at x = 10 + k x (20 + 4); entry j from y = 100 - j x (16 + 4).
  const CRect rect = m_window->GetEntryRect(1, 1);
  EXPECT_EQ(rect, CRect(34, 80, 54, 96));
  // Starting at -1 shows that the hit test itself wrote the 1s checked below.
  int list = -1;
  int entry = -1;
  // The cell spans x 34 to 53 and y 80 to 95, so this is its last pixel. The right and bottom
  // edges are exclusive, which is why x = 54 below misses.
  ASSERT_TRUE(m_window->HitTest(SUiPoint{53, 95}, list, entry));
  EXPECT_EQ(list, 1);
  EXPECT_EQ(entry, 1);
  EXPECT_FALSE(m_window->HitTest(SUiPoint{54, 95}, list, entry));
  // This is the top left corner of list 0, entry 0. The column keeps its place on the strip while
  // empty, but there is no entry to hit.
  EXPECT_FALSE(m_window->HitTest(SUiPoint{10, 100}, list, entry)) << "the primary column is empty";

  CSequence* cursor = nullptr;
  // x = 35 lies in column 1 and y = 101 in its bottom cell (100 to 115), which holds the grenade
  // as the first item added.
  m_window->MouseMove(SUiPoint{35, 101}, SUiPoint{0, 0}, cursor);
  EXPECT_STREQ(m_window->GetHoverText().GetText(), "Grenade (Double-Click for description)");
  // Leaving the entries must empty the text, or the last item's name would stay on show.
  m_window->MouseMove(SUiPoint{300, 300}, SUiPoint{0, 0}, cursor);
  EXPECT_STREQ(m_window->GetHoverText().GetText(), "");
}

TEST_F(TeamInventoryWindowTest, ADoubleClickOpensTheItemsDescriptionWhichDoneCloses)
{
  CJWindow screen;
  screen.SetRect(CRect(0, 0, 640, 480));
  // The fixture gives up ownership here. Otherwise TearDown would delete the page after the local
  // screen, its parent, is already gone.
  CTeamInventoryWindow* page = m_window.release();
  screen.AddChild(page, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  page->AddItem(m_items.grenade, 3);
  bool captured = false;
  // Counted after the page was added, so that a further child can be told apart as a description
  // window.
  const int childrenBefore = static_cast<int>(screen.GetChildren().size());
  // The press is given in screen coordinates: the page's origin plus the point inside the
  // grenade's cell.
  EXPECT_TRUE(page->RouteMouseDown(0, SUiPoint{page->GetScreenX() + 35, page->GetScreenY() + 101}, captured));
  EXPECT_EQ(static_cast<int>(screen.GetChildren().size()), childrenBefore + 1);
  // Opens a second description to get hold of its pointer; the one from the mouse stays open
  // beside it.
  CInventoryDescriptionWindow* description = page->OpenDescription(m_items.grenade);
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->GetTitle(), "Grenade");
  EXPECT_TRUE(description->IsModal());
  EXPECT_EQ(description->GetDefaultButton(), description->GetDoneButton());
  EXPECT_EQ(description->GetCancelButton(), description->GetDoneButton());
  description->OnNotify(description->GetDoneButton(), CJWindow::kNotifyClick);
  // The closed window leaves the screen's children by this call, so the pointer must not be used
  // afterwards. Of the two descriptions the first remains, hence one more child than before.
  DeleteClosedWindows();
  EXPECT_EQ(static_cast<int>(screen.GetChildren().size()), childrenBefore + 1);
}
} // namespace
