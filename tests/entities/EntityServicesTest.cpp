/*
 * Checks small pieces of state that characters and movable entities keep without a layer or a
 * model: the home, the discharge offset, the play ratio and the motion values. Each test makes its
 * entity on the stack and calls ResetProperties before it sets anything.
 */
#include "entities/EntityCharacter.h"
#include "entities/EntityMovable.h"

#include <gtest/gtest.h>

namespace
{

TEST(EntityServices, APlacedCharacterTakesItsPlaceAsHome)
{
  CEntityCharacter character;
  character.ResetProperties();
  character.SetPosition(40.0f, 60.0f);
  // The home is copied at this call, so the move to (90, 10) afterwards leaves it at (40, 60).
  character.OnPlaced();
  character.SetPosition(90.0f, 10.0f);
  SFloatPair home{};
  character.GetHomePosition(home);
  EXPECT_FLOAT_EQ(home.x, 40.0f);
  EXPECT_FLOAT_EQ(home.y, 60.0f);
}

TEST(EntityServices, TheDischargeOffsetTurnsWithTheFacing)
{
  CEntityCharacter character;
  character.ResetProperties();
  character.SetLastDischarge(SFloatPair{10.0f, 2.0f}, "Shoot1");
  SFloatPair offset{};
  ASSERT_TRUE(character.GetDischargeOffset(offset));
  EXPECT_NEAR(offset.x, 10.0f, 1e-4f);
  EXPECT_NEAR(offset.y, 2.0f, 1e-4f);
  // A quarter turn maps (x, y) to (-y, x), so the stored (10, 2) reads as (-2, 10).
  character.SetFacingAngle(1.5707964f);
  ASSERT_TRUE(character.GetDischargeOffset(offset));
  EXPECT_NEAR(offset.x, -2.0f, 1e-4f);
  EXPECT_NEAR(offset.y, 10.0f, 1e-4f);
}

TEST(EntityServices, PlayRatioAccelerationAndForwardVelocity)
{
  CEntityMovable movable;
  movable.ResetProperties();
  movable.StorePlayRatio(0.5f);
  EXPECT_FLOAT_EQ(movable.GetPlayRatio(), 0.5f);

  movable.SetAcceleration(SMotionVector{1.0f, 2.0f, 3.0f});
  movable.SetAccelerationXY(4.0f, 5.0f);
  EXPECT_FLOAT_EQ(movable.GetAccelerationRecord()->x, 4.0f);
  EXPECT_FLOAT_EQ(movable.GetAccelerationRecord()->y, 5.0f);
  EXPECT_FLOAT_EQ(movable.GetAccelerationRecord()->z, 3.0f) << "the vertical part is kept";

  SFloatPair forward{};
  movable.SetVelocity(3.0f, 0.0f);
  movable.GetForwardVelocity(forward);
  EXPECT_FLOAT_EQ(forward.x, 3.0f) << "a component of 0 gives the raw velocity";
  movable.SetFacingAngle(0.0f);
  // With both components set the velocity is projected on the facing: at angle 0 the y of 4 drops
  // out.
  movable.SetVelocity(3.0f, 4.0f);
  movable.GetForwardVelocity(forward);
  EXPECT_NEAR(forward.x, 3.0f, 1e-4f);
  EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
}

} // namespace
