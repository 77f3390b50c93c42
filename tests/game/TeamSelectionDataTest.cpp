// The team selection on a copy of the project's data/: the first mission's
// screen laid out by the custom rules of data/Rules.txt, the roster of
// data/ standing in the project's quellor room. The whole screen is compared
// with kept pictures (TAVREL_UPDATE_GOLDEN=1 rewrites them) with the team on
// its pads and beaming out 1.2 s into the beam; then the team goes out and
// the game flow goes on to the start of play. The buttons' labels fit their
// pictures, and the item lists draw in the data's gold and red fonts.

#include "kit/entities/KitUpdateStep.h"
#include "kit/game/GameDataCopy.h"
#include "kit/graphics/GoldenImage.h"

#include "frontend/lists/ItemRequirementList.h"
#include "frontend/panels/MissionItemsWindow.h"
#include "frontend/panels/TeamSelectionRosterWindow.h"
#include "frontend/screens/TeamSelectionScreen.h"
#include "game/Orvane.h"
#include "graphics/Font.h"
#include "graphics/Frame.h"
#include "graphics/ScreenFrame.h"
#include "items/InventoryDefinitionTables.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "missions/TeamMemberInfo.h"
#include "ui/JMenuButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr float kBeamPictureSeconds = 1.2f;

// The glyph colours of the data's small fonts, told apart in 16 bits at
// any alpha: gold has green near its red, red little green, white all three.
enum class EGlyphColour { None, Gold, Red, White };

EGlyphColour GlyphColourOf(std::uint16_t pixel)
{
  const int red = pixel >> 11;
  const int green = ((pixel >> 5) & 63) / 2;
  const int blue = pixel & 31;
  if (red < 8) {
    return EGlyphColour::None;
  }
  if (blue * 4 > red * 3 && green * 4 > red * 3) {
    return EGlyphColour::White;
  }
  if (blue * 2 > red) {
    return EGlyphColour::None;
  }
  return green * 2 > red ? EGlyphColour::Gold : EGlyphColour::Red;
}

// How many pixels of the colour lie in the area of the frame.
int CountGlyphPixels(const CFrame& frame, const CRect& area, EGlyphColour colour)
{
  int count = 0;
  for (int y = std::max(area.top, 0); y < std::min(area.bottom, frame.GetHeight()); ++y) {
    const auto* row = reinterpret_cast<const std::uint16_t*>(frame.GetPixelAddress(0, y));
    for (int x = std::max(area.left, 0); x < std::min(area.right, frame.GetWidth()); ++x) {
      count += GlyphColourOf(row[x]) == colour ? 1 : 0;
    }
  }
  return count;
}

// The game as the program makes it, reading data/, noting the flow steps its
// screens ask for instead of taking them.
class CDataFlowRecordingGame : public COrvane
{
public:
  CDataFlowRecordingGame() : COrvane(nullptr) {}
  void AdvanceGameFlow(CJWindow* /*window*/, int code) override { steps.push_back(code); }
  std::vector<int> steps;
};

class TeamSelectionDataTest : public testing::Test
{
protected:
  void SetUp() override
  {
    m_data = std::make_unique<CGameDataCopy>("tavrel-team-selection-");
    m_game = std::make_unique<CDataFlowRecordingGame>();
    m_game->Preload(nullptr);
    if (m_game->GetPlayerViewTable()->GetCount() == 0) {
      m_game->GetPlayerViewTable()->AddPlayer(0);
    }
    m_game->GetRoles().GetGameFlow().SetupNewGame();
    m_game->GetOrvaneSaveData().GetMissionProgress().SetCurrentMission(0);
    m_game->RunAsCurrentGame([&] { m_screen = std::make_unique<CTeamSelectionScreen>(nullptr); });
  }

  void TearDown() override
  {
    m_screen.reset();
    m_game.reset();
    m_data.reset();
  }

  // Frames of the program: the screen's fade and update, then the game's
  // rendering, which delivers its own packets, and the flow requests served.
  void Frames(int count, float seconds = kFrameStep)
  {
    for (int i = 0; i < count; ++i) {
      if (CScreenFrame* screen = GetScreenFrame()) {
        screen->UpdateFade(seconds);
      }
      m_game->RunAsCurrentGame([&] { m_screen->Update(seconds); });
      m_game->Render();
      m_game->GetRoles().GetRequests().ServePendingRequest();
    }
  }

