// The roster window: one field's available characters at a time, the
// selection kept in step with a member from outside, and the grid's
// operations handed on to the window's own.

#include "frontend/panels/RosterWindow.h"

#include "graphics/Frame.h"
#include "kit/core/FileTestSupport.h"
#include "kit/missions/KitLiveStateGame.h"
#include "kit/rules/CharacterFolders.h"
#include "ui/JMenuButton.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// A roster window that records what its grid hands on; with a filter of
// its own when one is set.
class CRecordingRosterWindow : public CRosterWindow
{
public:
  // While the base constructor runs, virtual calls do not reach the overrides below, so a
  // selection made during construction is not recorded.
  explicit CRecordingRosterWindow(const SRosterWindowLayout& layout = {})
      : CRosterWindow(nullptr, nullptr, nullptr, layout)
  {
  }

  std::vector<std::string> calls;
  int onlyMember = -1;

protected:
  // The number recorded here is a cell of the grid, while OnMemberSelected gets a roster index.
  // With member 4 alone in the list, a double click reports 0 and a selection reports 4.
  void OnMemberDoubleClicked(int cell) override { calls.push_back("double " + std::to_string(cell)); }
  void OnMemberSelected(int rosterIndex) override { calls.push_back("selected " + std::to_string(rosterIndex)); }
  bool IsMemberListed(int rosterIndex) override
  {
    // With -1 the base class decides by field and availability. Any other value replaces that
    // decision entirely, whichever tab is selected.
    return onlyMember != -1 ? rosterIndex == onlyMember : CRosterWindow::IsMemberListed(rosterIndex);
  }
};

// Engineering: Ann (0), Cy (2, not available), Di (3); Medical: Bo (1), Ed (4).
class RosterWindowTest : public CFileTest
{
protected:
  // The fields must be loaded before Find can answer their indices, and the order of the appends
  // fixes the roster indices 0 to 4 that the tests expect.
  void SetUp() override
  {
    CFileTest::SetUp();
    LoadStandardCharacterLists({"Engineering", "Medical"});
    m_engineering = GetCharacterFieldTable().Find("Engineering");
    m_medical = GetCharacterFieldTable().Find("Medical");
    AppendNamedRosterMember(m_game.state, "Ann", "Kell", m_engineering);
    AppendNamedRosterMember(m_game.state, "Bo", "Lund", m_medical);
    CTeamMemberInfo* away = AppendNamedRosterMember(m_game.state, "Cy", "Moor", m_engineering);
    // The flag is reached by its property name and written as a byte. Cy stays in the roster at
    // index 2, so Di keeps index 3 although Cy is not listed.
    CTeamMemberInfo::GetStaticClassInfo()->FindProperty("Is Available")->FieldAs<std::uint8_t>(PropertyTarget(away)) =
        0;
    AppendNamedRosterMember(m_game.state, "Di", "Nash", m_engineering);
    AppendNamedRosterMember(m_game.state, "Ed", "Ott", m_medical);
  }

  // Roster indices in cell order, which shows both the filter's result and the sorting of the
  // grid.
  std::vector<int> Listed()
  {
    std::vector<int> members;
    for (int cell = 0; cell < m_window.GetList().GetCellCount(); ++cell) {
      members.push_back(m_window.GetList().GetCellMember(cell));
    }
    return members;
  }

  CKitLiveStateGame m_game;
  // Declared after m_game, so the window is destroyed while the game state still exists.
  CRecordingRosterWindow m_window;
  int m_engineering = -1;
  int m_medical = -1;
};

// Selecting a tab also selects its first listed member and reports it: Ann (0) for Engineering,
// then Bo (1) for Medical.
TEST_F(RosterWindowTest, ATabListsTheAvailableMembersOfItsFieldAndReportsTheFirst)
{
  m_window.SelectTab(m_engineering);
  EXPECT_EQ(Listed(), (std::vector<int>{0, 3}));
  m_window.SelectTab(m_medical);
  EXPECT_EQ(Listed(), (std::vector<int>{1, 4}));
  EXPECT_EQ(m_window.GetSelectedMember(), 1);
  EXPECT_EQ(m_window.calls, (std::vector<std::string>{"selected 0", "selected 1"}));
}

