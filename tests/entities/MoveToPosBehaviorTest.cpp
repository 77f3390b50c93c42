// The move-to-position and player move behaviours: destinations, steering
// back onto the segment line, lost ground, arrival, and the walk of a
// walker round a wall by the movement its sequences record.

#include "kit/entities/KitNewEntity.h"
#include "kit/entities/KitUpdateStep.h"
#include "kit/entities/MovementTestSupport.h"
#include "kit/kernel/SweepTestParts.h"

#include "core/FastMath.h"
#include "entities/EntityBehaviorMoveToPos.h"
#include "entities/EntityFlying.h"
#include "entities/EntityWalking.h"
#include "entities/PlayerMoveToPos.h"
#include "graphics/Polygon2D.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/PointList.h"
#include "kernel/map/UnitCostPathChecker.h"
#include "kernel/map/WayPointMap.h"
#include "kernel/map/WayPointPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace
{

using namespace EntityTest;

// A 640 x 480 layer holding a walker of "Mover" whose centre is (200, 200)
// (its 6 x 6 shape has its corner at the position).
class MoveToPos : public MovementModels
{
protected:
  void SetUp() override
  {
    MovementModels::SetUp();
    InitMathTables();
    m_layer = std::make_unique<CLoggingLayer>();
    m_walker = Kit::NewMovingEntity<CEntityWalking>("walker", kMover, 197.0f, 197.0f);
    ASSERT_TRUE(m_layer->AddPart(m_walker));
  }

  CShapedPart* AddWall(float x, float y, float width, float height)
  {
    auto* wall = new CShapedPart("wall", BoxPolygon(width, height), x, y);
    wall->SetFlagWord(LayerPartActive | LayerPartCollideable | LayerPartFullHeight);
    EXPECT_TRUE(m_layer->AddPart(wall));
    return wall;
  }

  SFloatPair Centre() const
  {
    SFloatPair centre;
    m_walker->GetCenter(centre);
    return centre;
  }

  // One step as the player AI runs it: the behaviour, then the walker's own
  // update, which moves it to its pending position with collision.
  bool Step(CEntityBehavior& behavior)
  {
    const bool goesOn = behavior.Update(kFrameStep, m_walker);
    m_walker->PreUpdate(kFrameStep);
    m_walker->Update(kFrameStep);
    return goesOn;
  }

  std::unique_ptr<CLoggingLayer> m_layer;
  CEntityWalking* m_walker = nullptr;
};

TEST_F(MoveToPos, SameDestinationUnforcedChangesOnlyCountAndBits)
{
  std::unique_ptr<CEntityMovable> crate(Kit::NewMovingEntity<CEntityMovable>("crate", kCrate, 100.0f, 100.0f));
  std::unique_ptr<CEntityBehaviorMoveToPos> move(
      CreateMoveToPosBehavior(crate.get(), {300.0f, 100.0f}, 0.5f, false, true));
  const SFloatPair from = move->GetPosMovingFrom();
  move->SetLostGroundCount(3);
  move->SetMoveFlags(CEntityBehaviorMoveToPos::MoveFinished | CEntityBehaviorMoveToPos::MoveFailedLastPath);
  crate->SetPosition(150.0f, 100.0f);
  EXPECT_TRUE(move->SetDestination(crate.get(), {300.0f, 100.0f}, 0.5f, false));
  EXPECT_EQ(move->GetLostGroundCount(), 0u);
  EXPECT_FALSE(move->IsFinished());
  EXPECT_FALSE(move->HasFailedLastPath());
  EXPECT_EQ(move->GetPosMovingFrom().x, from.x);
}

// Without path finding the one segment runs from the centre at the request.
TEST_F(MoveToPos, WithoutPathFindingOneSegmentFromTheCentre)
{
  std::unique_ptr<CEntityBehaviorMoveToPos> move(CreateMoveToPosBehavior(m_walker, {400.0f, 200.0f}, 1.0f, true, true));
  EXPECT_FALSE(move->HasFailedLastPath());
  EXPECT_FLOAT_EQ(move->GetPosMovingFrom().x, Centre().x);
  EXPECT_FLOAT_EQ(move->GetPosMovingFrom().y, Centre().y);
  EXPECT_FLOAT_EQ(move->GetCurDest().x, 400.0f);
  EXPECT_STREQ(m_walker->GetCurrentSequenceName(), "Walk");
}

struct SSteeringCase {
  float off;
  bool steers;
  float k;
};

// 15 pixels off the line aims halfway between the waypoint and the foot
// point (k = 0.5), 25 at the foot point (k = 1), 8 at the waypoint itself.
TEST_F(MoveToPos, SteeringPointTable)
{
  const SSteeringCase cases[] = {{15.0f, true, 0.5f}, {25.0f, true, 1.0f}, {8.0f, false, 0.0f}};
  const SFloatPair centre = Centre();
  for (const SSteeringCase& c : cases) {
    CEntityBehaviorMoveToPos move;
    move.ResetProperties();
    const SFloatPair wayPoint{centre.x + 100.0f, centre.y - c.off};
    move.SetSegment({centre.x - 100.0f, centre.y - c.off}, wayPoint);
    const SFloatPair toWayPoint{wayPoint.x - centre.x, wayPoint.y - centre.y};
    const float along = -toWayPoint.x;
    SFloatPair aim{0.0f, 0.0f};
    // The step takes its first along-path value before it steers.
    move.GetSteeringPoint(m_walker, 0.0f, toWayPoint, aim, along, true);
    EXPECT_EQ(move.GetSteeringPoint(m_walker, 0.0f, toWayPoint, aim, along, false), c.steers) << c.off;
    if (c.steers) {
      EXPECT_NEAR(aim.x, wayPoint.x - c.k * 100.0f, 1e-3f) << c.off;
      EXPECT_NEAR(aim.y, wayPoint.y, 1e-3f) << c.off;
    }
    EXPECT_EQ(move.GetMoveFlags() &
                  (CEntityBehaviorMoveToPos::MoveRejoinFromPositive | CEntityBehaviorMoveToPos::MoveRejoinFromNegative),
              0u);
  }
}

// On the line and losing ground: six steps are counted, the seventh plans
// again (which resets the count and starts the segment at the centre).
TEST_F(MoveToPos, MoreThanFiveLostGroundStepsPlanAgain)
{
  std::unique_ptr<CEntityBehaviorMoveToPos> move(CreateMoveToPosBehavior(m_walker, {400.0f, 200.0f}, 1.0f, true, true));
  move->SetSegment({100.0f, 200.0f}, {400.0f, 200.0f});
  const SFloatPair toWayPoint{200.0f, 0.0f};
  SFloatPair aim;
  float along = -200.0f;
  move->GetSteeringPoint(m_walker, 0.0f, toWayPoint, aim, along, true);
  for (std::uint32_t lost = 1; lost <= 6; ++lost) {
    along -= 1.0f;
    move->GetSteeringPoint(m_walker, 0.0f, toWayPoint, aim, along, false);
    EXPECT_EQ(move->GetLostGroundCount(), lost);
  }
  along -= 1.0f;
  move->GetSteeringPoint(m_walker, 0.0f, toWayPoint, aim, along, false);
  EXPECT_EQ(move->GetLostGroundCount(), 0u);
  EXPECT_FLOAT_EQ(move->GetPosMovingFrom().x, Centre().x);
}

TEST_F(MoveToPos, RequestBeyond1600PixelsFailsAtTheCentre)
{
  CEntityBehaviorMoveToPos move;
  move.ResetProperties();
  EXPECT_FALSE(move.SetDestinationWithOptions(m_walker, {1801.0f, 200.0f}, 1.0f, true, false));
  EXPECT_TRUE(move.IsFinished());
  EXPECT_TRUE(move.HasFailedLastPath());
  EXPECT_FLOAT_EQ(move.GetFinalDest().x, Centre().x);
  EXPECT_FLOAT_EQ(move.GetCurDest().y, Centre().y);
  EXPECT_FALSE(move.Update(kFrameStep, m_walker));
}

TEST_F(MoveToPos, DestinationInsideAWallIsRefused)
{
  AddWall(300.0f, 150.0f, 40.0f, 100.0f);
  CEntityBehaviorMoveToPos move;
  move.ResetProperties();
  EXPECT_FALSE(move.SetDestinationWithOptions(m_walker, {320.0f, 200.0f}, 1.0f, true, false));
  EXPECT_TRUE(move.HasFailedLastPath());
}

// Walking by the recorded movement: the walker arrives within 4 pixels and
// idles; crouching on the way switches to "Crouch" at the next step and to
// "IdleCrouch" on arrival.
TEST_F(MoveToPos, WalkerArrivesAndIdlesCrouchingWhenCrouched)
{
  std::unique_ptr<CEntityBehaviorMoveToPos> move(
      CreateMoveToPosBehavior(m_walker, {300.0f, 260.0f}, 1.0f, true, false));
  ASSERT_FALSE(move->HasFailedLastPath());
  ASSERT_TRUE(move->Begin(m_walker));
  EXPECT_STREQ(m_walker->GetCurrentSequenceName(), "Walk");
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(Step(*move));
  }
  m_walker->SetMovementSpeed(CEntityWalking::MovementCrouch);
  ASSERT_TRUE(Step(*move));
  EXPECT_STREQ(m_walker->GetCurrentSequenceName(), "Crouch");
  m_walker->SetMovementSpeed(CEntityWalking::MovementRun);
  int steps = 0;
  while (Step(*move)) {
    ASSERT_LT(++steps, 600);
  }
  const SFloatPair centre = Centre();
  EXPECT_LT(std::hypot(centre.x - 300.0f, centre.y - 260.0f), 4.0f);
  EXPECT_STREQ(m_walker->GetCurrentSequenceName(), "Idle");
}