  void ClickTab(int field)
  {
    CTeamSelectionRosterWindow& roster = *m_screen->GetRosterWindow();
    roster.OnNotify(roster.GetTab(field), CJWindow::kNotifyClick);
  }

  // The first listed member of every field but the first added to the team,
  // one tab after the other, as a player would pick them.
  std::vector<int> AddOneMemberOfEachLaterField()
  {
    std::vector<int> added;
    CTeamSelectionRosterWindow& roster = *m_screen->GetRosterWindow();
    for (int field = 1; field < roster.GetTabCount(); ++field) {
      ClickTab(field);
      const int member = roster.GetSelectedMember();
      if (member == -1) {
        continue;
      }
      m_screen->OnNotify(m_screen->GetAddMemberButton(), CJWindow::kNotifyClick);
      Frames(1);
      added.push_back(member);
    }
    return added;
  }

  void CompareScreen(const char* name)
  {
    CFrame frame;
    frame.Create(m_screen->GetWidth(), m_screen->GetHeight(), 16);
    m_screen->Draw(&frame);
    CFrame picture;
    GoldenImage::ToRgb24(frame, picture);
    GoldenImage::CompareWithGolden(picture, std::string(TAVREL_FIXTURES_DIR) + "/game/" + name);
  }

  std::unique_ptr<CGameDataCopy> m_data;
  std::unique_ptr<CDataFlowRecordingGame> m_game;
  std::unique_ptr<CTeamSelectionScreen> m_screen;
};

TEST_F(TeamSelectionDataTest, TheChosenTeamStandsOnThePadsOfTheProjectsRoom)
{
  ASSERT_NE(m_screen->GetQuellorRoom(), nullptr);
  ASSERT_EQ(m_screen->GetWidth(), 640);
  ASSERT_EQ(m_screen->GetHeight(), 480);
  Frames(10);
  const std::vector<int> team = AddOneMemberOfEachLaterField();
  ASSERT_GE(team.size(), 3u) << "the data's roster has a member in most fields";
  EXPECT_EQ(m_screen->GetTeam(), team);
  // The first field's member stays in the roster, focused there.
  ClickTab(0);
  const int left = m_screen->GetRosterWindow()->GetSelectedMember();
  ASSERT_NE(left, -1);
  EXPECT_EQ(m_screen->GetFocusedMember(), left);
  Frames(8);
  CompareScreen("team_selection_standing.tga");
}

TEST_F(TeamSelectionDataTest, TheTeamBeamsOutThroughTheWarpAndPlayStartsWithIt)
{
  Frames(10);
  const std::vector<int> team = AddOneMemberOfEachLaterField();
  ASSERT_FALSE(team.empty());
  m_screen->OnNotify(m_screen->GetContinueButton(), CJWindow::kNotifyClick);
  for (int frame = 0; frame < 10 && m_screen->GetState() == CTeamSelectionScreen::StateSelecting; ++frame) {
    Frames(1);
  }
  ASSERT_EQ(m_screen->GetState(), CTeamSelectionScreen::StateBeamStart);
  EXPECT_EQ(m_game->GetRoles().GetSquad().GetPendingTeam(), team);
  // The beam starts with its timer at 0; the picture is taken 1.2 s in.
  Frames(1, 0.0f);
  ASSERT_EQ(m_screen->GetState(), CTeamSelectionScreen::StateBeaming);
  Frames(1, kBeamPictureSeconds);
  ASSERT_EQ(m_screen->GetState(), CTeamSelectionScreen::StateBeaming);
  EXPECT_FLOAT_EQ(m_screen->GetBeamTimer(), kBeamPictureSeconds);
  CompareScreen("team_selection_beaming.tga");

  for (int frame = 0; frame < 200 && m_game->steps.empty(); ++frame) {
    Frames(1);
  }
  EXPECT_EQ(m_game->steps, (std::vector<int>{CTeamSelectionScreen::kPlayStartStep}));
  EXPECT_EQ(m_game->GetRoles().GetSquad().GetPendingTeam(), team);
}

