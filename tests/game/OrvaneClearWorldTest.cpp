// The game's clearing of the world when play is left also lets the live
// state go of what it held of the maps.

#include "kit/missions/KitInterfaceMarkers.h"

#include "entities/GroupSelectionList.h"
#include "game/Orvane.h"
#include "missions/OrvaneSaveData.h"

#include <gtest/gtest.h>

namespace
{

TEST(OrvaneClearWorld, LeavingPlayEmptiesTheStoredGroupsButKeepsThePlayers)
{
  COrvane game;
  COrvaneSaveData& state = game.GetOrvaneSaveData();
  state.AddNetPlayer(0);
  state.GetNetPlayer(0)->AppendSelectionGroup(new CGroupSelectionList);
  game.ClearWorld(false);
  ASSERT_EQ(state.GetNetPlayerCount(), 1);
  EXPECT_EQ(state.GetNetPlayer(0)->GetSelectionGroupCount(), 0u);
}

// The last step of building the interface looks the marker models up: a
// model folder without them ends the program, naming the first missing one.
TEST(OrvaneActivateGameModeDeathTest, PlayLooksUpTheInterfaceMarkers)
{
  COrvane game;
  GetModelTable().SetEntries(nullptr, 0);
  EXPECT_EXIT(game.ActivateGameMode(), testing::ExitedWithCode(255), "Can not find \"Interface/Ground Position\"");
  Kit::ListInterfaceMarkers();
  game.ActivateGameMode();
  EXPECT_TRUE(game.IsGameStarted());
  game.ClearWorld(false);
  GetModelTable().SetEntries(nullptr, 0);
}

} // namespace