// A flyer's move on a stack is dropped at Begin, while an AI driving the same
// behaviour pushes the flyer along its facing.
TEST_F(MoveToPos, FlyerIsPushedByAccelerationWhenDrivenDirectly)
{
  std::unique_ptr<CEntityFlying> flyer(Kit::NewMovingEntity<CEntityFlying>("flyer", kMover, 100.0f, 100.0f));
  flyer->SetMaxAcceleration(50.0f);
  std::unique_ptr<CEntityBehaviorMoveToPos> move(
      CreateMoveToPosBehavior(flyer.get(), {300.0f, 103.0f}, 1.0f, true, true));
  EXPECT_FALSE(move->Begin(flyer.get()));
  move->SetDestination(flyer.get(), {300.0f, 103.0f}, 1.0f, true);
  ASSERT_TRUE(move->Update(kFrameStep, flyer.get()));
  SFloatPair acceleration;
  flyer->GetAcceleration(acceleration);
  EXPECT_NEAR(acceleration.x, 50.0f, 0.5f);
}

// Taking another move's route takes its checker; the move left without one
// makes a new one before its next path request.
TEST_F(MoveToPos, CopyFromTakesTheCheckerAndTheOtherMakesANewOne)
{
  CEntityBehaviorMoveToPos plan;
  plan.SetMoveFlags(CEntityBehaviorMoveToPos::MoveDoPathFinding);
  ASSERT_TRUE(plan.SetDestination(m_walker, {300.0f, 200.0f}, 1.0f, true));
  CPathCollideChecker* checker = plan.GetChecker();
  CEntityBehaviorMoveToPos move;
  move.ResetProperties();
  move.CopyFrom(plan);
  EXPECT_EQ(move.GetChecker(), checker);
  EXPECT_EQ(plan.GetChecker(), nullptr);
  EXPECT_FLOAT_EQ(move.GetFinalDest().x, 300.0f);
  EXPECT_TRUE(plan.SetDestination(m_walker, {250.0f, 200.0f}, 1.0f, true));
  EXPECT_NE(plan.GetChecker(), nullptr);
}

