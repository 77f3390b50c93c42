// The movable entity: the motion step, the move with and without collision,
// positions of sequences with frame deltas, the motion record and the line
// tests.

#include "kit/entities/EntityTestSupport.h"
#include "kit/entities/KitNewEntity.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/kernel/SweepTestParts.h"

#include "core/FastMath.h"
#include "entities/EntityMovable.h"
#include "graphics/Polygon2D.h"

#include <gtest/gtest.h>

#include <memory>

using namespace EntityTest;

namespace
{

// Positions in the model table that SetUp installs, counted from 1: "Strider" is the fifth name
// there and "Block" the sixth, so the numbers must change together with that list.
constexpr int kStrider = 5;
constexpr int kBlock = 6;

// The result is a bare pointer that the caller has to place: a test either wraps it in a
// unique_ptr or gives it to a layer with AddPart, which then owns it.
CEntityMovable* NewMovable(const char* name, int model, float x, float y)
{
  return Kit::NewMovingEntity<CEntityMovable>(name, model, x, y);
}

// A wall: an Active, Collideable, Full Height box.
CShapedPart* NewWall(const char* name, float x, float y, float width, float height)
{
  // The box grows right and down from its position, so a wall at (200, 50) of 10 by 100 covers x
  // 200 to 210 and y 50 to 150.
  auto* wall = new CShapedPart(name, BoxPolygon(width, height), x, y);
  // SetFlagWord replaces the whole flag word. The half-height check of the line tests relies on
  // that to drop the Full Height flag set here.
  wall->SetFlagWord(LayerPartActive | LayerPartCollideable | LayerPartFullHeight);
  return wall;
}

// "Strider": one rotation of a 4-frame "Walk" whose figure steps 2 pixels a
// frame (8 a loop), and "Block", beside the models of the entity tests.
class MovableEntity : public EntityModels
{
protected:
  void SetUp() override
  {
    EntityModels::SetUp();
    InitMathTables();
    // Four frames in one rotation, at 10 frames a second. The frame count has to agree with the
    // four delta pairs below.
    WriteModel("Strider", 10.0f, [](CModel& model) {
      CRotationSequence* walk = ModelTest::MakeSequence(1, 4, 10.0f);
      // The first pair holds the way of a whole loop, the others the way covered up to their
      // frame. Stepping from frame 1 to 2 thus gives 4 - 2 = 2 pixels, and wrapping from frame 3
      // to 0 gives 8 - 6 = 2 as well.
      const SIntPair deltas[] = {{8, 0}, {2, 0}, {4, 0}, {6, 0}};
      walk->SetDeltaPairs(deltas, 4);
      model.AddSequence("Walk", walk);
      // The four bounce values differ from each other and from those expected of "Bare", so the
      // motion record test notices when two of them are swapped or the wrong model is read.
      model.SetPropertyFromText("Bounce Factor", "0.5", nullptr);
      model.SetPropertyFromText("Min Bounce", "0.25", nullptr);
      model.SetPropertyFromText("Bounce Friction", "0.2", nullptr);
      model.SetPropertyFromText("Min Bounce Friction", "0.3", nullptr);
    });
    // A closed shape: lines reaching its centre from any side meet an edge.
    ASSERT_TRUE(ModelTest::WriteModelFile("Block", [](CModel& block) {
      block.AddSequence("Idle", ModelTest::MakeSequence(1, 1, 1.0f));
      // Five x, y pairs make a 6 by 6 box; the last pair repeats the first to close it. An entity
      // at (100, 100) therefore has its centre at (103, 103), the height at which the line tests
      // draw their lines.
      block.SetPropertyFromText("Bounds Poly", "0, 0, 6, 0, 6, 6, 0, 6, 0, 0", nullptr);
    }));
    // The table is set anew as a whole, with the models of the entity tests first. New names
    // belong at the end, because inserting one would shift the numbers of the models behind it.
    ModelTest::SetModelTable({"Crate", "Walker", "Bare", "Spiky", "Strider", "Block"});
  }
};

// One run of the motion step. The expected move is relative to the start at (100, 100), while the
// expected height is the entity's height after the last step.
struct SMotionCase {
  const char* name;
  float friction;
  SMotionVector velocity;
  SMotionVector acceleration;
  int steps;
  SMotionVector expectedVelocity;
  SFloatPair expectedPendingMove;
  float expectedHeight;
};

TEST_F(MovableEntity, MotionStepsFollowVelocityAccelerationAndFriction)
{
  // With 1/30 s a step, friction works before the move: 100 becomes 90 and the move is 90 / 30 = 3
  // pixels. An acceleration of 60 adds 60 / 30 = 2 to the velocity in the first step only, yet
  // both steps move by 2 / 30. A rise of 0.25 / 30 is about 0.008, below the limit, and is dropped
  // each time, so three of them do not add up to 0.025.
  const SMotionCase cases[] = {
      {"friction 0.1 takes 100 to 90", 0.1f, {100, 0, 0}, {}, 1, {90, 0, 0}, {90 * kFrameStep, 0}, 0.0f},
      {"acceleration acts one step", 0.0f, {}, {0, 60, 0}, 2, {0, 2, 0}, {0, 2 * 2 * kFrameStep}, 0.0f},
      {"vertical velocity raises the height", 0.0f, {0, 0, 50}, {}, 2, {0, 0, 50}, {0, 0}, 100 * kFrameStep},
      {"height changes of 0.01 or less are ignored", 0.0f, {0, 0, 0.25f}, {}, 3, {0, 0, 0.25f}, {0, 0}, 0.0f},
  };
  for (const SMotionCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CEntityMovable> entity(NewMovable("mover", kBare, 100.0f, 100.0f));
    entity->SetFriction(c.friction);
    entity->SetVelocity(c.velocity);
    entity->SetAcceleration(c.acceleration);
    // PreUpdate runs alone, without Update, so the moves of several steps gather in the pending
    // position while the entity stays where it is.
    for (int i = 0; i < c.steps; ++i) {
      entity->PreUpdate(kFrameStep);
    }
    const SMotionVector& velocity = *entity->GetVelocityRecord();
    EXPECT_FLOAT_EQ(velocity.x, c.expectedVelocity.x);
    EXPECT_FLOAT_EQ(velocity.y, c.expectedVelocity.y);
    EXPECT_FLOAT_EQ(velocity.z, c.expectedVelocity.z);
    const SMotionVector& acceleration = *entity->GetAccelerationRecord();
    // The step uses the acceleration up. If it stayed, the second step of the acceleration case
    // would raise the velocity from 2 to 4.
    EXPECT_EQ(acceleration.x, 0.0f);
    EXPECT_EQ(acceleration.y, 0.0f);
    SFloatPair pending;
    entity->GetPendingPosition(pending);
    EXPECT_NEAR(pending.x, 100.0f + c.expectedPendingMove.x, 1e-4f);
    EXPECT_NEAR(pending.y, 100.0f + c.expectedPendingMove.y, 1e-4f);
    EXPECT_NEAR(entity->GetHeight(), c.expectedHeight, 1e-4f);
    // The motion step only prepares the move.
    EXPECT_EQ(entity->GetX(), 100.0f);
  }
}

TEST_F(MovableEntity, AStationaryOrInactiveEntityDoesNotMove)
{
  for (std::uint32_t flags : {LayerPartActive | LayerPartStationary, 0u}) {
    std::unique_ptr<CEntityMovable> entity(NewMovable("still", kBare, 50.0f, 50.0f));
    // AssignFlags sets the whole word, so the second round runs with no flag at all, not even
    // Active.
    entity->AssignFlags(flags);
    entity->SetVelocity(30.0f, 0.0f);
    entity->SetAcceleration(10.0f, 0.0f);
    entity->PreUpdate(kFrameStep);
    entity->Update(kFrameStep);
    EXPECT_EQ(entity->GetX(), 50.0f);
    // Velocity and acceleration are both untouched, which shows that the motion step was skipped
    // as a whole: a step that ran would have used the acceleration up.
    EXPECT_EQ(entity->GetVelocityRecord()->x, 30.0f);
    EXPECT_EQ(entity->GetAccelerationRecord()->x, 10.0f);
  }
}

TEST_F(MovableEntity, AnUpdateWithoutCollisionGoesToThePendingPosition)
{
  std::unique_ptr<CEntityMovable> entity(NewMovable("mover", kBare, 50.0f, 50.0f));
  entity->SetVelocity(30.0f, -60.0f);
  // PreUpdate works out the pending position and Update goes there, so they must run in this
  // order. At 1/30 s the velocity (30, -60) gives a move of (1, -2), from (50, 50) to (51, 48).
  entity->PreUpdate(kFrameStep);
  entity->Update(kFrameStep);
  EXPECT_FLOAT_EQ(entity->GetX(), 51.0f);
  EXPECT_FLOAT_EQ(entity->GetY(), 48.0f);
  EXPECT_EQ(entity->GetUpdatesSinceRelocate(), 1u);
}

TEST_F(MovableEntity, TryingToCollideStopsAtAWallAndTakesTheResponseVelocity)
{
  // The game is declared before the layer that keeps a pointer to it, so the layer is destroyed
  // first.
  CLoggingGame game;
  CLoggingLayer layer;
  layer.SetGameContext(&game);
  CEntityMovable* entity = NewMovable("mover", kBare, 100.0f, 100.0f);
  // This flag makes Update sweep the shape along the move. Without it the entity would go straight
  // to the pending position, as in the test before.
  entity->SetFlags(LayerPartTriesToCollide);
  ASSERT_TRUE(layer.AddPart(entity));
  ASSERT_TRUE(layer.AddPart(NewWall("wall", 120.0f, 80.0f, 10.0f, 50.0f)));
  // Head-on at 900 px/s: 30 pixels this step, the wall 14 pixels ahead of the
  // shape's right edge; the sweep keeps a pixel away (13 pixels on). "Bare"
  // bounces back fully (bounce factor 1): the other 17 pixels take it back
  // from the wall, and so does its velocity.
  entity->SetVelocity(900.0f, 0.0f);
  entity->PreUpdate(kFrameStep);
  entity->Update(kFrameStep);
  // Thirteen pixels forward to 113, then the remaining 17 back: 113 - 17 = 96.
  EXPECT_NEAR(entity->GetX(), 96.0f, 0.05f);
  EXPECT_FLOAT_EQ(entity->GetY(), 100.0f);
  EXPECT_NEAR(entity->GetVelocityRecord()->x, -900.0f, 0.01f);
}

TEST_F(MovableEntity, PositionsUnderFrameDeltasAreFlooredWhereTheFrameStands)
{
  std::unique_ptr<CEntityMovable> strider(NewMovable("strider", kStrider, 0.0f, 0.0f));
  ASSERT_TRUE(strider->SetSequence("Walk"));
  // Between frames 1 and 2 the figure of frame 1 stands 1 pixel behind the
  // position: floor(10.7 - 1) and floor(20.2 + 0).
  strider->SetCurrentFrame(1.5f);
  strider->SetPosition(10.7f, 20.2f);
  EXPECT_EQ(strider->GetXInt(), 9);
  EXPECT_EQ(strider->GetYInt(), 20);
  // The same position again changes nothing, not even the rounded position.
  strider->SetCurrentFrame(2.0f);
  strider->SetPosition(10.7f, 20.2f);
  EXPECT_EQ(strider->GetXInt(), 9);
  // Without a sequence the base rounds to the nearest pixel.
  std::unique_ptr<CEntityMovable> walker(NewMovable("walker", kBare, 0.0f, 0.0f));
  // Index -1 takes the sequence away, and with it the frame deltas. The same x of 10.7 that was
  // floored to 9 above is now rounded to 11.
  walker->SetSequenceIndex(-1);
  walker->SetPosition(10.7f, 20.2f);
  EXPECT_EQ(walker->GetXInt(), 11);
  EXPECT_EQ(walker->GetYInt(), 20);
  SFloatPair pending;
  // SetPosition moves the pending position along, with its fraction kept. Otherwise the next
  // Update would take the entity back to the old place.
  walker->GetPendingPosition(pending);
  EXPECT_FLOAT_EQ(pending.x, 10.7f);
}

TEST_F(MovableEntity, TheMotionRecordCarriesTheMoveTheVelocityAndTheModelsBounce)
{
  struct SCase {
    int model;
    // In the order of the checks below: bounce factor, minimum bounce, bounce friction, minimum
    // bounce friction.
    float bounce[4];
  } cases[] = {{kStrider, {0.5f, 0.25f, 0.2f, 0.3f}}, {kBare, {1.0f, 0.1f, 0.0f, 0.1f}}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.model);
    std::unique_ptr<CEntityMovable> entity(NewMovable("mover", c.model, 10.0f, 10.0f));
    entity->SetVelocity(3.0f, 4.0f);
    // From (10, 10) to (13, 14) the move is (3, 4), whose length is exactly 5.
    entity->SetPendingPosition(13.0f, 14.0f);
    // The segment starts with height class 1 and no notification, the opposite of what is
    // expected, so the checks prove that GetMotion sets both itself.
    CSegment2D motion(1, false);
    EXPECT_TRUE(entity->GetMotion(motion));
    EXPECT_EQ(motion.GetHeightClass(), 0);
    EXPECT_TRUE(motion.GetNotify());
    EXPECT_FLOAT_EQ(motion.GetDelta().x, 3.0f);
    EXPECT_FLOAT_EQ(motion.GetDelta().y, 4.0f);
    EXPECT_FLOAT_EQ(motion.GetLength(), 5.0f);
    EXPECT_FLOAT_EQ(motion.GetVelocity().y, 4.0f);
    EXPECT_FLOAT_EQ(motion.GetBounceFactor(), c.bounce[0]);
    EXPECT_FLOAT_EQ(motion.GetMinBounce(), c.bounce[1]);
    EXPECT_FLOAT_EQ(motion.GetBounceFriction(), c.bounce[2]);
    EXPECT_FLOAT_EQ(motion.GetMinBounceFriction(), c.bounce[3]);
  }
  std::unique_ptr<CEntityMovable> still(NewMovable("still", kBare, 10.0f, 10.0f));
  // Nothing has moved the pending position away from the position, so there is no motion to record
  // and GetMotion answers false.
  CSegment2D none(0, false);
  EXPECT_FALSE(still->GetMotion(none));
}

