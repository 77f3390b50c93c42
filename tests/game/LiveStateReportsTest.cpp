// What the host's live state tells the players' screens travels over the
// session: the vision state reaches the player it is set for, the host's
// own player included, and no other.

#include "game/Orvane.h"
#include "game/players/GamePlayerRecord.h"
#include "game/players/GamePlayerTable.h"
#include "kernel/PlayerViewTable.h"
#include "missions/OrvaneSaveData.h"

#include "kit/game/KitLoopbackGames.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Two joined games run in lockstep here: a test sets a vision state in the host's save data, runs
// some frames, and reads what came out in the player records of both games. A change goes through
// the host's frame and the session before the client's update can show it, so frames must run
// between setting and checking.
constexpr float kStep = 1.0f / 30.0f;

class LiveStateReportsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // A fatal failure inside the helper returns only from the helper; this wrapper also stops
    // SetUp before the null games are used.
    ASSERT_NO_FATAL_FAILURE(Kit::MakeLoopbackGames(m_host, m_client));
    COrvaneSaveData& state = m_host->GetOrvaneSaveData();
    for (int player = 0; player < m_host->GetPlayerViewTable()->GetCount(); ++player) {
      state.AddNetPlayer(m_host->GetPlayerViewTable()->GetAt(player)->networkId);
    }
  }
  void TearDown() override
  {
    m_client.reset();
    m_host.reset();
  }

  void Frames(int count)
  {
    for (int i = 0; i < count; ++i) {
      // The client steps on both sides of the host's turn, so what the host sends in a round can
      // arrive in the same round.
      m_client->Update(kStep);
      m_host->Update(kStep);
      m_host->Render();
      m_client->Update(kStep);
      m_client->Render();
    }
  }

  static int ShownVisionState(COrvane& game)
  {
    // Record 0 is the game's own player in its own table, so the client's player, 1 on the host,
    // is read at 0 here.
    return game.GetRoles().GetPlayers().GetPlayerTable()->GetGameRecord(0)->visionState;
  }

  std::unique_ptr<COrvane> m_host;
  std::unique_ptr<COrvane> m_client;
};

TEST_F(LiveStateReportsTest, TheGameObjectsLiveStateReportsThroughIt)
{
  EXPECT_NE(m_host->GetOrvaneSaveData().GetPlayerReports(), nullptr);
  EXPECT_NE(m_client->GetOrvaneSaveData().GetPlayerReports(), nullptr);
}

TEST_F(LiveStateReportsTest, TheVisionStateReachesItsPlayerOnly)
{
  COrvaneSaveData& state = m_host->GetOrvaneSaveData();
  // The state comes first and the player second.
  state.GetAlertsAndVision().SetVisionState(1, 1);
  Frames(2);
  EXPECT_EQ(ShownVisionState(*m_client), 1);
  EXPECT_EQ(ShownVisionState(*m_host), 0) << "the host's own player was not told";

  state.GetAlertsAndVision().SetVisionState(2, 0);
  state.GetAlertsAndVision().SetVisionState(0, 1);
  Frames(2);
  EXPECT_EQ(ShownVisionState(*m_host), 2);
  EXPECT_EQ(ShownVisionState(*m_client), 0);
  EXPECT_EQ(state.GetAlertsAndVision().GetVisionState(0), 2u);

  state.GetAlertsAndVision().SetVisionState(2, 5);
  Frames(2);
  EXPECT_EQ(ShownVisionState(*m_client), 0) << "a player without a record is told nothing";
}

} // namespace
