// The team selection on a copy of the project's data/: the first mission's
// screen laid out by the custom rules of data/Rules.txt, the roster of
// data/ standing in the project's quellor room. The whole screen is compared
// with kept pictures (TAVREL_UPDATE_GOLDEN=1 rewrites them) with the team on
// its pads and beaming out 1.2 s into the beam; then the team goes out and
// the game flow goes on to the start of play.

#include "kit/entities/KitUpdateStep.h"
#include "kit/game/GameDataCopy.h"
#include "kit/graphics/GoldenImage.h"

#include "frontend/TeamSelectionRosterWindow.h"
#include "frontend/TeamSelectionScreen.h"
#include "game/Orvane.h"
#include "graphics/Frame.h"
#include "graphics/ScreenFrame.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "missions/TeamMemberInfo.h"
#include "ui/JMenuButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr float kBeamPictureSeconds = 1.2f;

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
    m_game->SetupNewGame();
    m_game->GetOrvaneSaveData().SetCurrentMission(0);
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
      m_game->ServePendingRequest();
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
  EXPECT_EQ(m_game->GetPendingTeam(), team);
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
  EXPECT_EQ(m_game->GetPendingTeam(), team);
}

} // namespace
