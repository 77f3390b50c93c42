// Screenplays in the game with the test dialog window (every line hides at
// the window's next update): lines of a real dialog script shown one after
// another, a line whose actors are off the team left out, the half-second
// rhythm in whole steps, the game's pause given back, the player's skip, and
// a game saved in the middle of a screenplay that reloads and goes on to the
// same end, in text and in binary.

#include "kit/core/FileTestSupport.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/entities/LayerGameTestSupport.h"
#include "kit/game/KitGameInMemory.h"
#include "kit/graphics/ScreenDepthScope.h"
#include "kit/missions/KitInterfaceMarkers.h"
#include "kit/missions/KitRosterTeam.h"

#include "entities/EntityCharacter.h"
#include "frontend/windows/DialogWindow.h"
#include "game/Orvane.h"
#include "game/messages/RequestPendingMessage.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"
#include "missions/StartingRosterTable.h"
#include "rules/DialogScript.h"
#include "scripting/screenplay/ScreenPlay.h"
#include "world/LayerGameResources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

class GameScreenPlay : public CFileTest
{
protected:
  void SetUp() override
  {
    CFileTest::SetUp();
    WriteFile("Levels/Talk.VQX",
              ":One\r\nFirst.\r\n\r\n:Two\r\nSecond.\r\n\r\n:Three\r\nThird.\r\n\r\n:Four\r\nFourth.\r\n");
    // The characters' descriptions default to "Dialog Script".
    WriteFile("Levels/Dialog Script.VQX", ":Bio\r\nA soldier.\r\n");
    ASSERT_EQ(LoadDialogScriptFolder(GetDialogScriptTable(), "Dialog Scripts", "Levels"), 2);
    m_script = GetDialogScriptTable().Find("Talk");
    ASSERT_GE(m_script, 0);
    // The roster: Kellan 0, Mira 1, Osk 2.
    for (const char* name : {"Kellan", "Mira", "Osk"}) {
      WriteFile(std::string("Character/Starting Roster/") + name + ".txt", "CTeamMemberInfo\r\n{\r\n}\r\n");
    }
    ASSERT_EQ(CStartingRosterTable::Build(), 3);
    WriteTestMap("Talk", 1024, 768);
    Kit::ListInterfaceMarkers();
    m_game = std::make_unique<COrvane>();
    m_game->GetPlayerViewTable()->AddPlayer(0);
    ASSERT_TRUE(m_game->StartNewGame(0, "Talk", "$0,0", nullptr));
    m_game->GetPlayerViewTable()->GetAt(0)->ready = 1;
    m_game->GetOrvaneSaveData().ResetForNewGame();
    ASSERT_EQ(m_game->GetOrvaneSaveData().GetTeam().GetRosterCount(), 3);
    SetTeam({0, 2});
    m_window = m_game->GetRoles().GetDialogLines().CreateDialogWindow();
    m_window->SetHideAtOnce(true);
  }

  void TearDown() override
  {
    m_game.reset();
    CFileTest::TearDown();
  }

  void SetTeam(std::initializer_list<int> indices) { m_team.Set(m_game->GetOrvaneSaveData(), indices); }

  // A line of "Talk" (1 "One" .. 4 "Four") spoken by the first usable of the
  // (actor, must be on team) holders.
  void AddLine(CScreenPlay& play, int line, std::initializer_list<std::pair<int, int>> holders)
  {
    CActorLine& actorLine = play.AddLine();
    for (const auto& [actor, mustBeOnTeam] : holders) {
      CActorLineHolder& holder = actorLine.AddHolder();
      holder.m_actor = actor;
      holder.m_mustBeOnTeam = static_cast<std::uint8_t>(mustBeOnTeam);
      holder.SetScript(m_script);
      holder.m_line = line;
    }
  }

  CScreenPlay* MakePlay()
  {
    auto* play = new CScreenPlay();
    AddLine(*play, 1, {{0, 1}});
    AddLine(*play, 2, {{1, 1}});
    AddLine(*play, 3, {{1, 1}, {2, 1}});
    AddLine(*play, 4, {{1, 0}});
    return play;
  }

