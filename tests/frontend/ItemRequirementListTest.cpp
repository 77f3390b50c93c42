// The team selection's item lists: where the two lists stand, what an empty
// list shows, the pulsing light behind the focused member's items, and a
// click on a row that asks for the characters holding that item.

#include "frontend/lists/ItemRequirementList.h"

#include "core/ScalarProperties.h"
#include "frontend/panels/MissionItemsWindow.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "items/InventoryDefinitionTables.h"
#include "kit/core/FileTestSupport.h"
#include "kit/items/KitItemDefinitions.h"
#include "kit/missions/KitLiveStateGame.h"
#include "kit/ui/PatternFont.h"
#include "sound/SoundBank.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int kListFontHeight = 10;
// A row: the font's height and one pixel; the rows start below the title and 4 pixels.
constexpr int kListRowHeight = kListFontHeight + 1;
constexpr int kFirstRowTop = kListFontHeight + 4;

std::vector<std::string> g_playedSounds;

// Definitions 1 "Blaster" and 2 "Medkit"; Ann (0) holds a Blaster, Bo (1) a
// Medkit; the chosen team is Ann alone.
class ItemRequirementListTest : public CFileTest
{
protected:
  static constexpr int kBlaster = 1;
  static constexpr int kMedkit = 2;

  void SetUp() override
  {
    CFileTest::SetUp();
    WriteKitItemDefinition("!None", "CInventoryItemDefinition", "");
    WriteKitItemDefinition("Blaster", "COrvaneInventoryItemDefinition", "");
    WriteKitItemDefinition("Medkit", "COrvaneInventoryItemDefinition", "");
    ASSERT_EQ(LoadInventoryDefinitions(), 3);
    m_game.state.GetDiscovery().ResetDiscoveredItems();
    GiveKitRosterItem(*AppendKitRosterMember(m_game.state), kBlaster, 1);
    GiveKitRosterItem(*AppendKitRosterMember(m_game.state), kMedkit, 1);
    m_root.SetRect(CRect(0, 0, 200, 200));
    g_playedSounds.clear();
    CSoundBank::SetPlayObserver([](const char* name) { g_playedSounds.push_back(name); });
  }

  void TearDown() override
  {
    CSoundBank::SetPlayObserver(nullptr);
    GetInventoryDefinitionTable().DeleteObjects();
    CFileTest::TearDown();
  }

  // A list of the items at (0, 0) of the root, 120 wide.
  CItemRequirementList* AddList(bool shownWhenEmpty, std::vector<int> items)
  {
    const CItemRequirementList::SStyle style{"Required Items for Mission", "OK", "NEEDED", shownWhenEmpty};
    auto* list = new CItemRequirementList(&m_root, style, std::move(items));
    list->SetFonts(&m_font, &m_font, &m_font);
    list->SetSelection({&m_team, &m_focused});
    m_root.AddChild(list, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
    list->SetRect(CRect(0, 0, 120, 60));
    return list;
  }

  // Whether anything but black is drawn in the rows [top, bottom) of the screen.
  static bool DrawsIn(CFrame& screen, int top, int bottom)
  {
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < screen.GetWidth(); ++x) {
        if (screen.GetPixelIndex(x, y) != 0) {
          return true;
        }
      }
    }
    return false;
  }

  void DrawRoot(CFrame& screen)
  {
    screen.Create(200, 200, 16);
    screen.Clear();
    m_root.Draw(&screen);
  }

  CKitLiveStateGame m_game;
  CPatternFont m_font{kListFontHeight};
  CJWindow m_root;
  std::vector<int> m_team{0};
  int m_focused = -1;
};

TEST_F(ItemRequirementListTest, AnEmptyListShowsItsTitleAndNoneOnlyWhenAskedTo)
{
  struct SCase {
    bool shownWhenEmpty;
    bool drawsTitle;
    bool drawsNone;
  };
  for (const SCase& c : {SCase{true, true, true}, SCase{false, false, false}}) {
    CItemRequirementList* list = AddList(c.shownWhenEmpty, {});
    CFrame screen;
    DrawRoot(screen);
    EXPECT_EQ(DrawsIn(screen, 0, kListFontHeight), c.drawsTitle) << c.shownWhenEmpty;
    EXPECT_EQ(DrawsIn(screen, kFirstRowTop, kFirstRowTop + kListFontHeight), c.drawsNone) << c.shownWhenEmpty;
    list->Destroy();
    m_root.Update(0.0f);
  }
}

