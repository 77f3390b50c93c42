// The live game state as the model reaches it: through its game's context,
// by role, with no cast; and the whole state for the folders that own it.

#include "kernel/live/LiveState.h"

#include "kit/missions/KitLiveStateGame.h"
#include "kit/world/KitGame.h"
#include "missions/OrvaneSaveData.h"
#include "missions/TeamMemberInfo.h"

#include <gtest/gtest.h>

TEST(LiveStateRolesTest, GameStateOfFindsTheGamesOwnStateOnly)
{
  // A null game and a game without a live state both answer null, so callers need a single check.
  EXPECT_EQ(GameStateOf(nullptr), nullptr);
  CKitGame stateless;
  EXPECT_EQ(GameStateOf(&stateless), nullptr);
  CKitLiveStateGame game;
  EXPECT_EQ(GameStateOf(&game), &game.state);
  // Addresses are compared, so a copy of the state would fail even with equal contents.
  EXPECT_EQ(&game.GetSaveData()->GetGameState(), &game.state);
}

TEST(LiveStateRolesTest, EachRoleReachesTheSameState)
{
  CKitLiveStateGame game;
  CLiveState& live = *game.GetSaveData();
  IMissionState& mission = live;
  mission.SetBanterUsed(3);
  // The flag is set through the interface and read from the concrete state, then the other way
  // round, which shows that both views share one set of flags.
  EXPECT_TRUE(game.state.IsBanterUsed(3));
  EXPECT_FALSE(mission.IsBanterUsed(2));

  const ILiveTeam& team = live;
  EXPECT_TRUE(team.GetCurrentTeam().empty());
  EXPECT_EQ(team.GetNetPlayerCount(), 0);
  game.state.AddNetPlayer(7);
  EXPECT_EQ(team.GetNetPlayerCount(), 1);
  EXPECT_EQ(&static_cast<IAlertsAndDiscovery&>(live).GetNoiseManager(), &game.state.GetNoiseManager());
}

TEST(LiveStateRolesTest, RosterHeadIconIsTheMembersOrNoneOutsideTheRoster)
{
  CKitLiveStateGame game;
  CTeamMemberInfo* member = AppendKitRosterMember(game.state);
  const ILiveTeam& team = *game.GetSaveData();
  EXPECT_EQ(team.GetRosterHeadIcon(0), member->GetHeadIcon());
  // The roster holds one member, so 0 is the only valid index; 1 is the first past the end, and -1
  // stands for no icon.
  for (int outside : {-1, 1, 1000}) {
    EXPECT_EQ(team.GetRosterHeadIcon(outside), -1) << outside;
  }
}
