// The game flow with its real screens over a copy of the project's data: a
// new game from the main menu, the briefing in the menu's place, the team
// selection in the briefing's, play on the mission's map, the debriefing as
// a modal window of its own, then the next mission's briefing or, after the
// last mission, the main menu. Which mission ends the game is set here, not
// taken from the data.

#include "kit/entities/KitUpdateStep.h"
#include "kit/game/GameDataCopy.h"

#include "frontend/panels/DebriefingTextPanel.h"
#include "frontend/screens/BriefingScreen.h"
#include "frontend/screens/ConfirmDialog.h"
#include "frontend/screens/DebriefingScreen.h"
#include "frontend/screens/MainMenuScreen.h"
#include "frontend/screens/TeamSelectionScreen.h"
#include "frontend/windows/EndGameMenu.h"
#include "frontend/windows/EscapeMenuWindow.h"
#include "frontend/windows/YouHaveDiedWindow.h"
#include "game/Orvane.h"
#include "kernel/Layer.h"
#include "missions/MissionDescription.h"
#include "missions/MissionDescriptionTable.h"
#include "missions/OrvaneSaveData.h"
#include "ui/JMenuButton.h"
#include "ui/JPushButton.h"
#include "ui/JWindow.h"
#include "ui/ToolkitState.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Enough frames for any screen's fades and beams to run their course.
constexpr int kFlowScreenFrameLimit = 900;

class GameFlowScreensTest : public testing::Test
{
protected:
  void SetUp() override
  {
    m_data = std::make_unique<CGameDataCopy>("tavrel-flow-screens-");
    m_game = std::make_unique<COrvane>(nullptr);
    m_game->Preload(nullptr);
    CMissionDescriptionTable& table = GetMissionDescriptionTable();
    ASSERT_GE(table.GetEntryCount(), 2) << "the data holds two missions at least";
    // The campaign here is the first two missions, every screen shown: the
    // second ends the game.
    for (int i = 0; i < table.GetEntryCount(); ++i) {
      CMissionDescription* mission = table.GetMission(i);
      ASSERT_NE(mission, nullptr);
      for (const char* screen : {"Show Briefing", "Show Team Selection", "Show Debriefing"}) {
        mission->SetPropertyFromText(screen, "1", nullptr);
      }
      mission->SetPropertyFromText("End Game After Mission", i == kSecondMission ? "1" : "0", nullptr);
    }
  }
  void TearDown() override
  {
    // Closed screens wait for the toolkit's next sweep and reach their
    // game when they go: they go before it.
    DeleteClosedWindows();
    m_game.reset();
    m_data.reset();
  }

  CJWindow* Root() { return dynamic_cast<CJWindow*>(m_game->GetRootWindow()); }
  // The open screen of the class among the root window's children.
  template <class TScreen> TScreen* OpenScreen()
  {
    for (CJWindow* child : Root()->GetChildren()) {
      if (auto* screen = dynamic_cast<TScreen*>(child); screen != nullptr && !screen->IsClosed()) {
        return screen;
      }
    }
    return nullptr;
  }
  void Frame()
  {
    m_game->Update(kFrameStep);
    m_game->Render();
  }
  // Frames until the screen of the class is open; null when none opened.
  template <class TScreen> TScreen* FramesUntilOpen()
  {
    for (int frame = 0; frame < kFlowScreenFrameLimit && OpenScreen<TScreen>() == nullptr; ++frame) {
      Frame();
    }
    return OpenScreen<TScreen>();
  }
  COrvaneSaveData& State() { return m_game->GetOrvaneSaveData(); }
  std::string CurrentMissionName()
  {
    const CMissionDescription* mission = State().GetMissionProgress().GetCurrentMissionDescription();
    return mission != nullptr && mission->GetMissionName() != nullptr ? mission->GetMissionName() : "";
  }

  // From the briefing on: End Briefing, the team selection in its place, a
  // member added and Continue, play on the mission's map; the end screen
  // then asks for the mission's end and the debriefing opens.
  void PlayMissionFromBriefing(CBriefingScreen* briefing, int nextMission)
  {
    ASSERT_NO_FATAL_FAILURE(StartPlayFromBriefing(briefing));
    State().GetMissionProgress().SetNextMission(nextMission);
    m_game->GetRoles().GetRequests().RequestGameFlow(nullptr, COrvaneGameFlow::FlowMissionOver);
    CDebriefingScreen* debriefing = FramesUntilOpen<CDebriefingScreen>();
    ASSERT_NE(debriefing, nullptr) << "the mission's end opens the debriefing";
    EXPECT_TRUE(debriefing->IsModal());
    EXPECT_EQ(m_game->GetActiveLayer(), nullptr) << "the mission's world is cleared";
    debriefing->GetTextPanel()->OnNotify(debriefing->GetTextPanel()->GetContinueButton(), CJWindow::kNotifyClick);
  }

