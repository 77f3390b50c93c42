// The game's clearing of the world when play is left also lets the live
// state go of what it held of the maps.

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

} // namespace
