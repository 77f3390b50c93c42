/*
 * Moves an entity to a position along a chain of straight segments. SetDestination plans the path,
 * or sets one straight segment when path finding is off, and starts the movement. Update measures
 * the distance to the current waypoint along the segment's normal, then either takes the next
 * waypoint through ReachWayPoint or turns the entity through Steer. Walkers are moved by the
 * movement recorded in their frames, projectiles and flyers by acceleration along their facing. A
 * move that loses ground, or whose path ends short of the goal, drops the kept legs to that goal
 * and plans again.
 */
#include "entities/EntityBehaviorMoveToPos.h"

#include "core/FastMath.h"
#include "core/PersistentCast.h"
#include "core/PropertyBuilder.h"
#include "entities/EntityFlying.h"
#include "entities/EntityMovable.h"
#include "entities/EntityProjectile.h"
#include "entities/EntityWalking.h"
#include "entities/LegPathCache.h"
#include "graphics/Color.h"
#include "graphics/FrameInterface.h"
#include "graphics/Model.h"
#include "graphics/RotationSequence.h"
#include "kernel/AIBase.h"
#include "kernel/Layer.h"
#include "kernel/map/LayerSaveData.h"
#include "kernel/map/PathPointListListCache.h"
#include "kernel/map/PointList.h"
#include "kernel/map/UnitCostPathChecker.h"
#include "kernel/map/WayPointMap.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
// In radians, 45 degrees: GetSteeringPoint treats an entity turned further than this from its
// steering angle as not yet facing its way.
constexpr float kQuarterTurn = 0.7853982f;
// Aim changes up to 8 degrees leave the steering angle still.
constexpr float kSteeringDeadZone = 0.13962634f;
// Within 4 pixels a waypoint counts as reached.
constexpr float kReachedSquared = 16.0f;
// Steps of lost ground on the segment line tolerated before planning again.
constexpr std::uint32_t kMostLostGround = 5;
// The distance in pixels from the segment line below which LoseGround counts steps instead of
// starting a rejoin.
constexpr float kOnTheLine = 0.2f;
// One bit for each side of the segment line; the side tells GetSteeringPoint when the entity has
// crossed it.
constexpr std::uint32_t kRejoining =
    CEntityBehaviorMoveToPos::MoveRejoinFromPositive | CEntityBehaviorMoveToPos::MoveRejoinFromNegative;
constexpr std::uint32_t kSolidParts = LayerPartActive | LayerPartCollideable;

SFloatPair Minus(const SFloatPair& a, const SFloatPair& b)
{
  return SFloatPair{a.x - b.x, a.y - b.y};
}

float Dot(const SFloatPair& a, const SFloatPair& b)
{
  return a.x * b.x + a.y * b.y;
}

SFloatPair CentreOf(const CEntityAnimated* entity)
{
  SFloatPair centre;
  entity->GetCenter(centre);
  return centre;
}

// A sequence whose frames record a movement: a delta table whose first
// entry (the loop's whole movement) is not zero.
bool HasMovementTrack(const CRotationSequence* sequence)
{
  if (sequence == nullptr || !sequence->HasFrameDeltas()) {
    return false;
  }
  const SIntPair loop = sequence->GetDeltaPair(0);
  return loop.x != 0 || loop.y != 0;
}

// The first request of every move prices each segment at its length.
CPathCollideChecker& SharedUnitCostChecker()
{
  static CUnitCostPathChecker s_checker;
  return s_checker;
}

void DrawCross(CFrameInterface* frame, const SFloatPair& point, const CColor& colour)
{
  const int x = static_cast<int>(point.x);
  const int y = static_cast<int>(point.y);
  frame->DrawLine(x - 10, y - 10, x + 10, y + 10, &colour);
  frame->DrawLine(x - 10, y + 10, x + 10, y - 10, &colour);
}
} // namespace

IMPLEMENT_PERSISTENT(CEntityBehaviorMoveToPos, 15.0f, CEntityBehaviorTurnToAngle)