// Each laid-out button shows its whole label inside its picture; the
// Remove Member button its full label.
TEST_F(TeamSelectionDataTest, EveryButtonLabelFitsItsButton)
{
  CFont* font = GetFontTable().FindFont("Small Blue");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(m_screen->GetRemoveMemberButton()->GetLabel(), "Remove Member");
  const CJMenuButton* buttons[] = {m_screen->GetAddMemberButton(), m_screen->GetRemoveMemberButton(),
                                   m_screen->GetExitButton(),      m_screen->GetInventoryButton(),
                                   m_screen->GetCharacterButton(), m_screen->GetBriefingButton(),
                                   m_screen->GetContinueButton()};
  for (const CJMenuButton* button : buttons) {
    ASSERT_NE(button, nullptr);
    SCOPED_TRACE(button->GetLabel());
    const int width = font->GetTextWidth(button->GetLabel().c_str(), -1);
    const SIntPair origin = button->GetCaptionOrigin();
    EXPECT_GE(origin.x, 0);
    EXPECT_LE(origin.x + width, button->GetWidth());
  }
  // The two list buttons stand side by side under the roster, apart.
  const CJMenuButton& add = *m_screen->GetAddMemberButton();
  const CJMenuButton& remove = *m_screen->GetRemoveMemberButton();
  EXPECT_LE(add.GetScreenX() + add.GetWidth(), remove.GetScreenX());
  EXPECT_LE(remove.GetScreenX() + remove.GetWidth(), m_screen->GetWidth());
}

// The mission's required items: the title in gold, "NONE" in white for a
// mission of data/ that needs nothing; an item the team lacks in red.
TEST_F(TeamSelectionDataTest, TheItemListsDrawInTheGoldAndRedFonts)
{
  CFont* gold = GetFontTable().FindFont("Orvane Small Gold");
  CFont* red = GetFontTable().FindFont("Orvane Small Red");
  ASSERT_NE(gold, nullptr);
  ASSERT_NE(red, nullptr);
  ASSERT_GT(gold->GetHeight(), 8);
  ASSERT_EQ(red->GetHeight(), gold->GetHeight());

  Frames(2);
  CFrame frame;
  frame.Create(m_screen->GetWidth(), m_screen->GetHeight(), 16);
  frame.Clear();
  m_screen->Draw(&frame);
  CItemRequirementList& required = m_screen->GetMissionItems()->GetRequiredList();
  ASSERT_TRUE(required.GetItems().empty());
  const int left = required.GetScreenX();
  const int right = left + required.GetWidth();
  const int top = required.GetScreenY();
  const int noneTop = top + gold->GetHeight() + 4;
  EXPECT_GT(CountGlyphPixels(frame, CRect(left, top, right, top + gold->GetHeight()), EGlyphColour::Gold), 40);
  EXPECT_GT(CountGlyphPixels(frame, CRect(left, noneTop, right, noneTop + gold->GetHeight()), EGlyphColour::White), 10);

  // A list of one item nobody holds names it and says it is needed in red.
  ASSERT_GT(GetInventoryDefinitionTable().GetEntryCount(), 1);
  CJWindow root;
  root.SetRect(CRect(0, 0, 212, 60));
  const CItemRequirementList::SStyle style{"Required Items for Mission", "OK", "NEEDED", true};
  auto* list = new CItemRequirementList(&root, style, {1});
  root.AddChild(list, CJWindow::kPlaceAsSet, nullptr, 0, 0, CJWindow::kPlaceNoGrow);
  list->SetRect(CRect(0, 0, 212, 60));
  CFrame listFrame;
  listFrame.Create(212, 60, 16);
  listFrame.Clear();
  root.Draw(&listFrame);
  const int rowTop = gold->GetHeight() + 4;
  const CRect row(0, rowTop, 212, rowTop + red->GetHeight());
  EXPECT_GT(CountGlyphPixels(listFrame, CRect(0, 0, 212, gold->GetHeight()), EGlyphColour::Gold), 40);
  EXPECT_GT(CountGlyphPixels(listFrame, row, EGlyphColour::Red), 40);
  EXPECT_EQ(CountGlyphPixels(listFrame, row, EGlyphColour::White), 0);
}

} // namespace
