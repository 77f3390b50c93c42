// The layer game answers its parts' settings from the tuning its game
// registers, and from its own while none is registered.

#include "world/GameTuning.h"
#include "world/LayerGame.h"

#include <gtest/gtest.h>

namespace
{
// The five way point values and the four masks all differ from one another, so a field handed on
// in the wrong place shows up.
class CRecordedTuning : public CGameTuning
{
public:
  // The braces fill the fields in the order firstOffset, spacing, connectDistance, offsetRange,
  // offsetStep, as the checks further down show.
  CGameContext::SWayPointTuning GetWayPointTuning() const override { return {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}; }
  SCategoryMasks GetCategoryMasks() const override { return {1u << 1, 1u << 2, 1u << 3, 1u << 4}; }
  float GetMoveNoiseModifier(int moveState) const override { return 0.5f * static_cast<float>(moveState); }
  float GetSurfaceMaxDistance(int surfaceType) const override { return 10.0f * static_cast<float>(surfaceType); }
  int GetDifficulty() const override { return 3; }
};

// Shared by both tests, so the settings after a tuning is taken back are held to the same values
// as those of a game that never had one.
void ExpectLayerGameDefaults(CLayerGame& game)
{
  const CGameContext::SWayPointTuning wayPoints = game.GetWayPointTuning();
  EXPECT_EQ(wayPoints.spacing, CGameContext::kWayPointSpacing);
  EXPECT_EQ(wayPoints.firstOffset, CGameContext::kWayPointSpacing);
  EXPECT_EQ(wayPoints.connectDistance, 1.99f * CGameContext::kWayPointSpacing);
  // EXPECT_EQ compares exactly, so the factors are multiplied in steps; writing 3.98f times the
  // spacing could round differently.
  EXPECT_EQ(wayPoints.offsetRange, 2.0f * (1.99f * CGameContext::kWayPointSpacing));
  EXPECT_EQ(wayPoints.offsetStep, 0.25f * CGameContext::kWayPointSpacing);
  EXPECT_EQ(game.GetDeadBodiesCategoryMask(), 0u);
  EXPECT_EQ(game.GetTeamMemberCategoryMask(), 0u);
  EXPECT_EQ(game.GetImmuneToPsycheDisplacementCategoryMask(), 0u);
  EXPECT_EQ(game.GetSelectableCategoryMask(), 0u);
  EXPECT_EQ(game.GetMoveNoiseModifier(2), 1.0f);
  EXPECT_EQ(game.GetSurfaceMaxDistance(3), 100.0f);
  EXPECT_EQ(game.GetDifficulty(), 2);
}
} // namespace

TEST(GameTuning, ALayerGameWithoutAGameAnswersItsOwnSettings)
{
  CLayerGame game;
  ExpectLayerGameDefaults(game);
}

TEST(GameTuning, TheRegisteredTuningAnswersUntilItIsTakenBack)
{
  CLayerGame game;
  CRecordedTuning tuning;
  // The game gets the address of a local object, so it must not delete it.
  game.SetTuning(&tuning);
  const CGameContext::SWayPointTuning wayPoints = game.GetWayPointTuning();
  EXPECT_EQ(wayPoints.firstOffset, 1.0f);
  EXPECT_EQ(wayPoints.spacing, 2.0f);
  EXPECT_EQ(wayPoints.connectDistance, 3.0f);
  EXPECT_EQ(wayPoints.offsetRange, 4.0f);
  EXPECT_EQ(wayPoints.offsetStep, 5.0f);
  EXPECT_EQ(game.GetDeadBodiesCategoryMask(), 1u << 1);
  EXPECT_EQ(game.GetTeamMemberCategoryMask(), 1u << 2);
  EXPECT_EQ(game.GetImmuneToPsycheDisplacementCategoryMask(), 1u << 3);
  EXPECT_EQ(game.GetSelectableCategoryMask(), 1u << 4);
  EXPECT_EQ(game.GetMoveNoiseModifier(2), 1.0f);
  // The answer depends on the argument passed through: surface 3 gives 10 * 3 = 30.
  EXPECT_EQ(game.GetSurfaceMaxDistance(3), 30.0f);
  EXPECT_EQ(game.GetDifficulty(), 3);

  // Null means that no tuning is registered, so the game's own settings must come back.
  game.SetTuning(nullptr);
  ExpectLayerGameDefaults(game);
}