void CEntityBehaviorMoveToPos::DeclareProperties(CPropertyBuilder<CEntityBehaviorMoveToPos>& p)
{
  using C = CEntityBehaviorMoveToPos;
  p.Float("Play Ratio", &C::m_playRatio, 1.0f);
  p.Bit("Smooth Turning", &C::m_moveFlags, MoveSmoothTurning, 0);
  p.Bit("Do Path Finding", &C::m_moveFlags, MoveDoPathFinding, 1);
  p.Bit("Finished", &C::m_moveFlags, MoveFinished, 1);
  p.Bit("Failed Last Path", &C::m_moveFlags, MoveFailedLastPath, 1);
  p.Unsigned("Move To Rate", &C::m_moveToRate, 0);
  p.Float("CurTargetNormalX", &C::m_normalX, 0.0f);
  p.Float("CurTargetNormalY", &C::m_normalY, 0.0f);
  p.Embedded("Path Finding Params", &C::m_path);
  p.FloatPoint("Pos Moving From", &C::m_posMovingFrom);
  p.FloatPoint("Final Dest", &C::m_finalDest);
  p.FloatPoint("Cur Dest Move To", &C::m_curDestMoveTo);
  p.Float("Last Neg Dist", &C::m_lastNegDist, 0.0f);
  p.Unsigned("NumTimesLostGound", &C::m_numTimesLostGround, 0);
  p.Object("Path Collide Checker", &C::m_checker, CPathCollideChecker::GetStaticClassInfo(),
           CPathCollideChecker::GetStaticClassInfo());
}

CEntityBehaviorMoveToPos::CEntityBehaviorMoveToPos()
{
  m_checker.Reset(new CPathCollideChecker());
}

void CEntityBehaviorMoveToPos::SetNormalFrom(const SFloatPair& vector)
{
  // A zero vector leaves the normal as it was.
  const float length = std::sqrt(Dot(vector, vector));
  if (length != 0.0f) {
    m_normalX = vector.x / length;
    m_normalY = vector.y / length;
  }
}

bool CEntityBehaviorMoveToPos::FailDestination()
{
  m_moveFlags |= MoveFinished | MoveFailedLastPath;
  return false;
}

void CEntityBehaviorMoveToPos::SetSegment(const SFloatPair& from, const SFloatPair& to)
{
  m_posMovingFrom = from;
  m_curDestMoveTo = to;
  // The normal points from the waypoint back to the start, so distances measured along it are
  // negative until the waypoint is passed.
  SetNormalFrom(Minus(from, to));
}

bool CEntityBehaviorMoveToPos::SetDestination(CEntityAnimated* entity, const SFloatPair& destination, float playRatio,
                                              bool force)
{
  m_numTimesLostGround = 0;
  m_moveFlags &= ~(MoveFinished | MoveFailedLastPath);
  const auto* walker = PersistentCast<CEntityWalking>(entity);
  const std::uint32_t rate = walker != nullptr ? static_cast<std::uint32_t>(walker->GetMovementSpeed()) : 0u;
  // An identical request keeps the current path and only clears the finished and failed flags and
  // the lost-ground count. For a walker a changed movement speed also makes it a new request.
  if (!force && destination.x == m_finalDest.x && destination.y == m_finalDest.y && playRatio == m_playRatio &&
      (walker == nullptr || rate == m_moveToRate)) {
    return true;
  }
  m_finalDest = destination;
  m_playRatio = playRatio;
  m_moveToRate = rate;
  const SFloatPair centre = CentreOf(entity);
  if ((m_moveFlags & MoveDoPathFinding) == 0) {
    SetSegment(centre, m_finalDest);
  } else if (!PlanPath(entity, centre)) {
    return FailDestination();
  }
  // The result is not used, because StartMoving returns false for projectiles and flyers even when
  // it has set them accelerating.
  StartMoving(entity);
  entity->SetPlayRatio(m_playRatio);
  return true;
}