  // From the briefing to play on the mission's map with a team.
  void StartPlayFromBriefing(CBriefingScreen* briefing)
  {
    ASSERT_NE(briefing, nullptr);
    Frame();
    briefing->OnNotify(briefing->GetEndBriefingButton(), CJWindow::kNotifyClick);
    CTeamSelectionScreen* selection = FramesUntilOpen<CTeamSelectionScreen>();
    ASSERT_NE(selection, nullptr) << "End Briefing leads to the team selection";
    EXPECT_EQ(OpenScreen<CBriefingScreen>(), nullptr) << "the team selection took the briefing's place";
    if (selection->GetTeam().empty()) {
      selection->OnNotify(selection->GetAddMemberButton(), CJWindow::kNotifyClick);
      for (int frame = 0; frame < 4; ++frame) {
        Frame();
      }
    }
    ASSERT_FALSE(selection->GetTeam().empty());
    selection->OnNotify(selection->GetContinueButton(), CJWindow::kNotifyClick);
    for (int frame = 0; frame < kFlowScreenFrameLimit && !m_game->IsPlayingInGame(); ++frame) {
      Frame();
    }
    ASSERT_TRUE(m_game->IsPlayingInGame()) << "Continue starts play";
    Frame();
    EXPECT_EQ(OpenScreen<CTeamSelectionScreen>(), nullptr) << "play closed the window that started it";
    ASSERT_NE(m_game->GetActiveLayer(), nullptr);
    const CMissionDescription* mission = State().GetMissionProgress().GetCurrentMissionDescription();
    ASSERT_NE(mission, nullptr);
    std::string map = mission->GetMapName();
    map = map.substr(0, map.rfind('.'));
    const std::string played = m_game->GetActiveLayer()->GetPartialFileName();
    ASSERT_GE(played.size(), map.size());
    EXPECT_EQ(played.substr(played.size() - map.size()), map) << "the mission's own map";
    EXPECT_FALSE(State().GetCurrentTeam().empty());
  }

  // A new game from the main menu, played on the first mission's map.
  void StartFirstMission()
  {
    CMainMenuScreen* menu = OpenScreen<CMainMenuScreen>();
    ASSERT_NE(menu, nullptr);
    m_game->GetRoles().GetGameFlow().SetupNewGameWithStartTeam();
    State().GetMissionProgress().SetNextMission(kFirstMission);
    m_game->GetRoles().GetRequests().RequestGameFlow(menu, COrvaneGameFlow::FlowNewGame);
    ASSERT_NO_FATAL_FAILURE(StartPlayFromBriefing(FramesUntilOpen<CBriefingScreen>()));
  }

  // Frames until play runs on a map other than the one given.
  bool FramesUntilPlayOnAnotherMap(const CLayer* before)
  {
    for (int frame = 0; frame < kFlowScreenFrameLimit; ++frame) {
      Frame();
      if (m_game->IsPlayingInGame() && m_game->GetActiveLayer() != nullptr && m_game->GetActiveLayer() != before) {
        return true;
      }
    }
    return false;
  }

  static constexpr int kFirstMission = 0;
  static constexpr int kSecondMission = 1;
  std::unique_ptr<CGameDataCopy> m_data;
  std::unique_ptr<COrvane> m_game;
};

