// The game's share of an update step while a map is played, recorded by a
// game whose other subsystems' parts only note that they ran: the order of
// the parts, the quit to the main menu, the mission time reported to the
// player, the pause pulse and the chat relay before the layer game.

#include "kit/core/FileTestSupport.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/game/KitEmptyMap.h"
#include "kit/missions/KitInterfaceMarkers.h"

#include "game/Orvane.h"
#include "kernel/Layer.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

// Each override notes its name in calls. Only UpdateLayers goes on to the base class, so the layer
// game really advances, while the other overridden parts are replaced by their note.
class CRecordingPlayedGame : public COrvane
{
public:
  void ApplyRelocations() override { calls.push_back("relocations"); }
  void UpdateClientTeamInfos(float) override { calls.push_back("team bar"); }
  void UpdateControls(float) override { calls.push_back("controls"); }
  void UpdateLayers(float seconds) override
  {
    calls.push_back("layers");
    COrvane::UpdateLayers(seconds);
  }
  void ShowMainMenu() override { calls.push_back("main menu"); }

  std::vector<std::string> calls;
};

class OrvanePlayedStep : public CFileTest
{
protected:
  // The order counts: the markers are listed and the map is written before the game starts,
  // because building the interface ends the program when a marker model is missing. Player 0 is in
  // the view table before StartNewGame too.
  void SetUp() override
  {
    CFileTest::SetUp();
    Kit::ListInterfaceMarkers();
    ASSERT_NO_FATAL_FAILURE(Kit::WriteEmptyMap("Test", 1024, 768));
    m_game.GetPlayerViewTable()->AddPlayer(0);
    ASSERT_TRUE(m_game.StartNewGame(0, "Test", "$0,0", nullptr));
    ASSERT_TRUE(m_game.IsPlayingInGame());
  }

  // Runs exactly one update and returns a copy of what it recorded; clearing first drops the notes
  // of SetUp and earlier steps.
  std::vector<std::string> Step()
  {
    m_game.calls.clear();
    m_game.Update(kFrameStep);
    return m_game.calls;
  }

  using SCalls = std::vector<std::string>;
  CRecordingPlayedGame m_game;
};

TEST_F(OrvanePlayedStep, TheHostsPartsRunInOrderBeforeTheLayerGamesStep)
{
  // The handler writes to the same list as the overrides, which places the chat relay among the
  // other parts. The line is queued before Step, whose clearing empties only the recorded calls,
  // not the queue.
  m_game.GetRoles().GetNetMessages().SetTextLineHandler(
      [this](const char* line) { m_game.calls.push_back(std::string("line ") + line); });
  m_game.GetRoles().GetNetMessages().QueueTextLine("hello");
  EXPECT_EQ(Step(), (SCalls{"relocations", "line hello", "team bar", "controls", "layers"}));
  EXPECT_FLOAT_EQ(m_game.GetRoles().GetUpdateStep().GetPausePulseClock(), kFrameStep);
  EXPECT_TRUE(m_game.GetRoles().GetUpdateStep().IsRenderingEnabled());
}

TEST_F(OrvanePlayedStep, AQuitToTheMenuOpensItClearsTheWorldAndSkipsTheLayerGame)
{
  m_game.GetRoles().GetUpdateStep().RequestQuitToMenu();
  // The step stops after the menu opens: controls and layers, which follow the team bar in an
  // ordinary step, are missing.
  EXPECT_EQ(Step(), (SCalls{"relocations", "team bar", "main menu"}));
  EXPECT_EQ(m_game.GetActiveLayer(), nullptr);
  EXPECT_FALSE(m_game.IsPlayingInGame());
  EXPECT_EQ(Step(), (SCalls{"relocations", "layers"})) << "the request is served once; no map is played";
}

TEST_F(OrvanePlayedStep, TheMissionTimeReachesTheReadyPlayer)
{
  // Three unpaused updates of kFrameStep each add up to the 3 * kFrameStep expected below, both in
  // the mission progress and in the time last reported for display.
  for (int i = 0; i < 3; ++i) {
    Step();
    m_game.Render();
  }
  const float missionTime = m_game.GetOrvaneSaveData().GetMissionProgress().GetMissionTime();
  EXPECT_FLOAT_EQ(missionTime, 3 * kFrameStep);
  EXPECT_FLOAT_EQ(m_game.GetRoles().GetNetMessages().GetReportState().displayedMissionTime, missionTime);
}

TEST_F(OrvanePlayedStep, ThePausedGameKeepsItsMissionTimeAndStillPulses)
{
  // One unpaused step comes first, so the mission time to be held is not zero and the pulse clock
  // stands at one kFrameStep; the paused step brings the clock to two.
  Step();
  const float missionTime = m_game.GetOrvaneSaveData().GetMissionProgress().GetMissionTime();
  m_game.Pause();
  EXPECT_EQ(Step(), (SCalls{"relocations", "team bar", "controls"})) << "no layer step while paused";
  EXPECT_FLOAT_EQ(m_game.GetOrvaneSaveData().GetMissionProgress().GetMissionTime(), missionTime);
  EXPECT_FLOAT_EQ(m_game.GetRoles().GetUpdateStep().GetPausePulseClock(), 2 * kFrameStep);
  m_game.Resume();
}

} // namespace