TEST_F(RosterWindowTest, SyncSelectionTurnsToTheMembersTabAndSelectsItsCell)
{
  struct SCase {
    int member;
    int tabBefore;
    int tabAfter;
    int selected;
    std::vector<std::string> calls;
  };
  // Turning to the member's tab reports that tab's first member, even when the tab was already
  // selected; the member itself is then selected without a report. Member 4 thus gives "selected
  // 1" but ends on 4. Member 2 is not available, so its tab opens and nothing stays selected. With
  // -1 the tab is kept and nothing is reported.
  const SCase cases[] = {
      {4, m_engineering, m_medical, 4, {"selected 1"}},
      {3, m_engineering, m_engineering, 3, {"selected 0"}},
      {-1, m_medical, m_medical, -1, {}},
      {2, m_medical, m_engineering, -1, {"selected 0"}},
  };
  for (const SCase& c : cases) {
    m_window.SelectTab(c.tabBefore);
    // Drops the report of the SelectTab above, so that only SyncSelection's calls are compared.
    m_window.calls.clear();
    m_window.SyncSelection(c.member);
    EXPECT_EQ(m_window.GetSelectedTab(), c.tabAfter) << "member " << c.member;
    EXPECT_EQ(m_window.GetSelectedMember(), c.selected) << "member " << c.member;
    EXPECT_EQ(m_window.calls, c.calls) << "member " << c.member;
  }
}

TEST_F(RosterWindowTest, TheGridsClicksAndFilterAreTheWindows)
{
  // Ed belongs to Medical, yet he is listed under the Engineering tab, because the override alone
  // is asked.
  m_window.onlyMember = 4;
  m_window.SelectTab(m_engineering);
  EXPECT_EQ(Listed(), (std::vector<int>{4})) << "the window's own filter decides";

  CFrame cell;
  cell.Create(10, 10, 16);
  const std::int32_t pitch = 10;
  // The cells are 10 by 10 pixels, so the points (3, 3), (4, 4) and (5, 5) used below all fall
  // into cell 0.
  m_window.GetList().SetCellFrames(&cell, &cell);
  m_window.GetList().SetLayoutReferences(nullptr, &pitch, nullptr, nullptr);
  m_window.SetRect(CRect(0, 0, 50, 50));
  m_window.calls.clear();
  bool captured = false;
  m_window.GetList().MouseDown(0, SUiPoint{3, 3});
  m_window.GetList().MouseUp(0, SUiPoint{4, 4});
  m_window.GetList().RouteMouseDown(0, SUiPoint{5, 5}, captured);
  EXPECT_EQ(m_window.calls, (std::vector<std::string>{"selected 4", "double 0"}));
}
TEST_F(RosterWindowTest, ATabPerFieldStepsAcrossAndAClickSelectsItEvenWhenSelected)
{
  // The layout holds pointers to these two values, so they are declared before the window and
  // outlive it. Changing step later has an effect once RefreshLayout reads it again: 10 + 30 = 40
  // at first, then 10 + 50 = 60.
  SIntPair base{10, 5};
  std::int32_t step = 30;
  SRosterWindowLayout layout;
  layout.tabBase = &base;
  layout.tabStep = &step;
  // Built after SetUp has loaded the two fields; m_window is constructed with the fixture, before
  // that.
  CRecordingRosterWindow window(layout);
  ASSERT_EQ(window.GetTabCount(), 2);
  EXPECT_EQ(window.GetTabPosition(1).x, 40);
  EXPECT_EQ(window.GetTabPosition(1).y, 5);
  EXPECT_EQ(window.GetTab(0)->GetChecked(), 1);
  EXPECT_EQ(window.GetTabSound(0), -1) << "no tab sound in the sound table";

  window.calls.clear();
  window.OnNotify(window.GetTab(m_medical), CJWindow::kNotifyClick);
  // The second click finds the tab already selected and still reports its first member again.
  window.OnNotify(window.GetTab(m_medical), CJWindow::kNotifyClick);
  EXPECT_EQ(window.GetSelectedTab(), m_medical);
  EXPECT_EQ(window.GetTab(m_engineering)->GetChecked(), 0);
  EXPECT_EQ(window.GetTab(m_medical)->GetChecked(), 1);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"selected 1", "selected 1"}));

  step = 50;
  window.RefreshLayout();
  EXPECT_EQ(window.GetTabPosition(1).x, 60);
  // The refresh moves the tab's button too, not only the computed position.
  EXPECT_EQ(window.GetTab(1)->GetX(), 60);
}
} // namespace