// The points of a path's list as (x, y) pairs, none without a list.
std::vector<std::pair<int, int>> PathPoints(const CWayPointPath& path)
{
  std::vector<std::pair<int, int>> points;
  if (const CPointList* list = path.GetList()) {
    for (std::uint32_t i = 0; i < list->GetCount(); ++i) {
      points.emplace_back(list->GetPoint(i).x, list->GetPoint(i).y);
    }
  }
  return points;
}

// A move plans once with every segment at its length, then with its own
// checker; over a free straight line the first answer stands. Either way the
// move must set out as the two queries asked afresh (then the cut past the
// points it can skip) would have it.
class PlannedPath : public MoveToPos
{
protected:
  void ExpectThePathBothQueriesGive(const SFloatPair& destination, bool straight)
  {
    const SFloatPair centre = Centre();
    std::unique_ptr<CEntityBehaviorMoveToPos> move(CreateMoveToPosBehavior(m_walker, destination, 1.0f, true, false));
    ASSERT_FALSE(move->HasFailedLastPath());
    CWayPointPath fresh;
    fresh.SetEndpointsFromFloats(centre, destination);
    CLayerSaveData& record = m_layer->GetRecord();
    CUnitCostPathChecker unitCost;
    ASSERT_TRUE(record.GetPathData()->FindPath(fresh, m_walker, record.GetActivePaths(), unitCost));
    ASSERT_TRUE(record.GetPathData()->FindPath(fresh, m_walker, record.GetActivePaths(), *move->GetChecker()));
    EXPECT_EQ(PathPoints(fresh).size() == 2, straight);
    SFloatPair next{0.0f, 0.0f};
    ASSERT_TRUE(fresh.GetNextPoint(next, m_walker));
    fresh.Advance();
    EXPECT_EQ(PathPoints(move->GetPath()), PathPoints(fresh));
    EXPECT_EQ(move->GetPath().GetPosToMoveIndex(), fresh.GetPosToMoveIndex());
    EXPECT_FLOAT_EQ(move->GetCurDest().x, next.x);
    EXPECT_FLOAT_EQ(move->GetCurDest().y, next.y);
  }
};

