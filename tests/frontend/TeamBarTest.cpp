// The team bar over a live state's team of three, in a root window over an
// offscreen frame: its face as tall as the team, the health fill, and what
// presses, releases, double clicks and moves over head icons send to the host.

#include "kit/core/FileTestSupport.h"
#include "kit/frontend/KitRecordingCommands.h"
#include "kit/frontend/KitRootScreen.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/missions/KitLiveStateGame.h"

#include "core/KeyboardState.h"
#include "core/ObjectProperties.h"
#include "frontend/hud/ClientTeamInfo.h"
#include "frontend/hud/HudLayout.h"
#include "frontend/hud/TeamBar.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "graphics/FrameTable.h"
#include "graphics/InterfaceFrameTable.h"
#include "graphics/Sequence.h"
#include "missions/CharacterIconTable.h"
#include "rules/orvane/OrvaneCustomRules.h"
#include "ui/WindowDrawState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The bar at (100, 50); slot i's head icon (10 x 10) centred on (15, 15 + 40 i) of the bar.
constexpr int kBarX = 100;
constexpr int kBarY = 50;
constexpr int kSlotSpacing = 40;
// With a spacing of 40, panels 30 high leave 10 rows of the bar's face showing between two
// members.
constexpr int kMemberPanelHeight = 30;
constexpr int kHealthBarHeight = 40;
// The layout set in SetUp gives this: icon position 5 plus health offset 45. The vertical pair, 5
// and -5, puts the health bar's top at row 0 of the bar.
constexpr int kHealthBarX = 50;
// The four colours differ strongly, so they stay distinct in 16-bit pixels and a sampled pixel
// tells which picture was drawn there.
const CColor kFaceColor(200, 40, 40, 255);
const CColor kPanelColor(40, 200, 40, 255);
const CColor kHealthEmptyColor(40, 40, 200, 255);
const CColor kHealthFullColor(240, 240, 40, 255);

// Writes a plain picture straight into the cache folder, creating folders as needed. A failed
// assertion leaves just this helper, and the test that called it goes on.
void SaveCachedPicture(const std::string& cachePath, int width, int height, const CColor& color)
{
  CFrame picture;
  picture.Create(width, height, 16);
  picture.FillRect(CRect(0, 0, width, height), &color);
  ASSERT_TRUE(picture.SaveFrameFile(cachePath.c_str(), kOpenMakeFolders));
}

void SetLayout(const char* name, const char* value)
{
  GetFallbackHudLayout().SetPropertyFromText(name, value, nullptr);
}

