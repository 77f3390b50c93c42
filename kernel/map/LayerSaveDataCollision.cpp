// The record's sweeps and line tests over its sorting grid, and the layer's
// overlap test at a point. Every call collects its candidates into a borrowed
// temporary list before it asks any AI, so an AI may query the grid or sweep
// again from inside a veto or a notification.

#include "kernel/map/LayerSaveData.h"

#include "core/ObjectPointerList.h"
#include "core/ScalarProperties.h"
#include "core/TempList.h"
#include "graphics/Polygon2D.h"
#include "kernel/EntityBase.h"
#include "kernel/Layer.h"
#include "kernel/LayerPart.h"
#include "kernel/map/SortList2D.h"

#include <algorithm>

namespace
{
// A movement that still hits something after this many slides is given up.
constexpr int kSlideRounds = 5;
constexpr std::uint32_t kCandidateRequired = LayerPartActive | LayerPartCollideable;
constexpr std::uint32_t kEitherHeight = LayerPartHalfHeight | LayerPartFullHeight;

// Stands for a point in line tests. It never changes, so one serves the run.
const CPolygon2D& OnePointPolygon()
{
  static const CPolygon2D s_point = [] {
    CPolygon2D point;
    point.InsertPoint(0.0f, 0.0f, -1);
    return point;
  }();
  return s_point;
}

// The parts whose box meets the swept rectangle and that may block a
// movement of the height class: class 1 needs either height bit, class 2
// Full Height.
void QueryCandidates(CSortList2D& grid, CObjectPointerList& candidates, const CRect& swept, int heightClass,
                     std::uint32_t anyOf, std::uint32_t excluded)
{
  const std::uint32_t required = kCandidateRequired | (heightClass == 2 ? LayerPartFullHeight : 0u);
  const std::uint32_t anyOfBits = anyOf | (heightClass == 1 ? kEitherHeight : 0u);
  grid.Query(candidates, &swept, ShapeKindShape, required, excluded | LayerPartTemporarilyExcluded, anyOfBits);
}

// The vetoes: the filter function and every AI of the obstacle, then every AI
// of the mover and the record's own filter. Every AI is asked even after an
// earlier no, because AIs may count or remember the question.
bool MayBlock(CLayerPart* mover, CLayerPart* part, CSegment2D& collision, SweepFilterFunction filter)
{
  bool accepted = filter ? filter(mover, part) : true;
  accepted = part->AllAIsAgree(mover, &collision) && accepted;
  if (mover == nullptr) {
    return accepted;
  }
  const bool moverAgrees = mover->AllAIsAgree(part, &collision);
  return accepted && moverAgrees && collision.MayCollide(mover, part);
}

// A part the moving shape already overlaps where it starts (a member placed
// on a spawn marker, two members pressed together) stops only a movement
// toward its centre: any other lets the mover step off it, where the edge
// sweep alone would hold it fast in most directions.
bool IsSteppingOff(const CPolygon2D& shape, const SFloatPair& start, const CPolygon2D& obstacle,
                   const SFloatPair& origin, const CSegment2D& collision)
{
  if (shape.GetPointCount() < 3 || !shape.IntersectsAt(obstacle, start, origin)) {
    return false;
  }
  SFloatPair own;
  SFloatPair other;
  if (!shape.GetCentroid(own) || !obstacle.GetCentroid(other)) {
    return false;
  }
  const SFloatPair toObstacle{origin.x + other.x - start.x - own.x, origin.y + other.y - start.y - own.y};
  const SFloatPair delta = collision.GetDelta();
  return delta.x * toObstacle.x + delta.y * toObstacle.y <= 0.0f;
}

bool SamePoint(const SFloatPair& a, const SFloatPair& b)
{
  return a.x == b.x && a.y == b.y;
}

bool IsZero(const SFloatPair& vector)
{
  return vector.x == 0.0f && vector.y == 0.0f;
}

float LengthSquared(const SFloatPair& vector)
{
  return vector.x * vector.x + vector.y * vector.y;
}

// A vector meeting a surface of normal n: the part into the surface is taken
// out, the rest slowed by the bounce friction (and dropped below the minimum
// bounce friction); the part into the surface comes back scaled by the bounce
// factor when it is above the minimum bounce. A vector along or away from the
// surface stays as it is.
SFloatPair BounceOff(const SFloatPair& vector, const SFloatPair& n, const CSegment2D& collision)
{
  const float into = n.x * vector.x + n.y * vector.y;
  if (!(into < 0.0f)) {
    return vector;
  }
  const SFloatPair normalPart{into * n.x, into * n.y};
  const float keep = 1.0f - collision.GetBounceFriction();
  SFloatPair result{(vector.x - normalPart.x) * keep, (vector.y - normalPart.y) * keep};
  const float minSlide = collision.GetMinBounceFriction();
  if (LengthSquared(result) < minSlide * minSlide) {
    result = {0.0f, 0.0f};
  }
  const SFloatPair bounce{normalPart.x * collision.GetBounceFactor(), normalPart.y * collision.GetBounceFactor()};
  const float minBounce = collision.GetMinBounce();
  if (LengthSquared(bounce) > minBounce * minBounce) {
    result.x -= bounce.x;
    result.y -= bounce.y;
  }
  return result;
}
} // namespace