bool CEntityBehaviorMoveToPos::PlanPath(CEntityAnimated* entity, const SFloatPair& centre)
{
  if (m_checker.Get() == nullptr) {
    // A move whose checker went to another move makes a new one.
    m_checker.Reset(new CPathCollideChecker());
  }
  CPathCollideChecker& checker = *m_checker.Get();
  CLayer* layer = entity->GetLayer();
  // The goal is refused early only when the checker calls it blocked and a solid part is found
  // there too; either one alone still lets the planning go on.
  if (layer != nullptr && checker.IsPointBlocked(entity, m_finalDest) &&
      layer->FindPartCollidingAt(entity, m_finalDest, kSolidParts, LayerPartTemporarilyExcluded) != nullptr) {
    return false;
  }
  m_path.SetEndpointsFromFloats(centre, m_finalDest);
  if (PersistentCast<CEntityMovable>(entity) == nullptr) {
    return false;
  }
  bool found = false;
  if (layer != nullptr) {
    CLayerSaveData& record = layer->GetRecord();
    CWayPointMap* map = record.GetPathData();
    // The unit-cost answer stands when it is the free straight line: asked
    // again with the move's checker, the query would sweep the same line
    // and give the same path.
    found = TakeKnownLeg(record, layer);
    if (!found) {
      bool straight = false;
      // The unit-cost query runs first, and the move's own checker is asked only when that path is
      // not the free straight line. If the second query fails, the whole plan fails.
      found = map->FindPath(m_path, entity, record.GetActivePaths(), SharedUnitCostChecker(), &straight) &&
              (straight || map->FindPath(m_path, entity, record.GetActivePaths(), checker));
      if (found) {
        StoreLeg(layer);
      }
    }
  }
  if (!found) {
    // Without a path the move collapses onto the entity's own centre. The normal is set by hand
    // because a segment of zero length has no direction. Since the stored goal is now the centre,
    // asking for the old goal again counts as a new request and is planned again.
    m_finalDest = centre;
    m_curDestMoveTo = centre;
    m_normalX = 1.0f;
    m_normalY = 0.0f;
    return false;
  }
  m_posMovingFrom = centre;
  // The first path point becomes the current waypoint, and Advance moves the path on for the next
  // one, which ReachWayPoint asks for.
  if (!m_path.GetNextPoint(m_curDestMoveTo, entity)) {
    return false;
  }
  m_path.Advance();
  SetNormalFrom(Minus(centre, m_curDestMoveTo));
  // Zero means that no distance has been recorded yet; the next Update fills in the first one it
  // measures.
  m_lastNegDist = 0.0f;
  return true;
}

bool CEntityBehaviorMoveToPos::SetDestinationAnew(CEntityAnimated* entity, const SFloatPair& destination,
                                                  float playRatio)
{
  // The kept legs to this goal have to go first, or PlanPath could take the same stored path
  // again. The forced request then gets past the check for an unchanged destination.
  if (m_legPaths != nullptr) {
    m_legPaths->ForgetLegsTo(CWayPointPath::RoundedPoint(destination));
  }
  return SetDestination(entity, destination, playRatio, true);
}

bool CEntityBehaviorMoveToPos::TakeKnownLeg(CLayerSaveData& record, const CLayer* layer)
{
  const std::vector<SIntPair>* points =
      m_legPaths != nullptr ? m_legPaths->Find(layer, m_path.GetStartPoint(), m_path.GetEndPoint()) : nullptr;
  CPathPointListListCache* lists = points != nullptr ? record.GetActivePaths() : nullptr;
  // Returning false is no failure of the move: PlanPath then queries the map instead.
  if (lists == nullptr || points->empty()) {
    return false;
  }
  // The walk starts where the entity stands now, then follows the kept points.
  CPointList& list = lists->AttachList(m_path);
  list.AddPoint(m_path.GetStartPoint());
  // Counting starts at 1 because the stored start is replaced by the current one: (10,10),
  // (50,10), (90,40) becomes the present start followed by (50,10) and (90,40).
  for (std::size_t i = 1; i < points->size(); ++i) {
    list.AddPoint((*points)[i]);
  }
  return true;
}

void CEntityBehaviorMoveToPos::StoreLeg(const CLayer* layer)
{
  const CPointList* list = m_path.GetList();
  if (m_legPaths == nullptr || list == nullptr) {
    return;
  }
  // The points are copied, so the stored leg does not depend on the list this path is walking.
  std::vector<SIntPair> points;
  points.reserve(list->GetCount());
  for (std::uint32_t i = 0; i < list->GetCount(); ++i) {
    points.push_back(list->GetPoint(i));
  }
  m_legPaths->Store(layer, m_path.GetStartPoint(), m_path.GetEndPoint(), std::move(points));
}