TEST_F(GameFlowScreensTest, ANewGameWalksBothMissionsScreenByScreenToTheMainMenu)
{
  CMainMenuScreen* menu = OpenScreen<CMainMenuScreen>();
  ASSERT_NE(menu, nullptr) << "the start-up ends on the main menu";
  m_game->GetRoles().GetGameFlow().SetupNewGameWithStartTeam();
  State().GetMissionProgress().SetNextMission(kFirstMission);
  m_game->GetRoles().GetRequests().RequestGameFlow(menu, COrvaneGameFlow::FlowNewGame);
  CBriefingScreen* briefing = FramesUntilOpen<CBriefingScreen>();
  ASSERT_NE(briefing, nullptr) << "a new game opens the first mission's briefing";
  EXPECT_EQ(OpenScreen<CMainMenuScreen>(), nullptr) << "the briefing took the menu's place";
  EXPECT_EQ(State().GetMissionProgress().GetCurrentMission(), kFirstMission);
  const std::string firstName = CurrentMissionName();

  ASSERT_NO_FATAL_FAILURE(PlayMissionFromBriefing(briefing, kSecondMission));
  briefing = FramesUntilOpen<CBriefingScreen>();
  ASSERT_NE(briefing, nullptr) << "after the debriefing, the next mission's briefing";
  EXPECT_EQ(OpenScreen<CDebriefingScreen>(), nullptr);
  EXPECT_EQ(State().GetMissionProgress().GetCurrentMission(), kSecondMission);
  EXPECT_NE(CurrentMissionName(), firstName);

  ASSERT_NO_FATAL_FAILURE(PlayMissionFromBriefing(briefing, kFirstMission));
  menu = FramesUntilOpen<CMainMenuScreen>();
  ASSERT_NE(menu, nullptr) << "the last mission ends at the main menu";
  EXPECT_EQ(OpenScreen<CDebriefingScreen>(), nullptr);
  EXPECT_EQ(OpenScreen<CBriefingScreen>(), nullptr);
  EXPECT_EQ(State().GetMissionProgress().GetCurrentMission(), kSecondMission) << "no mission follows the last";
}

TEST_F(GameFlowScreensTest, TheBriefingsExitYesShowsTheMainMenuInItsPlace)
{
  CMainMenuScreen* menu = OpenScreen<CMainMenuScreen>();
  ASSERT_NE(menu, nullptr);
  m_game->GetRoles().GetGameFlow().SetupNewGameWithStartTeam();
  State().GetMissionProgress().SetNextMission(kFirstMission);
  m_game->GetRoles().GetRequests().RequestGameFlow(menu, COrvaneGameFlow::FlowNewGame);
  CBriefingScreen* briefing = FramesUntilOpen<CBriefingScreen>();
  ASSERT_NE(briefing, nullptr);
  briefing->OnNotify(briefing->GetExitButton(), CJWindow::kNotifyClick);
  CConfirmDialog* question = briefing->GetQuitQuestion();
  ASSERT_NE(question, nullptr);
  // The briefing's lines go on to their end (as its movie moves them on),
  // which makes End Briefing the default button: the question stays in
  // front all the while.
  for (int frame = 0; frame < kFlowScreenFrameLimit && briefing->GetDefaultButton() != briefing->GetEndBriefingButton();
       ++frame) {
    briefing->OnNotify(briefing->GetContinueButton(), CJWindow::kNotifyClick);
    Frame();
    ASSERT_EQ(Root()->GetFirstChild(), question) << "frame " << frame;
  }
  EXPECT_EQ(briefing->GetDefaultButton(), briefing->GetEndBriefingButton()) << briefing->GetHelpText();
  Frame();
  EXPECT_EQ(Root()->GetFirstChild(), question);
  question->OnNotify(question->GetYesButton(), CJWindow::kNotifyClick);
  menu = FramesUntilOpen<CMainMenuScreen>();
  ASSERT_NE(menu, nullptr) << "yes leads to the main menu";
  EXPECT_EQ(OpenScreen<CBriefingScreen>(), nullptr) << "the menu took the briefing's place";
}

TEST_F(GameFlowScreensTest, TheEscapeMenusRestartGoesBackToTheBriefingWithTheStartingTeam)
{
  ASSERT_NO_FATAL_FAILURE(StartFirstMission());
  const std::vector<int> team = State().GetTeam().GetInitialTeam();
  ASSERT_FALSE(team.empty());
  State().GetMissionProgress().AddScore(250);
  ASSERT_TRUE(m_game->GetRoles().GetInGameMenus().ShowEscapeMenu());
  ASSERT_NE(GetEscapeMenu(), nullptr);
  m_game->GetRoles().GetRequests().RequestMapRestart();
  CBriefingScreen* briefing = FramesUntilOpen<CBriefingScreen>();
  ASSERT_NE(briefing, nullptr) << "the restart goes through the mission's briefing again";
  Frame();
  EXPECT_EQ(GetEscapeMenu(), nullptr) << "the briefing took the escape menu's place";
  EXPECT_EQ(m_game->GetActiveLayer(), nullptr) << "the session ended";
  EXPECT_EQ(State().GetMissionProgress().GetCurrentMission(), kFirstMission);
  EXPECT_EQ(State().GetTeam().GetCurrentTeamMembers(), team);
  EXPECT_EQ(State().GetTeam().GetInitialTeam(), team);
  EXPECT_EQ(State().GetMissionProgress().GetScore(), 250);
  ASSERT_NO_FATAL_FAILURE(StartPlayFromBriefing(briefing));
}