class TeamBarTest : public CFileTest
{
protected:
  // Pictures, tables and layout are all in place before the bar is made at the end, because a bar
  // looks things up while it is constructed.
  void SetUp() override
  {
    CFileTest::SetUp();
    SaveCachedPicture("Cache/Team Bar/Background.frm16", 60, 200, kFaceColor);
    SaveCachedPicture("Cache/Team Bar/Member Background.frm16", 60, kMemberPanelHeight, kPanelColor);
    SaveCachedPicture("Cache/Team Bar/Health Bar Background.frm16", 4, kHealthBarHeight, kHealthEmptyColor);
    SaveCachedPicture("Cache/Team Bar/Health Bar Foreground.frm16", 4, kHealthBarHeight, kHealthFullColor);
    // Each entry is the cache path without the leading "Cache/" and the ".frm16" ending, so these
    // names must match the files saved above.
    const char* pictures[] = {"Team Bar/Background", "Team Bar/Member Background", "Team Bar/Health Bar Background",
                              "Team Bar/Health Bar Foreground"};
    GetInterfaceFrameTable().SetEntries(pictures, 4);
    SaveCachedPicture("Cache/Character/Character Icons/Head.frm16", 10, 10, CColor(90, 90, 90, 255));
    const char* heads[] = {"Head"};
    GetCharacterIconTable().SetEntries(heads, 1);

    SetLayout("Team Pos", "100,50");
    SetLayout("Team Icon Pos", "5,5");
    SetLayout("Team Icon Spacing", "40");
    SetLayout("Team Icon Offset", "10,10");
    SetLayout("Team Health Offset", "45,-5");

    // The team list is filled through its property description: AppendElement returns the address
    // of the new element, and the member's number is written there.
    auto* team =
        static_cast<CArrayProperty*>(COrvaneSaveData::GetStaticClassInfo()->FindProperty("Current Team Member"));
    // Each member gets a roster entry, a place in the team and a client record under the same
    // number. Slot and member numbers therefore agree, and the tests can use one for the other.
    for (std::uint32_t member = 0; member < 3; ++member) {
      AppendKitRosterMember(m_game.state);
      *static_cast<std::uint32_t*>(team->AppendElement(PropertyTarget(&m_game.state))) = member;
      m_game.state.GetTeam().CreateClientTeamInfo(static_cast<int>(member));
    }
    m_bar = new CTeamBar(nullptr);
    m_root->AddChild(m_bar, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
  }

  void TearDown() override
  {
    // The windows go first, while the records and tables they draw from still exist. The keyboard
    // and the tables are shared by the whole process, so they are emptied for the next test.
    m_root.reset();
    DeleteClientTeamInfos();
    GetKeyboardState().Clear(true);
    GetInterfaceFrameTable().SetEntries(nullptr, 0);
    GetCharacterIconTable().SetEntries(nullptr, 0);
    CFileTest::TearDown();
  }

  // Gives the centre of the icon in screen coordinates: slot 2 is at (115, 50 + 15 + 80) = (115,
  // 145).
  static SUiPoint HeadIcon(int slot) { return SUiPoint{kBarX + 15, kBarY + 15 + kSlotSpacing * slot}; }

  void Release(int button, SUiPoint point) { m_root->MouseUp(button, point); }
  void Click(int button, SUiPoint point) { m_bench.Click(button, point); }
  void DoubleClick(int button, SUiPoint point) { m_bench.DoubleClick(button, point); }
  void MoveTo(SUiPoint point) { m_bench.MoveTo(point); }

  // Declared first, so the depth of 16 is in force before the bench creates its screen and until
  // after it is destroyed.
  CScreenDepthScope m_depth{16};
  CKitLiveStateGame m_game;
  CKitRecordingCommands m_commands;
  CKitRootScreen m_bench;
  // Both references point into m_bench and must be declared after it. Resetting m_root empties the
  // bench's own pointer.
  CFrame& m_screen = m_bench.screen;
  std::unique_ptr<CJScreenWindow>& m_root = m_bench.root;
  // Owned by the root window once added as its child.
  CTeamBar* m_bar = nullptr;
};

// The window keeps the full 200 rows of its picture, but drawing stops after the last panel, at 2
// x 40 + 30 = 110.
TEST_F(TeamBarTest, TheFaceIsAsTallAsTheTeamsPanelsAtTheirSpacing)
{
  ASSERT_EQ(m_bar->GetRect(), CRect(kBarX, kBarY, kBarX + 60, kBarY + 200));
  m_root->Render();
  // The expected colours go through a 16-bit frame too, so they are rounded like the drawn ones
  // and can be compared as pixel values.
  CFrame colors;
  colors.Create(3, 1, 16);
  colors.PutPixel(0, 0, &kFaceColor);
  colors.PutPixel(1, 0, &kPanelColor);
  const struct {
    int y;
    int expectedColor; // 0 face, 1 panel, 2 untouched (the face ends at 3 x 30)
  } rows[] = {{0, 1}, {29, 1}, {30, 0}, {39, 0}, {40, 1}, {69, 1}, {70, 0}, {80, 1}, {109, 1}, {110, 2}, {150, 2}};
  // The screen's corner lies outside the bar and shows what a pixel looks like where nothing was
  // drawn.
  const std::uint32_t untouched = m_screen.GetPixelIndex(0, 0);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.y);
    const std::uint32_t expected = row.expectedColor == 2 ? untouched : colors.GetPixelIndex(row.expectedColor, 0);
    // Column 30 lies between the head icon (10 to 20) and the health bar (from 50), so a sample
    // there finds panel, face or background.
    EXPECT_EQ(m_screen.GetPixelIndex(kBarX + 30, kBarY + row.y), expected);
  }
}

TEST_F(TeamBarTest, HealthFillsTheForegroundFromTheBottomTruncated)
{
  const struct {
    float health;
    int filledRows;
  } cases[] = {{1.0f, 40}, {0.5f, 20}, {0.999f, 39}, {0.01f, 0}, {0.0f, 0}, {-2.0f, 0}, {7.0f, 40}};
  // Health is held between 0 and 1, multiplied by the 40 rows and cut to a whole number: 0.999
  // gives 39.96 and fills 39, 0.01 gives 0.4 and fills none, 7 fills 40.
  CFrame colors;
  colors.Create(1, 1, 16);
  colors.PutPixel(0, 0, &kHealthFullColor);
  const std::uint32_t full = colors.GetPixelIndex(0, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.health);
    GetClientTeamInfo(0)->ShowDamage(c.health, false);
    m_root->Render();
    int filled = 0;
    // Starts one past the last row, so an empty bar also meets the check below: 40 - 0 = 40.
    int firstFilled = kHealthBarHeight;
    for (int y = 0; y < kHealthBarHeight; ++y) {
      // One column in from the left edge of the 4 wide health bar of slot 0.
      if (m_screen.GetPixelIndex(kBarX + kHealthBarX + 1, kBarY + y) == full) {
        ++filled;
        firstFilled = std::min(firstFilled, y);
      }
    }
    EXPECT_EQ(filled, c.filledRows);
    EXPECT_EQ(firstFilled, kHealthBarHeight - c.filledRows) << "the fill ends at the bottom";
  }
}

