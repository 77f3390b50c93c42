// The team selection's character page: the description typed out from the
// start for each member shown, and one bar per attribute as long as its
// share of the layout's width.

#include "frontend/panels/CharacterDisplayWindow.h"

#include "core/FileHandle.h"
#include "frontend/orvane/OrvaneTeamSelectionMenu.h"
#include "graphics/Color.h"
#include "graphics/Frame.h"
#include "graphics/InterfaceFrameTable.h"
#include "kit/core/FileTestSupport.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/missions/KitLiveStateGame.h"
#include "kit/rules/CharacterFolders.h"
#include "kit/rules/KitInterfaceFonts.h"
#include "missions/TeamMemberAttribute.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
// A roster of one engineer with the three standard attributes, a red
// 40 x 6 attribute bar, and a layout whose bars stand at (10, 20), 30 wide,
// 2 pixels apart.
class CharacterDisplayWindowTest : public CFileTest
{
protected:
  void SetUp() override
  {
    // The base fixture is set up first and torn down last, so the files and table entries made
    // here live entirely inside its span.
    CFileTest::SetUp();
    LoadStandardCharacterLists({"Engineering"});
    m_member = AppendNamedRosterMember(m_game.state, "Ann", "Kell", 0);

    CFrame bar;
    bar.Create(40, 6, 16);
    const CColor red(255, 0, 0, 255);
    bar.Fill(&red);
    // The file's path is the table entry below with "Cache/" in front and ".frm16" behind; the two
    // have to stay in step for the bar picture to be found.
    ASSERT_TRUE(bar.SaveFrameFile("Cache/Team Selection/Attribute Bar.frm16", kOpenMakeFolders));
    const char* pictures[] = {"Team Selection/Attribute Bar"};
    GetInterfaceFrameTable().SetEntries(pictures, 1);

    // The reset comes before the values below are set, since it would otherwise overwrite them.
    m_layout.ResetProperties();
    m_layout.GetAttributeDisplayPos() = SIntPair{10, 20};
    CClassInfo* info = COrvaneTeamSelectionMenu::GetStaticClassInfo();
    // Width and spacing are reached by name through the class's property table, so these strings
    // have to match the registered property names exactly.
    info->FindProperty("AttributeDisplay Width")->FieldAs<std::int32_t>(PropertyTarget(&m_layout)) = 30;
    info->FindProperty("AttributeDisplay Spacing")->FieldAs<std::int32_t>(PropertyTarget(&m_layout)) = 2;
  }

  void TearDown() override
  {
    // The table is global, so it is emptied here to keep this picture out of the next test.
    GetInterfaceFrameTable().SetEntries(nullptr, 0);
    CFileTest::TearDown();
  }

  CScreenDepthScope m_screen{16};
  CKitLiveStateGame m_game;
  CTeamMemberInfo* m_member = nullptr;
  CKitInterfaceFonts m_fonts;
  COrvaneTeamSelectionMenu m_layout;
};

TEST_F(CharacterDisplayWindowTest, EachShownMemberTypesItsDescriptionFromTheStart)
{
  CCharacterDisplayWindow display(nullptr, &m_layout);
  display.ShowMember(0);
  EXPECT_EQ(display.GetShownMember(), 0);
  EXPECT_STREQ(display.GetDescription().GetText(), "No information available.");
  // At 90 characters a second, 0.1 s uncovers 9 characters: "No inform", counting the space.
  display.Update(0.1f);
  CRefString shown;
  display.GetDescription().GetVisibleText(shown);
  EXPECT_STREQ(shown.GetText(), "No inform") << "90 characters a second";

  // Showing the same member again counts as a new showing: the typing starts over, and nothing is
  // visible until the next update.
  display.ShowMember(0);
  display.GetDescription().GetVisibleText(shown);
  EXPECT_STREQ(shown.GetText(), "");
  display.ShowMember(-1);
  EXPECT_EQ(display.GetShownMember(), -1);
}

TEST_F(CharacterDisplayWindowTest, EachAttributeBarShowsItsShareOfTheWidth)
{
  // A bar's length is value / 100 of the 30 pixels: 50 gives 15, 100 gives 30 and 0 gives no bar.
  const float values[] = {50.0f, 100.0f, 0.0f};
  ASSERT_EQ(m_member->GetAttributeCount(), 3u);
  for (std::uint32_t i = 0; i < 3; ++i) {
    m_member->GetAttribute(i)->SetValue(values[i]);
  }
  CJWindow root;
  root.SetRect(CRect(0, 0, 100, 100));
  auto* display = new CCharacterDisplayWindow(&root, &m_layout);
  root.AddChild(display, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  display->RefreshLayout();
  display->ShowMember(0);
  CFrame screen;
  screen.Create(100, 100, 16);
  screen.Clear();
  root.Draw(&screen);

  // Without a font the bars stand 3 pixels down (half the bar's height).
  struct SCase {
    int row;
    int width;
  };
  // The first row is 20 + 3 = 23; each further bar starts 6 (its height) + 2 (the spacing) = 8
  // rows lower, at 31 and 39.
  const SCase bars[] = {{23, 15}, {31, 30}, {39, 0}};
  const std::uint32_t black = 0;
  for (const SCase& bar : bars) {
    // An empty bar has no first or last pixel to look at, so only the checks for black below apply
    // to it.
    if (bar.width > 0) {
      EXPECT_NE(screen.GetPixelIndex(10, bar.row), black) << "row " << bar.row;
      EXPECT_NE(screen.GetPixelIndex(10 + bar.width - 1, bar.row + 5), black) << "row " << bar.row;
    }
    // The first pixel past the right end and the first row below the bar must be untouched. For
    // the half bar these are x = 25 on row 23, and row 29, which lies in the gap before the next
    // bar at 31.
    EXPECT_EQ(screen.GetPixelIndex(10 + bar.width, bar.row), black) << "row " << bar.row;
    EXPECT_EQ(screen.GetPixelIndex(10, bar.row + 6), black) << "row " << bar.row;
  }
}
} // namespace