TEST_F(GameFlowScreensTest, TheDeathWindowAndTheEndGameMenuRestartTheMapWithTheStartingTeam)
{
  const auto clickDeathWindow = [this] {
    m_game->GetRoles().GetInGameMenus().ShowDeathWindow();
    auto* window = OpenScreen<CYouHaveDiedWindow>();
    ASSERT_NE(window, nullptr);
    window->OnNotify(window->GetRestartButton(), CJWindow::kNotifyClick);
  };
  const auto clickEndGameMenu = [this] {
    CEndGameMenu* menu = OpenEndGameMenu(Root(), false, "The mission has failed.");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->GetRestartMissionButton(), nullptr);
    menu->OnNotify(menu->GetRestartMissionButton(), CJWindow::kNotifyClick);
  };
  const struct {
    const char* where;
    std::function<void()> restart;
  } cases[] = {{"the death window", clickDeathWindow}, {"the end-game menu", clickEndGameMenu}};
  ASSERT_NO_FATAL_FAILURE(StartFirstMission());
  const std::vector<int> team = State().GetTeam().GetInitialTeam();
  ASSERT_FALSE(team.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const CLayer* before = m_game->GetActiveLayer();
    ASSERT_NO_FATAL_FAILURE(c.restart());
    ASSERT_TRUE(FramesUntilPlayOnAnotherMap(before)) << "the mission's map starts again";
    Frame();
    EXPECT_EQ(OpenScreen<CYouHaveDiedWindow>(), nullptr);
    EXPECT_EQ(GetEndGameMenu(), nullptr);
    EXPECT_EQ(State().GetTeam().GetInitialTeam(), team);
    EXPECT_EQ(State().GetCurrentTeam().size(), team.size()) << "the team that started the mission plays again";
    EXPECT_EQ(State().GetMissionProgress().GetCurrentMission(), kFirstMission);
  }
}

TEST_F(GameFlowScreensTest, TheDebriefingsButtonsLieOnItsTextPanelAndTakeTheirClicks)
{
  ASSERT_NO_FATAL_FAILURE(StartFirstMission());
  m_game->GetRoles().GetRequests().RequestGameFlow(nullptr, COrvaneGameFlow::FlowMissionOver);
  CDebriefingScreen* debriefing = FramesUntilOpen<CDebriefingScreen>();
  ASSERT_NE(debriefing, nullptr);
  for (int frame = 0; frame < kFlowScreenFrameLimit / 3; ++frame) {
    Frame();
  }
  CDebriefingTextPanel* panel = debriefing->GetTextPanel();
  const CRect& area = panel->GetClippedRect();
  for (CJMenuButton* button : {panel->GetReplayButton(), panel->GetContinueButton()}) {
    const CRect& shown = button->GetClippedRect();
    EXPECT_EQ(shown.Width(), button->GetWidth()) << "the whole button shows";
    EXPECT_EQ(shown.Height(), button->GetHeight());
    EXPECT_GE(shown.left, area.left);
    EXPECT_LE(shown.right, area.right);
    EXPECT_GE(shown.top, area.top);
    EXPECT_LE(shown.bottom, area.bottom);
  }
  // A click at Continue's middle, through the window tree, ends the
  // debriefing: its panels fade out and it closes.
  const CRect& continueArea = panel->GetContinueButton()->GetClippedRect();
  const SUiPoint middle{(continueArea.left + continueArea.right) / 2, (continueArea.top + continueArea.bottom) / 2};
  Root()->MouseDown(0, middle);
  Root()->MouseUp(0, middle);
  for (int frame = 0; frame < kFlowScreenFrameLimit && OpenScreen<CDebriefingScreen>() != nullptr; ++frame) {
    Frame();
  }
  EXPECT_EQ(OpenScreen<CDebriefingScreen>(), nullptr) << "Continue ended the debriefing";
}

} // namespace