TEST_F(ItemRequirementListTest, TheFocusedMembersItemsPulseInTheColourOfWhetherTheTeamHoldsThem)
{
  CItemRequirementList* list = AddList(true, {kBlaster, kMedkit});
  EXPECT_TRUE(list->IsHeldByTeam(kBlaster));
  EXPECT_FALSE(list->IsHeldByTeam(kMedkit));
  // A sixth of a second puts the pulse at its top: sin(pi / 2) x 16 = 16.
  list->Update(1.0f / 6.0f);

  CFrame colours;
  colours.Create(3, 1, 16);
  const CColor blue(0, 0, 80, 255);
  const CColor red(80, 0, 0, 255);
  colours.FillRect(CRect(1, 0, 2, 1), &blue);
  colours.FillRect(CRect(2, 0, 3, 1), &red);
  const std::uint32_t none = colours.GetPixelIndex(0, 0);
  struct SCase {
    int focused;
    std::uint32_t blasterRow;
    std::uint32_t medkitRow;
  };
  const SCase cases[] = {
      {0, colours.GetPixelIndex(1, 0), none}, {1, none, colours.GetPixelIndex(2, 0)}, {-1, none, none}};
  for (const SCase& c : cases) {
    m_focused = c.focused;
    CFrame screen;
    DrawRoot(screen);
    // The row's last line holds no text.
    EXPECT_EQ(screen.GetPixelIndex(60, kFirstRowTop + kListFontHeight), c.blasterRow) << "focused " << c.focused;
    EXPECT_EQ(screen.GetPixelIndex(60, kFirstRowTop + kListRowHeight + kListFontHeight), c.medkitRow)
        << "focused " << c.focused;
  }
}

TEST_F(ItemRequirementListTest, AClickOnARowAsksForTheHoldersOfItsItem)
{
  CItemRequirementList* list = AddList(true, {kBlaster, kMedkit});
  std::vector<int> cycled;
  list->SetItemCycle([&](int item) { cycled.push_back(item); });
  struct SCase {
    const char* what;
    SUiPoint press;
    SUiPoint release;
    std::vector<int> cycled;
  };
  const SCase cases[] = {
      {"the second row", {5, kFirstRowTop + kListRowHeight + 2}, {6, kFirstRowTop + kListRowHeight + 3}, {kMedkit}},
      {"pressed on the title, released on the first row", {5, 2}, {5, kFirstRowTop + 1}, {kBlaster}},
      {"the title", {5, 2}, {5, 3}, {}},
      {"the gap line below a row", {5, kFirstRowTop + kListFontHeight}, {5, kFirstRowTop + kListFontHeight}, {}},
      {"below the rows", {5, 50}, {5, 50}, {}},
  };
  for (const SCase& c : cases) {
    cycled.clear();
    g_playedSounds.clear();
    list->MouseDown(0, c.press);
    EXPECT_TRUE(list->MouseUp(0, c.release)) << c.what;
    EXPECT_EQ(cycled, c.cycled) << c.what;
    EXPECT_EQ(g_playedSounds.size(), c.cycled.size()) << c.what;
  }
  EXPECT_EQ(g_playedSounds, (std::vector<std::string>{}));
  list->MouseDown(0, SUiPoint{5, kFirstRowTop + 1});
  list->MouseUp(0, SUiPoint{5, kFirstRowTop + 1});
  EXPECT_EQ(g_playedSounds, (std::vector<std::string>{"Interface/Generic Beep.wav"}));

  CSequence* cursor = nullptr;
  EXPECT_FALSE(list->MouseUp(1, SUiPoint{5, kFirstRowTop + 1})) << "only the left button";
  EXPECT_TRUE(list->MouseMove(SUiPoint{5, kFirstRowTop + kListRowHeight + 1}, SUiPoint{}, cursor));
  EXPECT_EQ(list->GetHoveredRow(), 1);
  EXPECT_FALSE(list->MouseMove(SUiPoint{150, 5}, SUiPoint{}, cursor));
  EXPECT_EQ(list->GetHoveredRow(), -1);
}

TEST_F(ItemRequirementListTest, TheRequiredListStandsAtTheTopAndTheRecommendedAtTheBottom)
{
  const SIntPair size{150, 120};
  const SIntPair position{5, 6};
  auto* area = new CMissionItemsWindow(&m_root, nullptr, &size, &position);
  m_root.AddChild(area, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  area->GetRequiredList().SetFonts(&m_font, &m_font, &m_font);
  area->GetRecommendedList().SetFonts(&m_font, &m_font, &m_font);
  area->RefreshLayout();
  EXPECT_EQ(area->GetRect(), CRect(5, 6, 155, 126));
  // Without items the required list is its title, 4 pixels and the row of
  // its "NONE"; the recommended one, which then shows nothing, its title
  // and 4 pixels.
  EXPECT_EQ(area->GetRequiredList().GetRect(), CRect(0, 0, 150, kFirstRowTop + kListRowHeight));
  EXPECT_EQ(area->GetRecommendedList().GetRect(), CRect(0, 120 - kFirstRowTop, 150, 120));
}
} // namespace