bool CLayerSaveData::SweepShape(const CPolygon2D& shape, const SFloatPair& start, CSegment2D& collision, CSweepHit* hit,
                                CLayerPart** partHit, CLayerPart* mover, std::uint32_t anyOf, std::uint32_t excluded,
                                SweepFilterFunction filter)
{
  if (partHit) {
    *partHit = nullptr;
  }
  CRect swept;
  shape.GetSweptBounds(start, collision, swept);
  CTempList candidates;
  BorrowTempList(candidates);
  QueryCandidates(m_parts, *candidates, swept, collision.GetHeightClass(), anyOf, excluded);

  CSweepHit best;
  if (hit) {
    best = *hit;
  } else {
    InitHitFraction(best);
  }
  CLayerPart* blocking = nullptr;
  for (std::uint32_t i = 0; i < candidates->GetCount(); ++i) {
    CLayerPart* part = candidates->GetPartAs<CLayerPart>(i);
    if (part == mover || !MayBlock(mover, part, collision, filter)) {
      continue;
    }
    const CPolygon2D* obstacle = part->GetShape();
    if (obstacle == nullptr) {
      continue;
    }
    SFloatPair origin;
    part->GetShapeOrigin(origin);
    // The swept shape itself, where it starts, is not in its own way.
    if ((obstacle == &shape && SamePoint(origin, start)) || IsSteppingOff(shape, start, *obstacle, origin, collision)) {
      continue;
    }
    // Later candidates must be strictly nearer: equal fractions stay with the
    // candidate the query met first.
    CSweepHit trial = best;
    if (!shape.SweepAgainst(start, *obstacle, origin, collision, trial)) {
      continue;
    }
    if (hit == nullptr) {
      // A question about a mover's way (a path's line, a step it may take)
      // is not answered by a part the mover walks through, such as an item
      // lying on the ground: that part would stop no real movement.
      if (mover != nullptr && part->AnyAIAgrees(mover, &collision)) {
        continue;
      }
      if (partHit) {
        *partHit = part;
      }
      return true;
    }
    if (!part->AnyAIAgrees(mover, &collision)) {
      best = trial;
      blocking = part;
    } else if (mover && collision.GetNotify()) {
      part->NotifyAIs(mover, trial.contact, trial.normal, 1.0f);
    }
  }
  if (blocking == nullptr) {
    return false;
  }
  *hit = best;
  if (partHit) {
    *partHit = blocking;
  }
  if (mover && collision.GetNotify()) {
    blocking->NotifyAIs(mover, best.contact, SFloatPair{-best.normal.x, -best.normal.y}, 0.0f);
  }
  return true;
}

bool CLayerSaveData::TraceLine(const SFloatPair& start, CSegment2D& segment, CSweepHit* hit, CLayerPart** partHit,
                               std::uint32_t anyOf, std::uint32_t excluded, CLayerPart* ignored,
                               SweepFilterFunction filter)
{
  // A copy: the start may lie in a part that an AI moves during the sweep.
  const SFloatPair from = start;
  return SweepShape(OnePointPolygon(), from, segment, hit, partHit, ignored, anyOf, excluded, filter);
}

