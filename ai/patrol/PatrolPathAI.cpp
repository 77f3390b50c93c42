/*
 * Drives a character along polygon corners as a small state machine around the embedded move
 * behaviour. Begin resolves the path and picks a starting corner; Update advances the move and,
 * when it stops, either plans the same leg again or lets AdvanceToNextPoint choose the next
 * corner. The target index, the order and the revise flag carry the state between updates. The
 * path part is held weakly, so it is resolved again when it has gone.
 */
#include "ai/patrol/PatrolPathAI.h"

#include "core/NamedList.h"
#include "core/PropertyBuilder.h"
#include "core/Random.h"
#include "entities/EntityAnimated.h"
#include "entities/EntityMovable.h"
#include "graphics/Color.h"
#include "graphics/Polygon2D.h"
#include "kernel/Action.h"
#include "kernel/LayerPart.h"
#include "kernel/TargetNameProperty.h"

#include <cmath>

IMPLEMENT_PERSISTENT(CPatrolPathAI, 3.0f, CPatrolBaseAI)

CNamedList* CPatrolPathAI::GetOrderList()
{
  static const SNamedRecord records[] = {{OrderBackAndForth, "Back and forth", nullptr},
                                         {OrderForthAndBack, "Forth and back", nullptr},
                                         {OrderLoop, "Loop", nullptr},
                                         {OrderRandom, "Random", nullptr},
                                         {OrderGoToEnd, "Go To End", nullptr},
                                         {0, nullptr, nullptr}};
  static CRecordTableList list(records);
  return &list;
}

void CPatrolPathAI::DeclareProperties(CPropertyBuilder<CPatrolPathAI>& p)
{
  using C = CPatrolPathAI;
  TargetNameProperty(p, "Path Poly", &C::m_pathPoly, "");
  p.WeakRef("", &C::m_pathPart, CLayerPart::GetStaticClassInfo(), 0);
  p.Enum("Order", &C::m_order, &C::GetOrderList, "Back and forth");
  p.Byte("Ignore last point", &C::m_ignoreLastPoint, 0);
  p.Object("End of path action", &C::m_endOfPathAction, CAction::GetStaticClassInfo());
  p.Float("TimeBeforCanReviseData", &C::m_timeBeforCanReviseData, 0.0f, 0);
  p.FloatPoint("Revise Point", &C::m_revisePoint, SFloatPair{0.0f, 0.0f}, 0);
  p.Byte("Revising Data", &C::m_revisingData, 0, 0);
  p.Unsigned("Target Point", &C::m_targetPoint, 0, 0);
  p.Embedded("Moving/Moving", &C::m_move);
}

void CPatrolPathAI::SetEndOfPathAction(CAction* action)
{
  m_endOfPathAction.Reset(action);
}

CLayerPart* CPatrolPathAI::GetPathPart() const
{
  return m_pathPart.Get();
}

CAction* CPatrolPathAI::GetEndOfPathAction() const
{
  return m_endOfPathAction.Get();
}

void CPatrolPathAI::Notify(CPersistentObject* sender, const char* text)
{
  if (sender == m_pathPart.GetObject() && m_pathPart.DropOnNotice(sender, text)) {
    return;
  }
  CPatrolBaseAI::Notify(sender, text);
}

std::uint32_t CPatrolPathAI::GetUsablePointCount() const
{
  CLayerPart* part = m_pathPart.Get();
  const CPolygon2D* shape = part != nullptr ? part->GetShape() : nullptr;
  if (shape == nullptr || shape->GetPointCount() < 2) {
    return 0;
  }
  // The polygon's last point is left out as the repeated first corner: 5 stored points give 4
  // corners, or 3 with the last ignored. Two points with the last ignored give 0, which counts as
  // no path.
  const std::uint32_t count = shape->GetPointCount() - 1;
  return m_ignoreLastPoint != 0 ? count - 1 : count;
}

SFloatPair CPatrolPathAI::GetPathPoint(std::uint32_t index) const
{
  // Nothing is checked here: callers must have a path and pass an index below GetUsablePointCount.
  CLayerPart* part = m_pathPart.Get();
  SFloatPair origin{0.0f, 0.0f};
  part->GetShapeOrigin(origin);
  const SFloatPair& point = part->GetShape()->GetPoint(index);
  return SFloatPair{point.x + origin.x, point.y + origin.y};
}