bool CEntityBehaviorMoveToPos::SetDestinationWithOptions(CEntityAnimated* entity, const SFloatPair& destination,
                                                         float playRatio, bool smooth, bool noPathFinding)
{
  m_moveFlags |= MoveMadeInCode;
  m_moveFlags = smooth ? (m_moveFlags | MoveSmoothTurning) : (m_moveFlags & ~MoveSmoothTurning);
  m_moveFlags = noPathFinding ? (m_moveFlags & ~MoveDoPathFinding) : (m_moveFlags | MoveDoPathFinding);
  // A request with path finding is always planned anew, while a straight one may be skipped when
  // nothing has changed.
  return SetDestination(entity, destination, playRatio, !noPathFinding);
}

void CEntityBehaviorMoveToPos::CopyFrom(CEntityBehaviorMoveToPos& other)
{
  m_path.CopyFrom(other.m_path);
  m_posMovingFrom = other.m_posMovingFrom;
  m_curDestMoveTo = other.m_curDestMoveTo;
  m_finalDest = other.m_finalDest;
  m_lastNegDist = other.m_lastNegDist;
  m_moveToRate = other.m_moveToRate;
  m_numTimesLostGround = other.m_numTimesLostGround;
  m_playRatio = other.m_playRatio;
  m_moveFlags = other.m_moveFlags;
  m_normalX = other.m_normalX;
  m_normalY = other.m_normalY;
  // The checker changes owner: the other move releases it without deleting it and is left with
  // none, which is why the source cannot be const. PlanPath makes a new checker when the other
  // move next needs one.
  m_checker.Reset(other.m_checker.Get());
  other.m_checker.Release();
}

bool CEntityBehaviorMoveToPos::Begin(CEntityAnimated* entity)
{
  entity->SetFlags(LayerPartTriesToCollide);
  entity->ClearFlags(LayerPartStationary);
  const bool moving = StartMoving(entity);
  entity->SetPlayRatio(m_playRatio);
  m_moveFlags |= MoveFailedLastPath;
  return moving;
}

bool CEntityBehaviorMoveToPos::StartMoving(CEntityAnimated* entity)
{
  const float facing = entity->GetFacing();
  if (auto* walker = PersistentCast<CEntityWalking>(entity)) {
    m_moveToRate = static_cast<std::uint32_t>(walker->GetMovementSpeed());
    const char* name = nullptr;
    switch (m_moveToRate) {
    case CEntityWalking::MovementWalk:
      name = "Walk";
      break;
    case CEntityWalking::MovementRun:
      name = "Run";
      break;
    case CEntityWalking::MovementCrouch:
      name = "Crouch";
      break;
    default:
      return false;
    }
    // A walker without a run or crouch sequence falls back to walking, and the recorded rate
    // follows. A speed outside the three cases has already returned without touching the sequence.
    if (m_moveToRate != CEntityWalking::MovementWalk && !walker->SetSequence(name)) {
      m_moveToRate = CEntityWalking::MovementWalk;
      name = "Walk";
    }
    return walker->SetSequence(name);
  }
  if (auto* projectile = PersistentCast<CEntityProjectile>(entity)) {
    const float most = projectile->GetMaxAcceleration();
    projectile->SetAcceleration(FastCos(facing) * most, FastSin(facing) * most);
  } else if (auto* flyer = PersistentCast<CEntityFlying>(entity)) {
    // A flyer's acceleration scales with the play ratio, so a maximum of 200 at ratio 0.5 gives
    // 100; a projectile uses its full maximum.
    const float most = flyer->GetMaxAcceleration() * m_playRatio;
    flyer->SetAcceleration(FastCos(facing) * most, FastSin(facing) * most);
  }
  // The result tells only whether a walker got its sequence, so it is false here even for an
  // entity that now accelerates.
  return false;
}

void CEntityBehaviorMoveToPos::SetMoveSequence(CEntityAnimated* entity)
{
  // Flyers and projectiles are left out because Steer sets their acceleration itself.
  if (PersistentCast<CEntityWalking>(entity) != nullptr) {
    StartMoving(entity);
  }
}

