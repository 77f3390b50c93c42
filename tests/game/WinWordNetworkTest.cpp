// The win word in a network game: typed on the host it runs the current
// objectives' win action; typed on a client, whose machine does not run the
// mission, it does nothing. The typed words reach the program's game, the
// one made last, as each machine has only its own.

#include "kit/ai/RecordingTestAction.h"
#include "kit/core/ObjectTestHelpers.h"
#include "kit/game/KitLoopbackMission.h"
#include "kit/missions/MissionTestSupport.h"

#include "core/KeyboardState.h"
#include "game/Orvane.h"
#include "missions/MissionObjectiveManager.h"
#include "missions/OrvaneSaveData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class WinWordNetworkTest : public CKitLoopbackMission, public testing::WithParamInterface<bool>
{
protected:
  static void Type(const char* text)
  {
    for (const char* c = text; *c != '\0'; ++c) {
      GetKeyboardState().PutChar(static_cast<unsigned char>(*c));
    }
  }
};

TEST_P(WinWordNetworkTest, OnlyTheHostsWinWordRunsTheWinAction)
{
  const bool onHost = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartKitLoopbackMission(onHost));
  // The lobby's start sets up a new game on every machine; the kit does so on the host only.
  m_client->GetRoles().GetGameFlow().SetupNewGame();
  for (COrvane* game : {m_host.get(), m_client.get()}) {
    ASSERT_TRUE(game->IsPlayingInGame());
    game->GetOrvaneSaveData().GetMissionProgress().SetCurrentMission(0);
    ObjectFromText(&game->GetOrvaneSaveData().GetMissionProgress().GetObjectives(),
                   MissionTest::Manager(MissionTest::Objective("CStandardMissionObjective", "Gate", true)));
    ASSERT_TRUE(game->GetOrvaneSaveData().GetMissionProgress().GetObjectives().HasWinAction());
  }
  COrvane* typedOn = onHost ? m_host.get() : m_client.get();
  ASSERT_EQ(GetOrvane(), typedOn);
  CRecordingTestAction::ClearRuns();

  Type("PLOVKUN");
  ASSERT_STREQ(typedOn->GetRoles().GetOverlays().GetStatusText(), "Cheats Enabled");
  Type("ZAFQ");
  EXPECT_EQ(CRecordingTestAction::RunLabels(),
            onHost ? std::vector<std::string>{"mission won"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(HostAndClient, WinWordNetworkTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "OnTheHost" : "OnAClient";
                         });

} // namespace