bool CPatrolPathAI::ResolvePath(CLayerPart* owner)
{
  // A usable path is kept as it is; the name is searched only while there is none.
  if (GetUsablePointCount() != 0) {
    return true;
  }
  m_pathPart.Set(Patrol::ResolveTargetName(this, owner, m_pathPoly.Get(), nullptr));
  // A part without usable corners is let go again, so the next call repeats the search.
  if (GetUsablePointCount() == 0) {
    m_pathPart.Clear();
    return false;
  }
  return true;
}

void CPatrolPathAI::AfterOwnerLoad(CLayerPart* owner)
{
  ResolvePath(owner);
  CPatrolBaseAI::AfterOwnerLoad(owner);
}

void CPatrolPathAI::SendTo(CLayerPart* owner, const SFloatPair& point, bool force)
{
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    m_move.SetDestination(entity, point, m_move.GetPlayRatio(), force);
  }
}

bool CPatrolPathAI::Begin(CLayerPart* owner)
{
  Patrol::SetWalkingSpeed(owner);
  ResolvePath(owner);
  StartAtNearestPoint(owner);
  m_revisingData = 0;
  // This clears the wait StartAtNearestPoint has just set, so a first leg that falls short is
  // revised at the following update. True is returned even without a path, because Update goes on
  // looking for one.
  m_timeBeforCanReviseData = 0.0f;
  return true;
}

void CPatrolPathAI::StartAtNearestPoint(CLayerPart* owner)
{
  const std::uint32_t count = GetUsablePointCount();
  if (count == 0) {
    return;
  }
  SFloatPair position{0.0f, 0.0f};
  owner->GetPosition(position);
  m_targetPoint = kNoPoint;
  float nearest = kNearestRange * kNearestRange;
  for (std::uint32_t i = 0; i < count; ++i) {
    const SFloatPair point = GetPathPoint(i);
    const float dx = point.x - position.x;
    const float dy = point.y - position.y;
    const float squared = dx * dx + dy * dy;
    // The strict comparison keeps the lower index when two corners are equally near. If no corner
    // is in range the target stays kNoPoint and Update does not move the character.
    if (squared < nearest) {
      nearest = squared;
      m_targetPoint = i;
    }
  }
  if (m_targetPoint == kNoPoint) {
    return;
  }
  SendTo(owner, GetPathPoint(m_targetPoint), false);
  m_timeBeforCanReviseData = kReviseWait;
  if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
    m_move.Begin(entity);
  }
}

void CPatrolPathAI::Update(CLayerPart* owner, float step)
{
  // The wait runs from the moment a leg is sent, not from where it stops. A leg that took longer
  // than half a second and fell short is therefore revised at the next update.
  m_timeBeforCanReviseData -= step;
  if (m_revisingData != 0) {
    if (m_timeBeforCanReviseData > 0.0f) {
      return;
    }
    // The walk there fell short: the leg is planned anew, not taken again.
    if (auto* entity = dynamic_cast<CEntityAnimated*>(owner)) {
      m_move.SetDestinationAnew(entity, m_revisePoint, m_move.GetPlayRatio());
    }
    m_timeBeforCanReviseData = kReviseWait;
    m_revisingData = 0;
    return;
  }
  const bool hasPath = ResolvePath(owner);
  auto* entity = dynamic_cast<CEntityAnimated*>(owner);
  if (!hasPath || m_targetPoint == kNoPoint || entity == nullptr) {
    return;
  }
  if (m_move.Update(step, entity)) {
    return;
  }
  // The walk is over; a corner index the path no longer has is its last one.
  const std::uint32_t count = GetUsablePointCount();
  // The count is at least 1 here because ResolvePath succeeded, so the subtraction cannot wrap.
  // Index 6 on a path of 4 corners becomes 3.
  if (m_targetPoint >= count) {
    m_targetPoint = count - 1;
  }
  const SFloatPair target = GetPathPoint(m_targetPoint);
  // A factor of 1 leaves vertical differences unstretched, so arrival means within a true circle
  // of 10 pixels.
  if (owner->DistanceSquaredTo(target, 1.0f) > kArrivedSquared) {
    m_revisePoint = target;
    m_revisingData = 1;
    return;
  }
  AdvanceToNextPoint(owner);
}