bool CEntityBehaviorMoveToPos::Update(float step, CEntityAnimated* entity)
{
  if (PersistentCast<CEntityMovable>(entity) == nullptr) {
    return true;
  }
  entity->SetPlayRatio(m_playRatio);
  if (IsFinished()) {
    return false;
  }
  const SFloatPair toWayPoint = Minus(m_curDestMoveTo, CentreOf(entity));
  // For a segment from (0,0) to (100,0) the normal is (-1,0). An entity at (30,0) gets -70, and
  // one that has overshot to (105,0) gets 5.
  const float along = Dot(toWayPoint, GetNormal());
  if (m_lastNegDist == 0.0f) {
    m_lastNegDist = along;
  }
  // A waypoint counts as reached once the entity passes the line drawn across it, even well to one
  // side, or comes close to it from any direction.
  if (along > 0.0f || Dot(toWayPoint, toWayPoint) < kReachedSquared) {
    bool arrived = false;
    // A failed replan ends the move in the same way as an arrival: the finished flag is set, a
    // flyer stops accelerating and Arrive puts the entity into its idle sequence.
    if (!ReachWayPoint(entity, arrived) || arrived) {
      m_moveFlags |= MoveFinished;
      if (auto* flyer = PersistentCast<CEntityFlying>(entity)) {
        flyer->SetAcceleration(0.0f, 0.0f);
      }
      Arrive(step, entity);
      return false;
    }
  } else {
    Steer(step, entity, toWayPoint, along);
  }
  // This also runs in the step that takes a new waypoint, so a walker keeps moving then and starts
  // turning one step later.
  MoveByFrames(step, entity);
  return true;
}

bool CEntityBehaviorMoveToPos::ReachWayPoint(CEntityAnimated* entity, bool& arrived)
{
  m_posMovingFrom = m_curDestMoveTo;
  SFloatPair next;
  // The segment just finished supplies the start of the next one, so the new normal runs between
  // waypoints and not from the entity's exact position.
  if (m_path.HasPath() && m_path.GetNextPoint(next, entity)) {
    m_path.Advance();
    m_curDestMoveTo = next;
    SetNormalFrom(Minus(m_posMovingFrom, next));
    return true;
  }
  const SFloatPair left = Minus(m_finalDest, m_curDestMoveTo);
  // The path can end beside the exact goal. A remainder of (3,2) squares to 13 and counts as
  // arrived; (4,0) gives 16 and plans again from where the entity stands.
  if (Dot(left, left) < kReachedSquared) {
    arrived = true;
    return true;
  }
  if (!SetDestinationAnew(entity, m_finalDest, m_playRatio)) {
    m_moveFlags |= MoveFailedLastPath;
    return false;
  }
  return true;
}

void CEntityBehaviorMoveToPos::Steer(float step, CEntityAnimated* entity, const SFloatPair& toWayPoint, float along)
{
  SetMoveSequence(entity);
  const float facing = entity->GetFacing();
  SFloatPair aim = m_curDestMoveTo;
  SFloatPair steering;
  if (GetSteeringPoint(entity, facing, toWayPoint, steering, along, false)) {
    aim = steering;
  }
  const float bearing = WrapOnceIntoTurn(entity->GetBearingTo(aim, nullptr, 1.0f));
  // The difference is wrapped, so bearings of 359 degrees and 1 degree count as 2 degrees apart.
  // Small changes of aim are ignored, which keeps the entity from turning back and forth.
  if (std::fabs(WrapOnceIntoHalfTurns(m_angleToTurnTo - bearing)) > kSteeringDeadZone) {
    m_angleToTurnTo = bearing;
  }
  CEntityBehaviorTurnToAngle::Update(step, entity);
  if (auto* projectile = PersistentCast<CEntityProjectile>(entity)) {
    const float most = projectile->GetMaxAcceleration();
    // This uses the facing read before the turn, whereas the flyer below accelerates along the
    // facing it has after it.
    projectile->SetAcceleration(FastCos(facing) * most, FastSin(facing) * most);
  } else if (auto* flyer = PersistentCast<CEntityFlying>(entity)) {
    const float turned = entity->GetFacing();
    const float most = flyer->GetMaxAcceleration() * m_playRatio;
    flyer->SetAcceleration(FastCos(turned) * most, FastSin(turned) * most);
  }
}