  // One frame of the game: the process steps in player 0's input, then the
  // window counts down. The texts shown in the frame are recorded.
  void Frame(std::vector<std::string>& shown)
  {
    const int before = m_window->GetShownLineCount();
    m_game->Update(kFrameStep);
    if (m_window->GetShownLineCount() != before) {
      shown.push_back(m_window->GetText());
    }
  }

  // Frames until the process ended; the number taken.
  int RunToEnd(std::vector<std::string>& shown)
  {
    int frames = 0;
    while (m_game->GetRoles().GetProcessRunner().GetActive() != nullptr && frames < 1000) {
      Frame(shown);
      ++frames;
      shown.push_back("|");
    }
    return frames;
  }

  CScreenDepthScope m_screen{16};
  std::unique_ptr<COrvane> m_game;
  CDialogWindow* m_window = nullptr;
  CKitRosterTeam m_team;
  int m_script = -1;
};

TEST_F(GameScreenPlay, ShowsItsLinesOneAfterAnotherInTheDialogWindow)
{
  m_game->SetActiveProcess(MakePlay());
  EXPECT_TRUE(m_window->IsVisible());
  EXPECT_EQ(m_window->GetText(), "First.");
  EXPECT_TRUE(m_game->IsPaused());
  // The first step in which half a second has passed since a line.
  int steps = 0;
  for (float left = 0.5f; left > 0.0f; left -= kFrameStep) {
    ++steps;
  }
  std::vector<std::string> shown;
  std::vector<int> shownAt;
  int frame = 0;
  while (m_game->GetRoles().GetProcessRunner().GetActive() != nullptr && frame < 200) {
    const std::size_t before = shown.size();
    Frame(shown);
    ++frame;
    if (shown.size() != before) {
      shownAt.push_back(frame);
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Third.", "Fourth."})) << "the second has no one to speak it";
  EXPECT_EQ(shownAt, (std::vector<int>{steps, 2 * steps}));
  EXPECT_EQ(frame, 3 * steps);
  EXPECT_FALSE(m_game->IsPaused()) << "the pause given back at the end";
  EXPECT_EQ(m_window->GetShownLineCount(), 3);
}

TEST_F(GameScreenPlay, TheSkipClearsTheWindowAndGivesThePauseBack)
{
  m_window->SetHideAtOnce(false);
  m_game->SetActiveProcess(MakePlay());
  std::vector<std::string> shown;
  Frame(shown);
  EXPECT_TRUE(m_window->IsVisible());
  m_game->GetRoles().GetBars().SendJumpToEvent();
  Frame(shown);
  EXPECT_EQ(m_game->GetRoles().GetProcessRunner().GetActive(), nullptr);
  EXPECT_FALSE(m_game->IsPaused());
  EXPECT_FALSE(m_window->IsVisible()) << "line -1 lets it close at its next update";
  EXPECT_TRUE(shown.empty());
}

// Without a line being spoken the skip takes the view to the player's alert,
// on the alert's map, and the alert is done with; while a line is spoken the
// skip clears the line and the alert waits.
TEST_F(GameScreenPlay, TheSkipJumpsToTheAlertOnlyWhenNoLineIsSpoken)
{
  auto* alert = new CEntityCharacter();
  alert->ResetProperties();
  alert->SetPosition(800.0f, 600.0f);
  ASSERT_TRUE(m_game->GetPlayerLayer(0)->AddPart(alert));
  SFloatPair centre{0.0f, 0.0f};
  alert->GetCenter(centre);
  COrvaneSaveData& state = m_game->GetOrvaneSaveData();
  if (state.GetNetPlayerCount() == 0) {
    state.AddNetPlayer(0);
  }
  state.GetAlertsAndVision().SetCurrentAlert(alert, 0);
  ASSERT_EQ(state.GetAlertsAndVision().GetCurrentAlert(0), alert);
  CPlayerViewRecord* view = m_game->GetPlayerViewTable()->GetAt(0);
  std::vector<std::string> shown;

  m_window->SetHideAtOnce(false);
  m_game->SendDialogLine(m_script, 1, -1, 0, 0);
  ASSERT_TRUE(m_window->IsVisible());
  CRequestPendingMessage::GetInstance().Write(view->playerToHost);
  Frame(shown);
  EXPECT_EQ(state.GetAlertsAndVision().GetCurrentAlert(0), alert) << "the skip went to the line";

  m_window->ClearInfoTime();
  Frame(shown);
  ASSERT_FALSE(m_window->IsVisible());
  CRequestPendingMessage::GetInstance().Write(view->playerToHost);
  Frame(shown);
  EXPECT_EQ(state.GetAlertsAndVision().GetCurrentAlert(0), nullptr);
  const SFloatPair jumped = view->viewPosition;
  m_game->SetViewCenter(0.0f, 0.0f, 0, 0);
  m_game->SetViewCenter(centre.x, centre.y, 0, 0);
  EXPECT_EQ(jumped.x, view->viewPosition.x);
  EXPECT_EQ(jumped.y, view->viewPosition.y);
  EXPECT_GT(jumped.x, 0.0f);

  // A second skip, without an alert, leaves the view where it is.
  m_game->SetViewCenter(0.0f, 0.0f, 0, 0);
  const SFloatPair before = view->viewPosition;
  CRequestPendingMessage::GetInstance().Write(view->playerToHost);
  Frame(shown);
  EXPECT_EQ(view->viewPosition.x, before.x);
  EXPECT_EQ(view->viewPosition.y, before.y);
}

// A game saved during a screenplay, text and binary, reloads and goes on to
// the same end as the game never saved.
class GameSavedDuringAScreenPlay : public GameScreenPlay, public testing::WithParamInterface<bool>
{
protected:
  std::string Save(bool binary) { return Kit::SaveGameToMemory(*m_game, binary); }
  static std::vector<std::string> Texts(const std::vector<std::string>& frames)
  {
    std::vector<std::string> texts;
    for (const std::string& entry : frames) {
      if (entry != "|") {
        texts.push_back(entry);
      }
    }
    return texts;
  }
  bool Load(const std::string& bytes, bool binary) { return Kit::LoadGameFromMemory(*m_game, bytes, binary); }
};

TEST_P(GameSavedDuringAScreenPlay, GoesOnToTheSameEnd)
{
  const bool binary = GetParam();
  const std::string initial = Save(binary);
  m_game->SetActiveProcess(MakePlay());
  std::vector<std::string> whole;
  const int frames = RunToEnd(whole);
  ASSERT_GT(frames, 20);
  for (int at : {0, 1, frames / 3, frames / 2, frames - 1}) {
    ASSERT_TRUE(Load(initial, binary));
    m_game->GetPlayerViewTable()->GetAt(0)->ready = 1;
    // The team itself is not saved yet: the test keeps it.
    SetTeam({0, 2});
    m_window->Show(false);
    m_game->SetActiveProcess(MakePlay());
    std::vector<std::string> shown;
    for (int i = 0; i < at; ++i) {
      Frame(shown);
      shown.push_back("|");
    }
    const std::string saved = Save(binary);
    ASSERT_TRUE(Load(saved, binary)) << at;
    m_game->GetPlayerViewTable()->GetAt(0)->ready = 1;
    SetTeam({0, 2});
    ASSERT_NE(dynamic_cast<CScreenPlay*>(m_game->GetRoles().GetProcessRunner().GetActive()), nullptr) << at;
    EXPECT_TRUE(m_game->IsPaused()) << "its pause taken again, at " << at;
    const int rest = RunToEnd(shown);
    if (binary) {
      EXPECT_EQ(at + rest, frames) << at;
      EXPECT_EQ(shown, whole) << "saved after " << at << " frames";
    } else {
      // The text form keeps a float to six digits: the line time read back
      // may end one frame sooner or later. The same lines, the same end.
      EXPECT_LE(std::abs(at + rest - frames), 1) << at;
      EXPECT_EQ(Texts(shown), Texts(whole)) << "saved after " << at << " frames";
    }
    EXPECT_FALSE(m_game->IsPaused()) << at;
  }
}

INSTANTIATE_TEST_SUITE_P(TextAndBinary, GameSavedDuringAScreenPlay, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Binary" : "Text"; });

} // namespace