bool CLayerSaveData::SweepShapeSliding(const CPolygon2D& shape, SFloatPair& position, const CSegment2D& collision,
                                       CSweepHit& hit, CLayerPart*& partHit, CLayerPart* mover, std::uint32_t anyOf,
                                       std::uint32_t excluded, SweepFilterFunction filter)
{
  // A plain copy of the record's base: its filter accepts every pair, the
  // caller's filter function doing that work in the slide.
  CSegment2D round(collision);
  SFloatPair remaining = collision.GetDelta();
  SFloatPair velocity = collision.GetVelocity();
  const SFloatPair start = position;
  partHit = nullptr;
  bool anyHit = false;
  bool resolved = false;
  for (int i = 0; i < kSlideRounds && !resolved; ++i) {
    CSweepHit contact;
    CLayerPart* part = nullptr;
    if (!SweepShape(shape, position, round, &contact, &part, mover, anyOf, excluded, filter)) {
      position = AddPoint2D(position, remaining);
      resolved = true;
      break;
    }
    // A shape that starts touching does not move back out.
    contact.fraction = std::max(contact.fraction, 0.0f);
    position = AddPoint2D(position, contact.movement);
    remaining = {remaining.x - contact.movement.x, remaining.y - contact.movement.y};
    remaining = BounceOff(remaining, contact.normal, collision);
    velocity = BounceOff(velocity, contact.normal, collision);
    round.SetDelta(remaining);
    hit = contact;
    partHit = part;
    anyHit = true;
    resolved = IsZero(remaining);
  }
  hit.velocity = velocity;
  if (!resolved) {
    hit.fraction = 0.0f;
    hit.movement = {0.0f, 0.0f};
    hit.contact = start;
    position = start;
  }
  return anyHit;
}

bool CLayerSaveData::MoveEntity(CEntityBase* entity, CSweepHit& hit, SweepFilterFunction filter)
{
  CSegment2D motion(0, false);
  entity->GetMotion(motion);
  if (IsZero(motion.GetDelta())) {
    return false;
  }
  SFloatPair start;
  entity->GetPosition(start);
  SFloatPair position = start;
  const CPolygon2D* shape = entity->GetShape();
  CLayerPart* partHit = nullptr;
  // Without a shape there is nothing to collide with: the entity goes
  // straight to its pending position.
  if (shape == nullptr || !SweepShapeSliding(*shape, position, motion, hit, partHit, entity, 0, 0, filter)) {
    const SFloatPair pending = AddPoint2D(start, motion.GetDelta());
    entity->SetPosition(pending.x, pending.y);
    return false;
  }
  entity->ApplyCollisionVelocity(hit);
  entity->SetPosition(position.x, position.y);
  entity->NotifyAIs(partHit, hit.contact, hit.normal, 0.0f);
  return false;
}

CLayerPart* CLayer::FindPartCollidingAt(CLayerPart* part, const SFloatPair& point, std::uint32_t required,
                                        std::uint32_t excluded)
{
  const CPolygon2D* shape = part->GetShape();
  if (shape == nullptr || m_grid == nullptr) {
    return nullptr;
  }
  // The shape is placed from its own origin, so that its centre (origin plus
  // centroid) lands on the point whatever the part's position is.
  SFloatPair origin;
  SFloatPair centre;
  part->GetShapeOrigin(origin);
  part->GetCenter(centre);
  const SFloatPair placed{origin.x - centre.x + point.x, origin.y - centre.y + point.y};
  CRect bounds;
  shape->GetBoundsAt(placed, bounds);
  CTempList candidates;
  BorrowTempList(candidates);
  m_grid->Query(*candidates, &bounds, ShapeKindShape, required, excluded, 0);
  for (std::uint32_t i = 0; i < candidates->GetCount(); ++i) {
    CLayerPart* other = candidates->GetPartAs<CLayerPart>(i);
    if (other != part && other->TestShapeHit(*shape, placed)) {
      return other;
    }
  }
  return nullptr;
}

CLayerPart* CLayer::FindPartCollidingHere(CLayerPart* part, std::uint32_t required, std::uint32_t excluded)
{
  SFloatPair centre;
  part->GetCenter(centre);
  return FindPartCollidingAt(part, centre, required, excluded);
}