TEST_F(PlannedPath, OverAFreeStraightLine)
{
  ExpectThePathBothQueriesGive({380.0f, 200.0f}, true);
}

TEST_F(PlannedPath, RoundAWallByWayPoints)
{
  AddWall(280.0f, 120.0f, 20.0f, 200.0f);
  for (const SIntPair point :
       {SIntPair{250, 100}, SIntPair{290, 80}, SIntPair{330, 100}, SIntPair{250, 60}, SIntPair{330, 60}}) {
    m_layer->GetRecord().GetPathData()->AddWayPoint(point);
  }
  ExpectThePathBothQueriesGive({380.0f, 200.0f}, false);
}

class PlayerMove : public MoveToPos
{
};

// Re-plans at the first update, then every 15 or 16 updates of 1/30 s.
TEST_F(PlayerMove, ReplansEveryHalfSecond)
{
  std::unique_ptr<CPlayerMoveToPos> order(CreatePlayerMoveToPos(m_walker, {500.0f, 200.0f}, 1.0f, true, false));
  ASSERT_NE(order, nullptr);
  ASSERT_NE(order->GetIdle(), nullptr);
  ASSERT_TRUE(order->Begin(m_walker));
  EXPECT_STREQ(m_walker->GetCurrentSequenceName(), "Walk");
  std::vector<int> replannedAt;
  for (int update = 1; update <= 48; ++update) {
    const int before = order->GetReplanCount();
    ASSERT_TRUE(Step(*order));
    if (order->GetReplanCount() != before) {
      replannedAt.push_back(update);
    }
  }
  ASSERT_GE(replannedAt.size(), 3u);
  EXPECT_EQ(replannedAt[0], 1);
  for (std::size_t i = 1; i < replannedAt.size(); ++i) {
    const int gap = replannedAt[i] - replannedAt[i - 1];
    EXPECT_TRUE(gap == 15 || gap == 16) << gap;
  }
}

TEST_F(PlayerMove, FrozenPlayRatioReplansWithOne)
{
  std::unique_ptr<CPlayerMoveToPos> order(CreatePlayerMoveToPos(m_walker, {500.0f, 200.0f}, 0.0f, true, false));
  ASSERT_NE(order, nullptr);
  ASSERT_TRUE(order->Begin(m_walker));
  order->Update(kFrameStep, m_walker);
  EXPECT_EQ(order->GetMove().GetPlayRatio(), 1.0f);
}

// Another character on the clicked point: the member stops within 40 pixels.
TEST_F(PlayerMove, StopsShortOfACharacterOnThePoint)
{
  auto* standing = Kit::NewMovingEntity<CEntityWalking>("standing", kMover, 397.0f, 197.0f);
  standing->SetFlags(LayerPartCollideable);
  ASSERT_TRUE(m_layer->AddPart(standing));
  // The character on the point blocks the straight line: the way goes by
  // way points.
  CWayPointMap& map = *m_layer->GetRecord().GetPathData();
  for (int x = 200; x <= 400; x += 25) {
    map.AddWayPoint({x, 200});
  }
  std::unique_ptr<CPlayerMoveToPos> order(CreatePlayerMoveToPos(m_walker, {400.0f, 200.0f}, 1.0f, true, false));
  ASSERT_NE(order, nullptr);
  ASSERT_TRUE(order->Begin(m_walker));
  int steps = 0;
  while (Step(*order)) {
    ASSERT_LT(++steps, 600);
  }
  const float distance = std::hypot(Centre().x - 400.0f, Centre().y - 200.0f);
  EXPECT_LT(distance, 40.0f);
  EXPECT_GT(distance, 30.0f);
}