void CEntityBehaviorMoveToPos::MoveByFrames(float step, CEntityAnimated* entity)
{
  auto* walker = PersistentCast<CEntityWalking>(entity);
  CRotationSequence* sequence = walker != nullptr ? walker->GetCurrentSequence() : nullptr;
  // Entities that are not walkers, and sequences without a recorded movement, are not displaced
  // here, and their frame is not advanced either.
  if (!HasMovementTrack(sequence)) {
    return;
  }
  const float rate = sequence->GetFramesPerSecond() * walker->GetPlayRatio();
  const float from = walker->GetCurrentFrame();
  walker->SetCurrentFrame(rate * step + from);
  // The frame is read back after it is set, so the movement is taken between frames the walker
  // really held, while the triggers get the plain sum.
  const float to = walker->GetCurrentFrame();
  sequence->FireTriggers(walker->GetPlayRatio(), from, rate * step + from, walker);
  SFloatPair movement;
  const auto rotation = static_cast<std::uint32_t>(walker->GetRotationIndex(sequence));
  sequence->GetFrameDeltaDirected(movement, rotation, from, to, rate > 0.0f);
  SFloatPair pending;
  walker->GetPendingPosition(pending);
  // The movement is added to the pending position, so a displacement already waiting there is
  // kept.
  walker->SetPendingPosition(pending.x + movement.x, pending.y + movement.y);
}

void CEntityBehaviorMoveToPos::LoseGround(CEntityAnimated* entity, float side)
{
  // Away from the line the entity is first sent back to it. On the line the steps are counted:
  // from zero, six calls raise the count and the seventh plans again, which resets it.
  if (std::fabs(side) >= kOnTheLine) {
    m_moveFlags |= side >= 0.0f ? MoveRejoinFromPositive : MoveRejoinFromNegative;
  } else if (m_numTimesLostGround <= kMostLostGround) {
    ++m_numTimesLostGround;
  } else {
    SetDestinationAnew(entity, m_finalDest, m_playRatio);
  }
}

bool CEntityBehaviorMoveToPos::GetSteeringPoint(CEntityAnimated* entity, float facing, const SFloatPair& toWayPoint,
                                                SFloatPair& point, float along, bool displayOnly)
{
  const SFloatPair segment = Minus(m_posMovingFrom, m_curDestMoveTo);
  const float segmentSquared = Dot(segment, segment);
  // The signed distance from the segment line. With normal (-1,0) and waypoint (100,0), an entity
  // at (30,15) gets -15.
  const float side = -GetNormal().x * toWayPoint.y + GetNormal().y * toWayPoint.x;
  const float offAngle = WrapOnceIntoHalfTurns(m_angleToTurnTo - facing);
  // Drawing passes displayOnly, so it neither starts nor ends a rejoin and cannot cause a new
  // plan.
  if (!displayOnly) {
    if ((m_moveFlags & kRejoining) != 0) {
      // Crossing the line ends the rejoin from that side.
      m_moveFlags &= ~(side < 0.0f ? MoveRejoinFromPositive : MoveRejoinFromNegative);
    } else if (std::fabs(offAngle) < kQuarterTurn && along < m_lastNegDist) {
      // Reached when the entity roughly faces its steering angle and yet is further from the
      // waypoint than last time, as when the distance goes from -70 to -72. While it is still
      // turning, such a loss is expected and ignored.
      LoseGround(entity, side);
    }
  }
  m_lastNegDist = along;
  const bool rejoining = (m_moveFlags & kRejoining) != 0;
  // Normally a drift of up to 10 pixels is left alone. During a rejoin the band shrinks to 0.1, so
  // the entity is steered right back to the line.
  const float low = rejoining ? 0.1f : 10.0f;
  const float high = rejoining ? 0.2f : 20.0f;
  if (std::fabs(side) <= low) {
    return false;
  }
  // An entity that faces well away and is at least a whole segment length from the waypoint aims
  // straight at it instead of at the line.
  if (std::fabs(offAngle) >= kQuarterTurn && along * along >= segmentSquared) {
    point = m_curDestMoveTo;
    return true;
  }
  // The further off the line, the nearer to the entity the aim point lies. At 15 pixels off, k is
  // (15 - 10) / (20 - 10) = 0.5; with waypoint (100,0), normal (-1,0) and distance -70 the aim is
  // (65,0). From 20 pixels on, k is 1 and the aim is the point of the line beside the entity,
  // (30,0).
  const float k = std::min(1.0f, (std::fabs(side) - low) / (high - low));
  point = SFloatPair{m_curDestMoveTo.x - GetNormal().x * k * along, m_curDestMoveTo.y - GetNormal().y * k * along};
  return true;
}

