/*
 * Steps two behaviours that turn a walker, one towards a fixed angle and one towards a target. A
 * creator returns null when it refuses the turn; otherwise Begin takes the stationary bit, Update
 * turns by at most one step's angle and returns true while the turn goes on, and End gives the bit
 * back. A turn is finished within 0.1 radians of its goal. The target turn also stops when its
 * target dies, is deleted or is out of range.
 */
#include "kit/entities/KitUpdateStep.h"
#include "kit/entities/MovementTestSupport.h"

#include "entities/EntityBehaviorTurnToAngle.h"
#include "entities/EntityBehaviorTurnToTarget.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace EntityTest;

// 180 degrees per second (the model default) for 1/30 s.
constexpr float kMostPerStep = 0.10471976f;

class Turning : public MovementModels
{
protected:
  void SetUp() override
  {
    MovementModels::SetUp();
    // The fixture owns the walker and adds it to no layer, so a test turns it only through its own
    // calls.
    m_walker.reset(NewEntity("walker", kWalker, 100.0f, 100.0f));
  }
  CEntityAnimated& Walker() { return *m_walker; }

  std::unique_ptr<CEntityAnimated> m_walker;
};

TEST_F(Turning, CreatorRefusesTurnsWithinATenthOfARadian)
{
  // From 0.05 the goal 0.0 is 0.05 away and refused, while 0.2 is 0.15 away and accepted.
  Walker().SetFacingAngle(0.05f);
  EXPECT_EQ(CreateTurnToAngleBehavior(&Walker(), 0.0f), nullptr);
  std::unique_ptr<CEntityBehavior> turn(CreateTurnToAngleBehavior(&Walker(), 0.2f));
  ASSERT_NE(turn, nullptr);
  EXPECT_FLOAT_EQ(static_cast<CEntityBehaviorTurnToAngle&>(*turn).GetAngleToTurnTo(), 0.2f);
  EXPECT_EQ(turn->GetStateFlags(), CEntityBehavior::BehaviorMadeInCode);
}

// One row: the facing before and after a single Update, and whether that Update reports that the
// turn goes on.
struct STurnCase {
  const char* name;
  float facing;
  float goal;
  float facingAfter;
  bool goesOn;
};

// One step each: the short way round through 2 pi, the speed limit, and the
// finish within 0.1 that leaves the facing where the step put it.
TEST_F(Turning, OneStepTable)
{
  // The first row has 0.183 to go through 2 pi; one step leaves 0.078, which is within 0.1, so it
  // finishes at about 0.022. In the last row the 0.03 left is less than a step, so the walker
  // lands on the goal itself.
  const STurnCase cases[] = {
      {"forward through 2 pi", 6.2f, 0.1f, 6.2f + kMostPerStep - 6.2831855f, false},
      {"at most the turn speed", 0.0f, 3.0f, kMostPerStep, true},
      {"backward at the turn speed", 3.0f, 0.5f, 3.0f - kMostPerStep, true},
      {"finishes short of the goal", 0.85f, 1.0f, 0.85f + kMostPerStep, false},
      {"the last small step", 0.97f, 1.0f, 1.0f, false},
  };
  for (const STurnCase& c : cases) {
    Walker().SetFacingAngle(c.facing);
    // Built directly, because the creator would refuse the last row's turn of 0.03.
    CEntityBehaviorTurnToAngle turn;
    turn.ResetProperties();
    turn.SetAngleToTurnTo(c.goal);
    ASSERT_TRUE(turn.Begin(&Walker()));
    EXPECT_EQ(turn.Update(kFrameStep, &Walker()), c.goesOn) << c.name;
    EXPECT_NEAR(Walker().GetFacing(), c.facingAfter, 1e-5f) << c.name;
  }
}

TEST_F(Turning, StationaryBitIsTakenWhileTurningAndGivenBackAtTheFinish)
{
  Walker().SetFlags(LayerPartStationary);
  Walker().SetFacingAngle(0.0f);
  std::unique_ptr<CEntityBehavior> turn(CreateTurnToAngleBehavior(&Walker(), 1.0f));
  ASSERT_TRUE(turn->Begin(&Walker()));
  EXPECT_EQ(Walker().GetFlags() & LayerPartStationary, 0u);
  int steps = 0;
  while (turn->Update(kFrameStep, &Walker())) {
    EXPECT_EQ(Walker().GetFlags() & LayerPartStationary, 0u);
    ++steps;
  }
  // Eight steps reach 0.838, still 0.162 short. The ninth reaches 0.942, within 0.1 of the goal,
  // and returns false, so it is not counted.
  EXPECT_EQ(steps, 8);
  EXPECT_NE(Walker().GetFlags() & LayerPartStationary, 0u);
  // Cleared by hand to show that End sets the bit itself, even after the finish has already given
  // it back.
  Walker().ClearFlags(LayerPartStationary);
  turn->End(&Walker());
  EXPECT_NE(Walker().GetFlags() & LayerPartStationary, 0u);
}