TEST_F(PlayerMove, OrdersIntoAWallOrTooFarGiveNone)
{
  AddWall(300.0f, 150.0f, 40.0f, 100.0f);
  EXPECT_EQ(CreatePlayerMoveToPos(m_walker, {320.0f, 200.0f}, 1.0f, true, false), nullptr);
  EXPECT_EQ(CreatePlayerMoveToPos(m_walker, {1900.0f, 200.0f}, 1.0f, true, false), nullptr);
}

// Round a wall by way points: within 4 pixels of the point, the shape never
// overlapping the wall, and idle at the end.
TEST_F(PlayerMove, WalksRoundAWallToThePoint)
{
  CShapedPart* wall = AddWall(280.0f, 120.0f, 20.0f, 200.0f);
  CWayPointMap& map = *m_layer->GetRecord().GetPathData();
  for (const SIntPair point :
       {SIntPair{250, 100}, SIntPair{290, 80}, SIntPair{330, 100}, SIntPair{250, 60}, SIntPair{330, 60}}) {
    map.AddWayPoint(point);
  }
  std::unique_ptr<CPlayerMoveToPos> order(CreatePlayerMoveToPos(m_walker, {380.0f, 200.0f}, 1.0f, true, false));
  ASSERT_NE(order, nullptr);
  ASSERT_TRUE(order->Begin(m_walker));
  int steps = 0;
  CRect wallBox;
  wall->GetBounds(wallBox, ShapeKindShape, 0);
  while (Step(*order)) {
    ASSERT_LT(++steps, 900);
    SFloatPair position;
    m_walker->GetPosition(position);
    const bool overlaps = position.x + 6.0f > wallBox.left && position.x < wallBox.right &&
                          position.y + 6.0f > wallBox.top && position.y < wallBox.bottom;
    ASSERT_FALSE(overlaps) << position.x << ", " << position.y;
  }
  EXPECT_LT(std::hypot(Centre().x - 380.0f, Centre().y - 200.0f), 4.0f);
  EXPECT_STREQ(m_walker->GetCurrentSequenceName(), "Idle");
}

// The same walk round a wall near the map's corner and far out on a map
// larger than any view: nothing in the walk depends on where on the map it is.
TEST_F(PlayerMove, WalksRoundAWallAnywhereOnALargeMap)
{
  struct SWhere {
    std::uint32_t width;
    std::uint32_t height;
    int dx;
    int dy;
  };
  for (const SWhere& where : {SWhere{640, 480, 0, 0}, SWhere{2048, 1536, 1300, 900}, SWhere{4096, 4096, 3500, 3700}}) {
    SCOPED_TRACE(testing::Message() << where.width << " x " << where.height << " at +" << where.dx << ", +"
                                    << where.dy);
    CLoggingLayer layer;
    layer.GetRecord().SetSize(where.width, where.height);
    ASSERT_TRUE(layer.GetRecord().GetParts().SetSize(static_cast<std::int32_t>(where.width),
                                                     static_cast<std::int32_t>(where.height)));
    const auto fx = static_cast<float>(where.dx);
    const auto fy = static_cast<float>(where.dy);
    auto* walker = Kit::NewMovingEntity<CEntityWalking>("walker", kMover, 197.0f + fx, 197.0f + fy);
    ASSERT_TRUE(layer.AddPart(walker));
    auto* wall = new CShapedPart("wall", BoxPolygon(20.0f, 200.0f), 280.0f + fx, 120.0f + fy);
    wall->SetFlagWord(LayerPartActive | LayerPartCollideable | LayerPartFullHeight);
    ASSERT_TRUE(layer.AddPart(wall));
    CWayPointMap& map = *layer.GetRecord().GetPathData();
    for (const SIntPair point :
         {SIntPair{250, 100}, SIntPair{290, 80}, SIntPair{330, 100}, SIntPair{250, 60}, SIntPair{330, 60}}) {
      map.AddWayPoint(SIntPair{point.x + where.dx, point.y + where.dy});
    }
    const SFloatPair target{380.0f + fx, 200.0f + fy};
    std::unique_ptr<CPlayerMoveToPos> order(CreatePlayerMoveToPos(walker, target, 1.0f, true, false));
    ASSERT_NE(order, nullptr);
    ASSERT_TRUE(order->Begin(walker));
    int steps = 0;
    while (order->Update(kFrameStep, walker)) {
      walker->PreUpdate(kFrameStep);
      walker->Update(kFrameStep);
      ASSERT_LT(++steps, 900);
    }
    SFloatPair centre;
    walker->GetCenter(centre);
    EXPECT_LT(std::hypot(centre.x - target.x, centre.y - target.y), 4.0f);
  }
}

} // namespace