void CEntityBehaviorMoveToPos::Arrive(float step, CEntityAnimated* entity)
{
  const CRotationSequence* before = entity->GetCurrentSequence();
  if (before == nullptr) {
    return;
  }
  // The rate is taken before the sequence changes, so this last step advances at the pace of the
  // sequence that was playing on entry.
  const float rate = before->GetFramesPerSecond();
  const auto* walker = PersistentCast<CEntityWalking>(entity);
  const int speed = walker != nullptr ? walker->GetMovementSpeed() : CEntityWalking::MovementWalk;
  if (speed == CEntityWalking::MovementCrouch) {
    // A model without a crouching idle falls back to the plain one.
    if (!entity->SetSequence("IdleCrouch")) {
      entity->SetSequence("Idle");
    }
  } else if (speed == CEntityWalking::MovementWalk || speed == CEntityWalking::MovementRun) {
    entity->SetSequence("Idle");
  }
  entity->SetPlayRatio(1.0f);
  const float from = entity->GetCurrentFrame();
  const float to = rate * step + from;
  entity->SetCurrentFrame(to);
  if (CRotationSequence* now = entity->GetCurrentSequence()) {
    now->FireTriggersForward(from, to, entity);
  }
}

void CEntityBehaviorMoveToPos::DrawDebug(CEntityAnimated* entity, CFrameInterface* frame)
{
  if (frame == nullptr) {
    return;
  }
  m_path.DrawDebug(frame);
  const SFloatPair& w = m_curDestMoveTo;
  // The normal turned by 90 degrees: the blue line runs 30 pixels to each side of the waypoint and
  // marks where Update counts it as passed.
  const SFloatPair across{30.0f * GetNormal().y, -30.0f * GetNormal().x};
  const CColor blue(20, 20, 250, 255);
  frame->DrawLine(static_cast<int>(w.x + across.x), static_cast<int>(w.y + across.y), static_cast<int>(w.x - across.x),
                  static_cast<int>(w.y - across.y), &blue);
  const CColor yellow(200, 205, 25, 255);
  const int x = static_cast<int>(w.x);
  const int y = static_cast<int>(w.y);
  frame->DrawLine(x - 1, y - 1, x + 2, y - 1, &yellow);
  frame->DrawLine(x + 2, y - 1, x + 2, y + 2, &yellow);
  frame->DrawLine(x + 2, y + 2, x - 1, y + 2, &yellow);
  frame->DrawLine(x - 1, y + 2, x - 1, y - 1, &yellow);
  if (!m_path.HasPath()) {
    return;
  }
  const SFloatPair toWayPoint = Minus(w, CentreOf(entity));
  const float along = Dot(toWayPoint, GetNormal());
  if (m_lastNegDist == 0.0f) {
    m_lastNegDist = along;
  }
  // Starting from the waypoint puts the cross there when GetSteeringPoint has no point of its own
  // to offer.
  SFloatPair steering = w;
  GetSteeringPoint(entity, entity->GetFacing(), toWayPoint, steering, along, true);
  DrawCross(frame, steering, blue);
  DrawCross(frame, m_posMovingFrom, CColor(0, 115, 25, 255));
}

CEntityBehaviorMoveToPos* CreateMoveToPosBehavior(CEntityAnimated* entity, const SFloatPair& destination,
                                                  float playRatio, bool smooth, bool noPathFinding)
{
  auto* behavior = new CEntityBehaviorMoveToPos();
  // The result is not passed on: when planning fails the caller still gets a behaviour, marked as
  // finished and failed by FailDestination.
  behavior->SetDestinationWithOptions(entity, destination, playRatio, smooth, noPathFinding);
  return behavior;
}