// The bar tells the frame loop the values it draws from instead of drawing
// every step: the same values at rest, others once a member's health or
// hover changed.
TEST_F(TeamBarTest, TheBarsStateIsTheSameAtRestAndChangesWithTheMembersRecords)
{
  // Copies the bytes out, since the written state ends with the lambda. Two calls can then be
  // compared byte for byte.
  const auto state = [&] {
    CWindowDrawState values;
    EXPECT_TRUE(m_bar->WriteDrawState(values));
    return std::vector<std::uint8_t>(values.GetData(), values.GetData() + values.GetSize());
  };
  // Sets a known full health first, so that the later drop to 0.5 is certain to be a change.
  GetClientTeamInfo(1)->ShowDamage(1.0f, false);
  const std::vector<std::uint8_t> rest = state();
  EXPECT_EQ(state(), rest);
  GetClientTeamInfo(1)->ShowDamage(0.5f, false);
  const std::vector<std::uint8_t> hurt = state();
  EXPECT_NE(hurt, rest);
  GetClientTeamInfo(2)->SetHovering(true);
  GetClientTeamInfo(2)->Update(0.1f);
  // Compared with the hurt state rather than the resting one, so the difference must come from the
  // hover alone.
  EXPECT_NE(state(), hurt);
}

// A member who is down (no health left, or less) keeps the static overlay
// over its portrait; a member with any health left shows none.
TEST_F(TeamBarTest, AMemberWithNoHealthLeftShowsTheStaticOverlay)
{
  const CColor staticColor(250, 0, 250, 255);
  auto* noise = new CFrame;
  noise->Create(6, 6, 16);
  noise->FillRect(CRect(0, 0, 6, 6), &staticColor);
  CSequence overlay;
  overlay.ResetProperties();
  overlay.AddFrame(noise);
  ASSERT_TRUE(WriteCacheFile(&overlay, "Cache/Sequences/Static Overlay.seq16"));
  const char* sequences[] = {"Static Overlay"};
  // The table must name the sequence before the new bar is made. The bar from SetUp was made
  // without it and would never show the overlay.
  GetSequenceTable().SetEntries(sequences, 1);
  // The bar finds its overlay when it is made.
  delete m_bar;
  m_bar = new CTeamBar(nullptr);
  m_root->AddChild(m_bar, CJWindow::kPlaceAsSet, nullptr, 0, 0, 0);
  CFrame colors;
  colors.Create(1, 1, 16);
  colors.PutPixel(0, 0, &staticColor);
  const std::uint32_t staticPixel = colors.GetPixelIndex(0, 0);
  GetClientTeamInfo(0)->ShowDamage(1.0f, false);
  const struct {
    float health;
    bool overlaid;
  } cases[] = {{0.0f, true}, {-0.5f, true}, {0.01f, false}, {1.0f, false}};
  // Health 0.01 fills no row of the health bar, yet the member is not down: the overlay follows
  // the health value, not the rows drawn.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.health);
    GetClientTeamInfo(1)->ShowDamage(c.health, false);
    m_root->Render();
    EXPECT_EQ(m_screen.GetPixelIndex(HeadIcon(1).x, HeadIcon(1).y) == staticPixel, c.overlaid);
    EXPECT_NE(m_screen.GetPixelIndex(HeadIcon(0).x, HeadIcon(0).y), staticPixel) << "a healthy member has none";
  }
  // TearDown does not empty the sequence table, so this test has to do it itself.
  GetSequenceTable().SetEntries(nullptr, 0);
}

// A plain left click already carries "add double". Key 54 adds "shift", and 285, pressed while 54
// is still held, adds "ctrl", so the third click has both.
TEST_F(TeamBarTest, ClicksOnHeadIconsBecomeMemberOrdersWithTheHeldKeys)
{
  Click(0, HeadIcon(1));
  GetKeyboardState().OnKeyDown(54);
  Click(0, HeadIcon(2));
  GetKeyboardState().OnKeyDown(285);
  Click(0, HeadIcon(0));
  GetKeyboardState().Clear(true);
  // The keys were released just before, and the right button sends a use order instead of a
  // selecting click.
  Click(1, HeadIcon(2));
  // Between the icons nothing is hit: the press stays on the bar's face.
  Click(0, SUiPoint{kBarX + 15, kBarY + 35});
  const std::vector<std::string> expected = {"click 1 add double", "click 2 add shift double",
                                             "click 0 add shift ctrl double", "use 2"};
  EXPECT_EQ(m_commands.Take(), expected);
}