TEST_F(MovableEntity, DirectionIsTheVelocityAlongTheFacing)
{
  // The expected value is the velocity projected on the facing. At half a turn the facing is (-1,
  // 0): the product with (30, 40) is -30, and -30 times (-1, 0) gives (30, 0) again, so the sign
  // of the facing does not matter.
  struct SCase {
    float facing;
    SFloatPair velocity;
    SFloatPair expected;
  } cases[] = {
      {0.0f, {30.0f, 40.0f}, {30.0f, 0.0f}},
      {kFastHalfPi, {30.0f, 40.0f}, {0.0f, 40.0f}},
      {kFastPi, {30.0f, 40.0f}, {30.0f, 0.0f}},
      // One component zero: the velocity as it is.
      {kFastHalfPi, {50.0f, 0.0f}, {50.0f, 0.0f}},
  };
  for (const SCase& c : cases) {
    std::unique_ptr<CEntityMovable> entity(NewMovable("mover", kBare, 0.0f, 0.0f));
    entity->SetFacingAngle(c.facing);
    entity->SetVelocity(c.velocity);
    SFloatPair direction;
    entity->GetDirection(direction);
    EXPECT_NEAR(direction.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(direction.y, c.expected.y, 1e-3f);
  }
  std::unique_ptr<CEntityMovable> entity(NewMovable("mover", kBare, 0.0f, 0.0f));
  entity->SetFacingAngle(kFastHalfPi);
  // The reverse way: a speed and the facing make the velocity. At a quarter turn all 10 go into y,
  // and x is only near 0, hence the tolerance.
  entity->SetSpeedAlongFacing(10.0f);
  EXPECT_NEAR(entity->GetVelocityRecord()->x, 0.0f, 0.05f);
  EXPECT_NEAR(entity->GetVelocityRecord()->y, 10.0f, 0.05f);
}

// Two "Block" entities 200 pixels apart on one layer, with nothing between them. Each test puts
// its own obstacle on the way from the looker to the target.
class MovableLineTests : public MovableEntity
{
protected:
  void SetUp() override
  {
    MovableEntity::SetUp();
    m_game = std::make_unique<CLoggingGame>();
    m_layer = std::make_unique<CLoggingLayer>();
    m_layer->SetGameContext(m_game.get());
    m_looker = NewMovable("looker", kBlock, 100.0f, 100.0f);
    m_looker->SetFlags(LayerPartCollideable | LayerPartFullHeight);
    m_target = NewMovable("target", kBlock, 300.0f, 100.0f);
    m_target->SetFlags(LayerPartCollideable | LayerPartFullHeight);
    // From here the layer owns both entities; m_looker and m_target only point to them and are
    // invalid once the layer is gone.
    ASSERT_TRUE(m_layer->AddPart(m_looker));
    ASSERT_TRUE(m_layer->AddPart(m_target));
  }
  void TearDown() override
  {
    // The layer goes before the game it points to, and both go before the base class clears up.
    m_layer.reset();
    m_game.reset();
    MovableEntity::TearDown();
  }

  // It gives the same answer for each pair, so only the number of calls matters. The trace takes a
  // plain function, which is why the method and its counter are static.
  static bool CountingFilter(CLayerPart*, CLayerPart*)
  {
    ++s_filterCalls;
    return true;
  }

  std::unique_ptr<CLoggingGame> m_game;
  std::unique_ptr<CLoggingLayer> m_layer;
  CEntityMovable* m_looker = nullptr;
  CEntityMovable* m_target = nullptr;
  static inline int s_filterCalls = 0;
};

TEST_F(MovableLineTests, LinesAreClearUntilAWallStandsBetween)
{
  // The point lies behind the place of the wall (x 200 to 210) but 50 pixels short of the target,
  // so the target itself cannot block this line.
  const SFloatPair beyond{250.0f, 103.0f};
  EXPECT_TRUE(m_looker->IsLineClear(beyond, nullptr, 2));
  EXPECT_TRUE(m_looker->HasLineOfSightTo(m_target, nullptr, nullptr, 2));
  // The looker leaves itself out of the trace and gets its flags back.
  EXPECT_EQ(m_looker->GetFlags() & LayerPartTemporarilyExcluded, 0u);

  CShapedPart* wall = NewWall("wall", 200.0f, 50.0f, 10.0f, 100.0f);
  ASSERT_TRUE(m_layer->AddPart(wall));
  EXPECT_FALSE(m_looker->IsLineClear(beyond, nullptr, 2));
  EXPECT_FALSE(m_looker->HasLineOfSightTo(m_target, nullptr, nullptr, 2));
  // An offset line passes below the wall.
  const SFloatPair below{0.0f, 60.0f};
  // The offset lowers the start from y 103 to 163, and the wall ends at y 150.
  EXPECT_TRUE(m_looker->IsLineClear(SFloatPair{250.0f, 163.0f}, nullptr, 2, &below));
  // A half-height wall counts for height class 1 only.
  wall->SetFlagWord(LayerPartActive | LayerPartCollideable | LayerPartHalfHeight);
  EXPECT_TRUE(m_looker->IsLineClear(beyond, nullptr, 2));
  EXPECT_FALSE(m_looker->IsLineClear(beyond, nullptr, 1));
}

TEST_F(MovableLineTests, AnAlmostTransparentTargetIsNeverSeenAndNotTraced)
{
  // The counter is static and keeps its value from one test to the next, so it has to be cleared
  // here.
  s_filterCalls = 0;
  m_target->SetOpacity(0.35f);
  EXPECT_FALSE(m_looker->HasLineOfSightTo(m_target, &CountingFilter, nullptr, 2));
  // No filter call means the opacity is checked before a trace begins. At 0.36 the same call does
  // reach the filter, so the zero is not due to an unused filter.
  EXPECT_EQ(s_filterCalls, 0);
  m_target->SetOpacity(0.36f);
  EXPECT_TRUE(m_looker->HasLineOfSightTo(m_target, &CountingFilter, nullptr, 2));
  EXPECT_GT(s_filterCalls, 0);
}

TEST_F(MovableLineTests, PlayersSeeThroughEachOtherWithTheirFilter)
{
  constexpr std::uint32_t kPlayer = 0x4;
  m_game->SetCharacterCategoryMasks(kPlayer, 0x8);
  CEntityMovable* between = NewMovable("between", kBlock, 200.0f, 100.0f);
  between->SetFlags(LayerPartCollideable | LayerPartFullHeight | kPlayer);
  ASSERT_TRUE(m_layer->AddPart(between));
  const SFloatPair beyond{250.0f, 103.0f};
  // Only the entity between is a player so far, and that is not enough for the filter: it still
  // blocks.
  EXPECT_FALSE(m_looker->IsLineClear(beyond, &PlayersDoNotBlock, 2));
  m_looker->SetFlags(kPlayer);
  EXPECT_TRUE(m_looker->IsLineClear(beyond, &PlayersDoNotBlock, 2));
  EXPECT_TRUE(m_looker->HasLineOfSightTo(m_target, &PlayersDoNotBlock, nullptr, 2));
  // Without the filter the entity between blocks although both are players now, so seeing through
  // comes from the filter alone.
  EXPECT_FALSE(m_looker->HasLineOfSightTo(m_target, nullptr, nullptr, 2));
}

TEST_F(MovableLineTests, CanMoveToSweepsTheShape)
{
  EXPECT_TRUE(m_looker->CanMoveTo(SFloatPair{180.0f, 100.0f}));
  // At x 298 the looker's 6 pixel wide shape would reach to 304, into the target that begins at
  // 300.
  EXPECT_FALSE(m_looker->CanMoveTo(SFloatPair{298.0f, 100.0f}));
  CSegment2D segment(SFloatPair{0.0f, 0.0f}, SFloatPair{20.0f, -10.0f}, 0, false);
  CRect swept;
  m_looker->GetSweptBounds(segment, swept);
  CRect shape;
  ASSERT_TRUE(m_looker->GetBounds(shape, ShapeKindShape, 0));
  // The swept box covers the shape along the whole move and one pixel more on the sides it moves
  // to: 20 + 1 to the right and 10 + 1 upwards.
  EXPECT_EQ(swept.right, shape.right + 21);
  EXPECT_EQ(swept.top, shape.top - 11);
}

TEST_F(MovableEntity, PropertiesRoundTripThroughTheTextForm)
{
  std::unique_ptr<CEntityMovable> entity(NewMovable("mover", kBare, 0.0f, 0.0f));
  for (const char* line : {"Friction=0.25", "Velocity X=12", "Velocity Y=-3", "Acceleration X=4", "Acceleration Y=5",
                           "Came From Map=Station", "Came From Position X=7", "Came From Position Y=8"}) {
    const std::string text(line);
    // Property names contain spaces, so the line is split at the equals sign only: "Velocity X=12"
    // gives the name "Velocity X" and the value "12".
    const std::size_t equals = text.find('=');
    entity->SetPropertyFromText(text.substr(0, equals).c_str(), text.substr(equals + 1).c_str(), nullptr);
  }
  EXPECT_FLOAT_EQ(entity->GetFriction(), 0.25f);
  EXPECT_FLOAT_EQ(entity->GetVelocityRecord()->y, -3.0f);
  EXPECT_FLOAT_EQ(entity->GetAccelerationRecord()->y, 5.0f);
  EXPECT_STREQ(entity->GetCameFromMap(), "Station");
  SFloatPair from;
  entity->GetCameFromPosition(from);
  EXPECT_FLOAT_EQ(from.y, 8.0f);
}

} // namespace
