// The requests served at the start of an update step, recorded by a game
// whose flow operations and world step only note that they ran.

#include "core/ApplicationSound.h"
#include "game/Orvane.h"
#include "graphics/Frame.h"
#include "sound/DirectSoundDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class CRecordingGame : public COrvane
{
public:
  void BeginNewGame(const char* mapName, const char* spawnName) override
  {
    calls.push_back(std::string("new game ") + mapName + " " + spawnName);
  }
  void AdvanceGameFlow(CJWindow*, int code) override { calls.push_back("flow " + std::to_string(code)); }
  void RestartMission() override { calls.push_back("restart mission"); }
  void RestartMap() override { calls.push_back("restart map"); }
  bool IsEscapeMenuOpen() const override { return escapeMenuOpen; }
  void UpdateGame(float) override { calls.push_back("world step"); }

  std::vector<std::string> calls;
  bool escapeMenuOpen = false;
};

class OrvaneUpdateStep : public testing::Test
{
protected:
  void SetUp() override
  {
    SetAudioBackEnd("capture");
    ASSERT_TRUE(GetDirectSoundDevice().Init());
    m_game.SetFonts(&m_frame, nullptr, nullptr);
  }

  // The calls one step made.
  std::vector<std::string> Step()
  {
    m_game.calls.clear();
    m_game.Update(kStep);
    return m_game.calls;
  }

  using SCalls = std::vector<std::string>;
  static constexpr float kStep = 1.0f / 30.0f;
  CFrame m_frame;
  CRecordingGame m_game;
};

// A new game and a flow step asked for together: the new game runs and its
// step goes on; the flow step waits for the next step, which it ends.
TEST_F(OrvaneUpdateStep, ANewGameBeatsAFlowStepWhichRunsNextAndEndsItsStep)
{
  m_game.GetRoles().GetRequests().RequestGameFlow(nullptr, 7);
  m_game.GetRoles().GetRequests().RequestNewGame("Relay", "Start 1");
  EXPECT_EQ(Step(), (SCalls{"new game Relay Start 1", "world step"}));
  EXPECT_EQ(Step(), (SCalls{"flow 7"}));
  EXPECT_EQ(Step(), (SCalls{"world step"}));
}

TEST_F(OrvaneUpdateStep, AMapRestartWithTheEscapeMenuClosedIsDroppedAndEndsTheStep)
{
  m_game.GetRoles().GetRequests().RequestMapRestart();
  EXPECT_EQ(Step(), SCalls{}) << "the step does nothing more";
  EXPECT_EQ(Step(), (SCalls{"world step"})) << "the request is gone";

  m_game.escapeMenuOpen = true;
  m_game.GetRoles().GetRequests().RequestMapRestart();
  EXPECT_EQ(Step(), (SCalls{"restart map"}));
}

TEST_F(OrvaneUpdateStep, ARestartOnTheHostRestartsTheMissionAndTheStepGoesOn)
{
  m_game.GetRoles().GetRequests().RequestRestart();
  EXPECT_EQ(Step(), (SCalls{"restart mission", "world step"}));
  EXPECT_FALSE(m_game.GetRoles().GetRequests().IsClientRestartPending());
  EXPECT_EQ(Step(), (SCalls{"world step"}));
}

// The status text runs down only in steps that go on.
TEST_F(OrvaneUpdateStep, TheStatusTextRunsDownInStepsThatGoOn)
{
  m_game.GetRoles().GetOverlays().ShowStatusText("Quick", 1.0f);
  m_game.GetRoles().GetRequests().RequestGameFlow(nullptr, 2);
  Step();
  EXPECT_FLOAT_EQ(m_game.GetRoles().GetOverlays().GetStatusTime(), 1.0f);
  Step();
  EXPECT_FLOAT_EQ(m_game.GetRoles().GetOverlays().GetStatusTime(), 1.0f - kStep);
}

} // namespace
