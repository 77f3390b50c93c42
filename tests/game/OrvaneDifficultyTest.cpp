// The game's difficulty: the player's choice, at least 1, except in a
// network game, where both players play at the normal difficulty.

#include "game/Orvane.h"
#include "items/orvane/OrvaneInventoryItemDefinition.h"
#include "net/LoopbackNetSession.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
TEST(OrvaneDifficultyTest, TheChoiceHoldsAndIsAtLeastOne)
{
  COrvane game;
  EXPECT_EQ(game.GetDifficulty(), 2);
  struct SCase {
    int chosen;
    int expected;
  };
  const SCase cases[] = {{1, 1}, {3, 3}, {0, 1}, {-5, 1}};
  for (const SCase& c : cases) {
    game.GetRoles().GetOptions().SetDifficulty(c.chosen);
    EXPECT_EQ(game.GetDifficulty(), c.expected) << c.chosen;
  }
}

TEST(OrvaneDifficultyTest, ANetworkGameAlwaysPlaysAtTheNormalDifficulty)
{
  auto client = std::make_unique<CLoopbackNetSession>(nullptr);
  COrvane game;
  game.GetRoles().GetOptions().SetDifficulty(3);
  // A lone host is single-player play: the choice holds.
  game.SetNetSession(std::make_unique<CLoopbackNetSession>(nullptr));
  EXPECT_EQ(game.GetDifficulty(), 3);
  auto host = std::make_unique<CLoopbackNetSession>(nullptr);
  ASSERT_TRUE(CLoopbackNetSession::Join(*host, *client));
  game.SetNetSession(std::move(host));
  EXPECT_EQ(game.GetDifficulty(), 2);
  game.GetRoles().GetOptions().SetDifficulty(1);
  EXPECT_EQ(game.GetDifficulty(), 2);
  // The other machine gone, the choice holds again.
  client.reset();
  EXPECT_EQ(game.GetDifficulty(), 1);
}

TEST(OrvaneDifficultyTest, AStunLastsItsOwnDurationInANetworkGame)
{
  COrvaneInventoryItemDefinition stunner;
  COrvane game;
  game.GetRoles().GetOptions().SetDifficulty(1);
  EXPECT_FLOAT_EQ(stunner.GetStunDuration(&game), 49.8f);
  auto host = std::make_unique<CLoopbackNetSession>(nullptr);
  auto client = std::make_unique<CLoopbackNetSession>(nullptr);
  ASSERT_TRUE(CLoopbackNetSession::Join(*host, *client));
  game.SetNetSession(std::move(host));
  EXPECT_FLOAT_EQ(stunner.GetStunDuration(&game), 30.0f);
}
} // namespace
