/*
 * Checks small services of a layer part and the player view table: centring a part on a point, a
 * plain part's default answers, and packet lookup by index.
 */
#include "kit/kernel/LayerPartTestParts.h"

#include "kernel/PlayerViewTable.h"

#include <gtest/gtest.h>

namespace
{

TEST(LayerPartServices, MoveCenterByPutsTheCentreOnThePoint)
{
  CTestPart part(10.0f, 20.0f);
  part.MoveCenterBy(50.0f, -5.0f);
  SFloatPair centre{};
  part.GetCenter(centre);
  EXPECT_FLOAT_EQ(centre.x, 50.0f);
  EXPECT_FLOAT_EQ(centre.y, -5.0f);
}

TEST(LayerPartServices, APlainPartHasNoDischargeOffsetAndNothingToDoWhenPlaced)
{
  CTestPart part(10.0f, 20.0f);
  SFloatPair offset{1.0f, 1.0f};
  // The offset is zeroed even though the answer is false.
  EXPECT_FALSE(part.GetDischargeOffset(offset));
  EXPECT_EQ(offset.x, 0.0f);
  part.OnPlaced();
  SFloatPair home{};
  part.GetHomePosition(home);
  EXPECT_FLOAT_EQ(home.x, 10.0f);
}

TEST(LayerPartServices, ThePacketToAPlayerIsItsHostToPlayerPacket)
{
  CPlayerViewTable table(nullptr);
  EXPECT_EQ(table.GetPacketToPlayer(0), nullptr);
  table.AddPlayer(3);
  table.AddPlayer(7);
  // The index is the place in the table: 1 finds the second player added.
  EXPECT_EQ(table.GetPacketToPlayer(1), &table.GetAt(1)->hostToPlayer);
  EXPECT_EQ(table.GetPacketToPlayer(2), nullptr);
  EXPECT_EQ(table.GetPacketToPlayer(-1), nullptr);
}

} // namespace