TEST_F(TeamBarTest, APressBegunElsewhereSendsNothingAndADoubleClickJumpsOnce)
{
  // An order needs its press on the icon too: this one begins far outside the bar, so the release
  // over slot 1 must send nothing.
  m_root->MouseDown(0, SUiPoint{400, 400});
  Release(0, HeadIcon(1));
  EXPECT_TRUE(m_commands.Take().empty());

  // Press, double click and release together give one click and one jump, with no second click
  // from the release. The same steps with the right button give a single use order marked double.
  m_root->MouseDown(0, HeadIcon(1));
  DoubleClick(0, HeadIcon(1));
  Release(0, HeadIcon(1));
  m_root->MouseDown(1, HeadIcon(0));
  DoubleClick(1, HeadIcon(0));
  Release(1, HeadIcon(0));
  const std::vector<std::string> expected = {"click 1 add double", "jump 1", "use 0 double"};
  EXPECT_EQ(m_commands.Take(), expected);
}

// The bar's picture has room for a larger team; below the panels of this
// one it shows the map, and the map takes the mouse there: a member walking
// under that part of the bar is clicked like anywhere else.
TEST_F(TeamBarTest, BelowTheTeamsPanelsTheMouseIsLeftToTheMap)
{
  ASSERT_EQ(m_bar->GetDrawnHeight(), 2 * kSlotSpacing + kMemberPanelHeight);
  CSequence* cursor = nullptr;
  // The first row below the panels (110), one in the middle, and the last row of the 200 row
  // picture. A false result means that the bar did not take the event.
  for (const int y : {kBarY + 2 * kSlotSpacing + kMemberPanelHeight, kBarY + 150, kBarY + 199}) {
    SCOPED_TRACE(y);
    const SUiPoint below{kBarX + 30, y};
    EXPECT_FALSE(m_root->MouseDown(0, below));
    EXPECT_FALSE(m_root->MouseUp(0, below));
    EXPECT_FALSE(m_bench.DoubleClick(0, below));
    EXPECT_FALSE(m_root->MouseMove(below, SUiPoint{0, 0}, cursor));
  }
  // The last panel's bottom row is still the bar's.
  EXPECT_TRUE(m_root->MouseDown(0, SUiPoint{kBarX + 30, kBarY + 2 * kSlotSpacing + kMemberPanelHeight - 1}));
  // Moves may still report that no slot is under the mouse. The press on the last panel's bottom
  // row sends no order either, as it misses the icon.
  for (const std::string& sent : m_commands.Take()) {
    EXPECT_EQ(sent, "hover -1") << "no member order comes from below the panels";
  }
}

// The events must return true although no order is sent. If the bar refused them, they would pass
// on to whatever lies behind it.
TEST_F(TeamBarTest, WhileAnItemWaitsForItsTargetClicksAreTakenAndDropped)
{
  m_commands.waitingForTarget = true;
  m_root->MouseDown(0, HeadIcon(0));
  EXPECT_TRUE(m_root->MouseUp(0, HeadIcon(0)));
  m_root->MouseDown(1, HeadIcon(0));
  EXPECT_TRUE(m_root->MouseUp(1, HeadIcon(0)));
  EXPECT_TRUE(m_bench.DoubleClick(0, HeadIcon(2)));
  EXPECT_TRUE(m_commands.Take().empty());
}

TEST_F(TeamBarTest, MovesReportTheSlotUnderTheMouseOrNone)
{
  MoveTo(HeadIcon(2));
  // Still on the panel of slot 0 but beside its icon, which ends at 20, so the report is -1, the
  // same as after leaving the bar.
  MoveTo(SUiPoint{kBarX + 40, kBarY + 15});
  MoveTo(HeadIcon(0));
  MoveTo(SUiPoint{500, 400});
  const std::vector<std::string> expected = {"hover 2", "hover -1", "hover 0", "hover -1"};
  EXPECT_EQ(m_commands.Take(), expected);
}

TEST_F(TeamBarTest, TheSelectionFlagsReachTheSlotsRecords)
{
  m_bar->SetMemberSelected(1, true, false);
  // The team has three slots, so number 7 must be ignored without adding a slot or touching a
  // record.
  m_bar->SetMemberSelected(7, true, false);
  EXPECT_FALSE(GetClientTeamInfo(0)->IsSelected());
  EXPECT_TRUE(GetClientTeamInfo(1)->IsSelected());
  EXPECT_EQ(m_bar->GetSlotCount(), 3);
  // A slot whose member has no record shows only its panel and cannot be hit.
  DeleteClientTeamInfos();
  // The bar has to look the records up anew at each hit test, since a pointer kept from before
  // would now dangle. TearDown deletes the records again, so that call must also work when there
  // are none.
  EXPECT_EQ(m_bar->FindSlotAt(HeadIcon(1)), -1);
}
} // namespace
