/*
 * Turns two positions into an edge's way-point indices, length and direction, and stores the
 * answer of its passability test. CPathWayPoint::ConnectTo sets the ends before the map gets the
 * segment; CPathSearch records passability when it first needs it.
 */
#include "kernel/map/PathLineSegment.h"

#include "core/FastMath.h"
#include "core/PropertyBuilder.h"
#include "kernel/map/PathWayPoint.h"
#include "kernel/map/WayPointMap.h"

#include <cmath>

namespace
{
constexpr float kTwoPi = 6.2831855f;
} // namespace

IMPLEMENT_PERSISTENT(CPathLineSegment, 1.0f, CPersistentObject)

void CPathLineSegment::DeclareProperties(CPropertyBuilder<CPathLineSegment>& p)
{
  p.Unsigned("Flags", &CPathLineSegment::m_flags, 0, 0);
  p.Float("MaxPassWidth", &CPathLineSegment::m_maxPassWidth, 0.0f, 0);
  p.Float("Length", &CPathLineSegment::m_length, 0.0f, 0);
  p.Float("AngleAToB", &CPathLineSegment::m_angleAToB, 0.0f, 0);
  p.Unsigned("AIndex", &CPathLineSegment::m_aIndex, 0, 0);
  p.Unsigned("BIndex", &CPathLineSegment::m_bIndex, 0, 0);
}

void CPathLineSegment::SetEnds(const CWayPointMap& map, const SIntPair& a, const SIntPair& b)
{
  // One end at position a is enough to keep the whole segment; b is not compared. An index past
  // the map's way points matches nothing, so the ends are looked up again.
  if (m_aIndex != kNoEnd) {
    const auto isAt = [&](std::uint32_t end) {
      if (end >= map.GetWayPointCount()) {
        return false;
      }
      const SIntPair position = map.GetWayPoint(end).GetPosition();
      return position.x == a.x && position.y == a.y;
    };
    if (isAt(m_aIndex) || isAt(m_bIndex)) {
      return;
    }
  }
  m_flags |= SegmentEndsSet;
  m_aIndex = map.FindWayPointAt(a);
  m_bIndex = map.FindWayPointAt(b);
  // Widened before subtracting, since the integer difference of far-apart coordinates could
  // overflow.
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  float angle = FastAtan2(static_cast<float>(dy), static_cast<float>(dx));
  // Folds the angle into 0 up to one full turn: from (10, 10) to (10, 4) it is about -1.571,
  // stored as 4.712, with length 6.
  if (angle < 0.0f) {
    angle += kTwoPi;
  } else if (angle >= kTwoPi) {
    angle -= kTwoPi;
  }
  m_angleAToB = angle;
  m_length = static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

void CPathLineSegment::SetPassability(bool passable)
{
  // Set for either answer, so that a closed segment is not tested again: flags 0x1 become 0x5 when
  // closed and 0x7 when passable.
  m_flags |= SegmentPassabilityKnown;
  if (passable) {
    m_flags |= SegmentPassable;
  }
}