TEST_F(Turning, EqualDistanceIsOutOfRange)
{
  std::unique_ptr<CEntityAnimated> target(NewEntity("target", kCrate, 150.0f, 100.0f));
  // The target lies at bearing 0, so there is plenty left to turn and only the range can cause the
  // refusal.
  Walker().SetFacingAngle(3.0f);
  EXPECT_EQ(CreateTurnToTargetBehavior(&Walker(), target.get(), 50.0f, false, 0), nullptr);
  std::unique_ptr<CEntityBehavior> turn(CreateTurnToTargetBehavior(&Walker(), target.get(), 50.5f, false, 7));
  ASSERT_NE(turn, nullptr);
  auto& toTarget = static_cast<CEntityBehaviorTurnToTarget&>(*turn);
  // Narrows the range to exactly the distance of 50 after creation. Update then gives up, drops
  // the target and leaves the facing alone.
  toTarget.SetMaxDistance(50.0f);
  EXPECT_FALSE(turn->Update(kFrameStep, &Walker()));
  EXPECT_EQ(toTarget.GetTarget(), nullptr);
  EXPECT_FLOAT_EQ(Walker().GetFacing(), 3.0f);
}

// 40 pixels below counts as 28.51 for the range, while the bearing is taken
// unscaled (straight down, pi / 2).
TEST_F(Turning, VerticalDistanceIsScaledForTheRangeOnly)
{
  std::unique_ptr<CEntityAnimated> target(NewEntity("target", kCrate, 100.0f, 140.0f));
  Walker().SetFacingAngle(0.0f);
  EXPECT_EQ(CreateTurnToTargetBehavior(&Walker(), target.get(), 28.5f, false, 0), nullptr);
  std::unique_ptr<CEntityBehavior> turn(CreateTurnToTargetBehavior(&Walker(), target.get(), 28.52f, false, 0));
  ASSERT_NE(turn, nullptr);
  ASSERT_TRUE(turn->Begin(&Walker()));
  int steps = 0;
  while (turn->Update(kFrameStep, &Walker())) {
    ++steps;
  }
  // Fourteen steps reach 1.466, just over 0.1 short of pi / 2; the fifteenth finishes and is not
  // counted.
  EXPECT_EQ(steps, 14);
  EXPECT_NEAR(Walker().GetFacing(), 1.5707964f, 0.1f);
}

TEST_F(Turning, DyingTargetEndsTheTurnAndEndRestoresStationary)
{
  std::unique_ptr<CEntityAnimated> target(NewEntity("target", kCrate, 100.0f, 200.0f));
  Walker().SetFlags(LayerPartStationary);
  Walker().SetFacingAngle(0.0f);
  std::unique_ptr<CEntityBehavior> turn(CreateTurnToTargetBehavior(&Walker(), target.get(), 500.0f, false, 0));
  ASSERT_NE(turn, nullptr);
  ASSERT_TRUE(turn->Begin(&Walker()));
  ASSERT_TRUE(turn->Update(kFrameStep, &Walker()));
  target->Broadcast("Died");
  EXPECT_EQ(static_cast<CEntityBehaviorTurnToTarget&>(*turn).GetTarget(), nullptr);
  EXPECT_FALSE(turn->Update(kFrameStep, &Walker()));
  // Losing the target does not give the bit back, unlike reaching the goal. Only End does so here,
  // so it has to be called after a broken-off turn too.
  EXPECT_EQ(Walker().GetFlags() & LayerPartStationary, 0u);
  turn->End(&Walker());
  EXPECT_NE(Walker().GetFlags() & LayerPartStationary, 0u);
}

// The behaviour leaves its target's listeners when it goes first, and forgets
// a target that is deleted first.
TEST_F(Turning, ListenerLinkFollowsWhicheverGoesFirst)
{
  // A plain pointer, because the test deletes the target itself while the behaviour still exists.
  auto* target = NewEntity("target", kCrate, 100.0f, 200.0f);
  std::unique_ptr<CEntityBehavior> turn(CreateTurnToTargetBehavior(&Walker(), target, 500.0f, false, 0));
  // The target has a broadcaster only while something listens to it, so this pointer shows whether
  // the behaviour is linked.
  ASSERT_NE(target->GetBroadcaster(), nullptr);
  turn.reset();
  EXPECT_EQ(target->GetBroadcaster(), nullptr);
  turn.reset(CreateTurnToTargetBehavior(&Walker(), target, 500.0f, false, 0));
  delete target;
  EXPECT_EQ(static_cast<CEntityBehaviorTurnToTarget&>(*turn).GetTarget(), nullptr);
  EXPECT_FALSE(turn->Update(kFrameStep, &Walker()));
}

TEST_F(Turning, LoadedTargetTurnWithDefaultRangeGivesUpAtOnce)
{
  std::unique_ptr<CEntityAnimated> target(NewEntity("target", kCrate, 120.0f, 100.0f));
  CEntityBehaviorTurnToTarget turn;
  turn.ResetProperties();
  // Only the target is set and the range keeps its default, for which even 20 pixels is too far.
  turn.SetTarget(target.get());
  EXPECT_FALSE(turn.Update(kFrameStep, &Walker()));
  EXPECT_EQ(turn.GetTarget(), nullptr);
}

} // namespace
