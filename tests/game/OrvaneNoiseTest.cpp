// The game's answers to footstep noises: without a rules object every move
// state is silent; surfaces carry as their types say.

#include "game/Orvane.h"

#include <gtest/gtest.h>

namespace
{
TEST(OrvaneNoiseTest, WithoutRulesEveryMoveStateIsSilentAndSurfacesAreOrdinary)
{
  COrvane game;
  ASSERT_EQ(game.GetRules(), nullptr);
  for (int state : {-1, 0, 1, 2, 3, 4}) {
    EXPECT_EQ(game.GetMoveNoiseModifier(state), 0.0f) << state;
  }
  EXPECT_EQ(game.GetSurfaceMaxDistance(-1), 100.0f);
  EXPECT_EQ(game.GetSelectableCategoryMask(), 0u);
}
} // namespace