std::uint32_t CPatrolPathAI::DrawRandomPoint(CLayerPart* owner, std::uint32_t previous, std::uint32_t count) const
{
  CRandom& random = GetSharedRandom();
  auto* movable = dynamic_cast<CEntityMovable*>(owner);
  std::uint32_t drawn = previous;
  // Drawing the previous corner again does not use up a try, so the count must be at least 2 or
  // the loop might not end; the caller sees to that. After five unreachable corners the last one
  // drawn is returned all the same.
  for (int unreachable = 0; unreachable < kRandomTries;) {
    drawn = random.RandomInt(count);
    if (drawn == previous) {
      continue;
    }
    if (movable == nullptr || movable->CanMoveTo(GetPathPoint(drawn))) {
      return drawn;
    }
    ++unreachable;
  }
  return drawn;
}

void CPatrolPathAI::AdvanceToNextPoint(CLayerPart* owner)
{
  const std::uint32_t count = GetUsablePointCount();
  if (count == 0) {
    return;
  }
  std::uint32_t i = m_targetPoint;
  if (i != kNoPoint && i >= count) {
    i = count - 1;
  }
  const std::uint32_t last = count - 1;
  bool endReached = false;
  switch (m_order) {
  case OrderBackAndForth:
    // The order field itself holds the direction. This case counts down and at corner 0 switches
    // to the other one, giving 2, 1, 0, 1, 2. On a single corner the index stays 0, and each
    // arrival counts as an end.
    if (i == 0) {
      i = last >= 1 ? 1 : 0;
      m_order = OrderForthAndBack;
      endReached = true;
    } else if (i != kNoPoint) {
      i = i - 1;
    }
    break;
  case OrderForthAndBack:
    if (i == last) {
      i = last >= 1 ? last - 1 : 0;
      m_order = OrderBackAndForth;
      endReached = true;
    } else if (i != kNoPoint) {
      i = i + 1;
    }
    break;
  case OrderLoop:
    // Without a target the loop starts at corner 0 and reports no end; the end is reported when
    // leaving the last corner.
    if (i == kNoPoint || i == last) {
      endReached = i == last;
      i = 0;
    } else {
      i = i + 1;
    }
    break;
  case OrderRandom:
    // A single corner has no other to draw: the walk stays on it.
    if (count >= 2) {
      // No end is ever reported for this order, so the end action does not run.
      i = DrawRandomPoint(owner, i, count);
    }
    break;
  case OrderGoToEnd:
  default:
    if (i == last) {
      // Clearing the target stops the walk: Update returns early until a target is set again.
      // Unknown order values are treated the same way.
      i = kNoPoint;
      endReached = true;
    } else if (i != kNoPoint) {
      i = i + 1;
    }
    break;
  }
  m_targetPoint = i;
  if (m_targetPoint != kNoPoint) {
    SendTo(owner, GetPathPoint(m_targetPoint), false);
    m_timeBeforCanReviseData = kReviseWait;
  }
  // The action runs last, with the new target already stored and sent, so what it changes in this
  // AI is not overwritten here.
  if (endReached && m_endOfPathAction.Get() != nullptr) {
    RunOwnAction(owner, m_endOfPathAction);
  }
}

void CPatrolPathAI::DrawDebug(CLayerPart* owner, CFrameInterface* frame)
{
  if (!ResolvePath(owner)) {
    return;
  }
  CLayerPart* part = m_pathPart.Get();
  SFloatPair origin{0.0f, 0.0f};
  part->GetShapeOrigin(origin);
  const CColor colour(200, 205, 25, 255);
  // The count passed to the drawing grows with what the walk skips: 0 for a loop, 1 for back and
  // forth, 2 if the last point is ignored as well.
  int leftOut = m_order == OrderLoop || m_order == OrderRandom ? 0 : 1;
  if (m_ignoreLastPoint != 0) {
    ++leftOut;
  }
  part->GetShape()->Draw(frame, static_cast<int>(origin.x), static_cast<int>(origin.y), colour, false, leftOut);
  // The index may stem from a longer path, so it is checked before the corner is read.
  if (m_targetPoint != kNoPoint && m_targetPoint < GetUsablePointCount()) {
    Patrol::DrawSquare(frame, GetPathPoint(m_targetPoint), 2.0f, colour);
  }
}
